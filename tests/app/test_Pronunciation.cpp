// Which recording is played for a word, and when speech takes over.

#include "uPronunciation.h"
#include "uSound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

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
    struct Sound : TSoundPlayer {
        void playFile(const QString &path) override { played << path; }
        QStringList played;
    };
    struct Speech : TSpeech {
        void speak(const QString &text) override { said << text; }
        QStringList said;
    };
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
        sound.played.clear();
        speech.said.clear();
        pronouncer.PlayWordAudio(dir.path(), c.word, c.wave);
        EXPECT_EQ(sound.played, c.played ? QStringList{file(c.played)} : QStringList{}) << c.word << " " << c.wave;
        EXPECT_EQ(speech.said, c.said ? QStringList{c.said} : QStringList{}) << c.word;
    }
}

} // namespace
