// The depth profile of the pen cursor on the surface: with the depth channel on it is shaped
// by the material's depth factor at each point across the pen, sampled at the point on the disc
// with the surface normal; with the channel off the material is not asked. Every line of the
// cursor goes through a shader of the lines' vertex layout.
#include "tests/support/ProcessFolder.h"
#include "tests/support/RecordingImages.h"
#include "LineDraws.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/StrokeCurveHooks.h"

#include "framework/images/cImages.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/OptionsState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using comms::cVec3;

constexpr unsigned kProfile = 0xFF00FFFFu;
std::vector<cVec3> g_Normals;

class PenCursorProfile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(morv_test::StartRecordingImages(device));
        savedWVP = *IRS->GetWorldViewProjTM();
        IRS->SetWorldViewProjTM(comms::cMat4::Identity);
        // The disc in the x, y plane facing +z: across the pen along x, depth along -y.
        StrokeCurveHooks::GetTNB = [](cVec3& t, cVec3& n, cVec3& b, bool) {
            t = cVec3(1, 0, 0);
            n = cVec3(0, 0, 1);
            b = cVec3(0, 1, 0);
        };
        // A material whose relief rises on the right of the pen and sinks on its left.
        PenHooks::MaterialDepthAt = [](float a, const cVec3& p, const cVec3& n) {
            g_Normals.push_back(n);
            return p.x < 0 ? -a : a;
        };
        g_Normals.clear();
        GeneralPen::RadialShapes.Add(&cone);
        GeneralPen::CurrentShapePtr = &cone;
        GeneralPen::DistortMode = 0;
        GeneralPen::PenPressureType = 0;
        GeneralPen::DeepDegree = 0.5f;
        GeneralPen::PenRadius = 10;
        AppOptionsFrameState::ShowPenShape = true;
        AppOptionsFrameState::PenShapeColor = kProfile;
    }
    void TearDown() override {
        StrokeCurveHooks::GetTNB = nullptr;
        PenHooks::MaterialDepthAt = nullptr;
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::RadialShapes.Clear();
        GeneralPen::EnableChannel[0] = true;
        IRS->SetWorldViewProjTM(savedWVP);
        morv_test::StopRecordingImages();
    }
    // The vertices of the simple depth profile of a pen of radius 10 at the origin.
    std::vector<cVec3> Profile() {
        device->Calls.clear();
        GeneralPen::RenderOnPen(cVec3(0, 0, 0), 10, false, false, false, true, false);
        std::vector<cVec3> out;
        for (const auto& c : device->Calls) {
            if (c.Name != "DrawArraysFromMemory" || c.Args.size() < 2 || c.Args[1] <= 0) continue;
            const size_t n = size_t(c.Args[1]);
            if (c.Vertices.size() != n * sizeof(comms::cVertex::PositionColored)) continue;
            for (size_t i = 0; i < n; ++i) {
                comms::cVertex::PositionColored v;
                std::memcpy(&v, c.Vertices.data() + i * sizeof v, sizeof v);
                if (v.Color == comms::rsVertexColor(kProfile)) out.push_back(v.Pos);
            }
        }
        return out;
    }
    comms::cRecordingDevice* device = nullptr;
    comms::cMat4 savedWVP;
    ConePen cone;
};

} // namespace

TEST_F(PenCursorProfile, TheMaterialsDepthShapesTheProfileWhileTheDepthChannelIsOn) {
    struct Case {
        bool DepthChannel;
        float Left, Right;  // the profile's height left and right of the pen centre
    };
    // Depth 10 x 0.5 = 5 below the disc, turned over by the material on the left.
    for (const Case& c : {Case{true, 5, -5}, Case{false, -5, -5}}) {
        SCOPED_TRACE(c.DepthChannel ? "depth channel on" : "depth channel off");
        GeneralPen::EnableChannel[0] = c.DepthChannel;
        g_Normals.clear();
        const std::vector<cVec3> profile = Profile();
        ASSERT_GE(profile.size(), 2u * 190);
        for (const cVec3& p : profile) {
            if (p.x < -0.01f) {
                EXPECT_NEAR(p.y, c.Left, 1e-4f) << p.x;
            } else if (p.x > 0.01f) {
                EXPECT_NEAR(p.y, c.Right, 1e-4f) << p.x;
            }
        }
        if (!c.DepthChannel) {
            EXPECT_TRUE(g_Normals.empty());
            continue;
        }
        ASSERT_FALSE(g_Normals.empty());
        EXPECT_EQ(g_Normals.front(), cVec3(0, 0, 1)) << "sampled with the surface normal";
    }
}

TEST_F(PenCursorProfile, TheRimAndProfileLinesAreDrawnThroughAShaderOfTheirVertexLayout) {
    const bool kept = AppOptionsFrameState::ShowPenAlpha;
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "with the pen alpha" : "rim only");
        AppOptionsFrameState::ShowPenAlpha = alpha;
        device->Calls.clear();
        GeneralPen::RenderOnPen(cVec3(0, 0, 0), 10, false, true, true, true, false);
        const LineDraws lines = LinesDrawn(*device);
        EXPECT_GT(lines.Count, 0);
        EXPECT_EQ(lines.Misfits, std::vector<std::string>{});
    }
    AppOptionsFrameState::ShowPenAlpha = kept;
}
