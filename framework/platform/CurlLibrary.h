/// libcurl, loaded when the first download needs it rather than linked: the program's start then
/// maps none of the libraries it brings (TLS, Kerberos, LDAP and more) and binds none of their
/// symbols. The headers give only the types and option numbers.
#pragma once

#include "framework/core/cStr.h"

#include <curl/curl.h>

namespace comms {

/// The entry points a download uses, taken from a loaded libcurl.
struct CurlCalls {
    CURL* (*EasyInit)();
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...);
    CURLcode (*EasyPerform)(CURL*);
    void (*EasyCleanup)(CURL*);
};

/// The library's file name, as its package installs it.
constexpr const char* kCurlLibraryName = "libcurl.so.4";

/// The system's libcurl, loaded by the first call from any thread and kept; nullptr when it is
/// missing or lacks an entry point, and then `CurlMissingMessage` says so (every later call gives
/// the same answer without looking again).
const CurlCalls* LoadCurl();
/// Why `LoadCurl` gave nullptr; empty while it has not failed.
cStr CurlMissingMessage();

/// Loads the named library file and fills `calls` from it; false with the user's message in
/// `message` when it cannot be loaded or lacks an entry point. The library stays loaded on success.
bool LoadCurlFrom(const char* fileName, CurlCalls* calls, cStr* message);

} // namespace comms
