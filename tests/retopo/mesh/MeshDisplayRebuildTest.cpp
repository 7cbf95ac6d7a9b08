// The rebuilt display buffers of a mixed mesh, byte for byte: checksums of every buffer the
// device received (kept from a build known to draw correctly), and the same bytes whether the
// rebuild runs on one thread or on all of them.
#include "EditFixtures.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace retopotest;

namespace {

class MeshDisplayRebuild : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        before = comms::cRender::GetInstance();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        comms::cVertex::Register();
        comms::RegisterAppVertexFormats();
    }
    static void TearDownTestSuite() {
        comms::cRender::SetInstance(before);
        delete device;
    }
    void SetUp() override {
        device->ClearCalls();
        RetopoToolState::CheckerType = 1;
        RetopoToolState::CheckPalColors(256);
    }
    void TearDown() override {
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SymmCenter = comms::cVec3(0, 0, 0);
        RetopoToolState::CheckerType = 1;
    }

    // FNV-1a over the sizes and the device bytes of every display buffer, in order.
    static uint64_t Checksum(const ClusteredMesh& m) {
        uint64_t h = 1469598103934665603ull;
        const auto mix = [&](const unsigned char* p, size_t n) {
            for (size_t k = 0; k < n; ++k) h = (h ^ p[k]) * 1099511628211ull;
        };
        const auto mixInt = [&](long long v) { mix(reinterpret_cast<const unsigned char*>(&v), sizeof v); };
        mixInt(m.DisplayMeshes.NValues);
        for (int i = 0; i < m.DisplayMeshes.NValues; ++i) {
            StaticMesh* mesh = m.DisplayMeshes[i];
            mixInt(mesh->getNVert()), mixInt(mesh->getNInd()), mixInt(mesh->getNPri()), mixInt(mesh->getMaxVert());
            mixInt(mesh->Topology), mixInt(mesh->VertexFormat);
            if (mesh->VB >= 0) {
                const std::vector<unsigned char>& v = device->VertexBuffers.at(size_t(mesh->VB));
                mixInt(static_cast<long long>(v.size()));
                mix(v.data(), v.size());
            }
            if (mesh->IB16 >= 0) {
                const std::vector<unsigned char>& v = device->IndexBuffers.at(size_t(mesh->IB16));
                mixInt(static_cast<long long>(v.size()));
                mix(v.data(), v.size());
            }
        }
        return h;
    }

    static inline comms::cRender::Stub* before = nullptr;
    static inline comms::cRecordingDevice* device = nullptr;
    ToolScope tool;
};

// A bumpy n x n quad grid with UVs, then faces that take every branch of the rebuild: a
// triangle, a pentagon, a face of another layer, an island, a hidden face, a face of another UV
// set sharing UV vertices, a face without UVs, a seam and an inconsistently turned neighbour.
void Mixed(ClusteredMesh& m, int n) {
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            const float z = 0.3f * std::sin(0.7f * float(x)) * std::cos(0.45f * float(y));
            m.GetNewVert(comms::cVec3(float(x), float(y), z),
                         comms::cVec3(0.1f * std::cos(float(x)), 0.1f * std::sin(float(y)), 1).ToNormal());
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const unsigned a = unsigned(y * (n + 1) + x);
            AddFace(m, {a, a + 1, a + unsigned(n) + 2, a + unsigned(n) + 1}, (x + y) % 7 == 0 ? 1 : 0);
        }
    const float far = float(n) + 3;
    const unsigned t0 = AddVert(m, far, 0, 0), t1 = AddVert(m, far + 1, 0, 0.2f), t2 = AddVert(m, far, 1, 0.1f);
    AddFace(m, {t0, t1, t2});
    unsigned p[5];
    for (int k = 0; k < 5; ++k)
        p[k] = AddVert(m, far + 3 + std::cos(1.2566f * float(k)), 3 + std::sin(1.2566f * float(k)), 0.05f * float(k));
    AddFace(m, {p[0], p[1], p[2], p[3], p[4]});
    AddFace(m, {t1, t0, p[0]});  // the other side of the edge t0-t1
    AddFace(m, {t0, t1, p[1]});  // turned like the triangle: the edge is run twice one way
    m.CreateTopoLists();
    m.CalcFacesNormals();
    SharedUVs(m);
    const unsigned other = AddFace(m, {0, 1, unsigned(n) + 2}, 0, 1);  // UV set 1, shares UV vertices 0 and 1
    AddUVRing(m, other, {0, 1, unsigned(n) + 2});
    m.CreateTopoLists();
    m.CalcFacesNormals();
    m.FaceUVVerts.del(unsigned(n * n), -1);  // the triangle draws without UVs
    for (int f = 0; f < n * n; f += 5) m.Faces[f].Cluster = f % 3 == 0 ? -1 : f;
    m.Faces[3].Visible = 0;
    m.SeamEdges.add(EdgeKey(1, 2), 0);
    m.SeamEdges.add(EdgeKey(unsigned(n) + 1, unsigned(n) + 2), 0);
    m.CurGroup = 0;
}

struct Case {
    bool retopo, wires, mirror;
    int checker, n;
    uint64_t sum;
};

} // namespace

TEST_F(MeshDisplayRebuild, BuffersMatchTheirChecksumsOnOneThreadAndAll) {
    const Case cases[] = {
        {true, true, false, 1, 6, 0xe42286c81d053f69ull},
        {true, true, true, 1, 6, 0xef6f4b698fb05f22ull},
        {false, true, false, 1, 6, 0x7a94bc64427d6689ull},
        {true, false, true, 3, 6, 0x5299b45184aa1940ull},
        {false, false, false, 3, 6, 0x8be09f04043b09cfull},
        {true, true, true, 1, 120, 0x7239c49a1aa149b9ull},
        {false, true, false, 1, 130, 0x75355d22ced10b6bull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "retopo " << c.retopo << " wires " << c.wires << " mirror " << c.mirror
                                        << " checker " << c.checker << " n " << c.n);
        ClusteredMesh m;
        Mixed(m, c.n);
        m.RetopoMode = c.retopo;
        m.DrawWires = c.wires;
        tool.mesh = &m;
        tool.RetopoExtrusion = 0.25f;
        RetopoToolState::CheckerType = c.checker;
        GeneralPen::SymmetryMask = c.mirror ? 1 : 0;
        GeneralPen::SymmCenter = comms::cVec3(2.4f, 0, 0);
        uint64_t sums[2];
        for (int threads : {1, 0}) {
            m.Modified = true;
            if (threads == 1) {
                tbb::task_arena(1).execute([&] { m.DrawMesh(); });
            } else {
                m.DrawMesh();
            }
            sums[threads == 1 ? 0 : 1] = Checksum(m);
        }
        EXPECT_EQ(sums[0], sums[1]);
        EXPECT_EQ(sums[0], c.sum);
        if (c.n > 100) EXPECT_GE(m.DisplayMeshes.NValues, c.wires ? 3 : 2);
    }
}
