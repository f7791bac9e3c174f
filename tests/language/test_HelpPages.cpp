// The help pages that ship: plain UTF-8 HTML whose links all lead
// somewhere inside the help folder, with the section on recordings.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace {

// LEX_DIST_DIR comes from the build and points to the files that ship.
const QString HelpFolder = QStringLiteral(LEX_DIST_DIR "/Help");

class HelpPage : public testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        QFile file(QDir(HelpFolder).filePath(GetParam()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam();
        // The decode is strict, so hasError catches any invalid byte sequence. The ASSERT in SetUp
        // stops the test before a bad page is examined.
        QStringDecoder utf8(QStringDecoder::Utf8);
        html = utf8(file.readAll());
        ASSERT_FALSE(utf8.hasError());
    }
    // Collects capture group 1 from every match of the pattern in the page.
    QStringList matches(const QString &pattern) const
    {
        QStringList found;
        auto it = QRegularExpression(pattern).globalMatch(html);
        while (it.hasNext())
            found << it.next().captured(1);
        return found;
    }
    QString html;
};

TEST_P(HelpPage, IsPlainHtmlWithoutScripts)
{
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive));
    EXPECT_TRUE(html.trimmed().endsWith("</html>"));
}

TEST_P(HelpPage, LinksOnlyToItsOwnSectionsAndPagesBesideIt)
{
    const QStringList ids = matches(R"re( id="([^"]+)")re");
    // A repeated id makes the list longer than the set built from it.
    EXPECT_EQ(ids.size(), QSet<QString>(ids.begin(), ids.end()).size()) << "an id used twice";
    const QStringList links = matches(R"re(href="([^"]+)")re");
    EXPECT_GT(links.size(), 10);
    for (const QString &link : links) {
        // A #fragment must name an id on the same page. Any other link must be a file in the help
        // folder once its fragment is cut off, so Other.htm#audio checks only Other.htm.
        if (link.startsWith('#'))
            EXPECT_TRUE(ids.contains(link.mid(1))) << link.toStdString();
        else
            EXPECT_TRUE(QFileInfo(QDir(HelpFolder).filePath(link.section('#', 0, 0))).isFile())
                << link.toStdString();
    }
}

TEST_P(HelpPage, ExplainsRecordedPronunciations)
{
    EXPECT_TRUE(html.contains("id=\"audio\""));
    for (const char *text : {"WordAudio", ".wma", ".mp3", ".wav"})
        EXPECT_TRUE(html.contains(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpPage, testing::Values("LexomancerHelp_EN.htm", "LexomancerHelp_CN.htm"));

} // namespace
