// The four picture slots of a word and the files behind them.

#include "WebFixture.h"
#include "web/uSaveWordImages.h"
#include "web/uWordImageFiles.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

// Exercises the four picture slots of a word against files in a temporary directory. Each test
// writes source pictures there, hands them to the slots object, and checks both what the slots
// show and which files appear under the word image folder. The fixture records each slot number
// passed to the slots object's changed callback, so tests can check which slots reported a change
// and in what order. Source pictures all have height 60 and a width chosen per call, so a slot's
// picture or stored file is identified by its width alone.
class ImageSlotsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The folder is not created here; the last test relies on it staying absent while no word can
    // name a file.
    QString images = dir.filePath("WordImage/");
    TWordImageSlots pictures{images};
    QList<int> changes;

    void SetUp() override
    {
        // Set in SetUp, so each test starts recording with an empty list; tests that call clear()
        // drop the changes made by their own setup steps.
        pictures.changed = [this](int slot) { changes.append(slot); };
    }
    // A picture in the picture cache, told apart by its width.
    // A web page kept under a picture's name.
    QString notAPicture()
    {
        // The .jpg name makes it look like a picture, so only its contents show that it is not
        // one.
        QFile text(dir.filePath("page.jpg"));
        text.open(QIODevice::WriteOnly);
        text.write("<html></html>");
        return text.fileName();
    }

    QString cached(int width, const char *format = "JPG")
    {
        // The extension follows the format: width 41 in JPG gives cache41.jpg, and cached(47,
        // "PNG") writes cache47.png at 47×60.
        const QString extension = QString::fromLatin1(format).toLower();
        return writePicture(dir.filePath(QStringLiteral("cache%1.%2").arg(width).arg(extension)), {width, 60},
                            format);
    }
    // A slot with no file is expected to give an empty QSize, as the store-for-word cases compare.
    QSize stored(const QString &word, int slot) { return pictureSize(WordImagePath(images, word, slot)); }
    // Width 0 marks an empty slot, as in {41, 50, 43, 0} when slot 4 was never filled.
    QList<int> shownWidths()
    {
        QList<int> widths;
        for (int n = 1; n <= SlotCount; ++n)
            widths.append(pictures.picture(n).width());
        return widths;
    }
};

TEST_F(ImageSlotsTest, ChoicesFillTheFreeSlotsThenReplaceSlot4)
{
    // Four choices fill slots 1 to 4 in order; the fifth and sixth both replace slot 4, so only 46
    // remains there and the folder still holds four files.
    const struct {
        int width, slot;
    } choices[] = {{41, 1}, {42, 2}, {43, 3}, {44, 4}, {45, 4}, {46, 4}};
    for (const auto &c : choices) {
        EXPECT_EQ(pictures.ChooseImageFromCache("Apple", cached(c.width)), c.slot) << c.width;
        EXPECT_EQ(stored("Apple", c.slot), QSize(c.width, 60)) << c.width;
    }
    EXPECT_EQ(shownWidths(), QList<int>({41, 42, 43, 46}));
    EXPECT_EQ(pictures.source(4), dir.filePath("cache46.jpg"));
    EXPECT_EQ(QDir(images + "a").entryList(QDir::Files).size(), 4);
}

TEST_F(ImageSlotsTest, ARemovedSlotTakesTheNextChoice)
{
    for (int width : {41, 42, 43})
        pictures.ChooseImageFromCache("Apple", cached(width));
    EXPECT_TRUE(pictures.RemoveSlotImage("Apple", 2));
    EXPECT_FALSE(QFile::exists(WordImagePath(images, "Apple", 2)));
    // Removing reports true only when the slot held a picture, and the next choice fills the gap
    // at slot 2 before the empty slot 4.
    EXPECT_FALSE(pictures.RemoveSlotImage("Apple", 2));
    EXPECT_EQ(pictures.ChooseImageFromCache("Apple", cached(50)), 2);
    EXPECT_EQ(shownWidths(), QList<int>({41, 50, 43, 0}));
}

TEST_F(ImageSlotsTest, SwappingOntoAnEmptySlotMovesThePictureAndItsFile)
{
    pictures.ChooseImageFromCache("Apple", cached(41));
    pictures.ChooseImageFromCache("Apple", cached(42));
    changes.clear();
    // Target 3 is reported first, then 1; the now-empty slot 1 is the first free slot, so the
    // choice of 44 goes there.
    pictures.SwapSlots("Apple", 3, 1);
    EXPECT_EQ(changes, QList<int>({3, 1}));
    EXPECT_EQ(shownWidths(), QList<int>({0, 42, 41, 0}));
    EXPECT_EQ(pictures.source(3), dir.filePath("cache41.jpg"));
    EXPECT_TRUE(pictures.source(1).isEmpty());
    EXPECT_FALSE(QFile::exists(WordImagePath(images, "Apple", 1)));
    EXPECT_EQ(stored("Apple", 3), QSize(41, 60));
    EXPECT_EQ(pictures.ChooseImageFromCache("Apple", cached(44)), 1);
}

TEST_F(ImageSlotsTest, StoredPicturesComeBackForTheWord)
{
    pictures.ChooseImageFromCache("Apple", cached(41));
    pictures.ChooseImageFromCache("Apple", cached(42));
    pictures.SwapSlots("Apple", 4, 2);
    // Clearing empties only what is shown; Apple's files survive and load back into slots 1 and 4,
    // but a loaded picture has no source.
    pictures.ClearSlots();
    EXPECT_EQ(shownWidths(), QList<int>({0, 0, 0, 0}));
    pictures.LoadStoredImages("Pear");
    EXPECT_EQ(shownWidths(), QList<int>({0, 0, 0, 0}));
    pictures.LoadStoredImages("Apple");
    EXPECT_EQ(shownWidths(), QList<int>({41, 0, 0, 42}));
    EXPECT_TRUE(pictures.source(1).isEmpty());
}

