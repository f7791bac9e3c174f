/*
 * Plays sound files through Qt Multimedia once the machine allows it. canPlay asks the playback
 * support about the audio output and, once per file suffix, about what the framework lacks,
 * recording any refusal. playFile makes the player on first use and routes a playback error to the
 * callback given for the current file.
 */
#include "app/uSound.h"

#include "app/uPlayback.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHash>
#include <QMediaPlayer>
#include <QUrl>

namespace lex {

TMediaSoundPlayer::TMediaSoundPlayer(std::unique_ptr<TPlaybackSupport> support) : m_support(std::move(support))
{
    // Without a given support the system's own is used, so m_support is never null below.
    if (!m_support)
        m_support = std::make_unique<TSystemPlayback>();
}

TMediaSoundPlayer::~TMediaSoundPlayer()
{
    m_player.reset(); // before its output
}

bool TMediaSoundPlayer::canPlay(const QString &path)
{
    if (!m_support->hasAudioOutput()) {
        m_refusal = QStringLiteral("no audio output");
        return false;
    }
    // The framework's elements do not change while the program runs: each
    // kind of file is looked at once.
    const QString suffix = QFileInfo(path).suffix().toLower();
    auto known = m_missing.constFind(suffix);
    if (known == m_missing.constEnd())
        known = m_missing.insert(suffix, MissingForPlayback(*m_support, suffix));
    const QStringList &missing = *known;
    m_refusal = missing.isEmpty() ? QString() : QStringLiteral("missing: ") + missing.join(QStringLiteral(", "));
    return missing.isEmpty();
}

bool TMediaSoundPlayer::playFile(const QString &path, std::function<void()> whenFailed)
{
    if (!canPlay(path))
        return false;
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(), [this] {
            if (auto failed = std::exchange(m_whenFailed, {}))
                failed();
        });
    }
    // The old callback is dropped before stop and the new one is set only after it, so an error
    // from stopping the old sound reaches neither.
    m_whenFailed = {};
    m_player->stop();
    m_whenFailed = std::move(whenFailed);
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
    return true;
}

} // namespace lex
