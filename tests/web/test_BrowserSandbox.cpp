// When the browser engine is started without its sandbox.

#include "web/uBrowserSandbox.h"

#include <gtest/gtest.h>

using namespace lex;

TEST(BrowserSandbox, OnlyRootWithoutTheSandboxSwitchedOffAlreadyHasItSwitchedOff)
{
    const struct {
        bool root;
        const char *flags;
        bool disableSet;
        bool switchedOff;
    } cases[] = {
        {false, "", false, false},
        {false, "--disable-gpu", false, false},
        {true, "", false, true},
        {true, "--disable-gpu --no-proxy-server", false, true},
        // A flag that only begins like it is another flag.
        {true, "--no-sandboxing", false, true},
        {true, "--no-sandbox", false, false},
        {true, "  --disable-gpu\t--no-sandbox  ", false, false},
        {true, "", true, false},
        {true, "--no-sandbox", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SandboxMustBeSwitchedOff(c.root, c.flags, c.disableSet), c.switchedOff)
            << "root " << c.root << ", flags \"" << c.flags << "\", variable set " << c.disableSet;
}
