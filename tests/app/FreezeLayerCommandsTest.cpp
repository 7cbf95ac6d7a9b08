// The freeze tool's layer commands as the start-up wires them, run from the tool's menu on the
// scene mesh: freezing by the current layer's transparency (plain and inverted), filling the
// current layer with the pen colour and clearing it; each is one undo step that gives the mesh
// back as it was.
#include "app/Startup.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/FreezeTool.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/FaceUndoFixture.h"
#include "ui/tools/FaceUndoRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFreezeTransp = 2, kFreezeTranspInv = 3, kFillLayer = 16, kDeleteLayer = 17;
constexpr int kPoints = 9;

class FreezeLayerCommands : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        InstallStartupHooks();
        UndoMaster::RegisterUndoMaker(new FreezeUndo);
        PMS.Clear(true);
        CPMS = &PMS;
        // Two faces of 3 x 3 points in layer 0; layer 1 (current) is painted on face 0 only.
        meshtest::BuildGrid(PMS, 2, 1, 3);
        for (int f = 0; f < 2; ++f) {
            PMS.Faces[f].Visible = PMS.Faces[f].Editable = true;
            PMS.GetSomeLayer(f, 0, true);
        }
        layer = PMS.AddLayer(false, -1, -1);
        PMS.CurrLayer = layer;
        OneFaceLayer* l = PMS.GetSomeLayer(0, layer, true);
        for (int i = 0; i < kPoints; ++i) {
            l->Points[i].Color = 0x00204080u;
            l->Points[i].Opacity = float(i) / 8;
            l->Points[i].Disp = comms::cVec3(0, 0, 0.1f * float(i));
        }
        PMS.CalcFaceAttributesWithLayers(0);
        painted = Values(0);
        saved = {channels[0], channels[1], channels[2], channels[3]};
        channels[0] = channels[1] = true;
        channels[3] = false;
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) channels[i] = saved[size_t(i)];
        FaceUndoManager::TearDown();
    }

    /// The current layer's values on a face (empty without them).
    std::vector<OneLayerPoint> Values(int face) {
        const OneFaceLayer* l = PMS.GetSomeLayer(face, layer, false);
        if (l == nullptr || l->Points == nullptr) return {};
        return std::vector<OneLayerPoint>(l->Points, l->Points + kPoints);
    }
    static void ExpectSame(const std::vector<OneLayerPoint>& a, const std::vector<OneLayerPoint>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Color, b[i].Color) << i;
            EXPECT_EQ(a[i].Opacity, b[i].Opacity) << i;
            EXPECT_EQ(a[i].Disp, b[i].Disp) << i;
        }
    }
    /// A menu command of the tool; true when it wrote exactly one undo step.
    static bool RunIsOneStep(int command) {
        const int level = UndoMaster::UndoLevel;
        m_FreezeTool.PerformCommand(command);
        return UndoMaster::UndoLevel == level + 1;
    }

    bool* channels = GeneralPen::EnableChannel;
    std::vector<bool> saved;
    int layer = -1;
    std::vector<OneLayerPoint> painted;
};

TEST_F(FreezeLayerCommands, FreezingByTheCurrentLayersTransparencyIsOneUndoStep) {
    struct Case {
        int command;
        bool inverse;
    };
    for (const Case& c : {Case{kFreezeTransp, false}, Case{kFreezeTranspInv, true}}) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(RunIsOneStep(c.command));
        for (int i = 0; i < kPoints; ++i) {
            const float o = float(i) / 8;
            EXPECT_FLOAT_EQ(PMS.Faces[0].Points[i].Freeze, c.inverse ? 1 - o : o) << i;
            EXPECT_EQ(PMS.Faces[1].Points[i].Freeze, c.inverse ? 1.0f : 0.0f) << "a face without the layer";
        }
        EXPECT_EQ(PMS.Faces[0].FreezeState, 1);
        EXPECT_EQ(PMS.Faces[1].FreezeState, c.inverse ? 2 : 0);
        UndoMaster::Undo();
        for (int f = 0; f < 2; ++f) {
            for (int i = 0; i < kPoints; ++i) EXPECT_EQ(PMS.Faces[f].Points[i].Freeze, 0.0f) << f << ", " << i;
            EXPECT_EQ(PMS.Faces[f].FreezeState, 0) << f;
        }
    }
}

TEST_F(FreezeLayerCommands, FillingTheCurrentLayerIsOneUndoStep) {
    GeneralPen::Color = comms::cVec4(1, 0, 0, 1);
    ASSERT_TRUE(RunIsOneStep(kFillLayer));
    for (int f = 0; f < 2; ++f) {
        const std::vector<OneLayerPoint> v = Values(f);
        ASSERT_EQ(v.size(), size_t(kPoints)) << "every shown face gets the layer, " << f;
        for (const OneLayerPoint& p : v) {
            EXPECT_EQ(p.Color & 0xFFFFFFu, 0x0000FFu) << f;  // red in the lowest byte
            EXPECT_EQ(p.Opacity, 1.0f) << f;
        }
    }
    EXPECT_TRUE(Values(0)[3].Disp == painted[3].Disp) << "the fill leaves the depth";
    UndoMaster::Undo();
    ExpectSame(Values(0), painted);
    for (const OneLayerPoint& p : Values(1)) EXPECT_EQ(p.Opacity, 0.0f) << "the face had no paint of the layer";
}

TEST_F(FreezeLayerCommands, ClearingTheCurrentLayerIsOneUndoStepAndTheBaseLayerStays) {
    ASSERT_TRUE(RunIsOneStep(kDeleteLayer));
    EXPECT_TRUE(Values(0).empty()) << "nothing is left of the layer on the face";
    UndoMaster::Undo();
    ExpectSame(Values(0), painted);

    // The base layer is never cleared, and no step is written for it.
    PMS.CurrLayer = 0;
    PMS.GetSomeLayer(1, 0, false)->Points[4].Opacity = 0.5f;
    const int level = UndoMaster::UndoLevel;
    m_FreezeTool.PerformCommand(kDeleteLayer);
    EXPECT_EQ(UndoMaster::UndoLevel, level);
    EXPECT_EQ(PMS.GetSomeLayer(1, 0, false)->Points[4].Opacity, 0.5f);
}

} // namespace
