// Which recording is played for a word, and when speech takes over.

#include "app/uPronunciation.h"
#include "app/uPlayback.h"
#include "app/uSound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

// WordBaseForm trims trailing blanks and drops one ending of -ed, -ly, -ful or -ing, matched
// case-sensitively; it gives an empty string when no ending is found or when nothing would be
// left, as for 'ing' and 'ly'.
TEST(Pronunciation, BaseFormsDropOneOfFourEndings)
{
    struct Case {
        const char *word, *base;
    };
    for (const Case &c : {Case{"walked", "walk"}, Case{"happily", "happi"}, Case{"useful", "use"},
                          Case{"going", "go"}, Case{"ing", ""}, Case{"book", ""}, Case{"walked  ", "walk"},
                          Case{"WALKED", ""}, Case{"ly", ""}})
        EXPECT_EQ(WordBaseForm(c.word), QString(c.base)) << c.word;
}

class RecordingTest : public ::testing::Test {
protected:
    // A fake player that records each path and keeps the failure callback so a test can fire it
    // later; playable chooses between success and an immediate refusal.
    struct Sound : TSoundPlayer {
        bool playFile(const QString &path, std::function<void()> whenFailed) override
        {
            played << path;
            failLater = std::move(whenFailed);
            return playable;
        }
        QStringList played;
        bool playable = true;
        std::function<void()> failLater;
    };
    // A fake speech that records each text it is asked to say.
    struct Speech : TSpeech {
        void speak(const QString &text) override { said << text; }
        QStringList said;
    };
    // Creates an empty file under the temporary folder, making its parent folders first; only the
    // file's path matters to the pronouncer.
    void make(const QString &relative)
    {
        const QString path = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString file(const QString &relative) { return QDir(dir.path()).filePath(relative); }

    QTemporaryDir dir;
    Sound sound;
    Speech speech;
    // The pronouncer takes the fakes by reference, so sound and speech must be declared before it.
    TPronouncer pronouncer{sound, speech};
};

TEST_F(RecordingTest, RecordingThenBaseFormThenWaveFileThenSpeech)
{
    make("w/walk.wma");
    make("w/walked.wma.bak");
    make("voices/happily.wav");
    make("r/run.mp3");
    struct Case {
        const char *word, *wave, *played, *said;
    };
    // w/walk.wma serves walk and, through its base form, walked; r/run.mp3 serves run;
    // walked.wma.bak is not taken for walked. A wave path is read relative to the folder with
    // backslashes treated as slashes, and a path leading out of the folder gives speech instead.
    // An empty word neither plays nor speaks.
    const Case cases[] = {
        {"walk", "", "w/walk.wma", nullptr},
        {"walked", "", "w/walk.wma", nullptr},          // the base form's recording
        {"happily", "", nullptr, "happily"},            // no happi.wma: speech says the word
        {"happily", "voices/happily.wav", "voices/happily.wav", nullptr},
        {"happily", "voices\\happily.wav", "voices/happily.wav", nullptr},
        {"ing", "", nullptr, "ing"},                    // no base form
        {"run", "", "r/run.mp3", nullptr},
        {"../w/walk", "", nullptr, "../w/walk"},        // a word never becomes a path
        {"a/b", "", nullptr, "a/b"},
        {"sneaky", "../../etc/passwd", nullptr, "sneaky"},
        {"", "", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        // The fakes are cleared each round so that a case sees only its own calls.
        sound.played.clear();
        speech.said.clear();
        pronouncer.PlayWordAudio(dir.path(), c.word, c.wave);
        EXPECT_EQ(sound.played, c.played ? QStringList{file(c.played)} : QStringList{}) << c.word << " " << c.wave;
        EXPECT_EQ(speech.said, c.said ? QStringList{c.said} : QStringList{}) << c.word;
    }
}

// Both kinds of failure end in speech: an immediate refusal speaks at once, while a later failure
// speaks only when the player's callback runs.
TEST_F(RecordingTest, ARecordingThatCannotBePlayedIsSpokenInstead)
{
    make("w/walk.mp3");
    sound.playable = false; // refused at once: no output or no decoder
    pronouncer.PlayWordAudio(dir.path(), "walk", "");
    EXPECT_EQ(speech.said, QStringList{"walk"});

    speech.said.clear();
    sound.playable = true; // accepted, then failing while it plays
    pronouncer.PlayWordAudio(dir.path(), "walk", "");
    EXPECT_TRUE(speech.said.isEmpty());
    ASSERT_TRUE(sound.failLater);
    sound.failLater();
    EXPECT_EQ(speech.said, QStringList{"walk"});
}

// A machine described by the elements it has.
struct Machine : TPlaybackSupport {
    bool output = true;
    QStringList elements;
    bool hasAudioOutput() override { return output; }
    bool hasElement(const QString &name) override { return elements.contains(name); }
};

// Elements every playback needs whatever the format; kCore holds the last three of them.
const QStringList kPlayer{"decodebin", "audioconvert", "audioresample", "volume", "autoaudiosink",
                          "videoconvert", "queue", "input-selector", "fakesink"};
const QStringList kCore{"queue", "input-selector", "fakesink"};

TEST(Playback, WhatEachFormatNeeds)
{
    struct Case {
        QStringList elements;
        const char *suffix;
        QStringList missing;
    };
    // Entries joined by | are alternatives, any one of which meets the need: wav needs wavparse or
    // avdemux_wav, and wma needs both a demuxer and one of three decoders. Suffixes are compared
    // without regard to case, and an unknown suffix yields a 'decoder for' entry.
    const QStringList good = kPlayer + QStringList{"wavparse", "mpegaudioparse", "mpg123audiodec"};
    const Case cases[] = {
        {good, "wav", {}},
        {good, "WAV", {}},
        {good, "mp3", {}},
        {good, "wma", {"asfdemux|avdemux_asf", "avdec_wmav2|avdec_wmav1|avdec_wmapro"}},
        {good + QStringList{"avdemux_asf", "avdec_wmav2"}, "wma", {}},
        {kPlayer + QStringList{"avdemux_mp3", "avdec_mp3"}, "mp3", {}},
        {kPlayer, "wav", {"wavparse|avdemux_wav"}},
        {good, "ogg", {"decoder for .ogg"}},
        // only the core elements, as on a machine without the plugin packages
        {kCore + QStringList{"wavparse"}, "wav",
         {"decodebin", "audioconvert", "audioresample", "volume", "autoaudiosink", "videoconvert"}},
    };
    for (const Case &c : cases) {
        Machine m;
        m.elements = c.elements;
        EXPECT_EQ(MissingForPlayback(m, c.suffix), c.missing) << c.suffix;
    }
}

// The player refuses any file when there is no audio output or a needed element is missing, and
// lastRefusal gives the reason; missing elements follow 'missing: ' in the order
// MissingForPlayback lists them.
TEST(Playback, NoPlayerIsMadeWithoutOutputOrElements)
{
    struct Case {
        bool output;
        QStringList elements;
        const char *refusal;
    };
    const Case cases[] = {
        {false, kPlayer + QStringList{"wavparse"}, "no audio output"},
        {true, kCore, "missing: decodebin, audioconvert, audioresample, volume, autoaudiosink, videoconvert, "
                      "wavparse|avdemux_wav"},
    };
    for (const Case &c : cases) {
        auto machine = std::make_unique<Machine>();
        machine->output = c.output;
        machine->elements = c.elements;
        TMediaSoundPlayer player(std::move(machine));
        EXPECT_FALSE(player.playFile("/nowhere/a/able.wav"));
        EXPECT_EQ(player.lastRefusal(), QString(c.refusal));
    }
}

} // namespace
