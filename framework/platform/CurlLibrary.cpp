/*
 * Loads libcurl at run time and keeps its entry points in one shared table. `LoadCurl` runs
 * `LoadCurlFrom` a single time under a once-flag, and the outcome, good or bad, stays in the
 * static fields that `CurlMissingMessage` also reads.
 */
#include "framework/platform/CurlLibrary.h"

#include "framework/platform/SharedLibrary.h"

#include <mutex>

namespace comms {

namespace {

constexpr const char* kCurlFeature = "Web addresses can't be downloaded";
std::once_flag s_Once;
CurlCalls s_Calls;
bool s_Loaded = false;
cStr s_Message;

} // namespace

bool LoadCurlFrom(const char* fileName, CurlCalls* calls, cStr* message) {
    using GlobalInit = CURLcode (*)(long);
    GlobalInit globalInit = nullptr;
    // Filled locally and copied to `calls` only at the end, so a failure leaves the caller's table
    // as it was.
    CurlCalls found;
    const LibraryEntry entries[] = {
        {"curl_global_init", EntrySlot(globalInit)},
        {"curl_easy_init", EntrySlot(found.EasyInit)},
        {"curl_easy_setopt", EntrySlot(found.EasySetopt)},
        {"curl_easy_perform", EntrySlot(found.EasyPerform)},
        {"curl_easy_cleanup", EntrySlot(found.EasyCleanup)},
    };
    if (!OpenLibraryEntries(fileName, entries, kCurlFeature, message)) return false;
    // Set up before the first handle, so that no handle does it lazily beside another thread.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        *message = cStr::Format("%s: the library %s did not start.", kCurlFeature, fileName);
        return false;
    }
    *calls = found;
    return true;
}

const CurlCalls* LoadCurl() {
    std::call_once(s_Once, [] { s_Loaded = LoadCurlFrom(kCurlLibraryName, &s_Calls, &s_Message); });
    return s_Loaded ? &s_Calls : nullptr;
}

// Ask only after `LoadCurl` has returned in the same thread: these fields are read without a lock.
cStr CurlMissingMessage() { return s_Loaded ? cStr() : s_Message; }

} // namespace comms
