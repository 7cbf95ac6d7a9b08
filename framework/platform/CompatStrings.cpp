/*
 * Changes case and compares byte texts, touching only ASCII letters whatever the locale. The
 * in-place loops accept null and hand it back, while the comparisons leave their result to
 * `cStr::CompareNoCase`.
 */
#include "framework/platform/CompatStrings.h"

#include "framework/core/cStr.h"

char* strupr(char* text) {
    for (char* p = text; p && *p; p++) {
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
    return text;
}

char* strlwr(char* text) {
    for (char* p = text; p && *p; p++) {
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
    return text;
}

int stricmp(const char* a, const char* b) { return comms::cStr::CompareNoCase(a, b); }

int _stricmp(const char* a, const char* b) { return comms::cStr::CompareNoCase(a, b); }

int strnicmp(const char* a, const char* b, int count) { return comms::cStr::CompareNoCase(a, b, count); }
