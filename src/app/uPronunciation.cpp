/*
 * Finds and plays a word's recording from an audio folder. It tries the word, then its base form,
 * then a named wave file, and says the word through system speech when no file is found or playing
 * it fails. The speech engine is created on the first request only.
 */
#include "app/uPronunciation.h"

#include "app/uSound.h"

#include <QDir>
#include <QFileInfo>
#include <QTextToSpeech>

namespace lex {

TSystemSpeech::TSystemSpeech() = default;
TSystemSpeech::~TSystemSpeech() = default;

void TSystemSpeech::speak(const QString &text)
{
    // The engine is set up on the first call only; if no engine exists or it starts in error, the
    // state stays Unavailable and later calls never try again.
    if (m_state == State::NotTried) {
        m_state = State::Unavailable;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            m_engine = std::make_unique<QTextToSpeech>();
            if (m_engine->state() != QTextToSpeech::Error)
                m_state = State::Ready;
            else
                m_engine.reset();
        }
    }
    if (m_state == State::Ready && !text.isEmpty())
        m_engine->say(text);
}

QString WordBaseForm(const QString &word)
{
    // Trailing spaces are dropped first, so "quickly " gives "quick"; a word with none of the four
    // endings gives an empty string.
    QString w = word;
    while (w.endsWith(QLatin1Char(' ')))
        w.chop(1);
    if (w.endsWith(QLatin1String("ly")) || w.endsWith(QLatin1String("ed")))
        return w.left(w.size() - 2);
    if (w.endsWith(QLatin1String("ful")) || w.endsWith(QLatin1String("ing")))
        return w.left(w.size() - 3);
    return QString();
}

namespace {

bool insideFolder(const QString &folder, const QString &path)
{
    // The appended slash keeps a sibling such as "/x/audio2" from matching the folder "/x/audio".
    const QString base = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(base);
}

} // namespace

QString recordingOf(const QString &audioFolder, const QString &word)
{
    // Words with separators, "..", or a leading dot are refused, so the word stays a single plain
    // file name.
    if (word.isEmpty() || word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\')) ||
        word.contains(QLatin1String("..")) || word.startsWith(QLatin1Char('.')))
        return QString();
    // Recordings sit in a subfolder named by the first letter: "apple" is looked for as
    // a/apple.wma, then .mp3, then .wav.
    const QDir dir(QDir(audioFolder).filePath(word.left(1)));
    for (const char *ext : {".wma", ".mp3", ".wav"}) {
        const QString path = dir.filePath(word + QLatin1String(ext));
        if (QFileInfo(path).isFile() && insideFolder(audioFolder, path))
            return path;
    }
    return QString();
}

void TPronouncer::PlayWordAudio(const QString &audioFolder, const QString &word, const QString &waveFileName)
{
    if (word.isEmpty())
        return;
    QString path = recordingOf(audioFolder, word);
    if (path.isEmpty()) {
        const QString base = WordBaseForm(word);
        if (!base.isEmpty())
            path = recordingOf(audioFolder, base);
    }
    if (path.isEmpty() && !waveFileName.isEmpty()) {
        // Backslashes become slashes so a Windows-style relative name resolves under the folder.
        const QString wave = QDir(audioFolder).filePath(QString(waveFileName).replace(QLatin1Char('\\'), QLatin1Char('/')));
        if (QFileInfo(wave).isFile() && insideFolder(audioFolder, wave))
            path = wave;
    }
    // Where the recording cannot be played, the word is said instead.
    if (path.isEmpty() || !m_sound.playFile(path, [this, word] { m_speech.speak(word); }))
        m_speech.speak(word);
}

} // namespace lex
