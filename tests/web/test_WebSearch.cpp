// Looking the word up on sites served by the test's own server: query
// addresses, local folders and search forms.

#include "WebFixture.h"
#include "web/uWebFillForm.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace lex;

// Adds the fixture's own HTTP server, so every site the tests search is served locally and each
// request it receives can be checked.
class WebSearchTest : public WebPageTest {
protected:
    TTestHttpServer server;

    // Builds the page with a single site named "Site" at index 0, then searches the fixture's
    // word. Judging by the requests expected below, that word is "apple" unless a test sets
    // another.
    void search(const QString &requestUrl)
    {
        makePage({"Site " + requestUrl}, 0);
        page->SearchCurrentWordOnWeb(word);
    }
};

TEST_F(WebSearchTest, AQuerySiteGetsTheWordEncoded)
{
    word = "ice cream";
    search(server.base() + "/find?q=");
    // The space in the word is sent as %20, not as a plus sign.
    EXPECT_EQ(server.waitForRequest("/find"), "/find?q=ice%20cream");
}

TEST_F(WebSearchTest, ALocalFolderSiteOpensTheWordsFile)
{
    QTemporaryDir dict;
    // The files are left empty; only their names matter. For apple, the .htm file is shown rather
    // than the .txt. Plum has no file, so the expected page stays pear.txt from the step before,
    // and the browser must be idle after each step.
    for (const char *name : {"apple.htm", "apple.txt", "pear.txt"})
        QFile(dict.filePath(name)).open(QIODevice::WriteOnly);
    makePage({"Dict " + dict.path()}, 0);
    const struct {
        QString word, shown;
    } cases[] = {{"apple", "apple.htm"}, {"pear", "pear.txt"}, {"plum", "pear.txt"}};
    for (const auto &c : cases) {
        page->SearchCurrentWordOnWeb(c.word);
        EXPECT_TRUE(waitForPage(QDir(dict.path()).filePath(c.shown))) << c.word.toStdString();
        EXPECT_FALSE(browser().isBusy()) << c.word.toStdString();
    }
}

TEST_F(WebSearchTest, ASearchPageIsOpenedFilledAndSent)
{
    search(server.base() + "/search.html");
    EXPECT_EQ(server.waitForRequest("/found"), "/found?q=apple");
    // The search page is loaded exactly once before its form is filled and submitted.
    EXPECT_EQ(server.requests().count("/search.html"), 1);
}

TEST_F(WebSearchTest, APageOfTheSameHostIsUsedWithoutLoading)
{
    makePage({"Site " + server.base() + "/search.html"}, 0);
    browser().navigate(server.url("/other.html"));
    ASSERT_TRUE(waitForPage("/other.html"));
    page->SearchCurrentWordOnWeb(word);
    EXPECT_EQ(server.waitForRequest("/found-other"), "/found-other?q=apple");
    // The form on the page already open on the same host is used, so its own target, /found-other,
    // is requested, and search.html is never fetched.
    EXPECT_FALSE(server.received("/search.html"));
}

TEST_F(WebSearchTest, TheFormIsFoundInTheSecondFrame)
{
    search(server.base() + "/frames.html");
    EXPECT_EQ(server.waitForRequest("/found-in-frame"), "/found-in-frame?q=apple");
}

TEST_F(WebSearchTest, EverySubmitControlIsClickedInOrder)
{
    search(server.base() + "/twobuttons.html");
    // The prefix is checked because clicking a submit control can add its own name and value to
    // the query.
    EXPECT_TRUE(server.waitForRequest("/found-two").startsWith("/found-two?q=apple"));
    QStringList told;
    // The test pages report each clicked control as a request to /log?<name>; mid(5) strips the
    // "/log?" part to leave the name.
    for (const QString &target : server.requests())
        if (target.startsWith("/log?"))
            told.append(target.mid(5));
    // The unnamed button before the text box is clicked too.
    EXPECT_EQ(told, QStringList({"button", "first", "second"}));
}

TEST_F(WebSearchTest, AnImageButtonOutsideTheFormsElementsIsClicked)
{
    server.serve("/go.png", "image/png", pictureBytes({20, 20}, "PNG"));
    search(server.base() + "/imageinput.html");
    // An image input adds its click coordinates (go.x and go.y) after the word, so only the start
    // of the query is fixed.
    EXPECT_TRUE(server.waitForRequest("/found-image").startsWith("/found-image?q=apple&go.x="));
}

TEST_F(WebSearchTest, AFormWithOnlyAPictureIsSentByClickingIt)
{
    server.serve("/go.png", "image/png", pictureBytes({20, 20}, "PNG"));
    search(server.base() + "/picture.html");
    EXPECT_EQ(server.waitForRequest("/found-picture"), "/found-picture?q=apple");
}

TEST_F(WebSearchTest, AFormNumberPicksTheForm)
{
    // The "#2" fragment of the site address selects the second form on the page, so /first must
    // never be requested.
    search(server.base() + "/twoforms.html#2");
    EXPECT_EQ(server.waitForRequest("/second"), "/second?q=apple");
    EXPECT_FALSE(server.received("/first"));
}

TEST_F(WebSearchTest, FormZeroNamesNoForm)
{
    makePage({}, 0);
    const struct {
        int form;
        bool sent;
    } cases[] = {{-1, false}, {2, false}, {0, true}};
    for (const auto &c : cases) {
        browser().navigate(server.url("/twoforms.html"));
        ASSERT_TRUE(waitForPage("/twoforms.html"));
        EXPECT_EQ(FillAndSubmitForm(browser(), c.form, {}, word, {}, server.base() + "/twoforms.html"), c.sent)
            << c.form;
    }
    EXPECT_EQ(server.requests().count("/first?q=apple"), 1);
    EXPECT_FALSE(server.received("/second"));
}

TEST_F(WebSearchTest, ANamedFieldAndControlAreUsed)
{
    makePage({}, 0);
    browser().navigate(server.url("/twobuttons.html"));
    ASSERT_TRUE(waitForPage("/twobuttons.html"));
    // With both a field name and a control name given, only that control is clicked, its name and
    // value are added to the query, and the log shows no other clicks.
    EXPECT_TRUE(FillAndSubmitForm(browser(), 0, "q", word, "second", {}));
    EXPECT_EQ(server.waitForRequest("/found-two"), "/found-two?q=apple&second=2");
    EXPECT_EQ(server.requests().filter("/log?"), QStringList({"/log?second"}));
}
