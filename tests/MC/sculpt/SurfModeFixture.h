// Surface-mode scenes for the sculpt tests: a 64^3 sphere volume meshed with its cell-box tree
// built, in surface mode, the start-up hooks of the surface, picking and sculpt code installed
// once for the test program, and helpers to read the cells' vertices.
#pragma once

#include "SculptFixture.h"

#include "MC/picking/PickingInstall.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/surface/SurfaceInstall.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "framework/core/Threader.h"
#include "framework/platform/Main.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <map>
#include <vector>

namespace surfmode {

// Builds the common ground for the surface-mode tests: an environment installs the hooks once,
// before the first test runs, and each test then gets a fresh sphere that is meshed and put into
// surface mode. Tests derive from the scene class, edit `v`, and compare vertex maps taken before
// and after the edit. The maps are copies, whereas the nearest-vertex lookup hands out a pointer
// into the live cell. Setup writes static tool state, so teardown has to put fixed values back for
// the next test.
class HooksInstalled : public ::testing::Environment {
public:
    void SetUp() override {
        InstallSurfaceHooks();
        InstallPickingHooks();
        InstallSculptHooks();
    }
};
// Being inline, this is one variable, and so one registration, for the whole program however many
// test files include the header. GoogleTest owns the environment and deletes it.
inline ::testing::Environment* const kHooks = ::testing::AddGlobalTestEnvironment(new HooksInstalled);

using Key = sculpttest::Key;

class SurfScene : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
        SurfaceModificatorState::LastNormal = comms::cVec3(0, 0, 1);
        SurfaceModificatorState::Radius = 6;
        PenFrameState::PenRadius = 6;
        v = MakeSphereVolume("Sphere");
        CurVObj = v;
    }
    void TearDown() override {
        // A test may have installed its own processor-count function; it must not outlive that
        // test.
        Threader::NumProcessors = nullptr;
        SurfaceModificatorState::LastNormal = comms::cVec3::Zero;
        SurfaceModificatorState::IgnoreBackFaces = false;
        PenFrameState::PenRadius = 5;
        PenFrameState::CurrentShapePtr = nullptr;
        VoxelScene::TearDown();
    }
    static VolumeObject* MakeSphereVolume(const char* name) {
        VolumeObject* s = NewVolume(name);
        NewLayer(&RootVTree, s);
        sculpttest::MakeSphere(*s, 32, 20, 0, 7);
        ForEachCell(*s, [&](const tri_DWORD& k, const VolumeCell*) { s->MarkDirtyCell(k.x, k.y, k.z, false); });
        s->UpdateMesh(false);
        // Switched on only after the mesh pass, so surface edits start from vertices that already
        // exist.
        s->SurfMode = true;
        return s;
    }
    // Every cell's current vertices.
    static std::map<Key, std::vector<MCVertex>> Vertices(VolumeObject& vo) {
        std::map<Key, std::vector<MCVertex>> out;
        ForEachCell(vo, [&](const tri_DWORD& k, const VolumeCell* c) {
            // A cell without attributes gets no entry, so two maps also differ when a cell gains
            // or loses its mesh.
            if (c->Attrib == nullptr) return;
            const auto& a = c->Attrib->Vertices;
            out[Key{k.x, k.y, k.z}] = std::vector<MCVertex>(a.GetValues(), a.GetValues() + a.NValues);
        });
        return out;
    }
    // The current vertex nearest to p, or null.
    static MCVertex* Nearest(VolumeObject& vo, const comms::cVec3& p) {
        MCVertex* best = nullptr;
        float d = 1e30f;
        ForEachCell(vo, [&](const tri_DWORD&, const VolumeCell* c) {
            if (c->Attrib == nullptr) return;
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
                const float e = comms::cVec3::DistanceSq(c->Attrib->Vertices[i].Pos, p);
                // The strict comparison keeps the first of equally near vertices: of a vertex held
                // by several cells, the copy in the cell visited first is returned.
                if (e < d) {
                    d = e;
                    best = &c->Attrib->Vertices[i];
                }
            }
        });
        return best;
    }
    VolumeObject* v = nullptr;
};

// Compares positions only, index by index, so the same points in another order count as different,
// while normals and freeze are not looked at. The limit is a squared distance: 1e-10 allows a
// vertex to be off by 1e-5 voxels.
inline bool SameVertices(const std::map<Key, std::vector<MCVertex>>& a, const std::map<Key, std::vector<MCVertex>>& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, list] : a) {
        const auto it = b.find(k);
        if (it == b.end() || it->second.size() != list.size()) return false;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (comms::cVec3::DistanceSq(list[i].Pos, it->second[i].Pos) > 1e-10f) return false;
    }
    return true;
}

} // namespace surfmode
