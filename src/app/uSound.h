#pragma once
// Playing sound files: recorded pronunciations and the small effects.
// Behind an interface so tests can hear what would be played.

#include "app/uPlayback.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace lex {

class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    // Starts playing the file without waiting; a new sound cuts off the old.
    // False when the file cannot be played here: nothing plays then.
    // whenFailed runs if playing fails after it started.
    virtual bool playFile(const QString &path, std::function<void()> whenFailed = {}) = 0;
};

// Plays through Qt Multimedia. The player is made on first use, and only
// when the machine has an audio output and the elements the file needs;
// otherwise the program stays silent. support: what the machine offers
// (the system's when not given).
class TMediaSoundPlayer : public TSoundPlayer {
public:
    explicit TMediaSoundPlayer(std::unique_ptr<TPlaybackSupport> support = nullptr);
    ~TMediaSoundPlayer() override;
    bool playFile(const QString &path, std::function<void()> whenFailed = {}) override;
    // Why the last file could not be played; empty when it could.
    QString lastRefusal() const { return m_refusal; }

private:
    bool canPlay(const QString &path);
    std::unique_ptr<TPlaybackSupport> m_support;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    std::function<void()> m_whenFailed;
    QString m_refusal;
    QHash<QString, QStringList> m_missing; // by file suffix: what the framework lacks to play it
};

} // namespace lex
