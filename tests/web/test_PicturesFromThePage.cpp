// A picture on show is chosen as the page has it, where the cache's own
// download cannot have it: the server turns away what it gave the page,
// or gives it only with the site's cookie and the page as referrer.

#include "WebFixture.h"
#include "web/uWordImageFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace lex;

namespace {

struct PictureCase {
    const char *name;
    bool otherSite;                  // the picture comes from another server than the page
    QList<QByteArray> answerHeaders; // of the picture's answers
    bool needsCookieAndReferrer;     // answered only with the page's cookie and the page as referrer
    bool refusedOnceShown;           // turned away once the page has shown it
    bool sameFile;                   // the picture's own file is kept, not its pixels
};

// The page's cache holds the picture: its file comes from there.
const PictureCase InThePagesCache{"InThePagesCacheWhenTheServerTurnsAway", false, {}, false, true, true};
// Nothing holds the file any more: the pixels on show are taken.
const PictureCase KeptNowhere{
    "KeptNowhereWhenTheServerTurnsAway", false, {"Cache-Control: no-store"}, false, true, false};
// The site gives it only with its cookie: the page asks with it.
const PictureCase OnlyWithCookie{"OnlyWithTheSitesCookie", false, {"Cache-Control: no-store"}, true, false, true};
// Another site, whose picture the page may show but not read, gives it
// only with the cookie and the page as referrer: it is fetched as the page
// fetches.
const PictureCase OfAnotherSite{
    "OfAnotherSiteOnlyWithCookieAndReferrer", true, {"Cache-Control: no-store"}, true, false, true};

void PrintTo(const PictureCase &c, std::ostream *out)
{
    *out << c.name;
}

class PicturesFromThePageTest : public WebPageTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    TTestHttpServer site;      // the search site's pages
    TTestHttpServer otherSite; // pictures of another site
    const QByteArray served = pictureBytes({64, 48}, "JPG", Qt::blue);

    void SetUp() override
    {
        const PictureCase &c = GetParam();
        TTestHttpServer &pictures = c.otherSite ? otherSite : site;
        pictures.serve("/photo.jpg", "image/jpeg", served);
        pictures.addHeaders("/photo.jpg", c.answerHeaders);
        if (c.needsCookieAndReferrer) {
            pictures.require("/photo.jpg", "Cookie", "pass=yes");
            pictures.require("/photo.jpg", "Referer", site.base().toLatin1() + "/");
        }
        site.serve("/photo.html", "text/html; charset=utf-8",
                   QStringLiteral("<!DOCTYPE html><html><head><title>photo</title><style>body { margin: 0; } "
                                  "img { position: absolute; top: 10px; left: 10px; width: 64px; height: 48px; }"
                                  "</style></head><body><img src=\"%1\">"
                                  "<p style=\"position: absolute; top: 300px\">photo</p></body></html>")
                       .arg(pictures.url("/photo.jpg").toString())
                       .toUtf8());
        // Cookies go by host, whatever the port: the other site gets it too.
        site.addHeaders("/photo.html", {"Set-Cookie: pass=yes; Path=/"});
        connection = true;
        makePage({"Photos " + site.base() + "/photo.html?q="}, 0);
    }

    QByteArray keptFile() const
    {
        const QFileInfoList kept = QDir(folder.filePath("WebCache/Pictures")).entryInfoList(QDir::Files);
        if (kept.size() != 1)
            return {};
        QFile file(kept.first().absoluteFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(PicturesFromThePageTest, APictureOnShowIsChosenAsThePageHasIt)
{
    const PictureCase &c = GetParam();
    TTestHttpServer &pictures = c.otherSite ? otherSite : site;
    openHookedPage("/photo.html");
    ASSERT_EQ(pictures.served("/photo.jpg"), 1) << "the page shows the picture";
    if (c.refusedOnceShown)
        pictures.refuse("/photo.jpg");

    QSignalSpy changed(page.get(), &TWordWebPage::slotChanged);
    click({40, 30});
    ASSERT_TRUE(changed.wait(15000)) << "no picture was chosen";
    EXPECT_EQ(changed.first().first().toInt(), 1);
    const QImage chosen = page->imageSlots().picture(1);
    EXPECT_EQ(chosen.size(), QSize(64, 48));
    EXPECT_LT(qAbs(chosen.pixelColor(32, 24).blue() - 255), 16);
    EXPECT_LT(chosen.pixelColor(32, 24).red(), 16);
    EXPECT_TRUE(QFileInfo::exists(WordImagePath(settings.WordImageDirectory, word, 1)));
    EXPECT_EQ(sounds, QStringList({"SelectImage.wav"}));
    if (c.sameFile) {
        EXPECT_EQ(keptFile(), served) << "the picture's own file, byte for byte";
    } else {
        EXPECT_EQ(QImage::fromData(keptFile()).size(), QSize(64, 48)) << "the pixels on show";
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, PicturesFromThePageTest,
                         ::testing::Values(InThePagesCache, KeptNowhere, OnlyWithCookie, OfAnotherSite),
                         [](const auto &param) { return std::string(param.param.name); });

// The page hands its picture over later than the click: the learner may
// have moved on meanwhile, and the picture still goes to the word it was
// chosen for.
using LatePicturesTest = PicturesFromThePageTest;

TEST_P(LatePicturesTest, APictureThePageGivesLateGoesToTheWordOfTheClick)
{
    TTestHttpServer &pictures = GetParam().otherSite ? otherSite : site;
    openHookedPage("/photo.html");
    pictures.hold("/photo.jpg");
    // The learner moves on while the server holds the picture: once the
    // page asked for it and the click has reached the program (the page's
    // script may ask before the click's message arrives).
    bool asked = false, clickArrived = false;
    auto moveOn = [&] {
        if (!asked || !clickArrived || word != "apple")
            return;
        word = "pear";
        page->CurrentWordChanged();
        pictures.release("/photo.jpg");
    };
    QObject::connect(&pictures, &TTestHttpServer::requested, page.get(), [&](const QString &target) {
        if (!target.startsWith("/photo.jpg"))
            return;
        asked = true;
        moveOn();
    });
    QSignalSpy clicked(&browser(), &TBrowser::pageClicked);
    click({40, 30});
    ASSERT_TRUE(clicked.wait(5000));
    clickArrived = true;
    moveOn();
    const QString images = page->imageSlots().imageDirectory();
    const QString chosen = WordImagePath(images, "apple", 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(chosen) || !sounds.isEmpty(); }, 15000))
        << "no picture was taken";
    // The page may give the picture as it shows it without asking the
    // server again: then the learner moves on only now.
    if (word == "apple") {
        word = "pear";
        page->CurrentWordChanged();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(chosen); }, 15000)) << "no picture was kept";
    EXPECT_EQ(word, "pear");
    EXPECT_EQ(pictureSize(chosen), QSize(64, 48));
    EXPECT_FALSE(QFileInfo::exists(WordImagePath(images, "pear", 1)));
    for (int n = 1; n <= SlotCount; ++n)
        EXPECT_TRUE(page->imageSlots().isEmpty(n)) << n;
    EXPECT_EQ(sounds, QStringList({"SelectImage.wav"}));
}

// Held by the server: asked for with the site's cookie by the page, or
// fetched as the page fetches.
INSTANTIATE_TEST_SUITE_P(Sites, LatePicturesTest, ::testing::Values(OnlyWithCookie, OfAnotherSite),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
