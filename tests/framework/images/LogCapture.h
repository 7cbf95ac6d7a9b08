/// Counting the log lines that a call adds and that name a given text.
#pragma once

#include "framework/platform/cLog.h"

#include <string>

namespace imagetest {

/// Notes the length of the log; `Count` then tells how many lines added since name `text`.
class LogCapture {
public:
    LogCapture() : start(Text().size()) {}
    int Count(const std::string& text) const {
        const std::string added = Text().substr(start);
        int n = 0;
        for (size_t at = added.find(text); at != std::string::npos; at = added.find(text, at + text.size())) n++;
        return n;
    }

private:
    static std::string Text() {
        const comms::cStr* log = comms::cLog::GetLog();
        return log != nullptr && log->m_Str != nullptr ? std::string(log->m_Str) : std::string();
    }
    size_t start;
};

} // namespace imagetest
