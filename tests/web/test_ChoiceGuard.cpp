// The links a page may not follow while a picture is being chosen.

#include "web/uChoiceGuard.h"

#include <gtest/gtest.h>

using lex::TChoiceGuard;

TEST(ChoiceGuard, OnlyThePressedPicturesLinkIsRefusedAndOnlyToThePage)
{
    TChoiceGuard guard;
    const QUrl link("http://site.test/a/../photo.html?id=1");
    EXPECT_FALSE(guard.refuses(link, true)); // nothing pressed yet
    guard.pressed(link);
    struct Case {
        const char *url;
        bool startedByPage, refused;
    };
    const Case cases[] = {
        {"http://site.test/photo.html?id=1", true, true},
        {"http://site.test/a/../photo.html?id=1", true, true},
        {"http://site.test/photo.html?id=1", false, false}, // the program's own navigation
        {"http://site.test/photo.html?id=2", true, false},
        {"http://site.test/photo.html?id=1#top", true, false},
        {"http://other.test/photo.html?id=1", true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(guard.refuses(QUrl(c.url), c.startedByPage), c.refused) << c.url << " " << c.startedByPage;
}

TEST(ChoiceGuard, AnotherPressOrPageLiftsIt)
{
    const QUrl link("http://site.test/photo.html");
    TChoiceGuard guard;
    guard.pressed(link);
    guard.pressed(QUrl()); // a press elsewhere, or the click is over
    EXPECT_FALSE(guard.refuses(link, true));

    guard.pressed(link);
    guard.clear(); // another page loads
    EXPECT_FALSE(guard.refuses(link, true));

    guard.pressed(QUrl("not a url at all:"));
    EXPECT_FALSE(guard.refuses(QUrl(), true));
}
