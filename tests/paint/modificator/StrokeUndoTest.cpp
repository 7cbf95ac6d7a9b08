// A stroke step through the stroke core on the scene mesh's face points, then the stroke's end:
// the faces under the pen take the routine's paint, the step's restore and the undo record that
// ends the stroke both give the values from before the stroke back; a smoothing step keeps one
// backup per face.
#include "paint/modificator/StrokePass.h"

#include "paint/mesh/OneFaceBackup.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/RecordingRender.h"
#include "tests/paint/modificator/StrokeTestSupport.h"
#include "tests/paint/texels/FaceUndoFixture.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/layers/PaintLayersInstall.h"
#include "paint/modificator/ModificatorInstall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

constexpr unsigned kPaint = 0xFF2040C0u;

// `X` and `Y` are pen coordinates in which the rim is the unit circle. Points outside return 0
// with their layer value untouched; those inside are overwritten at full strength, which makes the
// painted set easy to compare exactly.
float PaintInside(float, ModPointInfo& p, float, float) {
    if (p.X * p.X + p.Y * p.Y >= 1) return 0;
    p.Layer->Color = kPaint;
    p.Layer->Opacity = 1;
    return 1;
}

// Sets up by hand what a stroke step needs, since the tests call the core without `Set`: the pick,
// the position history and the radii. The pen rests on the vertex that all four faces share, so
// one step touches every face.
class StrokeUndo : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        InstallPaintLayersHooks();
        InstallSurfaceModificatorHooks();
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        // Four unit quads with 4 x 4 points each, spread over their squares, in layer 0.
        meshtest::BuildGrid(PMS, 2, 2, 0);
        for (int f = 0; f < 4; ++f) {
            meshtest::GiveGrid(PMS, f, 4, 4);
            OneFaceLayer* l = PMS.GetSomeLayer(f, 0, true);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) {
                    // Points sit at cell centres, 0.125, 0.375, 0.625 and 0.875 into each quad, so
                    // none falls on a shared edge. Point 0 of face 3, for example, is at (1.125,
                    // 1.125, 0).
                    const cVec3 p(float(f % 2) + (float(x) + 0.5f) / 4, float(f / 2) + (float(y) + 0.5f) / 4, 0);
                    // The face point and the layer's `Disp` start at the same place, so the layer
                    // begins without any relief of its own.
                    PMS.Faces[f].Points[x + 4 * y].Pos = l->Points[x + 4 * y].Disp = p;
                    l->Points[x + 4 * y].Color = 0x00808080u;
                }
        }
        PMS.PutFacesInCells();
        PMS.CurrLayer = 0;
        stroketest::ResetStrokeState();
        GeneralPen::EnableChannel[0] = false;
        // A still pen over the middle vertex.
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = cVec3(1, 1, 0);
        PMS.LastPick.Face = 0;
        PMS.LastPick.Hit = true;
        SM::Pick = &PMS.LastPick;
        // Three equal positions make a rod of no length, and equal radii keep its width constant,
        // so the painted area is a plain disc of radius 0.6.
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = PMS.LastPick.Pos;
        SM::PrevR = SM::Radius = 0.6f;
        GeneralPen::PenRadius = 0.6f;
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        // These statics refer to the scene mesh and its faces, so they are dropped before the base
        // fixture takes its turn.
        SM::M = nullptr;
        SM::Pick = nullptr;
        SM::NearFaces.Clear();
        SM::Backup.reset();
        FaceUndoManager::TearDown();
    }
    // Reads the layer values rather than the combined face colours, in a fixed order of face and
    // point, so two snapshots can be compared directly.
    static std::vector<unsigned> Colours() {
        std::vector<unsigned> out;
        for (int f = 0; f < 4; ++f) {
            const OneFaceLayer* l = PMS.GetSomeLayer(f, 0, false);
            for (int i = 0; i < 16; ++i) out.push_back(l->Points[i].Color);
        }
        return out;
    }
    comms::cViewer viewer;
};

} // namespace

