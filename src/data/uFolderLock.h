#pragma once
// A program's claim on the folder of its word database: the lock file
// "Lexomancer.lock" in the folder itself, so that two programs started in
// different environments still see each other's claim. Lexomancer holds
// it while it is open; Lexmigrate holds it while it imports. The lock of
// a program that has ended (a crash, a kill) is taken over.

#include <QLockFile>
#include <QString>

namespace lex {

class TFolderLock {
public:
    enum class State {
        Held,        // this lock holds the folder now
        Busy,        // a running program holds it
        Unavailable, // no lock file can be made there (a read-only folder)
    };

    explicit TFolderLock(const QString &folder);
    ~TFolderLock() = default; // gives the folder back
    TFolderLock(const TFolderLock &) = delete;
    TFolderLock &operator=(const TFolderLock &) = delete;

    // Tries once to take the folder, without waiting.
    State take();
    void release();
    bool isHeld() const { return m_lock.isLocked(); }
    // The program that holds the folder as it names itself ("Lexomancer"),
    // after take() said Busy; empty when that cannot be read.
    QString holder() const;

    static QString fileIn(const QString &folder);

private:
    QLockFile m_lock;
};

} // namespace lex
