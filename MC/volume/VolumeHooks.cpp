#include "MC/volume/VolumeHooks.h"

#include <algorithm>
#include <array>

namespace {

// A plain table: volumes destroyed at exit still find it, whatever order the statics end in.
std::array<void (*)(VolumeObject&), 8> g_Releases{};
size_t g_ReleaseCount = 0;

void ReleaseAll(VolumeObject& volume) {
    for (size_t i = 0; i < g_ReleaseCount; ++i) g_Releases[i](volume);
}

} // namespace

void VolumeHooks::AddAttachmentRelease(void (*release)(VolumeObject& volume)) {
    const auto end = g_Releases.begin() + static_cast<std::ptrdiff_t>(g_ReleaseCount);
    if (release != nullptr && std::find(g_Releases.begin(), end, release) == end && g_ReleaseCount < g_Releases.size()) {
        g_Releases[g_ReleaseCount++] = release;
    }
    DestroyAttachments = ReleaseAll;
}
