// The proxy's surface edits carried over when a layer is uncached: a moved region of the proxy
// moves the restored surface there by the same world distance, the rest stays, and the number
// of workers changes nothing.
#include "SphereScene.h"

#include "MC/volume/VolProc.h"

#include <map>

namespace {

int g_Workers = 1;

} // namespace

class EditTransfer : public SphereScene {
protected:
    // Caches the sphere with method 2 and moves every proxy vertex above z = 0 by dz proxy
    // voxels, keeping its place before the edit.
    void CacheAndEdit(float dz) {
        AppOptionsFrameState::CachingMethod = 2;
        ASSERT_TRUE(v->ToCache());
        ASSERT_TRUE(v->SurfMode);
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
            VolumeCellAttrib* a = c->Attrib;
            if (a == nullptr || a->Vertices.NValues == 0) return;
            a->Vertices.CopyArrayTo(a->SurfVertices);
            for (int i = 0; i < a->Vertices.NValues; ++i) {
                if (a->Vertices[i].Pos.z > 0) a->Vertices[i].Pos.z += dz;
            }
        });
    }
    void Rebuild() {
        v->Clear();
        v->SurfMode = false;
        layer->ProxyScale = 0;
        layer->SetMatrix(start);
        v->SetTransform(start);
        sculpttest::MakeSphere(*v, 0, 20, -3, 2);
        Remesh(*v);
    }
    comms::cMat4 start = comms::cMat4().Scaling(0.5f);
};

TEST_F(EditTransfer, MovedProxyRegionMovesTheRestoredSurfaceAndWorkersAgree) {
    start.m[12] = 3;
    Rebuild();
    const Vertices restored = SurfaceOf(*v);
    Threader::NumProcessors = [] { return g_Workers; };
    struct Case {
        float dz;
        int workers;
    };
    Vertices moved;
    for (const Case& c : {Case{0, 1}, Case{0, 3}, Case{0.5f, 1}, Case{0.5f, 4}, Case{0.5f, 40}}) {
        Rebuild();
        g_Workers = c.workers;
        CacheAndEdit(c.dz);
        ASSERT_TRUE(v->FromCacheEx());
        EXPECT_FALSE(v->InCache);
        EXPECT_LE(VolProc::NumProc, VolProc::kMaxWorkers);
        const Vertices now = SurfaceOf(*v);
        if (c.dz == 0) {
            EXPECT_TRUE(Same(now, restored)) << c.workers;
            continue;
        }
        if (moved.empty()) {
            moved = now;
        } else {
            EXPECT_TRUE(Same(now, moved)) << c.workers << " workers";
        }
        int shifted = 0, kept = 0;
        for (const auto& [key, list] : now) {
            const std::vector<comms::cVec3>& was = restored.at(key);
            ASSERT_EQ(list.size(), was.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (was[i].z > 14) {
                    // Well inside the moved region: the proxy's shift seen at full resolution.
                    EXPECT_NEAR(list[i].z - was[i].z, 0.5f / 0.2475f, 1e-3f);
                    EXPECT_NEAR(list[i].x, was[i].x, 1e-3f);
                    ++shifted;
                } else if (was[i].z < -14) {
                    EXPECT_TRUE(list[i] == was[i]);
                    ++kept;
                }
            }
        }
        EXPECT_GT(shifted, 20);
        EXPECT_GT(kept, 20);
    }
}

TEST_F(EditTransfer, CellsWhoseListsDifferInLengthGiveNoPoints) {
    AppOptionsFrameState::CachingMethod = 2;
    ASSERT_TRUE(v->ToCache());
    int cells = 0;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        VolumeCellAttrib* a = c->Attrib;
        if (a == nullptr || a->Vertices.NValues < 2) return;
        a->Vertices.CopyArrayTo(a->SurfVertices);
        a->SurfVertices.NValues -= 1;
        ++cells;
    });
    ASSERT_GT(cells, 0);
    EXPECT_TRUE(VolProc::Record(*v));
    EXPECT_EQ(VolProc::pts0.NValues, 0);
    EXPECT_EQ(VolProc::presence2.count(), 0);
    VolProc::Clear();
}
