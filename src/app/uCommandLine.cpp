/*
 * Decides from the arguments whether the program runs or only prints its help or version, and
 * builds those two texts. startRequest scans the arguments in order and returns at the first help
 * or version flag, so "--version --help" prints the version. Unknown arguments are ignored here
 * and lead to a normal run.
 */
#include "app/uCommandLine.h"

namespace lex {

TStartRequest startRequest(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        // Both spellings of help are accepted, but only the long --version.
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return TStartRequest::Help;
        if (a == QLatin1String("--version"))
            return TStartRequest::Version;
    }
    return TStartRequest::Run;
}

QString commandLineHelp()
{
    // The help is one literal with no translated parts, and it ends in a newline so it can be
    // printed as it is.
    return QStringLiteral(
        "Usage: Lexomancer [--home DIR]\n"
        "       Lexomancer --help | --version\n"
        "\n"
        "Lexomancer is a vocabulary trainer for learners of English: each word cut\n"
        "into its prefix, root and suffix with their meanings, said aloud, with its\n"
        "definition, examples and pictures, in word sets of the exam lists or your own.\n"
        "\n"
        "Options:\n"
        "  --home DIR   keep the word database, settings and your files in DIR\n"
        "               (by default the program's folder, or ~/.local/share/Lexomancer\n"
        "               when the program's folder cannot be written, as for a package)\n"
        "  -h, --help   print this help and exit\n"
        "  --version    print the version and exit\n"
        "\n"
        "Files in that folder: Lexomancer.dll (the word database with your progress),\n"
        "Lexomancer.Ini (settings), WordList/ (word list files), WordAudio/ (recorded\n"
        "pronunciations), WordImage/ (pictures kept for words).\n"
        "\n"
        "Keys: F9 choose a word set, keypad + and - next and previous word, keypad\n"
        "1, 2, 3 mark Mastered, Gray, New, F5 run, F6 stop, F10 say the word, F1 help.\n"
        "See lexomancer(1) for the rest; Lexmigrate carries progress between\n"
        "installations (lexmigrate(1)).\n");
}

// LEX_VERSION must expand to a string literal, because it is joined to the text by literal
// concatenation.
QString versionLine() { return QStringLiteral("Lexomancer " LEX_VERSION "\n"); }

} // namespace lex
