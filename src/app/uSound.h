#pragma once
// Playing sound files: recorded pronunciations and the small effects.
// Behind an interface so tests can hear what would be played.

#include <QString>

#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace lex {

class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Starts playing the file without waiting; a new sound cuts off the old.
    virtual void playFile(const QString &path) = 0;
};

// Plays through Qt Multimedia; the player is made on first use.
class TMediaSoundPlayer : public TSoundPlayer {
public:
    TMediaSoundPlayer();
    ~TMediaSoundPlayer() override;
    void playFile(const QString &path) override;

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace lex
