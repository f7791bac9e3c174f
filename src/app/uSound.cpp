#include "uSound.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace lex {

TMediaSoundPlayer::TMediaSoundPlayer() = default;

TMediaSoundPlayer::~TMediaSoundPlayer()
{
    m_player.reset(); // before its output
}

void TMediaSoundPlayer::playFile(const QString &path)
{
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
    }
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
}

} // namespace lex
