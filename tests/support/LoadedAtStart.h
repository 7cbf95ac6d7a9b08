/// The shared libraries the dynamic loader maps for a program at its start, as it lists them
/// under LD_TRACE_LOADED_OBJECTS (one line each), without running the program; and what this
/// process has mapped now.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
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

/// This process's mappings (/proc/self/maps), one line each.
inline std::string MappedNow() {
    std::ifstream in("/proc/self/maps");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
