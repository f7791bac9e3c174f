/*
 * Tells which media framework elements are missing to play a recording. MissingForPlayback asks a
 * TPlaybackSupport for the elements every player needs, then for one element of each group that
 * the suffix needs. TSystemPlayback answers by loading the GStreamer library at run time, at most
 * once, and looking up element factories by name.
 */
#include "app/uPlayback.h"

#include <QAudioDevice>
#include <QLibrary>
#include <QMediaDevices>

namespace lex {

namespace {

// Every file goes through these: the decoding bin, the audio chain and its
// sink, and the pieces the player puts around them.
const char *const kPlayerElements[] = {"decodebin",   "audioconvert", "audioresample", "volume",
                                       "autoaudiosink", "videoconvert", "queue",       "input-selector",
                                       "fakesink"};

struct FormatNeeds {
    const char *suffix;
    // An entry is met when any one of its names is present, and every entry of the suffix must be
    // met.
    QStringList alternatives; // each entry: one of its "|"-separated elements
};

const QList<FormatNeeds> &formatNeeds()
{
    static const QList<FormatNeeds> needs{
        {"wav", {QStringLiteral("wavparse|avdemux_wav")}},
        {"mp3", {QStringLiteral("mpegaudioparse|avdemux_mp3"), QStringLiteral("mpg123audiodec|avdec_mp3")}},
        {"wma", {QStringLiteral("asfdemux|avdemux_asf"), QStringLiteral("avdec_wmav2|avdec_wmav1|avdec_wmapro")}},
    };
    return needs;
}

bool hasAny(TPlaybackSupport &support, const QString &alternatives)
{
    // For "wavparse|avdemux_wav", either element is enough.
    for (const QString &name : alternatives.split(QLatin1Char('|')))
        if (support.hasElement(name))
            return true;
    return false;
}

} // namespace

QStringList MissingForPlayback(TPlaybackSupport &support, const QString &suffix)
{
    QStringList missing;
    for (const char *name : kPlayerElements)
        if (!support.hasElement(QLatin1String(name)))
            missing << QLatin1String(name);
    // The suffix is compared in lower case, so "MP3" finds the mp3 needs.
    const QString s = suffix.toLower();
    bool known = false;
    for (const FormatNeeds &f : formatNeeds()) {
        if (s != QLatin1String(f.suffix))
            continue;
        known = true;
        for (const QString &alternatives : f.alternatives)
            if (!hasAny(support, alternatives))
                missing << alternatives;
    }
    // An unknown suffix, the empty one included, is reported as one missing decoder, so the list
    // is never empty for it.
    if (!known)
        missing << QStringLiteral("decoder for .") + s;
    return missing;
}

TSystemPlayback::TSystemPlayback() = default;

bool TSystemPlayback::load()
{
    if (m_state == State::NotLoaded) {
        // The state is set to unavailable first, so any failure below sticks and loading is never
        // tried again.
        m_state = State::Unavailable;
        // With version number 0, QLibrary looks for the library's major version 0 on Unix-like
        // systems.
        QLibrary gst(QStringLiteral("gstreamer-1.0"), 0);
        if (gst.load()) {
            auto init = reinterpret_cast<InitCheck>(gst.resolve("gst_init_check"));
            m_find = reinterpret_cast<FactoryFind>(gst.resolve("gst_element_factory_find"));
            m_unref = reinterpret_cast<ObjectUnref>(gst.resolve("gst_object_unref"));
            // gst_init_check is given no arguments and no error pointer; a nonzero result means
            // the framework initialised.
            if (init && m_find && m_unref && init(nullptr, nullptr, nullptr))
                m_state = State::Ready;
        }
    }
    // A QLibrary going out of scope does not unload the library, so the resolved functions stay
    // usable.
    return m_state == State::Ready;
}

bool TSystemPlayback::hasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool TSystemPlayback::hasElement(const QString &name)
{
    if (!load())
        return false;
    // gst_element_factory_find returns a reference, which is released at once because only the
    // factory's existence matters.
    void *factory = m_find(name.toLatin1().constData());
    if (!factory)
        return false;
    m_unref(factory);
    return true;
}

} // namespace lex
