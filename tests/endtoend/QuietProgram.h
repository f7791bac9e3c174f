#pragma once
// The whole program on a program folder, for the programs that drive it
// without a learner: no message boxes or dialogs (a modal one would stop
// the driving; messages go to standard error), no sound and no speech.

#include "widgets/uDesktop.h"
#include "app/uPronunciation.h"
#include "app/uSound.h"
#include "app/uStartup.h"

#include <cstdio>

namespace lex::test {

class QuietDesktop : public TDesktop {
public:
    void showError(QWidget *, const QString &message) override { say(message); }
    void showInformation(QWidget *, const QString &, const QString &message) override { say(message); }
    int execDialog(QDialog *) override { return 0; }
    void beep() override {}

private:
    static void say(const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); }
};

class Silence : public TSoundPlayer, public TSpeech {
public:
    bool playFile(const QString &, std::function<void()>) override { return true; }
    void speak(const QString &) override {}
};

// True when the program was given its arguments; else says how to call it.
inline bool hasArguments(int argc, char **argv, int needed, const char *usage)
{
    if (argc > needed)
        return true;
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    return false;
}

class QuietProgram {
public:
    explicit QuietProgram(const QString &folder)
        : program({folder, folder + QStringLiteral("/Lexomancer")}, desktop, &silence, &silence)
    {
    }
    QuietDesktop desktop;
    Silence silence;
    TProgram program;
};

} // namespace lex::test
