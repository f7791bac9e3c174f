// Choosing pictures by clicking them on a page, and keys on the page.

#include "WebFixture.h"
#include "web/uImagesPanel.h"
#include "web/uWordImageFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace lex;

class ChoosingPicturesTest : public WebPageTest {
protected:
    TTestHttpServer server;
    QString picturesPage = QStringLiteral("/pictures.html"); // the search site's page

    void SetUp() override
    {
        server.serve("/pic31.jpg", "image/jpeg", pictureBytes({31, 31}, "JPG"));
        server.serve("/tall.png", "image/png", pictureBytes({30, 200}, "PNG"));
        server.serve("/wide.png", "image/png", pictureBytes({120, 80}, "PNG", Qt::blue));
        connection = true;
        makePage({"Pictures " + server.base() + picturesPage + "?q="}, 0);
    }

    // Opens the page of pictures and waits until its clicks are hooked.
    void openPictures() { openHookedPage(picturesPage); }

    // Clicks a picture and waits for a slot to take it.
    int choose(QPoint at)
    {
        QSignalSpy changed(page.get(), &TWordWebPage::slotChanged);
        click(at);
        return changed.wait(5000) ? changed.first().first().toInt() : 0;
    }
};

TEST_F(ChoosingPicturesTest, LargerPicturesAreChosenAndKept)
{
    openPictures();
    EXPECT_EQ(choose({25, 25}), 1);
    EXPECT_EQ(choose({250, 40}), 2);
    const QString images = settings.WordImageDirectory;
    EXPECT_EQ(pictureSize(WordImagePath(images, word, 1)), QSize(31, 31));
    EXPECT_EQ(pictureFormat(WordImagePath(images, word, 2)), "jpeg");
    EXPECT_EQ(pictureSize(WordImagePath(images, word, 2)), QSize(120, 80));
    EXPECT_EQ(page->WordImages_Pnl->WordImg_2->geometry(), QRect(226, 46, 120, 80));
    EXPECT_EQ(sounds, QStringList({"SelectImage.wav", "SelectImage.wav"}));
    // A narrow picture's click follows its link as usual; the chosen
    // pictures' links were never followed.
    click({115, 100});
    EXPECT_TRUE(waitForPage("/followed.html"));
    EXPECT_TRUE(page->imageSlots().isEmpty(3));
    EXPECT_FALSE(server.received("/elsewhere.html"));
}

TEST_F(ChoosingPicturesTest, WithoutACurrentWordAClickTakesNothing)
{
    openPictures();
    word.clear();
    QSignalSpy clicked(&browser(), &TBrowser::pageClicked);
    click({25, 25});
    // The page's handler has run once the signal is seen here.
    ASSERT_TRUE(clicked.wait(5000));
    for (int n = 1; n <= SlotCount; ++n)
        EXPECT_TRUE(page->imageSlots().isEmpty(n)) << n;
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_TRUE(QDir(folder.filePath("WebCache/Pictures")).entryList(QDir::Files).isEmpty());
}

TEST_F(ChoosingPicturesTest, WithChoosingOffLaterPagesActAsUsual)
{
    page->AllowSelectWordImages_MI->trigger();
    ASSERT_FALSE(page->choosingImages());
    page->ImagesTabShown();
    ASSERT_TRUE(waitForPage("/pictures.html"));
    // Clicked until the page takes input (see pageTakesInput).
    bool followed = false;
    for (int attempt = 0; attempt < 10 && !followed; ++attempt) {
        click({25, 25});
        followed = waitForPage("/elsewhere.html", 500);
    }
    EXPECT_TRUE(followed);
    EXPECT_TRUE(page->imageSlots().isEmpty(1));
}

TEST_F(ChoosingPicturesTest, KeypadKeysOnThePageGoToTheMainWindow)
{
    openPictures();
    QWidget *view = browser().view()->focusProxy();
    QEventLoop loop;
    afterForward = [&] {
        if (forwardedKeys.size() == 2)
            loop.quit();
    };
    for (Qt::Key key : {Qt::Key_5, Qt::Key_1, Qt::Key_Plus})
        QTest::keyClick(view, key, Qt::KeypadModifier);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    if (forwardedKeys.size() < 2)
        loop.exec();
    EXPECT_EQ(forwardedKeys, QList<int>({Qt::Key_1, Qt::Key_Plus}));
}

// Pictures inside links, which the page follows in its own ways too: by
// the link, by scripts on the link or the picture, on mouse down, by a
// listener of the whole document, on pointer up.
class PicturesInLinksTest : public ChoosingPicturesTest {
protected:
    PicturesInLinksTest()
    {
        picturesPage = QStringLiteral("/linkedpictures.html");
        for (int i = 1; i <= 7; ++i) {
            const bool jpeg = i == 2;
            server.serve(QStringLiteral("/lp%1.%2").arg(i).arg(jpeg ? "jpg" : "png"),
                         jpeg ? "image/jpeg" : "image/png",
                         pictureBytes({60, 60}, jpeg ? "JPG" : "PNG", QColor::fromHsv(i * 40, 200, 200)));
        }
    }
};

TEST_F(PicturesInLinksTest, ChoosingAPictureInALinkNeverLeavesThePage)
{
    openPictures();
    const QUrl shown = browser().location();
    QSignalSpy loads(&browser(), &TBrowser::loadStarted);
    QList<int> chosen;
    for (int i = 0; i < 7; ++i) {
        chosen << choose({40 + 80 * i, 40});
        EXPECT_EQ(browser().location(), shown) << "picture " << i + 1;
    }
    EXPECT_EQ(chosen, QList<int>({1, 2, 3, 4, 4, 4, 4}));
    EXPECT_EQ(sounds.size(), 7);
    // A link of text still leads on, and nothing was loaded before it.
    click({30, 158});
    ASSERT_TRUE(waitForPage("/text-link.html"));
    EXPECT_EQ(loads.size(), 1);
    const QStringList requests = server.requests();
    EXPECT_TRUE(requests.filter(QRegularExpression("^/(followed|scripted)")).isEmpty())
        << requests.join(' ').toStdString();
}

// A frame whose own listener, there before the frame was hooked, follows
// its links by script: the browser refuses the link of the picture being
// chosen, and only while it is being chosen.
class FramedPicturesTest : public ChoosingPicturesTest {
protected:
    FramedPicturesTest()
    {
        picturesPage = QStringLiteral("/framedpictures.html");
        server.serve("/fp.png", "image/png", pictureBytes({60, 60}, "PNG", Qt::green));
    }
};

TEST_F(FramedPicturesTest, TheLinkOfAPictureBeingChosenIsNotFollowedButStaysOpen)
{
    openPictures();
    // The frames are hooked once the page is complete: hooks may have come
    // while it loaded, so they are asked for again.
    ASSERT_TRUE(browser().callPageFunction("attachHooks", {true}).toBool());
    EXPECT_EQ(choose({40, 40}), 1);
    EXPECT_EQ(choose({40, 40}), 2);
    const int requestsBefore = int(server.requests().size());
    EXPECT_FALSE(server.received("/framed-followed.html"));
    // The same link, pressed as text, is followed.
    click({30, 158});
    EXPECT_EQ(server.waitForRequest("/framed-followed.html"), "/framed-followed.html");
    EXPECT_EQ(server.requests().indexOf("/framed-followed.html"), requestsBefore);
}
