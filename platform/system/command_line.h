#pragma once

#include <optional>

// --version and --help as the first argument print their line and end the program (exit code 0); every
// other argument is left alone. Returns the exit code when the program is to end now.
std::optional<int> answerCommandLine(int argc, const char* const argv[]);
