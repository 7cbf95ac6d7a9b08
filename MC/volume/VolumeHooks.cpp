#include "MC/volume/VolumeHooks.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<void (*)(VolumeObject&)>& Releases() {
    static std::vector<void (*)(VolumeObject&)> releases;
    return releases;
}

void ReleaseAll(VolumeObject& volume) {
    for (void (*release)(VolumeObject&) : Releases()) release(volume);
}

} // namespace

void VolumeHooks::AddAttachmentRelease(void (*release)(VolumeObject& volume)) {
    std::vector<void (*)(VolumeObject&)>& releases = Releases();
    if (release != nullptr && std::find(releases.begin(), releases.end(), release) == releases.end()) {
        releases.push_back(release);
    }
    DestroyAttachments = ReleaseAll;
}
