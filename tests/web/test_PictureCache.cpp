// The picture cache that clicked pictures are taken from.

#include "TestHttpServer.h"
#include "WebFixture.h"
#include "web/uPictureCache.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace lex;

namespace {

constexpr qint64 MiB = 1024 * 1024;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A picture of exactly `bytes` bytes: a PNG with zero bytes after its end,
// which readers of the picture pass over.
QByteArray paddedPicture(qint64 bytes)
{
    QByteArray picture = pictureBytes({40, 40}, "PNG");
    picture.append(QByteArray(bytes - picture.size(), '\0'));
    return picture;
}

} // namespace

class PictureCacheTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TTestHttpServer server;
    TPictureCache cache{dir.filePath("WebCache")};
    QUrl page = server.url("/search.html?q=apple"); // the page the pictures are on

    QStringList kept() const { return QDir(dir.filePath("WebCache/Pictures")).entryList(QDir::Files); }
};

TEST_F(PictureCacheTest, APictureIsKeptAsAFileOfItsFormat)
{
    const struct {
        QString path;
        QByteArray type, bytes;
        QString extension;
    } cases[] = {
        {"/p.jpg", "image/jpeg", pictureBytes({40, 40}, "JPG"), "jpg"},
        {"/p.png", "image/png", pictureBytes({40, 40}, "PNG"), "png"},
        // The format is read from the bytes, not from the name.
        {"/named.jpg", "image/png", pictureBytes({41, 41}, "PNG"), "png"},
    };
    for (const auto &c : cases) {
        server.serve(c.path, c.type, c.bytes);
        const QUrl url = server.url(c.path);
        EXPECT_TRUE(cache.cachedFile(url).isEmpty()) << c.path.toStdString();
        const QString file = cache.lookup(url, page);
        EXPECT_EQ(QFileInfo(file).suffix(), c.extension) << c.path.toStdString();
        EXPECT_EQ(contentOf(file), c.bytes) << c.path.toStdString();
        EXPECT_EQ(cache.cachedFile(url), file) << c.path.toStdString();
    }
}

TEST_F(PictureCacheTest, ACachedPictureIsNotFetchedAgain)
{
    server.serve("/once.jpg", "image/jpeg", pictureBytes({40, 40}, "JPG"));
    const QString first = cache.lookup(server.url("/once.jpg"), page);
    const QString second = cache.lookup(server.url("/once.jpg"), page);
    EXPECT_EQ(first, second);
    EXPECT_EQ(server.requests().count("/once.jpg"), 1);
}

TEST_F(PictureCacheTest, WhatIsNoPictureIsNotCached)
{
    // The server answers unknown addresses with a web page.
    EXPECT_TRUE(cache.lookup(server.url("/nothing.jpg"), page).isEmpty());
    EXPECT_TRUE(cache.lookup(QUrl("http://127.0.0.1:1/refused.jpg"), page, 2000).isEmpty());
    EXPECT_TRUE(cache.lookup(QUrl("ftp://127.0.0.1/x.jpg"), page).isEmpty());
}

TEST_F(PictureCacheTest, APictureInItsAddressNeedsNoServer)
{
    const QByteArray bytes = pictureBytes({33, 33}, "PNG");
    const QUrl url("data:image/png;base64," + QString::fromLatin1(bytes.toBase64()));
    const QString file = cache.cachedFile(url);
    EXPECT_EQ(QFileInfo(file).suffix(), "png");
    EXPECT_EQ(contentOf(file), bytes);
}

