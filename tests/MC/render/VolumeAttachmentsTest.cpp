// What the picking, render and sculpt subsystems attach to a volume is released when it is
// destroyed, however often and in whatever order their hooks were installed: a second
// installation once made the releases call each other in a ring.
#include "MC/picking/PickingInstall.h"
#include "MC/render/RenderRoomInstall.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeAttachments, AVolumeIsReleasedAfterTheHooksWereInstalledAgainInAnotherOrder) {
    InstallPickingHooks();
    InstallRenderRoomHooks();
    InstallSculptHooks();
    InstallRenderRoomHooks();
    InstallPickingHooks();
    auto* volume = new VolumeObject;
    ASSERT_NE(GetOcTree(*volume), nullptr);
    delete volume;  // before, the releases called each other in a ring and this never returned
}

} // namespace
