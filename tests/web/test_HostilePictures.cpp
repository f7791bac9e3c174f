// Pages that try to misuse the choosing of pictures: a picture too large
// to hold, one that never ends, one that arrives after the learner has
// moved on, and a local page that would have a server sent what it read.

#include "WebFixture.h"
#include "web/uPictureCache.h"
#include "web/uWordImageFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace lex;

class HostilePicturesTest : public WebPageTest {
protected:
    TTestHttpServer server;

    // Opens the site's page for the word and waits until its clicks are
    // hooked and it takes input.
    void openPictures(const QString &site, const QString &pathPrefix)
    {
        connection = true;
        makePage({"Site " + site}, 0);
        openHookedPage(pathPrefix);
    }

    // Clicks a picture and returns the address the page sent for it, once
    // the page's handler has run (it runs before the signal is seen here).
    QString clickPicture(QPoint at)
    {
        QSignalSpy clicked(&browser(), &TBrowser::pageClicked);
        click(at);
        return clicked.wait(10000) ? clicked.first().first().toString() : QStringLiteral("<no click>");
    }

    QStringList wordFiles(const QString &which) const
    {
        QStringList files;
        for (int n = 1; n <= SlotCount; ++n)
            if (QFileInfo::exists(WordImagePath(page->imageSlots().imageDirectory(), which, n)))
                files << QFileInfo(WordImagePath(page->imageSlots().imageDirectory(), which, n)).fileName();
        return files;
    }
    QFileInfoList keptPictures() const
    {
        return QDir(folder.filePath("WebCache/Pictures")).entryInfoList(QDir::Files);
    }
    bool slotsEmpty() const
    {
        for (int n = 1; n <= SlotCount; ++n)
            if (!page->imageSlots().isEmpty(n))
                return false;
        return true;
    }
};

TEST_F(HostilePicturesTest, APictureInItsAddressTooLargeToTakeIsNotEvenSent)
{
    openPictures(server.base() + "/bigpicture.html?q=", "/bigpicture.html");
    // The page made the 40 MB picture's address; the click sends none.
    const QString big = clickPicture({40, 40});
    EXPECT_TRUE(big.isEmpty()) << "sent " << big.size() << " characters: " << big.left(40).toStdString();
    EXPECT_TRUE(slotsEmpty());
    EXPECT_TRUE(keptPictures().isEmpty());
    // The small one beside it is taken as usual.
    EXPECT_TRUE(clickPicture({130, 40}).startsWith("data:image/png;base64,"));
    EXPECT_EQ(page->imageSlots().picture(1).size(), QSize(60, 60));
    EXPECT_EQ(wordFiles(word), QStringList({"apple_1.jpg"}));
    const QFileInfoList kept = keptPictures();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_LT(kept.first().size(), 64 * 1024);
    EXPECT_EQ(sounds, QStringList({"SelectImage.wav"}));
}

TEST_F(HostilePicturesTest, APictureWithoutEndIsCutOnceItPassesTheLimit)
{
    server.stream("/endless.png", "image/png", pictureBytes({60, 60}, "PNG"), 16 * MaxPictureBytes,
                  TTestHttpServer::TFraming::UntilClosed);
    openPictures(server.base() + "/slowpictures.html?q=", "/slowpictures.html");
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(clickPicture({40, 40}), server.url("/endless.png").toString());
    const qint64 sent = server.waitForStreamEnd("/endless.png");
    // Cut, not left running until the picture cache's 8 s limit (a cut
    // takes well under a second).
    EXPECT_LT(clock.elapsed(), 7000);
    EXPECT_GT(sent, 0);
    EXPECT_LE(sent, 4 * MaxPictureBytes); // what was taken and what the connection held
    EXPECT_EQ(server.requests().count("/endless.png"), 1);
    EXPECT_TRUE(slotsEmpty());
    EXPECT_TRUE(wordFiles(word).isEmpty());
    EXPECT_TRUE(keptPictures().isEmpty());
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(HostilePicturesTest, ASlowPictureGoesToTheWordItWasChosenFor)
{
    // Apple has a picture in slot 1 already; the learner moves on to pear
    // while the picture is on its way.
    const QString images = folder.filePath("Images/");
    settings.WordImageDirectory = images;
    QDir().mkpath(images + "a");
    writePicture(WordImagePath(images, "apple", 1), {45, 45}, "JPG");
    server.serve("/slow.png", "image/png", pictureBytes({60, 60}, "PNG", Qt::blue));
    server.hold("/slow.png");
    openPictures(server.base() + "/slowpictures.html?q=", "/slowpictures.html");
    ASSERT_FALSE(page->imageSlots().isEmpty(1));
    QObject::connect(&server, &TTestHttpServer::requested, page.get(), [this](const QString &target) {
        if (!target.startsWith("/slow.png"))
            return;
        word = "pear";
        page->CurrentWordChanged();
        server.release("/slow.png");
    });
    EXPECT_EQ(clickPicture({130, 40}), server.url("/slow.png").toString());
    EXPECT_EQ(word, "pear");
    EXPECT_EQ(wordFiles("apple"), QStringList({"apple_1.jpg", "apple_2.jpg"}));
    EXPECT_EQ(pictureSize(WordImagePath(images, "apple", 1)), QSize(45, 45));
    EXPECT_EQ(pictureSize(WordImagePath(images, "apple", 2)), QSize(60, 60));
    EXPECT_TRUE(wordFiles("pear").isEmpty());
    EXPECT_TRUE(slotsEmpty());
    EXPECT_EQ(sounds, QStringList({"SelectImage.wav"}));
}

TEST_F(HostilePicturesTest, APictureOnALocalPageHasNoServerAsked)
{
    server.serve("/leak.png", "image/png", pictureBytes({60, 60}, "PNG"));
    const QString leak = server.url("/leak.png?contents=what-the-page-read").toString();
    const QString inlined = "data:image/png;base64," + QString::fromLatin1(pictureBytes({60, 60}, "PNG").toBase64());
    QTemporaryDir dictionary;
    QFile file(dictionary.filePath("apple.htm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(
                   "<!DOCTYPE html><html><head><title>apple</title>"
                   // The browser itself loads none of the server's pictures.
                   "<meta http-equiv=\"Content-Security-Policy\" content=\"img-src data:\">"
                   "<style>body { margin: 0; } img { position: absolute; top: 10px; width: 60px; height: 60px; }"
                   "</style></head><body>"
                   "<img src=\"%1\" style=\"left: 10px\"><img src=\"%2\" style=\"left: 100px\">"
                   "<p style=\"position: absolute; top: 300px\">apple</p></body></html>")
                   .arg(leak, inlined)
                   .toUtf8());
    file.close();
    openPictures(dictionary.path(), QDir(dictionary.path()).filePath("apple.htm"));
    EXPECT_EQ(clickPicture({40, 40}), leak);
    EXPECT_TRUE(slotsEmpty());
    // A picture in its address is still taken.
    EXPECT_EQ(clickPicture({130, 40}), inlined);
    EXPECT_FALSE(page->imageSlots().isEmpty(1));
    EXPECT_EQ(wordFiles(word), QStringList({"apple_1.jpg"}));
    EXPECT_TRUE(server.requests().isEmpty()) << server.requests().join(' ').toStdString();
}
