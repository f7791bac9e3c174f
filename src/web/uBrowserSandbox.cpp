/*
 * Decides from the effective user and the engine's two environment variables whether the sandbox
 * must be switched off, and sets the variable that switches it off.
 */
#include "web/uBrowserSandbox.h"

#include <QList>
#include <QtGlobal>

#include <unistd.h>

namespace lex {

namespace {

constexpr char DisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
constexpr char ChromiumFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";

} // namespace

bool SandboxMustBeSwitchedOff(bool runAsRoot, const QByteArray &chromiumFlags, bool disableSandboxSet)
{
    if (!runAsRoot || disableSandboxSet)
        return false;
    // simplified() turns runs of whitespace into single spaces, so only a whole word counts: "--a
    // --no-sandbox" matches, "--no-sandboxed" does not.
    return !chromiumFlags.simplified().split(' ').contains("--no-sandbox");
}

bool SwitchOffSandboxForRoot()
{
    if (!SandboxMustBeSwitchedOff(geteuid() == 0, qgetenv(ChromiumFlags), qEnvironmentVariableIsSet(DisableSandbox)))
        return false;
    qputenv(DisableSandbox, "1");
    return true;
}

} // namespace lex
