// The material and mask overlay: the opacity threshold, the pen radius kept apart while a
// distortion grid is edited, and the grid mesh's 64 cells per repeat of the material image.
#include "tests/support/ProcessFolder.h"
#include "tests/support/RecordingImages.h"
#include "LineDraws.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/MaterialOverlay.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"

#include "framework/images/cImages.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/InterfaceState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class MaterialOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(morv_test::StartRecordingImages(device));
        savedVP = InitVP;
        InitVP = Rct{0, 0, 200, 100};
        mask.Pattern = new TexturePattern;
        GeneralPen::CurrentPatternPtr = &mask;
        GeneralPen::MappingType = 0;
        GeneralPen::DistortMode = 0;
        GeneralPen::HideTexPreview = 0;
        GeneralPen::LockTexScale = 0;
        TransMtl.M = TransMask.M = comms::cMat4::Identity;
        TransMtl.M(0, 0) = TransMask.M(0, 0) = 1.f / 200;
        TransMtl.M(1, 1) = TransMask.M(1, 1) = 1.f / 100;
    }
    void TearDown() override {
        GeneralPen::CurrentPatternPtr = nullptr;
        GeneralPen::DistortMode = 0;
        GeneralPen::RenderMtlPreview(nullptr);  // leaves the distortion mode's radius
        PenInterfaceFrameState::PenOpacity = 1;
        delete GridMesh;
        GridMesh = nullptr;
        InitVP = savedVP;
        morv_test::StopRecordingImages();
    }
    int Draws() const {
        return int(std::count_if(device->Calls.begin(), device->Calls.end(),
                                 [](const comms::cRecordingDevice::Call& c) { return c.Name.find("Draw") == 0; }));
    }
    comms::cRecordingDevice* device = nullptr;
    TextureMask mask;
    Rct savedVP{};
};

} // namespace

TEST_F(MaterialOverlay, DrawsFromAnOpacityOfOneHundredth) {
    PenInterfaceFrameState::PenOpacity = 0.005f;
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_EQ(Draws(), 0);
    PenInterfaceFrameState::PenOpacity = 0.01f;
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_GT(Draws(), 0);
    const int drawn = Draws();
    GeneralPen::CurrentPatternPtr = nullptr;  // neither a mask nor a material: nothing
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_EQ(Draws(), drawn);
}

TEST_F(MaterialOverlay, DistortionKeepsItsOwnPenRadius) {
    GeneralPen::PenRadius = 20;
    GeneralPen::DistortMode = 1;
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_EQ(GeneralPen::PenRadius, 100);
    ASSERT_NE(mask.Pattern, nullptr);
    PenInterfaceFrameState::MtlNavyType = 1;
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_NE(mask.Pattern->Grid, nullptr) << "the navigated mask gets a grid to edit";
    PenInterfaceFrameState::MtlNavyType = 0;
    GeneralPen::PenRadius = 80;
    GeneralPen::DistortMode = 0;
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_EQ(GeneralPen::PenRadius, 20);
    GeneralPen::DistortMode = 1;
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_EQ(GeneralPen::PenRadius, 80);
    GeneralPen::DistortMode = 2;  // reset: the grid goes
    GeneralPen::RenderMtlPreview(nullptr);
    EXPECT_EQ(mask.Pattern->Grid, nullptr);
    EXPECT_EQ(GeneralPen::DistortMode, 0);
}

TEST_F(MaterialOverlay, TheDistortionCircleIsDrawnThroughAShaderOfTheLinesLayout) {
    GeneralPen::DistortMode = 1;
    PenInterfaceFrameState::MtlNavyType = 1;
    device->Calls.clear();
    GeneralPen::RenderMtlPreview(nullptr);
    PenInterfaceFrameState::MtlNavyType = 0;
    ASSERT_NE(mask.Pattern->Grid, nullptr);
    const LineDraws lines = LinesDrawn(*device);
    EXPECT_GT(lines.Count, 0);
    EXPECT_EQ(lines.Misfits, std::vector<std::string>{});
    GeneralPen::DistortMode = 2;  // the grid goes
    GeneralPen::RenderMtlPreview(nullptr);
}

TEST_F(MaterialOverlay, GridMeshHasSixtyFourCellsPerRepeat) {
    comms::RegisterAppVertexFormats();
    // The material repeats twice across the 200-pixel width and once down the 100 pixels.
    TransMtl.M(0, 0) = 2.f / 200;
    TransMtl.M(1, 1) = 1.f / 100;
    CreateGridMesh(nullptr, nullptr);
    ASSERT_NE(GridMesh, nullptr);
    EXPECT_EQ(GridMesh->getNVert(), (128 + 1) * (64 + 1));
    EXPECT_EQ(GridMesh->getNInd(), 6 * 128 * 64);
    // The last column reaches the view's right edge (read from the uploaded buffer: the mesh
    // keeps no vertices of its own once made).
    const auto* upload = device->LastCall("AddVertexBuffer");
    ASSERT_NE(upload, nullptr);
    const std::vector<unsigned char>& uploaded = device->BufferBytes(*upload);
    ASSERT_EQ(uploaded.size(), sizeof(comms::cVertex::PositionColoredTextured2) * 129 * 65);
    comms::cVertex::PositionColoredTextured2 v;
    std::memcpy(&v, uploaded.data() + 128 * sizeof v, sizeof v);
    EXPECT_FLOAT_EQ(v.Pos.x, 200);
    // A repeat smaller than 1/64 of the view still gives one cell.
    TransMtl.M(0, 0) = 0.01f / 200;
    TransMtl.M(1, 1) = 0.01f / 100;
    CreateGridMesh(nullptr, nullptr);
    ASSERT_NE(GridMesh, nullptr);
    EXPECT_EQ(GridMesh->getNInd(), 6);
    // One repeat per pixel would be 12800 x 6400 cells: the mesh stops at 1024 a side.
    TransMtl.M = comms::cMat4::Identity;
    CreateGridMesh(nullptr, nullptr);
    ASSERT_NE(GridMesh, nullptr);
    EXPECT_EQ(GridMesh->getNVert(), 1025 * 1025);
}

TEST_F(MaterialOverlay, AMaterialWithOnlyASpecularImagePreviewsFromIt) {
    GeneralPen::CurrentPatternPtr = nullptr;
    OnePenStyle pen;  // owns its patterns
    pen.ChannelPatterns[3] = new TexturePattern;
    pen.ChannelPatterns[3]->TextureID = 7;
    pen.ChannelEnabled[3] = true;
    GeneralPen::CurrentPenPtr = &pen;
    GeneralPen::RenderMtlPreview(nullptr);
    GeneralPen::CurrentPenPtr = nullptr;
    EXPECT_GT(Draws(), 0);
    const bool bound = std::any_of(device->Calls.begin(), device->Calls.end(), [](const comms::cRecordingDevice::Call& c) {
        return c.Name == "SetTexture" && c.Args.size() == 2 && c.Args[1] == 7;
    });
    EXPECT_TRUE(bound) << "the specular image is the one drawn";
}
