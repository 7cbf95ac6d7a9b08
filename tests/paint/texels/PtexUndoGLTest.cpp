// A Ptex-mapped scene mesh through the landed whole-face undo: one face's grid recorded, resampled
// to twice its size and its page rebuilt, then the step undone. The face's grid, layer values
// and corners come back byte for byte with the page layout of before, and the frames drawn by
// the OpenGL device under the test display show the painted colours at the same points.
#include "tests/paint/texels/PaintFrameFixture.h"
#include "tests/paint/texels/PtexFixture.h"

#include "ClassEngine/containers/cList.h"
#include "framework/meshes/PtexQuad.h"
#include "ui/tools/SurfaceUndo.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Colours 0xAARRGGBB of the four base faces: red, green, blue, yellow.
constexpr unsigned kColours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

std::vector<unsigned char> Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(p, p + size);
}

// What the undo must bring back of a face, and the layout of every page.
struct Snapshot {
    std::vector<unsigned char> Points, Layer;
    std::vector<float> CornerUVs;
    std::vector<int> Targets;
    std::vector<float> AllUVs;
    int Pages = 0;
    std::vector<int> UsedTexels;
    int Width = 0, Height = 0;

    static Snapshot Of(PolyMesh& m, int face) {
        Snapshot s;
        const OneFace& f = m.Faces[face];
        s.Width = f.TexW;
        s.Height = f.TexH;
        const size_t cells = size_t(f.TexW) * size_t(f.TexH);
        s.Points = Bytes(f.Points, cells * sizeof(SurfPoint3D));
        const OneFaceLayer* layer = m.GetSomeLayer(face, 1, false);
        if (layer != nullptr) s.Layer = Bytes(layer->Points, cells * sizeof(OneLayerPoint));
        for (unsigned c : ptextest::Ring(m, face))
            for (float v : {m.UVVerts[int(c)].u, m.UVVerts[int(c)].v, m.UVVerts[int(c)].U0, m.UVVerts[int(c)].V0})
                s.CornerUVs.push_back(v);
        for (int i = 0; i < m.Faces.NValues; ++i) s.Targets.push_back(m.Faces[i].RTIdx);
        for (int i = 0; i < m.UVVerts.NValues; ++i) s.AllUVs.push_back(m.UVVerts[i].u), s.AllUVs.push_back(m.UVVerts[i].v);
        s.Pages = m.RenderTargets.NValues;
        for (int t = 0; t < m.RenderTargets.NValues; ++t) {
            const MRenderTarget& rt = *m.RenderTargets[t];
            s.UsedTexels.push_back(rt.PatchSpace != nullptr ? ptextest::SetBits(rt, 0, 0, rt.rtSizeX, rt.rtSizeY) : -1);
        }
        return s;
    }
};