TEST_F(ImageSlotsTest, PicturesThatAreNotJpegAreStoredAsJpeg)
{
    for (const char *format : {"PNG", "BMP", "GIF"}) {
        // Formats this Qt build cannot write are skipped rather than failed.
        if (!QImageWriter::supportedImageFormats().contains(QByteArray(format).toLower()))
            continue;
        pictures.ClearSlots();
        ASSERT_EQ(pictures.ChooseImageFromCache("Apple", cached(47, format)), 1) << format;
        EXPECT_EQ(pictureFormat(WordImagePath(images, "Apple", 1)), "jpeg") << format;
        EXPECT_EQ(stored("Apple", 1), QSize(47, 60)) << format;
    }
}

TEST_F(ImageSlotsTest, AFileThatIsNoPictureChangesNothing)
{
    EXPECT_EQ(pictures.ChooseImageFromCache("Apple", notAPicture()), 0);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(QFile::exists(WordImagePath(images, "Apple", 1)));
}

TEST_F(ImageSlotsTest, WordsThatMayNotNameAFileGetPicturesButNoFiles)
{
    // Empty, parent-climbing and dot-leading words still fill, move and empty slots in memory, yet
    // nothing is written beside the cache file.
    for (const QString word : {"", "../etc", ".profile"}) {
        pictures.ClearSlots();
        EXPECT_EQ(pictures.ChooseImageFromCache(word, cached(41)), 1) << word.toStdString();
        pictures.SwapSlots(word, 1, 2);
        EXPECT_TRUE(pictures.RemoveSlotImage(word, 2));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"cache41.jpg"}));
}

TEST_F(ImageSlotsTest, ReloadingTakesThePictureAgainFromItsSource)
{
    const QString source = cached(41);
    pictures.ChooseImageFromCache("Apple", source);
    pictures.RemoveSlotImage("Apple", 1);
    // Reloading uses the remembered source path: after removal it restores the file, slot 2 never
    // had a source, and deleting the source turns a reload into NoSource.
    EXPECT_EQ(pictures.ReloadSlotFromCache("Apple", 1), TWordImageSlots::TReload::Reloaded);
    EXPECT_EQ(stored("Apple", 1), QSize(41, 60));
    EXPECT_EQ(pictures.ReloadSlotFromCache("Apple", 2), TWordImageSlots::TReload::NoSource);
    QFile::remove(source);
    EXPECT_EQ(pictures.ReloadSlotFromCache("Apple", 1), TWordImageSlots::TReload::NoSource);
}

// A picture that arrives after the learner has moved on goes to the files
// of the word it was chosen for; the slots shown are another word's.
TEST_F(ImageSlotsTest, APictureForAWordNotShownGoesToItsFirstSlotWithoutAFile)
{
    // Apple stays shown with one picture throughout, so storing for Pear must neither touch the
    // shown slots nor fire changed.
    pictures.ChooseImageFromCache("Apple", cached(41));
    const struct {
        QList<int> files; // the word's slots that have a file
        int slot;
    } cases[] = {
        {{}, 1}, {{1}, 2}, {{2, 3}, 1}, {{1, 2, 4}, 3}, {{1, 2, 3, 4}, 4},
    };
    for (const auto &c : cases) {
        // Pear's files live under the p folder, so removing it resets Pear between cases.
        QDir(images + "p").removeRecursively();
        for (int n : c.files)
            ASSERT_TRUE(StoreImageInSlot(images, "Pear", n, QImage(30, 60, QImage::Format_RGB32)));
        changes.clear();
        // The first slot without a file is chosen, and with all four taken slot 4 is overwritten;
        // files {1, 2, 4} give slot 3.
        EXPECT_EQ(FreeSlotFile(images, "Pear"), c.slot) << c.files.size();
        EXPECT_EQ(pictures.StoreImageForWord("Pear", cached(51, "PNG")), c.slot) << c.files.size();
        for (int n = 1; n <= SlotCount; ++n) {
            const QSize expected = n == c.slot ? QSize(51, 60) : c.files.contains(n) ? QSize(30, 60) : QSize();
            EXPECT_EQ(stored("Pear", n), expected) << c.files.size() << " slot " << n;
        }
        EXPECT_EQ(pictureFormat(WordImagePath(images, "Pear", c.slot)), "jpeg");
        EXPECT_TRUE(changes.isEmpty());
        EXPECT_EQ(shownWidths(), QList<int>({41, 0, 0, 0}));
    }
}

TEST_F(ImageSlotsTest, APictureForAWordNotShownNeedsAPictureAndAWordThatNamesFiles)
{
    // A file that is no picture or a word that cannot name a file gives 0, and the image folder is
    // never created.
    EXPECT_EQ(pictures.StoreImageForWord("Pear", notAPicture()), 0);
    for (const QString word : {"", "../etc", ".profile"}) {
        EXPECT_EQ(FreeSlotFile(images, word), 0) << word.toStdString();
        EXPECT_EQ(pictures.StoreImageForWord(word, cached(41)), 0) << word.toStdString();
    }
    EXPECT_FALSE(QDir(images).exists());
    EXPECT_TRUE(changes.isEmpty());
}
