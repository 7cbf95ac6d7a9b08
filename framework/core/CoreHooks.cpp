/*
 * Each call goes to its installed hook, or falls back to standard error, a default answer or the
 * raw text ID.
 */
#include "framework/core/CoreHooks.h"

#include <cstdarg>
#include <cstdio>

namespace comms {

namespace {
constexpr int kMaxFormatted = 9998;
}

void cCoreHooks::LogMessage(const char* format, ...) {
    char text[kMaxFormatted + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (Log) {
        Log(text);
    } else {
        std::fprintf(stderr, "%s\n", text);
    }
}

int cCoreHooks::ShowMessage(const char* text, const char* caption, int flags) {
    if (MessageBox) return MessageBox(text, caption, flags);
    LogMessage("%s: %s", caption ? caption : "", text ? text : "");
    return (flags & 8) ? 4 : 1;
}

const char* cCoreHooks::Localised(const char* textId) {
    if (Text) {
        // The hook may return null; the ID then stands in, so the result is null only when textId
        // is.
        if (const char* text = Text(textId)) return text;
    }
    return textId;
}

} // namespace comms
