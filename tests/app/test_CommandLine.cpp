// Lexomancer's own command line: --help and --version are answered before
// anything is made.

#include "app/uCommandLine.h"

#include <gtest/gtest.h>

using namespace lex;

namespace {

TEST(StartRequest, TheFirstOfHelpAndVersionDecides)
{
    // Each case pairs arguments with the expected request: the first of --help, -h or --version
    // wins, a flag that follows --home is still read as an option, and a near miss such as
    // --versions falls through to Run.
    const struct {
        QStringList arguments;
        TStartRequest request;
    } cases[] = {
        {{}, TStartRequest::Run},
        {{"--home", "/tmp/x"}, TStartRequest::Run},
        {{"--help"}, TStartRequest::Help},
        {{"-h"}, TStartRequest::Help},
        {{"--version"}, TStartRequest::Version},
        {{"--home", "/tmp/x", "--version"}, TStartRequest::Version},
        {{"--version", "--help"}, TStartRequest::Version},
        {{"--home", "--help"}, TStartRequest::Help},
        {{"--versions"}, TStartRequest::Run},
    };
    for (const auto &c : cases)
        EXPECT_EQ(startRequest(c.arguments), c.request) << c.arguments.join(' ').toStdString();
}

TEST(StartRequest, TheHelpNamesEveryOptionAndTheVersionIsTheBuilds)
{
    for (const char *option : {"--home DIR", "--help", "--version", "Lexomancer.dll", "Lexomancer.Ini"})
        EXPECT_TRUE(commandLineHelp().contains(QLatin1String(option))) << option;
    // The version line is the program name, one space, the build's version and a trailing newline.
    EXPECT_EQ(versionLine(), "Lexomancer " LEX_VERSION "\n");
}

} // namespace
