// Site entries and request URLs.

#include "web/uPageKeys.h"
#include "web/uSearchSites.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lex;

TEST(SearchSites, NormalizeSearchURL)
{
    const QString longTail(300, QLatin1Char('a'));
    const struct {
        QString typed, stored;
    } cases[] = {
        {"mySite http://www.example.com/s?term=LEXOMANCER&lang=en", "mysite http://www.example.com/s?&lang=en&term="},
        {"http://www.Example.com/search?q=Lexomancer", "http://www.example.com/search?q="},
        {"http://x.com/s?a=1&q=lexomancer&b=2", "http://x.com/s?a=1&b=2&q="},
        {"  C:\\Dict\\LEXOMANCER.htm ", "c:\\dict\\"},
        {"/home/me/Dict/lexomancer.htm", "/home/me/dict/"},
        {"http://X.com/Search", "http://x.com/search"},
        {"http://x.com/lexomancer/def", "http://x.com/lexomancer/def"},
        {"http://x.com/s?q=lexomancer&" + longTail, "http://x.com/s?&" + longTail.left(254) + "&q="},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeSearchURL(c.typed), c.stored) << c.typed.toStdString();
}

TEST(SearchSites, SplitSiteEntry)
{
    const QString longUrl = "http://x.com/?q=" + QString(300, QLatin1Char('b'));
    const struct {
        QString entry;
        TSearchSite site;
    } cases[] = {
        {"Images https://www.google.com/search?tbm=isch&q=", {"Images", "https://www.google.com/search?tbm=isch&q="}},
        {"mysite http://www.example.com/s?&lang=en&term=", {"mysite", "http://www.example.com/s?&lang=en&term="}},
        {"http://www.merriam-webster.com/dictionary/", {"merriam-webster", "http://www.merriam-webster.com/dictionary/"}},
        // "https://" counts as "http://" does: the site is named after its host.
        {"https://www.collinsdictionary.com/search/?q=", {"collinsdictionary", "https://www.collinsdictionary.com/search/?q="}},
        {"  Wiki   http://en.wiktionary.org/?s=  ", {"Wiki", "http://en.wiktionary.org/?s="}},
        {"mysitehttp://x.com/?q=", {"mysite", "http://x.com/?q="}},
        {"MyDict c:\\dict", {"MyDict", "c:\\dict"}},
        {"c:\\dict", {"c", "c:\\dict"}},
        {"Local /home/me/dict", {"Local", "/home/me/dict"}},
        {"Long " + longUrl, {"Long", longUrl.left(255)}},
        {"Long" + longUrl, {"Long", longUrl.left(255)}},
    };
    for (const auto &c : cases) {
        const TSearchSite site = SplitSiteEntry(c.entry);
        EXPECT_EQ(site.name, c.site.name) << c.entry.toStdString();
        EXPECT_EQ(site.url, c.site.url) << c.entry.toStdString();
    }
}

TEST(SearchSites, HostAndSiteName)
{
    const struct {
        QString url, host, name;
    } cases[] = {
        {"http://www.merriam-webster.com/dictionary/", "www.merriam-webster.com", "merriam-webster"},
        {"https://dictionary.cambridge.org/search/", "dictionary.cambridge.org", "dictionary"},
        {"http://WWW.Example.COM", "WWW.Example.COM", "Example"},
        {"https://127.0.0.1:8080/find?q=", "127.0.0.1", "127"},
        {"www.example.com/a", "www.example.com", "example"},
        {"c:\\dict", "c", "c"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HostOfURL(c.url), c.host) << c.url.toStdString();
        EXPECT_EQ(SiteNameOfURL(c.url), c.name) << c.url.toStdString();
    }
}

