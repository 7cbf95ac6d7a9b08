#include "framework/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace comms {

namespace {

std::once_flag s_Once;
CurlCalls s_Calls;
bool s_Loaded = false;
cStr s_Message;

} // namespace

bool LoadCurlFrom(const char* fileName, CurlCalls* calls, cStr* message) {
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        *message = cStr::Format("Web addresses can't be downloaded: the library %s is not installed (%s).", fileName,
                                why ? why : "not found");
        return false;
    }
    using GlobalInit = CURLcode (*)(long);
    GlobalInit globalInit = nullptr;
    CurlCalls found;
    const struct {
        const char* Name;
        void** Slot;
    } entries[] = {
        {"curl_global_init", reinterpret_cast<void**>(&globalInit)},
        {"curl_easy_init", reinterpret_cast<void**>(&found.EasyInit)},
        {"curl_easy_setopt", reinterpret_cast<void**>(&found.EasySetopt)},
        {"curl_easy_perform", reinterpret_cast<void**>(&found.EasyPerform)},
        {"curl_easy_cleanup", reinterpret_cast<void**>(&found.EasyCleanup)},
    };
    for (const auto& entry : entries) {
        *entry.Slot = dlsym(library, entry.Name);
        if (*entry.Slot == nullptr) {
            dlclose(library);
            *message = cStr::Format("Web addresses can't be downloaded: the library %s has no %s.", fileName,
                                    entry.Name);
            return false;
        }
    }
    // Set up before the first handle, so that no handle does it lazily beside another thread.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        *message = cStr::Format("Web addresses can't be downloaded: the library %s did not start.", fileName);
        return false;
    }
    *calls = found;
    return true;
}

const CurlCalls* LoadCurl() {
    std::call_once(s_Once, [] { s_Loaded = LoadCurlFrom(kCurlLibraryName, &s_Calls, &s_Message); });
    return s_Loaded ? &s_Calls : nullptr;
}

cStr CurlMissingMessage() { return s_Loaded ? cStr() : s_Message; }

} // namespace comms