TEST_F(StrokeUndo, AStepPaintsUnderThePenAndTheStrokesUndoGivesTheOldValuesBack) {
    const std::vector<unsigned> before = Colours();
    SM::ApplyModFunfcion(PaintInside, true, false);
    // Every point within the pen's reach of the middle vertex takes the paint, through its
    // layer value into its combined colour; the others keep theirs.
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 16; ++i) {
            const SurfPoint3D& sp = PMS.Faces[f].Points[i];
            const float d = cVec3::Distance(sp.Pos, cVec3(1, 1, 0));
            // A point this close to the rim could fall on either side through rounding. With the
            // points placed by `SetUp` the nearest distances are about 0.530 and 0.637, so none is
            // left out.
            if (std::fabs(d - 0.6f) < 0.02f) continue;
            const bool inside = d < 0.6f;
            // Comparing two booleans checks both directions: a point inside must have the paint
            // and one outside must not. In each face the four points nearest the pen are inside.
            EXPECT_EQ(PMS.GetSomeLayer(f, 0, false)->Points[i].Color == kPaint, inside) << f << " " << i;
            EXPECT_EQ(sp.Color == kPaint, inside) << f << " " << i;
        }
    EXPECT_GT(PMS.Faces[3].Stored, 0.0f);

    // Ending the stroke turns its backups into one undo step. Before this call there is nothing on
    // the undo stack for `Undo` to take back.
    SM::KillBackup();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(Colours(), before);
}

TEST_F(StrokeUndo, RestoringTheStepPutsTheFacesBackAsTheStepFoundThem) {
    const std::vector<unsigned> before = Colours();
    SM::ApplyModFunfcion(PaintInside, true, false);
    // Without a visible change the comparison after the restore would hold even if nothing had
    // been restored.
    ASSERT_NE(Colours(), before);
    SM::RestoreBackup();
    EXPECT_EQ(Colours(), before);
    // The restore only puts values back; the stroke still has to be ended so that its backups do
    // not reach the next test.
    SM::KillBackup();
}

TEST_F(StrokeUndo, AHiddenCurrentLayerIsNotPainted) {
    // With a single layer, hiding layer 0 is certain to hide the current one.
    ASSERT_EQ(PMS.Layers.NValues, 1);
    PMS.Layers[0]->Visible = false;
    const std::vector<unsigned> before = Colours();
    const int stamp = PolyMesh::LastStamp;
    SM::ApplyModFunfcion(PaintInside, true, false);
    EXPECT_EQ(Colours(), before);
    // The stamp moves on with each painting pass, so an unchanged value shows that the step
    // stopped before any pass, not merely that it painted nothing.
    EXPECT_EQ(PolyMesh::LastStamp, stamp);
}

TEST_F(StrokeUndo, ASmoothingStepBacksEachFaceUpOnceAndItsUndoGivesTheValuesBack) {
    RecordingRender render;
    // A depth spike next to the pen in face 0, smoothed in depth and colour.
    GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = true;
    GeneralPen::SmoothDegree = 1;
    GeneralPen::AllowSmoothVariation = false;
    for (int f = 0; f < 4; ++f) {
        OneFaceLayer* l = PMS.GetSomeLayer(f, 0, false);
        // Opacity climbs across each row as 0, 0.25, 0.5, 0.75, which gives the smoothing
        // differences to level out; the colours alone are uniform.
        for (int i = 0; i < 16; ++i) l->Points[i].Opacity = 0.25f * float(i % 4);
    }
    // Point 15 of face 0 lies at (0.875, 0.875), about 0.18 from the pen's centre and so well
    // within its radius.
    PMS.GetSomeLayer(0, 0, false)->Points[15].Disp.z = 0.5f;
    const auto values = [] {
        std::vector<float> out;
        for (int f = 0; f < 4; ++f) {
            const OneFaceLayer* l = PMS.GetSomeLayer(f, 0, false);
            for (int i = 0; i < 16; ++i) {
                const OneLayerPoint& p = l->Points[i];
                out.insert(out.end(), {p.Disp.x, p.Disp.y, p.Disp.z, p.Opacity, float(p.Color)});
            }
        }
        return out;
    };
    const std::vector<float> before = values();
    SmoothMod.Apply();
    ASSERT_NE(values(), before);
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(SM::NearFaces.NValues, 0);
    // The stroke's history is taken back into the mesh first, so that the scan of `FaceBackup`
    // finds the step's copies.
    PMS.TakeBackStrokeHistory();
    for (int i = 0; i < SM::NearFaces.NValues; ++i) {
        const unsigned face = unsigned(SM::NearFaces[i]);
        int copies = 0;
        hash_context ctx;
        // The key pairs the face with layer 0, and the scan walks every entry stored under it. A
        // second copy would hold values already smoothed by this step, and undo could then bring
        // back the wrong ones.
        PMS.FaceBackup.start_scan(bi_DWORD{face, 0u}, ctx);
        while (PMS.FaceBackup.next(ctx) != nullptr) ++copies;
        EXPECT_EQ(copies, 1) << "face " << face;
    }
    SM::KillBackup();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(values(), before);
    // The fixture's `TearDown` does not touch this static flag, so the test sets it back on
    // itself.
    GeneralPen::AllowSmoothVariation = true;
}
