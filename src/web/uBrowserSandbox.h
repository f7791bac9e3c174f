#pragma once
// The browser engine's sandbox and the root user. Chromium refuses to run
// as root with its sandbox on: the engine ends the whole process the
// moment it starts, and the learner's session with it. So when the program
// runs as root, the engine is started without its sandbox.

#include <QByteArray>

namespace lex {

// Whether the engine must be told to run without its sandbox: the program
// runs as root, and neither the engine's own flags (chromiumFlags, of
// QTWEBENGINE_CHROMIUM_FLAGS) hold --no-sandbox nor is
// QTWEBENGINE_DISABLE_SANDBOX set.
bool SandboxMustBeSwitchedOff(bool runAsRoot, const QByteArray &chromiumFlags, bool disableSandboxSet);

// Sets QTWEBENGINE_DISABLE_SANDBOX=1 in this process's environment when
// SandboxMustBeSwitchedOff says so for the effective user; true when it
// did. Must run before the engine is loaded, best before any thread is
// started (at the top of main).
bool SwitchOffSandboxForRoot();

} // namespace lex
