// Scenes for the surface selection tests: the meshed surface-mode sphere (radius 20 about
// (32, 32, 32)) or a volume of other balls, the volume's own pick pool, the selection value of
// every surface vertex, and the checks every selection must pass.
#pragma once

#include "MC/picking/selection/SelectionDisplay.h"
#include "MC/picking/selection/SurfaceSelections.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/sculpt/PickPoolHooks.h"
#include "tests/MC/sculpt/SurfModeFixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace seltest {

// One surface vertex with its cell and the value the pool holds for it (0 when none).
struct VertexValue {
    tri_DWORD Cell;
    int Index;
    MCVertex* Vertex;
    unsigned int Value;
};

class SelectionScene : public surfmode::SurfScene {
protected:
    void SetUp() override {
        SurfScene::SetUp();
        pool = GetPickPool(*v);
        ASSERT_NE(pool, nullptr);
    }
    void TearDown() override {
        SurfaceModificatorState::Pressure = 1;
        PenFrameState::DeepDegree = 0.5f;
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
        SurfScene::TearDown();
    }

    // A meshed surface-mode volume of the density f over cells 0..7, made current.
    VolumeObject* MakeVolume(const char* name, const std::function<unsigned short(float, float, float)>& f) {
        VolumeObject* s = NewVolume(name);
        NewLayer(&RootVTree, s);
        sculpttest::FillCells(*s, 0, 7, [&](int x, int y, int z) { return f(float(x), float(y), float(z)); });
        ForEachCell(*s, [&](const tri_DWORD& k, const VolumeCell*) { s->MarkDirtyCell(k.x, k.y, k.z, false); });
        s->UpdateMesh(false);
        s->SurfMode = true;
        CurVObj = s;
        return s;
    }

    static std::vector<VertexValue> Values(VolumeObject& vo, PickedPool& p) {
        std::vector<VertexValue> out;
        ForEachCell(vo, [&](const tri_DWORD& k, VolumeCell* c) {
            if (c->Attrib == nullptr) return;
            p.SetContext(&vo, c, k.x, k.y, k.z);
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
                const VLink* l = p.GetVertex2(i);
                out.push_back(VertexValue{k, i, &c->Attrib->Vertices[i], l != nullptr ? l->Weight : 0u});
            }
        });
        return out;
    }

    // Values in 0 .. 65536, every normal finite of length 1 + value / 65536 or more (a vertex
    // of an untouched cell keeps its unit normal), no visited mark left on any cell.
    static void ExpectSound(VolumeObject& vo, PickedPool& p) {
        int marked = 0;
        ForEachCell(vo, [&](const tri_DWORD&, const VolumeCell* c) { marked += c->HasFlags(VCF_SEGMENT) ? 1 : 0; });
        EXPECT_EQ(marked, 0);
        for (const VertexValue& e : Values(vo, p)) {
            ASSERT_LE(e.Value, 65536u);
            const float length = e.Vertex->N.Length();
            ASSERT_TRUE(std::isfinite(length));
            ASSERT_GE(length, 0.997f);
            ASSERT_LE(length, 2.005f);
        }
    }

    // The current vertex nearest to q and its value.
    static VertexValue NearestValue(VolumeObject& vo, PickedPool& p, const comms::cVec3& q) {
        VertexValue best{};
        float d = 1e30f;
        for (const VertexValue& e : Values(vo, p)) {
            const float f = comms::cVec3::DistanceSq(e.Vertex->Pos, q);
            if (f < d) {
                d = f;
                best = e;
            }
        }
        return best;
    }

    PickedPool* pool = nullptr;
    comms::cMat4 frame = comms::cMat4::Zero;
};

// The value a selection shape gives to a raw weight w (before the screen modulation, which is 1
// without a pen image).
inline unsigned int Shaped(int mode, double w) {
    w = std::clamp(w, 0.0, 1.0);
    const double s = mode == 1 ? 16 * w * w * (1 - w) * (1 - w) : (2 - w) * (2 - w) * w * w;
    return static_cast<unsigned int>(static_cast<long long>(static_cast<float>(s) * 65536.0));
}

} // namespace seltest
