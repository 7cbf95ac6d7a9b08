// The scene mesh for the topological symmetry tests: strips and grids of unit quads with point
// grids (or a texel store), the undo manager for the transfers, and the tool's state emptied
// before and after every test.
#pragma once

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/FaceUndoFixture.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/CopyFaceToFace.h"
#include "paint/tools/TopoSymmTool.h"

#include <vector>

namespace topotest {

using T = TopoSymmTool;

inline void ResetTool() {
    T::Picks.Clear();
    T::SymmMap.reset();
    T::Order1.Clear();
    T::Order2.Clear();
    T::Dual.reset();
    T::ParentFace.Clear();
    T::FacesOnEdges.reset();
    CopyFaceToFace::Clear();
    T::PickMode = 0;
    T::SCWorkMode = 0;
    T::CopyFreeze = true;
    m_TopoSymmTool.Active = false;
}

/// A pen shape whose falloff is flat: its weight is 1 everywhere in the pen.
struct FlatShape : BasicPenShape {
    float GetWeight(float, float) const override { return 1; }
};

/// A standing pen at `centre` of the radius, painting straight down -z onto the plane z = 0,
/// with full strength at every point (no pressure variation, no view test).
inline void StandingPen(const comms::cVec3& centre, float radius) {
    using SM = SurfaceModificator;
    SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = centre;
    SM::Radius = SM::PrevR = radius;
    SM::SetPoints = true;
    // A trajectory left by an earlier stroke would replace the rod.
    SM::SimplifiedMaker = false;
    SM::PrepareCubic();
    GeneralPen::PenRadius = radius;
    GeneralPen::PenPressureType = 0;
    novar = true;
    mod2 = mod3 = mod4 = 0;
    mp_T = comms::cVec3(1, 0, 0);
    mp_B = comms::cVec3(0, 1, 0);
    mp_N0 = comms::cVec3(0, 0, 1);
    SM::UseViewDir = false;
    SM::ViewDir = comms::cVec3(0, 0, -1);
}

inline void PutPenAway() {
    GeneralPen::CurrentShapePtr = nullptr;
    GeneralPen::PenPressureType = 0;
    SurfaceModificator::SetPoints = false;
    SurfaceModificator::UseViewDir = true;
    SurfaceModificator::ViewDir = comms::cVec3::Zero;
}

/// The (red, blue) pairs of the queues, in order.
inline std::vector<std::pair<int, int>> Pairs() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < T::Order1.NValues; ++i) out.emplace_back(T::Order1[i], T::Order2[i]);
    return out;
}

class TopoScene : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        CPMS = &PMS;
        PMS.CurrLayer = 1;
        ResetTool();
    }
    void TearDown() override {
        ResetTool();
        FaceUndoManager::TearDown();
    }
    /// Every face with a point grid gets the base layer a loaded model has: its texels hold the
    /// surface positions (the face frames are built from them).
    static void GiveBaseLayer() {
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            const OneFace& face = PMS.Faces[f];
            if (face.Points == nullptr) continue;
            OneFaceLayer* base = PMS.GetSomeLayer(f, 0, true);
            if (base == nullptr || base->Points == nullptr) continue;
            for (int t = 0; t < face.TexW * face.TexH; ++t) base->Points[t].Disp = face.Points[t].Pos;
        }
    }
    /// Matches from one pick (the base layer given first).
    static void Match(int red, int blue) {
        GiveBaseLayer();
        T::Picks.Clear();
        T::Picks.Add(SymmPick{red, blue});
        T::CreateFaceToFaceList();
    }
};

} // namespace topotest
