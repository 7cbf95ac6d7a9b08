/// The lines of a program log that say something could not be done ("Can't load", "Can't save",
/// "Can't import", ...).
#pragma once

#include <sstream>
#include <string>

namespace apptest {

/// Every line of `log` holding "Can't".
inline std::string FailedLines(const std::string& log) {
    std::istringstream lines(log);
    std::string failed;
    for (std::string line; std::getline(lines, line);)
        if (line.find("Can't") != std::string::npos) failed += line + "\n";
    return failed;
}

} // namespace apptest
