/// The shared libraries the dynamic loader maps for a program at its start, as it lists them
/// under LD_TRACE_LOADED_OBJECTS (one line each), without running the program.
#pragma once

#include <cstdio>
#include <string>

inline std::string LoadedAtStart(const char* program) {
    const std::string command = std::string("LD_TRACE_LOADED_OBJECTS=1 '") + program + "' 2>&1";
    std::string listing;
    if (FILE* out = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out)) listing += line;
        pclose(out);
    }
    return listing;
}