class PtexUndoGL : public PaintFrameFixture {
protected:
    void SetUp() override {
        PaintFrameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        UndoMaster::RegisterUndoMaker(new FullFaceUndo);
        AppOptionsFrameState::PtexTextureSize = 0;
    }
    void TearDown() override {
        CPMS = &PMS;
        AppOptionsFrameState::PtexTextureSize = 3;
        PaintFrameFixture::TearDown();
    }
    // 2 x 2 base quads of side 32, mapped, each painted one opaque colour on layer 1 and in its
    // surface points, as the composition of the layers leaves them.
    void PaintedMesh() {
        ptextest::BuildRow(PMS, 4, 0, 32, 2);
        comms::cList<comms::PtexQuad> none;
        PMS.AssignPtexMapping(none, 4 * 16 * 16, false);
        PMS.GetLayer(1);
        for (int f = 0; f < 4; ++f) {
            OneFace& face = PMS.Faces[f];
            ASSERT_EQ(face.TexW, 16);
            OneFaceLayer* layer = PMS.GetSomeLayer(f, 1, true);
            ASSERT_NE(layer, nullptr);
            for (int i = 0; i < face.TexW * face.TexH; ++i) {
                layer->Points[i].Color = kColours[f];
                layer->Points[i].Opacity = 1;
                face.Points[i].Color = kColours[f];
                face.Points[i].Opacity = 1;
            }
            Refresh(f);
        }
        PMS.CreateMultiRenderTargets(0);
        PMS.PutFacesInCells();
        PMS.SetAllDirty();
    }
    // The refresh the undo runs on a face it restored.
    static void Refresh(int f) {
        PMS.CalcFaceAttributesWithLayers(f);
        PMS.CreateFaceNormals(f, false);
    }
    // Face 0 resampled to twice its grid, each new point from the old one it lies in.
    static void DoubleFace0() {
        OneFace& f = PMS.Faces[0];
        const int w = f.TexW, h = f.TexH;
        const std::vector<SurfPoint3D> points(f.Points, f.Points + w * h);
        const OneFaceLayer* old = PMS.GetSomeLayer(0, 1, false);
        const std::vector<OneLayerPoint> values(old->Points, old->Points + w * h);
        PMS.FreePatchSpace(0);
        UndoFaceState* view = PaintMeshUndoHooks::ResizeFace(0, 2 * w, 2 * h, 1);
        ASSERT_NE(view, nullptr);
        OneFace& g = PMS.Faces[0];
        g.Layers[0].LayerID = 1;
        g.Layers[0].Layer = PMS.GetLayer(1);
        for (int y = 0; y < 2 * h; ++y)
            for (int x = 0; x < 2 * w; ++x) {
                g.Points[y * 2 * w + x] = points[size_t((y / 2) * w + x / 2)];
                g.Layers[0].Points[y * 2 * w + x] = values[size_t((y / 2) * w + x / 2)];
            }
        DynArray<int, 15> faces;
        faces.Add(0);
        PMS.ReallocPTexPatches(faces);
    }
    // One frame of the paint mesh; the pixels at the four quads' centres.
    std::vector<uint32_t> Frame() {
        const int at[4][2] = {{21, 21}, {43, 21}, {21, 43}, {43, 43}};
        uint32_t out[4];
        PaintFrameFixture::Frame(at, out);
        return std::vector<uint32_t>(out, out + 4);
    }
};

TEST_F(PtexUndoGL, UndoingAResampledFaceBringsItsGridCornersAndPageBack) {
    PaintedMesh();
    const std::vector<uint32_t> painted = Frame();
    // Four different colours, none the background.
    for (size_t i = 0; i < painted.size(); ++i) {
        EXPECT_NE(painted[i] & 0xFFFFFFu, 0u) << i;
        for (size_t j = i + 1; j < painted.size(); ++j) EXPECT_NE(painted[i], painted[j]) << i << " " << j;
    }
    const Snapshot before = Snapshot::Of(PMS, 0);
    ASSERT_FALSE(before.Layer.empty());

    FullFaceUndo::Drop({0});
    DoubleFace0();
    EXPECT_EQ(PMS.Faces[0].TexW, 32);
    const Snapshot doubled = Snapshot::Of(PMS, 0);
    EXPECT_NE(doubled.CornerUVs, before.CornerUVs) << "the larger patch sits elsewhere";
    EXPECT_EQ(Frame(), painted) << "the rebuilt page shows the same paint";

    UndoMaster::Undo();
    const Snapshot after = Snapshot::Of(PMS, 0);
    EXPECT_EQ(after.Width, before.Width);
    EXPECT_EQ(after.Height, before.Height);
    EXPECT_EQ(after.Points, before.Points);
    EXPECT_EQ(after.Layer, before.Layer);
    EXPECT_EQ(after.CornerUVs, before.CornerUVs);
    EXPECT_EQ(after.Targets, before.Targets);
    EXPECT_EQ(after.AllUVs, before.AllUVs);
    EXPECT_EQ(after.Pages, before.Pages);
    EXPECT_EQ(after.UsedTexels, before.UsedTexels);
    EXPECT_EQ(before.UsedTexels, (std::vector<int>{4 * 18 * 18}));
    EXPECT_EQ(Frame(), painted);
}

} // namespace
