// The picture cache that clicked pictures are taken from.

#include "TestHttpServer.h"
#include "WebFixture.h"
#include "web/uPictureCache.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class PictureCacheTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TTestHttpServer server;
    TPictureCache cache{dir.filePath("WebCache")};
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
        const QString file = cache.lookup(url);
        EXPECT_EQ(QFileInfo(file).suffix(), c.extension) << c.path.toStdString();
        EXPECT_EQ(contentOf(file), c.bytes) << c.path.toStdString();
        EXPECT_EQ(cache.cachedFile(url), file) << c.path.toStdString();
    }
}

TEST_F(PictureCacheTest, ACachedPictureIsNotFetchedAgain)
{
    server.serve("/once.jpg", "image/jpeg", pictureBytes({40, 40}, "JPG"));
    const QString first = cache.lookup(server.url("/once.jpg"));
    const QString second = cache.lookup(server.url("/once.jpg"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(server.requests().count("/once.jpg"), 1);
}

TEST_F(PictureCacheTest, WhatIsNoPictureIsNotCached)
{
    // The server answers unknown addresses with a web page.
    EXPECT_TRUE(cache.lookup(server.url("/nothing.jpg")).isEmpty());
    EXPECT_TRUE(cache.lookup(QUrl("http://127.0.0.1:1/refused.jpg"), {}, 2000).isEmpty());
    EXPECT_TRUE(cache.lookup(QUrl("ftp://127.0.0.1/x.jpg")).isEmpty());
}

TEST_F(PictureCacheTest, APictureInItsAddressNeedsNoServer)
{
    const QByteArray bytes = pictureBytes({33, 33}, "PNG");
    const QUrl url("data:image/png;base64," + QString::fromLatin1(bytes.toBase64()));
    const QString file = cache.cachedFile(url);
    EXPECT_EQ(QFileInfo(file).suffix(), "png");
    EXPECT_EQ(contentOf(file), bytes);
}
