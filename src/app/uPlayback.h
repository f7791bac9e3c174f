#pragma once
// Whether the system's media framework can play a recording here, asked
// before a player is made: a media player made without the framework's
// playback elements brings the whole program down.

#include <QString>
#include <QStringList>

namespace lex {

// What the media framework of this machine offers.
class TPlaybackSupport {
public:
    virtual ~TPlaybackSupport() = default;
    // A device that sound can be played on.
    virtual bool hasAudioOutput() = 0;
    // An element of the media framework, by its factory name.
    virtual bool hasElement(const QString &name) = 0;
};

// The elements missing to play a file with this suffix ("wav", "mp3",
// "wma"); a missing choice among alternatives is named "a|b". Empty when
// the file can be played.
QStringList MissingForPlayback(TPlaybackSupport &support, const QString &suffix);

// The GStreamer registry behind Qt Multimedia, loaded at run time so the
// program runs without it; and the audio devices Qt Multimedia sees.
class TSystemPlayback : public TPlaybackSupport {
public:
    TSystemPlayback();
    bool hasAudioOutput() override;
    bool hasElement(const QString &name) override;

private:
    using InitCheck = int (*)(int *, char ***, void **);
    using FactoryFind = void *(*)(const char *);
    using ObjectUnref = void (*)(void *);
    bool load();
    enum class State { NotLoaded, Ready, Unavailable };
    State m_state = State::NotLoaded;
    FactoryFind m_find = nullptr;
    ObjectUnref m_unref = nullptr;
};

} // namespace lex
