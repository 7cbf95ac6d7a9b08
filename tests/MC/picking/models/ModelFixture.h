// Models built in the tests (named objects of closed boxes and open quads) and a voxel scene
// with the undo maker registered, for the model merge tests.
#pragma once

#include "tests/MC/picking/TriangleMeshes.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/Main.h"
#include "ui/tools/PenFrameState.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace modeltest {

using pickingtest::Tri;

/// Appends the triangles as polygons of a new object named `name`; positions are not shared.
inline int AddObject(comms::cMeshConatainer& mesh, const char* name, const std::vector<Tri>& tris) {
    comms::cMeshConatainer::Object o;
    o.Name = name;
    const int object = mesh.Objects.Add(o);
    for (const Tri& t : tris) {
        mesh.Raw.Add(comms::cVec<int, 3>(3, 0, object));
        for (const comms::cVec3& p : t) mesh.Raw.Add(comms::cVec<int, 3>(mesh.Positions.Add(p), -1, -1));
    }
    return object;
}

/// A polygon of the given corners (shared positions by index) in object `object`.
inline void AddPolygon(comms::cMeshConatainer& mesh, const std::vector<int>& corners, int object) {
    mesh.Raw.Add(comms::cVec<int, 3>(static_cast<int>(corners.size()), 0, object));
    for (int c : corners) mesh.Raw.Add(comms::cVec<int, 3>(c, -1, -1));
}

inline bool Inside(VolumeObject& v, int x, int y, int z) { return v.GetPreciseValue(x, y, z, nullptr) >= kSurfaceDensity; }

/// Number of full voxels in the box lo .. hi (inclusive).
inline int CountInside(VolumeObject& v, int lo, int hi) {
    int n = 0;
    for (int z = lo; z <= hi; ++z)
        for (int y = lo; y <= hi; ++y)
            for (int x = lo; x <= hi; ++x) n += Inside(v, x, y, z);
    return n;
}

} // namespace modeltest

class ModelScene : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmetryType = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
    }
    void TearDown() override {
        PenFrameState::SymmetryMask = 0;
        VolumeObject::NoVoxMerge = false;
        UndoMaster::RemoveAllFromDisk();
        VoxelScene::TearDown();
    }
};

// A model scene with one current volume "Vol" on a layer of its own.
class OneVolumeModelScene : public ModelScene {
protected:
    void SetUp() override {
        ModelScene::SetUp();
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};
