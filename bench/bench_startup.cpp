// Start-up: from launching Lexomancer to its main window's first paint,
// against a bare Qt window launched the same way in the same run. Each
// program is a fresh process and reports its first paint on standard
// output (Lexomancer with --exit-after-paint). The learner's folder is a
// fresh copy of the shipped files.
//
// Runs on the platform of the environment: under X (run it with xvfb-run -a
// on a machine without a display) that is how a learner starts the
// program; with QT_QPA_PLATFORM=offscreen the bare window costs almost
// nothing and the ratio is far larger than any learner sees.

#include "BenchDatabase.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

QString programFolder;

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// Launches the program and returns the seconds until it says "painted";
// a negative number when it never does.
double launchToFirstPaint(const std::vector<std::string> &command)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &a : command)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string said;
    char buffer[64];
    ssize_t n = 0;
    while (said.find("painted\n") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
        said.append(buffer, size_t(n));
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (said.find("painted\n") == std::string::npos)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void measure(benchmark::State &state, const std::vector<std::string> &command)
{
    for (auto _ : state) {
        const double seconds = launchToFirstPaint(command);
        if (seconds < 0) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_BareQtWindow(benchmark::State &state) { measure(state, {LEX_BARE_WINDOW}); }

void BM_LexomancerFirstPaint(benchmark::State &state)
{
    measure(state, {LEX_LEXOMANCER, "--home", programFolder.toStdString(), "--exit-after-paint"});
}

BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LexomancerFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    programFolder = folder.path();
    if (!copyTree(QStringLiteral(LEX_DIST_DIR), programFolder) ||
        !lex::bench::copyShippedDatabase(QDir(programFolder).filePath(QStringLiteral("Lexomancer.dll"))))
        return lex::bench::kExitFailure;
    std::printf("platform: %s\n", qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                      ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                                      : (qEnvironmentVariableIsSet("DISPLAY") ? "xcb" : "default"));
    benchmark::Initialize(&argc, argv);
    lex::bench::RatioReporter reporter({{"BM_LexomancerFirstPaint", "BM_BareQtWindow", 2.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.printRatios();
}
