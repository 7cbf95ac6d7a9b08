// The scene paint mesh shaped as an L for the occlusion bake: a floor and a wall standing on its
// edge x = 0, as texel faces of one 64 x 32 store (floor texels x 0..31, wall texels x 32..63)
// or as faces with point grids; the modal boxes answered by script; a fixed random seed.
#pragma once

#include "LayerFixture.h"

#include "framework/core/cMath.h"
#include "paint/layers/OcclusionTool.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/paint/texels/TexelFixture.h"
#include "ui/tools/StdButtons.h"

#include <vector>

namespace occlusiontest {

constexpr int kW = 64, kH = 32;
/// The side of the floor and the wall in mesh units (two per texel).
constexpr float kSize = 64;

/// A quad of the scene mesh over four positions with one normal, its corners at texel-space UVs
/// of a kW x kH store.
inline int Face(const comms::cVec3 (&at)[4], comms::cVec3 normal, const comms::cVec2 (&texel)[4]) {
    int p[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = int(PMS.AddVertexPos(at[k]));
        PMS.AddVertexN(normal);
    }
    return texeltest::Quad(PMS, p, texel, kW, kH);
}
/// The floor in the plane z = 0, facing +z, on texels x 0..31.
inline int Floor() {
    return Face({{0, 0, 0}, {kSize, 0, 0}, {kSize, kSize, 0}, {0, kSize, 0}}, {0, 0, 1}, {{0, 0}, {32, 0}, {32, 32}, {0, 32}});
}
/// The wall in the plane x = 0, facing the floor, on texels x 32..63 (texel x along y, texel y up).
inline int Wall() {
    return Face({{0, 0, 0}, {0, kSize, 0}, {0, kSize, kSize}, {0, 0, kSize}}, {1, 0, 0}, {{32, 0}, {64, 0}, {64, 32}, {32, 32}});
}
/// The L as texel faces with the store of render target 0, built while layer 1 is current.
inline ModelPointsScope* TexelL() {
    Floor();
    Wall();
    ModelPointsScope* store = texeltest::StoreMesh::AddTarget(PMS, kW, kH);
    PMS.CurrLayer = 1;
    PMS.GetLayer(1);
    store->CreateFromMesh(&PMS, 0, true);
    ModelPointsScope::GlobalSetCurrentLayer(1);
    return store;
}

} // namespace occlusiontest

class OcclusionScene : public LayerStack {
protected:
    static constexpr int kW = occlusiontest::kW, kH = occlusiontest::kH;
    static constexpr float kSize = occlusiontest::kSize;
    static constexpr int kFloor = 0, kWall = 1;
    // Sphere-wide directions light the floor from both sides of the wall.
    static constexpr int kSphere = 1;

    void SetUp() override {
        LayerStack::SetUp();
        if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
        // A frame test of the same run may have ended the answers' recording device.
        if (comms::cRender::GetInstance() == nullptr) {
            comms::cRender::SetInstance(new comms::cRecordingDevice);
            ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        }
        RegisterFormatsOfTheDevice();
        InitStdButtons();
        comms::cMath::Randomize(1234);
    }
    void TearDown() override {
        ModalAnswers::Stop();
        LayerStack::TearDown();
    }

    /// The L as texel faces with its store, built while layer 1 is current.
    void TexelL() { store = occlusiontest::TexelL(); }
    /// The L as faces with n x n point grids (no store), their base layer holding the points.
    static void GridL(int n) {
        const int floor = occlusiontest::Floor(), wall = occlusiontest::Wall();
        const comms::cVec3 corners[2][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}};
        for (int face : {floor, wall}) {
            OneFace& f = PMS.Faces[face];
            f.RTIdx = -1;
            f.TexW = f.TexH = short(n);
            f.Points = new SurfPoint3D[size_t(n) * size_t(n)]();
            OneFaceLayer* base = PMS.GetSomeLayer(face, 0, true);
            const comms::cVec3 normal = face == floor ? comms::cVec3(0, 0, 1) : comms::cVec3(1, 0, 0);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    SurfPoint3D& p = f.Points[x + y * n];
                    const float s = (float(x) + 0.5f) * kSize / float(n), t = (float(y) + 0.5f) * kSize / float(n);
                    p.Pos = corners[face][0] * s + corners[face][1] * t;
                    p.N = p.BaseN = normal;
                    base->Points[x + y * n].Disp = p.Pos;
                }
        }
    }
    /// The colour of texel (x, y) in a layer, 0xDEAD without a value.
    unsigned Colour(int x, int y, int layer) {
        const OneLayerPoint2D* p = texeltest::PointAt(*store, x, y, layer);
        return p != nullptr ? p->Color : 0xDEADu;
    }
    static unsigned Grey(unsigned colour) { return colour & 0xFF; }
    /// Every byte of every block of the store: the sums and the values of each layer block.
    std::vector<unsigned char> StoreBytes() {
        std::vector<unsigned char> bytes;
        texelwalk::ForEachQuad(*store, [&](const bi_DWORD& key, MapQuad* q) {
            const unsigned char* k = reinterpret_cast<const unsigned char*>(&key);
            bytes.insert(bytes.end(), k, k + sizeof(key));
            for (const LayersSumm& s : q->Summ) {
                const unsigned char* b = reinterpret_cast<const unsigned char*>(&s);
                bytes.insert(bytes.end(), b, b + sizeof(s));
            }
            for (int i = 0; i < q->Layers.NValues; ++i) {
                const LayerQuad* l = q->Layers[i];
                if (l->IsEmpty()) continue;  // an empty block holds what no block holds
                const unsigned char* b = reinterpret_cast<const unsigned char*>(l->Points);
                bytes.insert(bytes.end(), reinterpret_cast<const unsigned char*>(&l->LayerID),
                             reinterpret_cast<const unsigned char*>(&l->LayerID) + 4);
                bytes.insert(bytes.end(), b, b + sizeof(l->Points));
            }
        });
        return bytes;
    }

    OcclusionTool tool;
    ModelPointsScope* store = nullptr;
};
