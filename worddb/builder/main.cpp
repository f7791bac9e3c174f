// LexBuild: makes the shipped word database from the word lists, WordNet
// and the frequency list.
//
//   LexBuild --out FILE [--shared DIR] [--wordnet DIR] [--frequency FILE]
//            [--target-size N] [--definitions FILE] [--pronunciations FILE]
//            [--morpheme-meanings FILE] [--morpheme-sample FILE] [--espeak PROGRAM]
//            [--morphemes FILE] [--gcide DIR]
//
// It prints a short report of what the database holds (see buildReport()).

#include "uDatabaseBuild.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Writes the text in the local 8-bit encoding and flushes straight away, so notes on stderr and
// report lines on stdout come out in the order they were made, even when both streams go to a file
// or a pipe.
void printLine(FILE *stream, const QString &text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before parser.process(app) reads the arguments. On --help
    // or an unknown option, process() prints its message and ends the program itself.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("LexBuild"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the Lexomancer word database."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Database file to write."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption shared(QStringLiteral("shared"),
                                    QStringLiteral("Folder with wordlists/, entries.jsonl and "
                                                   "morphemes.json."),
                                    QStringLiteral("DIR"));
    // Only --wordnet and --target-size have defaults. Every other option left out gives an empty
    // string, which the build takes as "not given" and skips with a note.
    const QCommandLineOption wordnet(QStringLiteral("wordnet"),
                                     QStringLiteral("WordNet database folder."),
                                     QStringLiteral("DIR"), QStringLiteral("/usr/share/wordnet"));
    const QCommandLineOption frequency(QStringLiteral("frequency"),
                                       QStringLiteral("Frequency list (JSON array of {word, count})."),
                                       QStringLiteral("FILE"));
    // The default comes in as text like any typed value, so it goes through the same number check
    // below.
    const QCommandLineOption target(QStringLiteral("target-size"),
                                    QStringLiteral("Number of words to reach with WordNet words."),
                                    QStringLiteral("N"),
                                    QString::number(lex::build::kDefaultTargetSize));
    const QCommandLineOption definitions(QStringLiteral("definitions"),
                                         QStringLiteral("Our own learner definitions of function words (TSV)."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption pronunciations(QStringLiteral("pronunciations"),
                                            QStringLiteral("The CMU Pronouncing Dictionary's index.js."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption morphemeMeanings(QStringLiteral("morpheme-meanings"),
                                              QStringLiteral("Chinese meanings of the morpheme groups (TSV)."),
                                              QStringLiteral("FILE"));
    const QCommandLineOption morphemeSample(QStringLiteral("morpheme-sample"),
                                            QStringLiteral("Hand-checked sample of morpheme cuts (TSV)."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption espeak(QStringLiteral("espeak"),
                                    QStringLiteral("espeak-ng, for phonetics no other source has."),
                                    QStringLiteral("PROGRAM"));
    const QCommandLineOption ownMorphemes(QStringLiteral("morphemes"),
                                          QStringLiteral("Our own morpheme groups and corrections (TSV)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption gcide(QStringLiteral("gcide"),
                                   QStringLiteral("Folder of dict-gcide (gcide.index, gcide.dict.dz), "
                                                  "whose etymologies confirm roots."),
                                   QStringLiteral("DIR"));
    parser.addOptions({out, shared, wordnet, frequency, target, definitions, pronunciations,
                       morphemeMeanings, morphemeSample, espeak, ownMorphemes, gcide});
    parser.process(app);

    // Every error path prints one "LexBuild: error:" line and returns 1 as the exit status, so a
    // failed build prints no report.
    auto fail = [](const QString &message) {
        printLine(stderr, QStringLiteral("LexBuild: error: ") + message);
        return 1;
    };
    // A stray word is refused rather than ignored, so a mistyped option value (a path without its
    // --option) does not pass unnoticed.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    if (!parser.isSet(out))
        return fail(QStringLiteral("--out FILE is required"));
    bool ok = false;
    // toInt leaves ok false for text that is not an integer and for one that overflows int, such
    // as "abc" or "99999999999". Zero passes, which leaves the base to the word lists alone; a
    // negative number is refused.
    const int targetSize = parser.value(target).toInt(&ok);
    if (!ok || targetSize < 0)
        return fail(QStringLiteral("--target-size needs a number of words"));

    // Each unset option copies as an empty string, the same "not given" the build's checks look
    // for.
    lex::build::BuildOptions options;
    options.output = parser.value(out);
    options.sharedDir = parser.value(shared);
    options.wordnetDir = parser.value(wordnet);
    options.frequencyFile = parser.value(frequency);
    options.definitionsFile = parser.value(definitions);
    options.pronunciationsFile = parser.value(pronunciations);
    options.morphemeMeaningsFile = parser.value(morphemeMeanings);
    options.morphemeSampleFile = parser.value(morphemeSample);
    options.speechProgram = parser.value(espeak);
    options.ownMorphemesFile = parser.value(ownMorphemes);
    options.etymologyDir = parser.value(gcide);
    options.targetSize = targetSize;

    // BuildError is caught first because it derives from std::runtime_error. Its QString message
    // keeps every character, while what() holds the UTF-8 form, which the second handler would
    // decode as local 8-bit.
    try {
        // Notes about skipped inputs are printed to stderr as the build goes, before the summary.
        const auto summary = lex::build::buildWordDatabase(options, [](const QString &note) {
            printLine(stderr, QStringLiteral("LexBuild: note: ") + note);
        });
        // The time is shown with one decimal, so 12.345 seconds prints as "12.3".
        printLine(stdout, QStringLiteral("LexBuild: %1 words, %2 morpheme groups, %3 factors in "
                                         "%4 s -> %5")
                              .arg(summary.words)
                              .arg(summary.groups)
                              .arg(summary.factors)
                              .arg(summary.seconds, 0, 'f', 1)
                              .arg(options.output));
        // The report lines follow the summary, each with the program's prefix.
        for (const QString &line : summary.report)
            printLine(stdout, QStringLiteral("LexBuild: ") + line);
    } catch (const lex::build::BuildError &e) {
        return fail(e.message());
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
