// The picture files of words.

#include "WebFixture.h"
#include "web/uWordImageFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

TEST(WordImageFiles, PathOfASlot)
{
    // The expected paths are the folder, then the word's first letter lower-cased as a subfolder,
    // then word_slot.jpg, with the rest of the word kept as typed (É becomes é). Only slots 1 to 4
    // give a path; 0 and 5 give an empty string.
    const struct {
        QString word;
        int slot;
        QString path;
    } cases[] = {
        {"Apple", 2, "/img/a/Apple_2.jpg"},
        {"apple", 1, "/img/a/apple_1.jpg"},
        {"ice cream", 4, "/img/i/ice cream_4.jpg"},
        {"e.g.", 3, "/img/e/e.g._3.jpg"},
        {"Éclair", 1, "/img/é/Éclair_1.jpg"},
        {"apple", 0, ""},
        {"apple", 5, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordImagePath("/img/", c.word, c.slot), c.path) << c.word.toStdString() << " " << c.slot;
}

TEST(WordImageFiles, WordsThatMayNotNameAFile)
{
    // Each of these words is refused because it is empty, holds a path separator, "..", a colon or
    // a tab, or starts with a dot. WordImagePath then returns empty rather than building a path
    // from it.
    for (const QString word : {"", "a/b", "a\\b", "..", "a..b", "../apple", ".hidden", "c:apple", "tab\tword"}) {
        EXPECT_FALSE(IsSafeImageWord(word)) << word.toStdString();
        EXPECT_EQ(WordImagePath("/img/", word, 1), "") << word.toStdString();
    }
}

TEST(WordImageFiles, ImageDirectory)
{
    QTemporaryDir program;
    QTemporaryDir other;
    const QString defaultFolder = QDir(program.path()).filePath("WordImage") + "/";
    // The setting is passed by reference and may be rewritten. An existing folder is returned with
    // a trailing slash, and the setting keeps its own spelling. An empty or missing folder falls
    // back to WordImage/ under the program folder, and the setting is replaced by that fallback in
    // native separators.
    const struct {
        QString setting, folder, settingAfter;
    } cases[] = {
        {other.path(), other.path() + "/", other.path()},
        {other.path() + "/", other.path() + "/", other.path() + "/"},
        {"", defaultFolder, QDir::toNativeSeparators(defaultFolder)},
        {program.filePath("missing"), defaultFolder, QDir::toNativeSeparators(defaultFolder)},
    };
    for (const auto &c : cases) {
        QString setting = c.setting;
        EXPECT_EQ(ResolveImageDirectory(setting, program.path()), c.folder) << c.setting.toStdString();
        EXPECT_EQ(setting, c.settingAfter) << c.setting.toStdString();
    }
}

TEST(WordImageFiles, OnlyJpegFilesAreCopied)
{
    QTemporaryDir dir;
    const QString images = dir.filePath("WordImage/");
    const QString jpeg = writePicture(dir.filePath("a.jpg"), {40, 40}, "JPG");
    const QString png = writePicture(dir.filePath("b.png"), {40, 40}, "PNG");
    // The WordImage and letter folders do not exist beforehand; the copy creates them.
    EXPECT_TRUE(CopyJpegToSlot(images, "Apple", 1, jpeg));
    EXPECT_TRUE(QFile::exists(images + "a/Apple_1.jpg"));
    EXPECT_FALSE(CopyJpegToSlot(images, "Apple", 2, png));
    EXPECT_FALSE(QFile::exists(images + "a/Apple_2.jpg"));
    // An unsafe word is refused before anything is copied.
    EXPECT_FALSE(CopyJpegToSlot(images, "../Apple", 1, jpeg));
}

TEST(WordImageFiles, SwappingMovesAFileOntoAnEmptySlot)
{
    QTemporaryDir dir;
    const QString images = dir.path() + "/";
    QDir().mkpath(images + "p");
    writePicture(images + "p/pear_1.jpg", {40, 40}, "JPG");
    writePicture(images + "p/pear_2.jpg", {50, 50}, "JPG");
    // Two full slots exchange files. The second swap moves the only file onto the empty slot 4 and
    // leaves slot 2 empty, so the folder still holds exactly two files.
    SwapSlotFiles(images, "pear", 1, 2);
    EXPECT_EQ(pictureSize(images + "p/pear_1.jpg"), QSize(50, 50));
    EXPECT_EQ(pictureSize(images + "p/pear_2.jpg"), QSize(40, 40));
    SwapSlotFiles(images, "pear", 2, 4);
    EXPECT_FALSE(QFile::exists(images + "p/pear_2.jpg"));
    EXPECT_EQ(pictureSize(images + "p/pear_4.jpg"), QSize(40, 40));
    EXPECT_EQ(QDir(images + "p").entryList(QDir::Files).size(), 2);
}
