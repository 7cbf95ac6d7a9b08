/// The program in its own window for tests of the reference pictures in the voxel room: the room
/// looking straight at the Z plane's picture, a picture file of two halves, world points on the
/// screen, and a tear-down that closes the pictures. Include it where InProcessProgram.h may be
/// included, after the project's headers.
#pragma once

#include "MC/picking/ScreenRects.h"
#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cFreeViewer.h"
#include "paint/aux/StillImage.h"
#include "tests/app/VoxelToolProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

class RefImagesProgram : public VoxelToolProgram {
protected:
    explicit RefImagesProgram(const char* scratchPrefix) : VoxelToolProgram(scratchPrefix) {}
    void TearDown() override {
        if (window) {
            StillImage::Close();
            for (int k = 0; k < 3; ++k) StillImage::CloseStill(k);
        }
        VoxelToolProgram::TearDown();
    }
    /// A 64 x 64 picture, its left half (in the file's row order) `left`, its right half `right`.
    std::string Picture(unsigned left, unsigned right) {
        comms::cImage image;
        EXPECT_TRUE(CreateRgbaImage(image, 64, 64));
        auto* px = reinterpret_cast<unsigned*>(image.GetPixels());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) px[y * 64 + x] = x < 32 ? left : right;
        const std::string path = scratch.Path() + "/reference.png";
        EXPECT_TRUE(SaveRgbaImage(image, path.c_str()));
        return path;
    }
    /// The voxel room looking straight at the Z plane's picture from 300 units away; the slots
    /// live for the whole run, so the Z slot starts from its own frame, centred, 256 units wide.
    void EnterRoom() {
        StillImage& z = SImg[2];
        z.Normal = comms::cVec3(0, 0, 1);
        z.AxisX = comms::cVec3(1, 0, 0);
        z.AxisY = comms::cVec3(0, 1, 0);
        z.Center = comms::cVec3(0, 0, 0);
        z.SizeX = z.SizeY = z.VisibleSizeX = z.VisibleSizeY = 256;
        StillImage::TransformAll = StillImage::ShowAllPlanes = false;
        ASSERT_TRUE(inprocess::Focus(400, 300));
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr);
        viewer->SetView(comms::cFreeViewer::OrthoView::PosZ);
        viewer->SetPerspProj();
        viewer->Center = comms::cVec3(0, 0, 0);
        viewer->Distance = 300;
        BasicTool::ActivateTool("VOX_SCULPT_TOOL");
        ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
        inprocess::PointerTo(cLinuxMain_GetClientWidth() / 2, cLinuxMain_GetClientHeight() - 40);
        Frames(4);
        ASSERT_GT(std::fabs(viewer->Forward.z), 0.99f) << "the view looks along z";
    }
    /// The world point p on the screen (x, y in window pixels).
    static comms::cVec3 OnScreen(comms::cVec3 p) {
        PickingHooks::WorldToScreenSpace(p);
        return p;
    }
};
