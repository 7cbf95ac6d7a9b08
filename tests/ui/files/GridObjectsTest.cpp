// The sides of the images chosen for the grid-object imports.
#include "tests/ui/files/FileCommandsFixture.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "ui/files/GridObjects.h"

#include <gtest/gtest.h>

namespace {

class GridObjectSides : public filetest::FileCommandTest {};

TEST_F(GridObjectSides, AChosenImageGivesItsSidesAndNoImageGivesMinusOne) {
    comms::cRecordingDevice::Texture image;
    image.Width = 300;
    image.Height = 200;
    // A texture's number is its index in the device's list, so the image just pushed is found at
    // size - 1, whatever the list held before.
    device->Textures.push_back(image);
    const int texture = int(device->Textures.size()) - 1;
    EXPECT_EQ(ImageSide(texture, &IRenderSystem::GetTextureWidth), 300);
    EXPECT_EQ(ImageSide(texture, &IRenderSystem::GetTextureHeight), 200);
    // A negative number means no image was chosen; both getters then give -1, which cannot be
    // mistaken for a real side.
    EXPECT_EQ(ImageSide(-1, &IRenderSystem::GetTextureWidth), -1);
    EXPECT_EQ(ImageSide(-1, &IRenderSystem::GetTextureHeight), -1);
}

} // namespace
