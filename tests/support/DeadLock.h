#pragma once
// The lock file a program leaves when it is killed while it holds a folder:
// a child process takes the lock and ends at once, without giving it back.

#include <QLockFile>
#include <QString>

#include <sys/wait.h>
#include <unistd.h>

namespace lex::test {

// True when the lock file is left behind by a process that has ended.
inline bool leaveLockOfEndedProcess(const QString &lockFile)
{
    const pid_t child = fork();
    if (child == 0) {
        auto *lock = new QLockFile(lockFile); // never unlocked: the process just ends
        _exit(lock->tryLock(0) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace lex::test
