// The number of log lines written since the log held `before`.
#pragma once

#include "framework/platform/cLog.h"

#include <string>

inline int LogLinesSince(const std::string& before) {
    const std::string added = std::string(comms::cLog::GetLog()->ToCharPtr()).substr(before.size());
    int n = 0;
    for (size_t p = added.find("\r\n"); p != std::string::npos; p = added.find("\r\n", p + 1)) ++n;
    return n;
}
