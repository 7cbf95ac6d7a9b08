// The scene mesh for the topological symmetry tests: strips and grids of unit quads with point
// grids (or a texel store), the undo manager for the transfers, and the tool's state emptied
// before and after every test.
#pragma once

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/FaceUndoFixture.h"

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
    /// Matches from one pick.
    static void Match(int red, int blue) {
        T::Picks.Clear();
        T::Picks.Add(SymmPick{red, blue});
        T::CreateFaceToFaceList();
    }
};

} // namespace topotest
