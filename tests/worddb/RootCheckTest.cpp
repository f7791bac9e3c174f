#include "uRootCheck.h"

#include <gtest/gtest.h>

using namespace lex::build;

namespace {

MorphemeGroup rootGroup(int id, const char *key, const char *meaning)
{
    MorphemeGroup g;
    g.id = id;
    g.key = key;
    g.cls = MorphemeClass::Root;
    g.meaning = meaning;
    g.spellings = morphemeSpellings(key);
    return g;
}

MorphemeGroup suffixGroup(int id, const char *key)
{
    MorphemeGroup g = rootGroup(id, key, "state");
    g.cls = MorphemeClass::Suffix;
    return g;
}

WordRow row(const char *word, const char *root = "", CutRoute route = CutRoute::None, int group = 0)
{
    WordRow r;
    r.word = word;
    r.cut.root = root;
    r.cutRoute = route;
    r.rootGroup = group;
    return r;
}

} // namespace

// A word without a root takes its relative's root where the relative has it
// in its own right: confirmed by its etymology, or of a group's own list and
// kept by the checks with its group; not one the relative took from another
// word, nor one whose group is unsure.
TEST(RootsOfRelatives, TakeOnlyRootsHeldInTheirOwnRight)
{
    struct Case {
        CutRoute route;
        int group;
        const char *root; // what "management" gets
    };
    for (const Case &c :
         {Case{CutRoute::Confirmed, 1, "man"}, Case{CutRoute::Listed, 1, "man"}, Case{CutRoute::Listed, 0, ""},
          Case{CutRoute::Relative, 1, ""}, Case{CutRoute::Derivation, 1, ""}}) {
        WordDatabase db;
        db.groups = {rootGroup(1, "man, manu", "hand"), suffixGroup(2, "-ment"), suffixGroup(3, "-age")};
        db.words = {row("manage", "man", c.route, c.group), row("management")};
        const RootConfirmer confirmer(db.groups);
        rootsOfRelatives(db, confirmer, {}, [](const QString &key) {
            return key == "management" ? QStringList{"manage"} : QStringList{};
        });
        const WordRow &management = db.words[1];
        EXPECT_EQ(management.cut.root, c.root) << int(c.route) << " " << c.group;
        if (*c.root) {
            EXPECT_EQ(management.cut.suffix2, "age");
            EXPECT_EQ(management.cut.suffix, "ment");
            EXPECT_EQ(management.rootGroup, 1);
            EXPECT_EQ(management.cutRoute, CutRoute::Relative);
            EXPECT_EQ(management.cutSource, "manage");
        }
    }
}
