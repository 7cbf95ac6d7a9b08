/// `comms::cErrorPager`: collects the problems found while an object is loaded from XML and,
/// when its log flag is set, writes each one to the log together with the offending element.
#pragma once

#include "framework/core/cStr.h"

namespace comms {

class cXml;

class cErrorPager {
public:
    cErrorPager() = default;
    explicit cErrorPager(bool log) : Log(log) {}

    /// Appends the message; logs it too when the flag is set.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Only with the log flag: appends the message and logs it with the element's text (its
    /// first 500 characters).
    void xml_print(cXml& element, const char* format, ...) __attribute__((format(printf, 3, 4)));

    cStr Text;
    bool Log = false;
};

} // namespace comms
