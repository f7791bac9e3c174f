/*
 * Runs espeak-ng over a list of words and turns its IPA output into phonetics in the entries'
 * style. speak pipes the words to one process and collects its non-blank output lines.
 * phoneticsBySpeech pairs those lines with the words by position and converts each through
 * speechToPhonetic.
 */
#include "uSpeechPhonetics.h"

#include "uBuildCommon.h"
#include "uPronouncing.h"

#include <QProcess>

namespace lex::build {

namespace {

QStringList speak(const QString &program, const QStringList &lines, bool british)
{
    QProcess process;
    // Without --stdin, espeak-ng reads and speaks one line at a time.
    process.start(program, {QStringLiteral("-q"), QStringLiteral("--ipa"), QStringLiteral("-v"),
                            british ? QStringLiteral("en-gb") : QStringLiteral("en-us")});
    // The process gets 10 s to start and 120 s to finish. A timeout, a crash or a non-zero exit
    // gives an empty list, which never pairs with a non-empty word list.
    if (!process.waitForStarted(10000))
        return {};
    process.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closing stdin gives espeak-ng its end of input, so it can finish.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    QStringList out;
    // Blank output lines are dropped, so a word spoken as nothing shifts the count.
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}

} // namespace

QHash<QString, QString> phoneticsBySpeech(const QString &program, const QStringList &words, bool british)
{
    QHash<QString, QString> out;
    if (program.isEmpty() || words.isEmpty())
        return out;
    // One line a word; should the lines not pair up, one run a word.
    QStringList spoken = speak(program, words, british);
    // Example: three words with two lines back mean three further runs. A run giving other than
    // one line leaves that word empty, and so out of the result.
    if (spoken.size() != words.size()) {
        spoken.clear();
        for (const QString &w : words) {
            const QStringList one = speak(program, {w}, british);
            spoken << (one.size() == 1 ? one.first() : QString());
        }
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString p = speechToPhonetic(spoken[i], british);
        if (!p.isEmpty())
            out.insert(wordKey(words[i]), p);
    }
    return out;
}

} // namespace lex::build
