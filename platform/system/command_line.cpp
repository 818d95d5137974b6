/*
 * Answers the two informational flags before anything else starts. No argument, or any other first
 * argument, gives nullopt so the program carries on; later arguments are never looked at.
 */
#include "platform/system/command_line.h"

#include <cstdio>
#include <cstring>

std::optional<int> answerCommandLine(int argc, const char* const argv[]) {
    if (argc < 2) return std::nullopt;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("orrinvale %s\n", ORRINVALE_VERSION);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::printf("Usage: orrinvale [--help | --version]\n"
                    "A reminder strip on the desktop; everything is reached through its tray icon's menu.\n");
        return 0;
    }
    return std::nullopt;
}
