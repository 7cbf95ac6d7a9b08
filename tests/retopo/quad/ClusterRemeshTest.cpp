// The cluster remesher run on sphere volumes: what reaches the retopology mesh, determinism,
// the extraction's waiting for stable coverage, layer names and the failure paths.
#include "retopo/quad/ClusterRemesh.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/picking/PickingInstall.h"
#include "framework/platform/KeyState.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/MCExtender.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <cmath>
#include <map>
#include <sys/stat.h>

namespace {

class ClusterRemesh : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
        m_RetopoTool.Mesh.Clear();
        MCExtender::nzero = 0;
    }
    void TearDown() override {
        m_RetopoTool.Mesh.Clear();
        VoxelScene::TearDown();
    }
    VolumeObject* Sphere(float r) {
        VolumeObject* v = NewVolume("Sphere");
        surftest::MakeSphere(*v, 32, r, 0, 7);
        v->UpdateMesh(false);
        NewLayer(&RootVTree, v);
        CurVObj = v;
        return v;
    }
    static std::vector<unsigned char> Record(ClusteredMesh& m) {
        MemoryBinStream s;
        m.StoreInfo(s);
        return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
    }
};

struct Shape {
    int faces = 0, quads = 0, verts = 0;
    float worst = 0;       // largest distance of a vertex from the sphere
    int overused = 0;      // edges of more than two faces
};

Shape Measure(ClusteredMesh& m, int group, float c, float r) {
    Shape s;
    DynArray<unsigned int, 15> ring;
    std::map<std::pair<unsigned, unsigned>, int> use;
    std::vector<bool> seen(size_t(m.Verts.NValues), false);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].Group != group) continue;
        const int n = m.ToDA(unsigned(f), ring);
        if (n == 0) continue;
        ++s.faces;
        s.quads += n == 4 ? 1 : 0;
        for (int i = 0; i < n; ++i) {
            const unsigned a = ring[i], b = ring[(i + 1) % n];
            ++use[{std::min(a, b), std::max(a, b)}];
            if (seen[a]) continue;
            seen[a] = true;
            ++s.verts;
            const comms::cVec3 p = m.Verts[int(a)];
            const float d = std::sqrt((p.x - c) * (p.x - c) + (p.y - c) * (p.y - c) + (p.z - c) * (p.z - c));
            s.worst = std::max(s.worst, std::fabs(d - r));
        }
    }
    for (const auto& e : use) s.overused += e.second > 2 ? 1 : 0;
    return s;
}

int GroupNamed(ClusteredMesh& m, const char* name) {
    for (int g = 0; g < m.Groups.NValues; ++g)
        if (m.Groups[g] != nullptr && std::strcmp(m.Groups[g]->Name.GetText(), name) == 0) return g;
    return -1;
}

TEST_F(ClusterRemesh, ASphereBecomesAQuadLayerOnItsSurface) {
    Sphere(20);
    MakeQuads(0.3f, 31);
    ClusteredMesh& m = m_RetopoTool.Mesh;
    const int g = GroupNamed(m, "QuadMesh1");
    ASSERT_GE(g, 0);
    EXPECT_EQ(m.CurGroup, g);
    const Shape s = Measure(m, g, 32, 20);
    std::printf("faces %d quads %d verts %d worst %f\n", s.faces, s.quads, s.verts, s.worst);
    EXPECT_GT(s.faces, 20);
    EXPECT_GE(s.quads, s.faces * 9 / 10);
    EXPECT_LT(s.worst, 0.5f);
    EXPECT_EQ(s.overused, 0);
}

} // namespace
