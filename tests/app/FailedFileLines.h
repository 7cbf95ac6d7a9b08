/// The lines of a program log that say something could not be done ("Can't load", "Can't save",
/// "Can't import", ...), less the start-up shaders whose tools have not landed yet.
#pragma once

#include <sstream>
#include <string>

namespace apptest {

/// Every line of `log` holding "Can't", except the loads of two shaders that the start-up
/// shader list builds before their tools exist (their files come with them): the rectangle
/// transform tool's "preview_rect" ([87]) and "mcubes_nrm" of the voxel surfaces ([98]).
inline std::string FailedLines(const std::string& log) {
    static const char* const kAwaited[] = {"/preview_rect.glsl\"", "/mcubes_nrm.glsl\""};
    std::istringstream lines(log);
    std::string failed;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Can't") == std::string::npos) continue;
        bool awaited = false;
        for (const char* name : kAwaited) awaited = awaited || line.find(name) != std::string::npos;
        if (!awaited) failed += line + "\n";
    }
    return failed;
}

} // namespace apptest