TEST(SearchSites, SameHost)
{
    const struct {
        QString a, b;
        bool same;
    } cases[] = {
        {"anything", "anything", true},
        {"http://a.com/x", "http://A.com/y?q=1", true},
        {"http://a.com/x", "http://b.com/x", false},
        {"https://a.com/x", "https://b.com/y", false},
        {"https://a.com/x", "http://a.com/y", true},
        {"http://a.com:80/x", "http://a.com/x", false},
        {"http://127.0.0.1:5000/search.html", "http://127.0.0.1:5000/found?q=x", true},
        {"http://a.com/", "about:blank", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameHost(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(SearchSites, RequestKinds)
{
    const struct {
        QString url;
        TRequestKind kind;
    } cases[] = {
        {"http://x.com/?q=", TRequestKind::Query},
        {"  http://x.com/?q=  ", TRequestKind::Query},
        {"c:\\dict", TRequestKind::LocalFolder},
        {"/home/me/dict", TRequestKind::LocalFolder},
        {"http://x.com/search", TRequestKind::SearchPage},
        {"http://x.com/search#2", TRequestKind::SearchPage},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RequestKindOf(c.url), c.kind) << c.url.toStdString();
}

TEST(SearchSites, FormNumbers)
{
    const struct {
        QString url;
        TSearchForm form;
    } cases[] = {
        {"http://x.com/search", {"http://x.com/search", 0}},
        {"http://x.com/search#2", {"http://x.com/search", 1}},
        {"http://x.com/search#1", {"http://x.com/search", 0}},
        {"http://x.com/search#0", {"http://x.com/search", -1}},
        {"http://x.com/search#x", {"http://x.com/search", 0}},
        {"http://x.com/search#12", {"http://x.com/search#12", 0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SearchFormOf(c.url).pageUrl, c.form.pageUrl) << c.url.toStdString();
        EXPECT_EQ(SearchFormOf(c.url).formNumber, c.form.formNumber) << c.url.toStdString();
    }
}

// The word is one value of the query, whatever it holds: it cannot add
// parameters, end the address or turn it into script.
TEST(SearchSites, QueryURLEncodesTheWord)
{
    const struct {
        QString word, url;
    } cases[] = {
        {"ice cream", "http://x.com/find?q=ice%20cream"},
        {"apple", "http://x.com/find?q=apple"},
        {"a&b=c#d", "http://x.com/find?q=a%26b%3Dc%23d"},
        {"x'\"<script>", "http://x.com/find?q=x%27%22%3Cscript%3E"},
        {QString::fromUtf8("café"), "http://x.com/find?q=caf%C3%A9"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QueryURLFor(" http://x.com/find?q= ", c.word), c.url) << c.word.toStdString();
        EXPECT_EQ(QUrl(c.url).query(QUrl::FullyDecoded), "q=" + c.word) << c.word.toStdString();
    }
}

// A site is opened only when its address is a web address or a folder.
TEST(SearchSites, OnlyWebAddressesAndFoldersAreUsed)
{
    const struct {
        QString url;
        bool usable;
    } cases[] = {
        {"http://x.com/find?q=", true},
        {"https://x.com/find?q=", true},
        {"www.x.com/find?q=", true},
        {"https://x.com/search#2", true},
        {"HTTPS://X.COM/search", true},
        {"c:\\dict", true},
        {"/home/me/dict", true},
        {"", true}, // no site: nothing is searched, nothing to say
        {"javascript:alert(document.cookie)//?q=", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd?=", false},
        {"data:text/html,<script>alert(1)</script>?q=", false},
        {"about:blank?q=", false},
        {"lexotest://open?q=", false},
        {"ftp://x.com/find?q=", false},
        {"http://?q=", false},
    };
    for (const auto &c : cases) {
        const QString problem = SiteAddressProblem(c.url);
        EXPECT_EQ(problem.isEmpty(), c.usable) << c.url.toStdString();
        if (!c.usable) {
            EXPECT_TRUE(problem.contains(c.url.trimmed())) << problem.toStdString();
        }
    }
}

TEST(SearchSites, LocalFolderFiles)
{
    const struct {
        QString folder;
        QStringList files;
    } cases[] = {
        {"c:\\dict", {"c:\\dict\\apple.htm", "c:\\dict\\apple.txt"}},
        {"c:\\dict\\", {"c:\\dict\\apple.htm", "c:\\dict\\apple.txt"}},
        {"/home/me/dict", {"/home/me/dict/apple.htm", "/home/me/dict/apple.txt"}},
        {"/home/me/dict/", {"/home/me/dict/apple.htm", "/home/me/dict/apple.txt"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LocalFileCandidates(c.folder, "apple"), c.files) << c.folder.toStdString();
    // A word never leads out of the folder.
    for (const char *word : {"../../../tmp/x/evil", "..", "a/b", "a\\b", "/etc/passwd", ".hidden", "c:x", ""})
        EXPECT_TRUE(LocalFileCandidates("/home/me/dict", word).isEmpty()) << word;
}

TEST(SearchSites, ExistingLocalFilePrefersTheWebPage)
{
    QTemporaryDir dir;
    for (const char *name : {"apple.htm", "apple.txt", "pear.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        QString word, file;
    } cases[] = {
        {"apple", dir.filePath("apple.htm")},
        {"pear", dir.filePath("pear.txt")},
        {"plum", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExistingLocalFile(dir.path(), c.word), c.file) << c.word.toStdString();
}

TEST(PageHooks, KeysThatGoOnToTheMainWindow)
{
    const struct {
        int code, key;
    } cases[] = {
        {97, Qt::Key_1}, {98, Qt::Key_2}, {99, Qt::Key_3}, {107, Qt::Key_Plus},
        {109, Qt::Key_Minus}, {96, 0}, {100, 0}, {49, 0}, {13, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtKeyOfPageKey(c.code), c.key) << c.code;
}
