#pragma once
// Whether the system reports a connection to the internet.

#include <optional>

namespace lex {

// True or false when the system can tell (a network information backend
// that knows reachability is available); nothing when it cannot.
std::optional<bool> SystemReportsOnline();

} // namespace lex
