// Resampling a store into a new one: the same UV layout at another size, and a new UV layout
// through the reverse UV table; the result does not depend on the thread count.
#include "TexelFixture.h"

#include <tbb/task_arena.h>

using namespace texeltest;

namespace {

constexpr unsigned kOrange = 0xFFFF8000u;
constexpr unsigned kNone = 0xDEADu;

unsigned ColorAt(ModelPointsScope& s, int x, int y, int layer) {
    const OneLayerPoint2D* p = PointAt(s, x, y, layer);
    return p != nullptr ? p->Color : kNone;
}

// A new store on a second render target of the same mesh, built from the faces moved there.
ModelPointsScope* Rebuilt(StoreMesh& sm, int w, int h) {
    ModelPointsScope* dest = StoreMesh::AddTarget(sm.M(), w, h);
    for (int f = 0; f < sm.M().Faces.NValues; ++f) sm.M().Faces[f].RTIdx = 1;
    dest->CreateFromMesh(sm.Mesh.get(), 1, true);
    return dest;
}

TEST(TexelResampling, TheSameLayoutAtTwiceTheSizeKeepsAOneColourFace) {
    auto resample = [](int threads) -> std::vector<unsigned> {
        StoreMesh sm(256, 256);
        Rect(sm.M(), 32, 32, 96, 80, 256, 256);
        sm.Build();
        sm.M().GetLayer(1);
        ShortPtArray* list = sm.M().Faces[0].PtArray;
        for (int i = 0; i < list->Count; ++i) WritePoint(sm.S(), list->Points()[i].X, list->Points()[i].Y, 1).Color = kOrange;
        ModelPointsScope::ReUVHash.reset();
        ModelPointsScope* dest = Rebuilt(sm, 512, 512);
        tbb::task_arena(threads).execute([&] { sm.S().ResizeTo(dest); });
        for (int y = 66; y < 158; ++y)
            for (int x = 66; x < 190; ++x) {
                EXPECT_EQ(ColorAt(*dest, x, y, 1), kOrange) << x << "," << y;
            }
        EXPECT_EQ(PointAt(*dest, 300, 300, 1), nullptr) << "no data around: no layer block";
        // On the border the colour keeps its hue while its opacity falls off.
        EXPECT_EQ(ColorAt(*dest, 64, 100, 1) & 0x00FFFFFFu, kOrange & 0x00FFFFFFu);
        EXPECT_EQ(QuadAt(*dest, 100, 100)->Dirty, 1);
        std::vector<unsigned> words;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) words.push_back(ColorAt(*dest, x, y, 1));
        return words;
    };
    const std::vector<unsigned> one = resample(1);
    EXPECT_TRUE(resample(tbb::task_arena::automatic) == one);
}

TEST(TexelResampling, ANewLayoutCarriesEachTexelFromItsOldUVPosition) {
    StoreMesh sm(64, 64);
    Rect(sm.M(), 0, 0, 16, 16, 64, 64);   // moved below
    Rect(sm.M(), 32, 0, 48, 16, 64, 64);  // stays
    sm.Build();
    sm.M().GetLayer(1);
    WritePoint(sm.S(), 2, 3, 1).Color = 0xFF00FF00u;
    WritePoint(sm.S(), 40, 5, 1).Color = 0xFF0000FFu;
    ModelPointsScope::CreateRUvHash(sm.Mesh.get());
    // Face 0 moves by (+16, +32) texels.
    DynArray<unsigned, 15> ring;
    sm.M().GetFaceVerts(0, ring);
    for (int k = 0; k < ring.NValues; ++k) {
        sm.M().UVVerts[int(ring[k])].u += 16 / 64.0f;
        sm.M().UVVerts[int(ring[k])].v += 32 / 64.0f;
    }
    ModelPointsScope* dest = Rebuilt(sm, 64, 64);
    dest->ResizeTo(dest);
    ModelPointsScope::ReUVHash.reset();
    EXPECT_EQ(ColorAt(*dest, 18, 35, 1), 0xFF00FF00u) << "the colour of its old position";
    EXPECT_EQ(ColorAt(*dest, 40, 5, 1), 0xFF0000FFu);
    EXPECT_EQ(ColorAt(*dest, 2, 3, 1), kNone) << "nothing is left at the old position";
    EXPECT_EQ(ColorAt(*dest, 16, 32, 0), 0xFF808080u) << "layers are carried too";
    EXPECT_EQ(dest->DirtySet.size(bi_DWORD{1, 2}), 1);
}

} // namespace

// The reverse UV table of a mesh with many more corners than its least bucket count: every fan
// triangle of every face finds its own old UVs and store, and the table grew with the mesh.
TEST(TexelResampling, TheReverseUVTableOfALargeMeshFindsEveryTriangle) {
    StoreMesh sm(512, 512);
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) Rect(sm.M(), float(i * 8), float(j * 8), float(i * 8 + 6), float(j * 8 + 6), 512, 512);
    sm.Build();
    ModelPointsScope::CreateRUvHash(sm.Mesh.get());
    EXPECT_GE(ModelPointsScope::ReUVHash.NBuckets, sm.M().UVVerts.NValues);
    DynArray<unsigned, 15> ring;
    int found = 0;
    for (int f = 0; f < sm.M().Faces.NValues; ++f) {
        sm.M().GetFaceVerts(unsigned(f), ring);
        ASSERT_GE(ring.NValues, 4);
        for (int k = 2; k < 4; ++k) {
            const unsigned c[3] = {ring[0], ring[k - 1], ring[k]};
            const tri_DWORD key{sm.M().UVVerts[int(c[0])].PosIndex, sm.M().UVVerts[int(c[1])].PosIndex,
                                sm.M().UVVerts[int(c[2])].PosIndex};
            const ReUVRecord* rec = ModelPointsScope::ReUVHash.get(key, 0, false);
            ASSERT_NE(rec, nullptr) << f;
            EXPECT_EQ(rec->Store, &sm.S());
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(rec->U[j], sm.M().UVVerts[int(c[j])].u);
                EXPECT_EQ(rec->V[j], sm.M().UVVerts[int(c[j])].v);
            }
            ++found;
        }
    }
    EXPECT_EQ(found, 2 * 64 * 64);
    ModelPointsScope::ReUVHash.reset();
}