TEST_F(PictureCacheTest, ThePictureAndThePageDecideWhetherAPictureMayBeTaken)
{
    const QString web = "http://example.com/pictures?q=apple";
    const QString secure = "https://example.com/pictures";
    const QString local = "file:///home/learner/dictionary/apple.htm";
    const QString inlined = "data:image/png;base64,iVBORw0KGgo=";
    const struct {
        QString picture, page;
        bool taken;
    } cases[] = {
        {"http://example.com/a.jpg", web, true},
        {"https://example.com/a.jpg", web, true},
        {"http://example.com/a.jpg", secure, true},
        {"HTTP://EXAMPLE.COM/a.jpg", secure, true},
        // Pages that are no web pages have a server asked for nothing.
        {"http://example.com/a.jpg?contents=secret", local, false},
        {"https://example.com/a.jpg", local, false},
        {"http://example.com/a.jpg", "data:text/html,<img src=x>", false},
        {"http://example.com/a.jpg", "about:blank", false},
        {"http://example.com/a.jpg", "qrc:/page.html", false},
        {"http://example.com/a.jpg", "", false},
        {"http://example.com/a.jpg", "/relative/page.html", false},
        // A picture in its address may be taken on any page.
        {inlined, web, true},
        {inlined, local, true},
        {inlined, "about:blank", true},
        {inlined, "", true},
        // No other kind of picture is taken.
        {"file:///etc/passwd", web, false},
        {"file:///etc/passwd", local, false},
        {"ftp://example.com/a.jpg", web, false},
        {"blob:http://example.com/6c1d-42", web, false},
        {"javascript:alert(1)", web, false},
        {"/a.jpg", web, false},
        {"", web, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MayTakePicture(QUrl(c.picture), QUrl(c.page)), c.taken)
            << c.picture.toStdString() << " on " << c.page.toStdString();
}

// A picture on show is had from the page first; a kept copy comes next,
// then the page's own fetch, and the cache's download only last. What a
// source gives is taken only when it is a picture no larger than a picture
// may be.
TEST_F(PictureCacheTest, ThePageGivesThePictureBeforeTheCacheFetchesIt)
{
    const QByteArray served = pictureBytes({40, 40}, "PNG", Qt::red);
    const QByteArray shown = pictureBytes({41, 41}, "PNG", Qt::green);
    const QByteArray asPage = pictureBytes({42, 42}, "PNG", Qt::blue);
    const QByteArray noPicture = "<html>not a picture</html>";
    const QByteArray tooLarge = paddedPicture(MaxPictureBytes + 1);
    const struct {
        const char *name;
        QByteArray fromPage, fetchedAsPage; // null: that source is not offered
        bool keptBefore;                    // the picture was taken once already, from the server
        QByteArray expected;
        bool serverAsked;
        bool fetchedAsked;
    } cases[] = {
        {"what the page shows", shown, asPage, false, shown, false, false},
        {"what the page shows, though a copy is kept", shown, asPage, true, shown, false, false},
        {"the kept copy when the page gives nothing", "", asPage, true, served, false, false},
        {"fetched as the page fetches", "", asPage, false, asPage, false, true},
        {"no picture from the page", noPicture, asPage, false, asPage, false, true},
        {"too large from the page", tooLarge, asPage, false, asPage, false, true},
        {"the cache's own download last", "", "", false, served, true, true},
        {"too large as the page fetches", "", tooLarge, false, served, true, true},
        {"without the page's sources", QByteArray(), QByteArray(), false, served, true, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString path = QStringLiteral("/p%1.png").arg(++n);
        server.serve(path, "image/png", served);
        const QUrl url = server.url(path);
        if (c.keptBefore) {
            ASSERT_FALSE(cache.lookup(url, page).isEmpty()) << c.name;
        }
        const int requestsBefore = int(server.requests().count(path));
        bool fetchedAsked = false;
        TPictureSources sources;
        if (!c.fromPage.isNull())
            sources.fromPage = [&c] { return c.fromPage; };
        if (!c.fetchedAsPage.isNull())
            sources.asPage = [&c, &fetchedAsked](int) {
                fetchedAsked = true;
                return c.fetchedAsPage;
            };
        const QString file = cache.take(url, page, sources);
        EXPECT_EQ(contentOf(file), c.expected) << c.name;
        EXPECT_EQ(cache.cachedFile(url), file) << c.name;
        EXPECT_EQ(server.requests().count(path) > requestsBefore, c.serverAsked) << c.name;
        EXPECT_EQ(fetchedAsked, c.fetchedAsked) << c.name;
    }
}

TEST_F(PictureCacheTest, APictureThatMayNotBeTakenIsNotAskedOfThePageEither)
{
    bool asked = false;
    TPictureSources sources;
    sources.fromPage = [&asked] {
        asked = true;
        return pictureBytes({40, 40}, "PNG");
    };
    sources.asPage = [&asked](int) {
        asked = true;
        return pictureBytes({40, 40}, "PNG");
    };
    EXPECT_TRUE(cache.take(server.url("/p.png"), QUrl("lexdict:/tmp/dictionary/apple.htm"), sources).isEmpty());
    EXPECT_TRUE(cache.take(QUrl("lexdict:/tmp/dictionary/p.png"), page, sources).isEmpty());
    EXPECT_FALSE(asked);
    EXPECT_TRUE(kept().isEmpty());
}

TEST(PageReferrer, AsABrowserSendsItByDefault)
{
    const QString page = "https://site.example/search?q=apple#top";
    const struct {
        QString page, target, referrer;
    } cases[] = {
        {page, "https://site.example/pictures/a.jpg", "https://site.example/search?q=apple"},
        {"http://site.example/search?q=apple", "http://site.example:80/a.jpg", "http://site.example/search?q=apple"},
        // Another origin learns the page's origin only.
        {page, "https://pictures.example/a.jpg", "https://site.example/"},
        {page, "https://site.example:8443/a.jpg", "https://site.example/"},
        {"http://user:secret@site.example:8080/s?q=apple", "http://other.example/a.jpg", "http://site.example:8080/"},
        // Nothing from a secure page to a plain address, nor from a page
        // that is no web page.
        {page, "http://site.example/a.jpg", ""},
        {"lexdict:/tmp/dictionary/apple.htm", "http://site.example/a.jpg", ""},
        {"about:blank", "http://site.example/a.jpg", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageReferrer(QUrl(c.page), QUrl(c.target)).toString(), c.referrer)
            << c.page.toStdString() << " to " << c.target.toStdString();
}

TEST_F(PictureCacheTest, APictureOnAPageThatIsNoWebPageIsNotFetched)
{
    server.serve("/leak.png", "image/png", pictureBytes({40, 40}, "PNG"));
    const QUrl picture = server.url("/leak.png?contents=secret");
    for (const char *other : {"file:///tmp/dictionary/apple.htm", "data:text/html,x", "about:blank", ""})
        EXPECT_TRUE(cache.lookup(picture, QUrl(other)).isEmpty()) << other;
    EXPECT_TRUE(server.requests().isEmpty()) << server.requests().join(' ').toStdString();
    // A picture in its address is still taken there.
    const QUrl inlined("data:image/png;base64," + QString::fromLatin1(pictureBytes({40, 40}, "PNG").toBase64()));
    EXPECT_FALSE(cache.lookup(inlined, QUrl("file:///tmp/dictionary/apple.htm")).isEmpty());
}

TEST_F(PictureCacheTest, APictureInItsAddressIsTakenOnlyUpToTheLimit)
{
    const QByteArray small = pictureBytes({40, 40}, "PNG");
    const QByteArray large = paddedPicture(31 * MiB);
    // Text the base64 reader passes over, so that what the address holds
    // is small although the address is not.
    const QByteArray spaces = QByteArray("%20").repeated(MaxPictureAddressLength / 3 + 1);
    const struct {
        const char *name;
        QByteArray address;
        qint64 keptBytes; // -1: nothing kept
    } cases[] = {
        {"31 MB as base64", "data:image/png;base64," + large.toBase64(), large.size()},
        {"a small picture in an address longer than any picture's",
         "data:image/png;base64," + small.toBase64() + spaces, -1},
        {"33 MB as plain text",
         "data:image/png," + small.toPercentEncoding() + QByteArray(33 * MiB, 'A'), -1},
    };
    for (const auto &c : cases) {
        const QString file = cache.lookup(QUrl::fromEncoded(c.address), page);
        EXPECT_EQ(file.isEmpty() ? -1 : QFileInfo(file).size(), c.keptBytes) << c.name;
    }
    EXPECT_EQ(kept().size(), 1) << kept().join(' ').toStdString();
}

TEST_F(PictureCacheTest, APictureIsGivenUpOnceItIsKnownToBeTooLarge)
{
    using F = TTestHttpServer::TFraming;
    // Far above what a cut takes, so that a picture left to run to the
    // limit shows, whatever the machine's load.
    constexpr int LookupLimitMs = 60000;
    constexpr int HeldMs = 4000;
    const qint64 endless = 16 * MaxPictureBytes; // far more than any picture may have
    // What a server may have handed out when the picture was cut at the
    // limit: what was taken, and what the system's buffers of the
    // connection held besides.
    const qint64 cut = 4 * MaxPictureBytes;
    const QByteArray head = pictureBytes({40, 40}, "PNG");
    const struct {
        const char *path;
        F framing;
        qint64 bodyBytes;
        bool bodyHeld; // only the header is sent, the body not before HeldMs
        bool kept;
        qint64 mostSent; // body bytes the server may have handed out
    } cases[] = {
        {"/31m-length.png", F::Length, 31 * MiB, false, true, 31 * MiB},
        {"/31m-chunked.png", F::Chunked, 31 * MiB, false, true, 31 * MiB},
        {"/31m-closed.png", F::UntilClosed, 31 * MiB, false, true, 31 * MiB},
        // Its length alone refuses it: the body is never waited for.
        {"/40m-length.png", F::Length, 40 * MiB, true, false, 0},
        // Without a length it is cut once it has passed the limit.
        {"/endless-chunked.png", F::Chunked, endless, false, false, cut},
        {"/endless-closed.png", F::UntilClosed, endless, false, false, cut},
    };
    for (const auto &c : cases) {
        server.stream(c.path, "image/png", head, c.bodyBytes, c.framing);
        if (c.bodyHeld) {
            server.hold(c.path);
            QTimer::singleShot(HeldMs, &server, [this, path = QString(c.path)] { server.release(path); });
        }
        QElapsedTimer clock;
        clock.start();
        const QString file = cache.lookup(server.url(c.path), page, LookupLimitMs);
        EXPECT_EQ(!file.isEmpty(), c.kept) << c.path;
        if (c.kept) {
            EXPECT_EQ(QFileInfo(file).size(), c.bodyBytes) << c.path;
        }
        const qint64 sent = server.waitForStreamEnd(c.path);
        EXPECT_GE(sent, 0) << c.path;
        EXPECT_LE(sent, c.mostSent) << c.path;
        // Given up, not left waiting until the time limit.
        EXPECT_LT(clock.elapsed(), LookupLimitMs / 2) << c.path;
    }
    EXPECT_EQ(kept().size(), 3) << kept().join(' ').toStdString();
}

TEST(PictureCacheTrimming, TheOldestPicturesGoOnceTheKeptOnesPassTheBound)
{
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char *name;
        qint64 bound, newBytes;
        QSet<QString> left; // besides the new picture
    } cases[] = {
        {"all fit", 20000, 3000, {"old1.png", "old2.png", "old3.png"}},
        {"the two oldest go", 10000, 3000, {"old3.png"}},
        {"the new picture alone passes the bound", 10000, 12000, {}},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        TPictureCache cache(dir.path(), nullptr, c.bound);
        const QDir pictures(dir.filePath("Pictures"));
        // Written in the order of their names, an hour apart, the last an
        // hour ago; they are named apart from the cache's own names.
        for (int i = 1; i <= 3; ++i) {
            QFile old(pictures.filePath(QStringLiteral("old%1.png").arg(i)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(paddedPicture(4000));
            old.flush();
            ASSERT_TRUE(old.setFileTime(now.addSecs(3600 * (i - 4)), QFileDevice::FileModificationTime));
        }
        const QUrl url("data:image/png;base64," + QString::fromLatin1(paddedPicture(c.newBytes).toBase64()));
        const QString file = cache.lookup(url, {});
        ASSERT_FALSE(file.isEmpty()) << c.name;
        QSet<QString> left = c.left;
        left.insert(QFileInfo(file).fileName());
        const QStringList names = pictures.entryList(QDir::Files);
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()), left) << c.name;
    }
}
