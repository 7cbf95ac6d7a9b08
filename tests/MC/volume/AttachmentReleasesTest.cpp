// The releases of what higher subsystems attach to a volume: each added release runs once when a
// volume is destroyed, however often it was added.
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

namespace {

int g_First = 0, g_Second = 0;
void CountFirst(VolumeObject&) { ++g_First; }
void CountSecond(VolumeObject&) { ++g_Second; }

TEST(AttachmentReleases, EachReleaseRunsOnceHoweverOftenItWasAdded) {
    VolumeHooks::AddAttachmentRelease(CountFirst);
    VolumeHooks::AddAttachmentRelease(CountSecond);
    VolumeHooks::AddAttachmentRelease(CountFirst);
    VolumeHooks::AddAttachmentRelease(nullptr);
    g_First = g_Second = 0;
    { VolumeObject volume; }
    EXPECT_EQ(g_First, 1);
    EXPECT_EQ(g_Second, 1);
}

} // namespace
