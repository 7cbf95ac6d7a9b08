// The scene mesh for the freeze tests: four faces painted per texel (a 2 x 2 grid covering a
// 32 x 32 store on render target 0, object 0, layer 1 current) and two faces with 3 x 3 point
// grids and no render target (objects 1 and 2), with the freeze undo step registered. The
// tool's settings are back at their defaults for every test.
#pragma once

#include "tests/paint/texels/FaceUndoFixture.h"

#include "paint/brush/GeneralPen.h"
#include "paint/tools/FreezeTool.h"
#include "ui/tools/FaceUndoRecords.h"

#include <vector>

namespace freezetest {

constexpr int kTexelFaces = 4;
constexpr int kPointFaceA = 4, kPointFaceB = 5;
constexpr int kStoreSide = 32;

/// Every texel freeze value of a store, block by block in texel order (absent blocks as 0).
inline std::vector<unsigned short> StoreFreeze(ModelPointsScope& s) {
    std::vector<unsigned short> out;
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x) {
            const LayersSumm* t = s.GetAbsoluteLS(x, y);
            out.push_back(t != nullptr ? t->Freeze : 0);
        }
    return out;
}

/// The freeze values of the texels of a face's texel list.
inline std::vector<unsigned short> FaceTexels(int face) {
    std::vector<unsigned short> out;
    const OneFace& f = PMS.Faces[face];
    ModelPointsScope* s = PMS.GetMPS(f.RTIdx);
    for (int i = 0; f.PtArray != nullptr && s != nullptr && i < f.PtArray->Count; ++i) {
        const ShortPoint& p = f.PtArray->Points()[i];
        out.push_back(s->GetAbsoluteLS(p.X, p.Y)->Freeze);
    }
    return out;
}

/// The freeze values of a face's surface points, row by row.
inline std::vector<float> FacePoints(int face) {
    const OneFace& f = PMS.Faces[face];
    std::vector<float> out;
    for (int i = 0; f.Points != nullptr && i < f.TexW * f.TexH; ++i) out.push_back(f.Points[i].Freeze);
    return out;
}

inline void SetPoints(int face, const std::vector<float>& values) {
    OneFace& f = PMS.Faces[face];
    for (size_t i = 0; i < values.size(); ++i) f.Points[i].Freeze = values[i];
    CPMS = &PMS;
    PMS.UpdateFreezeState(unsigned(face));
}

class FreezeScene : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        UndoMaster::RegisterUndoMaker(new FreezeUndo);
        CPMS = &PMS;
        FreezeTool::FreezeDegree = 1;
        FreezeTool::FreezeSmooth = 1;
        FreezeTool::InvFreeze = false;
        GeneralPen::DepthOnColorDependence = 0;
        meshtest::BuildGrid(PMS, 2, 2, 0);
        Store = texeltest::StoreMesh::AddTarget(PMS, kStoreSide, kStoreSide);
        PMS.CurrLayer = 1;
        Store->CreateFromMesh(&PMS, 0, true);
        ModelPointsScope::GlobalSetCurrentLayer(1);
        for (int obj : {1, 2}) {
            const int f = texeltest::Rect(PMS, 0, 0, 1, 1, kStoreSide, kStoreSide, obj);
            PMS.Faces[f].RTIdx = -1;
            meshtest::GiveGrid(PMS, f, 3, 3);
        }
    }
    ModelPointsScope& S() { return *Store; }
    ModelPointsScope* Store = nullptr;
};

} // namespace freezetest
