#pragma once
// Saying a word: its recording when one exists in the audio folder,
// else the system's speech engine.

#include <QString>

#include <memory>

class QTextToSpeech;

namespace lex {

class TSoundPlayer;

// The speech engine, behind an interface so tests can hear what is said.
class TSpeech {
public:
    virtual ~TSpeech() = default;
    virtual void speak(const QString &text) = 0;
};

// Qt's text to speech, made at its first use. If no engine can be had the
// program stays silent from then on, without a message.
class TSystemSpeech : public TSpeech {
public:
    TSystemSpeech();
    ~TSystemSpeech() override;
    void speak(const QString &text) override;

private:
    enum class State { NotTried, Ready, Unavailable };
    State m_state = State::NotTried;
    std::unique_ptr<QTextToSpeech> m_engine;
};

// "walked" -> "walk", "happily" -> "happi", "useful" -> "use", "going" ->
// "go"; any other word gives an empty text.
QString WordBaseForm(const QString &word);

// The recording of a word inside the audio folder: folder/w/word.wma (also
// .mp3 and .wav). Empty when the word cannot name a file safely there (a
// path separator, "..", a leading dot) or when no such file exists.
QString recordingOf(const QString &audioFolder, const QString &word);

class TPronouncer {
public:
    TPronouncer(TSoundPlayer &sound, TSpeech &speech) : m_sound(sound), m_speech(speech) {}

    // Plays the recording of the word, of its base form, or the file named
    // by waveFileName (relative to the audio folder, kept inside it), else
    // speaks the word. A recording that cannot be played is spoken too.
    void PlayWordAudio(const QString &audioFolder, const QString &word, const QString &waveFileName);
    void SpeakText(const QString &text) { m_speech.speak(text); }

private:
    TSoundPlayer &m_sound;
    TSpeech &m_speech;
};

} // namespace lex
