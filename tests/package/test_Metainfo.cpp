// The package's AppStream metainfo: its screenshots are the pictures
// scripts/screenshots.sh takes of the program into docs/images, at the
// sizes it names, with one of them the default.

#include <QFile>
#include <QImageReader>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// One screenshot element as read; width and height stay 0 when the image lacks those attributes.
struct Shot {
    QString file;
    int width = 0, height = 0;
    bool isDefault = false;
    QString caption;
};

QList<Shot> screenshots()
{
    QFile file(QStringLiteral(LEX_SOURCE_DIR "/packaging/io.github.lexomancer.Lexomancer.metainfo.xml"));
    // An unreadable file gives no shots, so the size assertion fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Shot> shots;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("screenshot")) {
            shots.append(Shot());
            shots.last().isDefault = xml.attributes().value("type") == QLatin1String("default");
        } else if (xml.name() == QLatin1String("caption") && !shots.isEmpty()) {
            shots.last().caption = xml.readElementText();
        } else if (xml.name() == QLatin1String("image") && !shots.isEmpty()) {
            shots.last().width = xml.attributes().value("width").toInt();
            shots.last().height = xml.attributes().value("height").toInt();
            // readElementText reads up to the end tag; fileName keeps only the last path segment,
            // so "a/b/shot.png" gives "shot.png".
            shots.last().file = QUrl(xml.readElementText()).fileName();
        }
    }
    // A parse error is reported here, but the shots read before it are still returned.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return shots;
}

} // namespace

TEST(Metainfo, ItsScreenshotsAreThePicturesTheScriptTakesAtTheirSizes)
{
    const QList<Shot> shots = screenshots();
    ASSERT_GE(shots.size(), 3);
    QFile script(QStringLiteral(LEX_SOURCE_DIR "/tests/endtoend/take_screenshots.cpp"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString taker = QString::fromUtf8(script.readAll());
    int defaults = 0;
    for (const Shot &s : shots) {
        SCOPED_TRACE(s.file.toStdString());
        defaults += s.isDefault;
        EXPECT_FALSE(s.caption.isEmpty());
        // The quoted name must appear as a string literal in the script's source text.
        EXPECT_TRUE(taker.contains(QLatin1Char('"') + s.file + QLatin1Char('"'))) << "not taken by the script";
        QImageReader picture(QStringLiteral(LEX_SOURCE_DIR "/docs/images/") + s.file);
        ASSERT_TRUE(picture.canRead());
        EXPECT_EQ(picture.size(), QSize(s.width, s.height));
    }
    // Exactly one screenshot may be the default.
    EXPECT_EQ(defaults, 1);
}
