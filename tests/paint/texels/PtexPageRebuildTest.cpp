// The Ptex page rebuild: the pages of the listed faces go with their textures, the other render
// targets keep their order and their paint, the patches are packed anew from the faces' grid
// sizes, and the corners of every rebuilt grid point move into the new patch.
#include "tests/paint/texels/PtexFixture.h"

#include "ClassEngine/containers/cList.h"
#include "framework/meshes/PtexQuad.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStorageInstall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ptextest::BuildRow;
using ptextest::Ring;

std::string Name(const _str& s) { return s.GetText(); }

void List(DynArray<int, 15>& out, std::initializer_list<int> faces) {
    for (int f : faces) out.Add(f);
}

class PtexRebuild : public ptextest::PageSide {
protected:
    void SetUp() override {
        InstallTexelStorageHooks();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
    }
    void TearDown() override {
        mesh.reset();
        if (onScene) PMS.Clear(true);
        comms::cRender::Free(true);
        CPMS = &PMS;
        ptextest::PageSide::TearDown();
    }
    // Base quads (divided `levels` times) mapped with the given record sizes, their pages given
    // textures; an ordinary material, UV set and render target "Ordinary" come first.
    // `perFace`: mapped one patch per face, without sub-face lists.
    void Map(int bases, int levels, std::initializer_list<std::pair<int, int>> sizes, bool perFace = false) {
        BuildRow(m(), bases, levels);
        auto* mtl = new OneMaterial;
        mtl->Name.Assign("Wood");
        m().Materials.Add(mtl);
        auto* uv = new RTUVSet;
        uv->Name.Assign("Ordinary");
        m().UVSets.Add(uv);
        Ordinary("Ordinary");
        comms::cList<comms::PtexQuad> records;
        for (const auto& [u, v] : sizes) {
            comms::PtexQuad q;
            q.ResU = u;
            q.ResV = v;
            records.Add(q);
        }
        if (perFace)
            m().AssignPtexMapping2(records, 4096, false);
        else
            m().AssignPtexMapping(records, 4096, false);
        m().CreateMultiRenderTargets(0);
    }
    MRenderTarget& Ordinary(const char* name) {
        auto* rt = new MRenderTarget;
        rt->Name.Assign(name);
        rt->rtSizeX = rt->rtSizeY = 64;
        m().RenderTargets.Add(rt);
        return *rt;
    }
    // A quad of its own on render target `rt`, outside every sub-face list.
    int LooseQuad(int rt) {
        const int face = m().Faces.NValues;
        for (int k = 0; k < 4; ++k) {
            VertexUV c{};
            c.PosIndex = k;
            c.u = c.U0 = 0.25f * float(k);
            m().AddVertexUV(&c);
        }
        const unsigned first = unsigned(m().UVVerts.NValues - 4);
        for (unsigned c : {first, first + 1, first + 2, first + 3, first}) m().AddFaceVertex(unsigned(face), c);
        m().Faces[face].RTIdx = short(rt);
        m().Faces[face].MtlIdx = 0;
        m().Faces[face].UVSetIdx = 0;
        return face;
    }
    // Gives every sub-face of a base face a new grid of w x h points.
    void Regrid(int base, int w, int h) {
        for (int i = 0; i < m().SubFaceLists[base]->SubFaces.Count(); ++i) {
            OneFace& f = m().Faces[m().SubFaceLists[base]->SubFaces[i]];
            FreeFaceGrids(f);
            f.TexW = short(w);
            f.TexH = short(h);
            f.Points = new SurfPoint3D[size_t(w * h)]();
        }
    }
    int Freed(int id) const {
        int n = 0;
        for (const auto* c : device->CallsNamed("FreeTexture")) n += int(c->Args[0]) == id ? 1 : 0;
        return n;
    }
    PolyMesh& m() { return onScene ? PMS : *mesh; }

    bool onScene = false;  // the scene mesh, whose cells the geometry invalidation drops
    comms::cRecordingDevice* device = nullptr;
    std::unique_ptr<PolyMesh> mesh = std::make_unique<PolyMesh>();
};

TEST_F(PtexRebuild, TheListedFacesPageIsReplacedAndLaterTargetsMoveDown) {
    Map(2, 1, {{32, 32}, {32, 32}});
    ASSERT_EQ(m().RenderTargets.NValues, 2);
    ASSERT_EQ(m().Faces[0].RTIdx, 1);
    MRenderTarget& tail = Ordinary("Tail");
    tail.Store = new ModelPointsScope;
    const int loose = LooseQuad(2);
    const int pageColor = m().RenderTargets[1]->ColorTexture, pageNormal = m().RenderTargets[1]->NormalTexture;
    Regrid(0, 32, 24);  // base 0 now asks for a 64 x 48 patch

    DynArray<int, 15> faces;
    List(faces, {3});
    m().ReallocPTexPatches(faces);
    EXPECT_EQ(faces.NValues, 1) << "the list is not changed";
    EXPECT_EQ(Name(m().RenderTargets[1]->Name), "Tail");

    ASSERT_EQ(m().RenderTargets.NValues, 3);
    EXPECT_EQ(Name(m().RenderTargets[0]->Name), "Ordinary");
    EXPECT_EQ(m().RenderTargets[1], &tail);
    EXPECT_NE(tail.Store, nullptr) << "an ordinary target keeps its paint";
    EXPECT_EQ(m().Faces[loose].RTIdx, 1) << "lowered by one after the deleted page";
    EXPECT_EQ(Name(m().RenderTargets[2]->Name), "PtexPlane0");
    ASSERT_EQ(m().UVSets.NValues, 2);
    EXPECT_EQ(Name(m().UVSets[0]->Name), "Ordinary");
    ASSERT_EQ(m().Materials.NValues, 2);
    EXPECT_EQ(Name(m().Materials[0]->Name), "Wood");
    EXPECT_EQ(m().UVSets[1]->MtlsList[0]->MtlIndex, 1);
    EXPECT_EQ(Freed(pageColor), 1);
    EXPECT_EQ(Freed(pageNormal), 1);
    EXPECT_NE(m().RenderTargets[2]->ColorTexture, -1) << "the new page gets its textures";

    // Base 1 (height 32) is packed first, base 0 (64 x 48) beside it; grid point (r, c) at
    // MinU + (MaxU - MinU) c / n.
    const float W = 2048;
    for (int base = 0; base < 2; ++base) {
        const SubFaceList& L = *m().SubFaceLists[base];
        const float minU = base == 1 ? 1 / W : 35 / W, width = (base == 1 ? 32 : 64) / W;
        const float height = (base == 1 ? 32 : 48) / W;
        for (int r = 0; r <= 2; ++r)
            for (int c = 0; c <= 2; ++c) {
                const VertexUV& v = m().UVVerts[L.GridCorner[r * 3 + c]];
                EXPECT_EQ(v.u, minU + width * float(c) / 2) << base << " " << r << "," << c;
                EXPECT_EQ(v.U0, v.u);
                EXPECT_EQ(v.v, 1 / W + height * float(r) / 2) << base << " " << r << "," << c;
                EXPECT_EQ(v.V0, v.v);
            }
        for (int i = 0; i < L.SubFaces.Count(); ++i) {
            const OneFace& f = m().Faces[L.SubFaces[i]];
            EXPECT_EQ(f.RTIdx, 2);
            EXPECT_EQ(f.UVSetIdx, 1);
            EXPECT_EQ(f.MtlIdx, 1);
        }
    }
    EXPECT_EQ(m().Faces[0].TexW, 32) << "the faces keep their grids";
    EXPECT_EQ(ptextest::SetBits(*m().RenderTargets[2], 0, 0, 2048, 2048), 34 * 34 + 66 * 50);
}

TEST_F(PtexRebuild, PagesGoForListedFacesAndFacesSharingTheirRecordsJoin) {
    SetSide(0);  // 256: two 128 x 128 patches take a page each
    struct Case {
        const char* what;
        std::vector<int> listed;
        bool shareMaterial;
        int targets;           // after the rebuild
        const char* survivor;  // the name of target 1, or null
    };
    const Case cases[] = {
        {"one face of each page", {0, 1}, false, 3, nullptr},
        {"a face sharing the material joins, its target stays", {0}, true, 4, "PtexPlane1"},
        {"one page only", {0}, false, 3, "PtexPlane1"},
    };
    for (const Case& c : cases) {
        mesh = std::make_unique<PolyMesh>();
        Map(2, 0, {{128, 128}, {128, 128}});
        ASSERT_EQ(m().RenderTargets.NValues, 3) << c.what;
        if (c.shareMaterial) m().Faces[1].MtlIdx = m().Faces[0].MtlIdx;
        const float before1 = m().UVVerts[int(Ring(m(), 1)[0])].u;
        DynArray<int, 15> faces;
        for (int f : c.listed) faces.Add(f);
        m().ReallocPTexPatches(faces);
        EXPECT_EQ(m().RenderTargets.NValues, c.targets) << c.what;
        if (c.survivor != nullptr) {
            EXPECT_EQ(Name(m().RenderTargets[1]->Name), c.survivor) << c.what;
            // The surviving page's UV set still names its own material after the renumbering.
            const RTUVSet& uv = *m().UVSets[1];
            EXPECT_EQ(Name(uv.Name), "PtexPlane1") << c.what;
            EXPECT_EQ(Name(m().Materials[uv.MtlsList[0]->MtlIndex]->Name), "PtexMtl1") << c.what;
        }
        const bool moved1 = c.listed.size() == 2 || c.shareMaterial;
        EXPECT_EQ(m().Faces[1].RTIdx == 1, !moved1) << c.what;
        EXPECT_EQ(m().Faces[0].RTIdx, c.targets - (moved1 ? 2 : 1)) << c.what;
        if (!moved1) {
            EXPECT_EQ(m().UVVerts[int(Ring(m(), 1)[0])].u, before1) << c.what;
        }
    }
}

TEST_F(PtexRebuild, FacesOnOrdinaryTargetsAreNeitherDeletedNorMoved) {
    Map(1, 0, {{16, 16}});
    const int loose = LooseQuad(0);
    m().RenderTargets[0]->Store = new ModelPointsScope;
    const float u = m().UVVerts[int(Ring(m(), loose)[1])].u;
    const float pageU = m().UVVerts[int(Ring(m(), 0)[0])].u;

    DynArray<int, 15> onlyOrdinary;
    List(onlyOrdinary, {loose});
    m().ReallocPTexPatches(onlyOrdinary);
    ASSERT_EQ(m().RenderTargets.NValues, 2);
    EXPECT_NE(m().RenderTargets[0]->Store, nullptr);
    EXPECT_EQ(Name(m().RenderTargets[1]->Name), "PtexPlane0");
    EXPECT_EQ(m().Faces[loose].RTIdx, 0);
    EXPECT_EQ(m().Faces[0].RTIdx, 1);
    EXPECT_EQ(m().UVVerts[int(Ring(m(), loose)[1])].u, u);

    DynArray<int, 15> mixed;
    List(mixed, {loose, 0, -4, 99});
    m().ReallocPTexPatches(mixed);
    ASSERT_EQ(m().RenderTargets.NValues, 2);
    EXPECT_NE(m().RenderTargets[0]->Store, nullptr);
    EXPECT_EQ(m().Faces[loose].RTIdx, 0);
    EXPECT_EQ(m().Faces[0].RTIdx, 1);
    EXPECT_EQ(m().UVVerts[int(Ring(m(), 0)[0])].u, pageU) << "the same size packs to the same place";

    DynArray<int, 15> empty;
    m().ReallocPTexPatches(empty);
    EXPECT_EQ(m().RenderTargets.NValues, 2);
}

TEST_F(PtexRebuild, TheOnePatchPerFaceVariantPlacesFacesWhosePageWent) {
    SetSide(0);
    Map(2, 0, {{8, 8}, {8, 4}});
    DynArray<int, 15> faces;
    List(faces, {0});
    m().ReallocPTexPatches2(faces);
    ASSERT_EQ(m().RenderTargets.NValues, 2);
    const OneFace& f = m().Faces[0];
    EXPECT_EQ(f.RTIdx, 1);
    EXPECT_EQ(f.TexW, 8);
    EXPECT_EQ(f.TexH, 8);
    const std::vector<unsigned> ring = Ring(m(), 0);
    EXPECT_EQ(m().UVVerts[int(ring[0])].u, 11.0f / 256) << "face 1 (height 4) goes first";
    EXPECT_EQ(m().UVVerts[int(ring[2])].v, 9.0f / 256);
}

// Faces that belong to no sub-face grid (a mesh mapped one patch per face, or a quad of its own
// on a page) are packed one patch each when their page goes, keeping their grid sizes.
TEST_F(PtexRebuild, FacesOutsideEveryGridGetAPatchOfTheirOwn) {
    SetSide(0);
    Map(2, 0, {{8, 8}, {8, 4}}, true);
    ASSERT_EQ(m().SubFaceLists.NValues, 0);
    ASSERT_EQ(m().Faces[0].RTIdx, 1);
    DynArray<int, 15> faces;
    List(faces, {0});
    m().ReallocPTexPatches(faces);
    ASSERT_EQ(m().RenderTargets.NValues, 2);
    EXPECT_EQ(Name(m().RenderTargets[1]->Name), "PtexPlane0");
    struct Expect {
        int face, w, h;
        float minU;
    };
    // Face 1 (height 4) goes first at (0, 0), face 0 beside it at (10, 0).
    for (const Expect e : {Expect{0, 8, 8, 11.0f / 256}, Expect{1, 8, 4, 1.0f / 256}}) {
        const OneFace& f = m().Faces[e.face];
        EXPECT_EQ(f.RTIdx, 1) << e.face;
        EXPECT_EQ(f.UVSetIdx, 1) << e.face;
        EXPECT_EQ(f.MtlIdx, 1) << e.face;
        EXPECT_EQ(f.TexW, e.w) << e.face;
        EXPECT_EQ(f.TexH, e.h) << e.face;
        const std::vector<unsigned> ring = Ring(m(), e.face);
        EXPECT_EQ(m().UVVerts[int(ring[0])].u, e.minU) << e.face;
        EXPECT_EQ(m().UVVerts[int(ring[2])].v, float(1 + e.h) / 256) << e.face;
        EXPECT_EQ(m().UVVerts[int(ring[2])].V0, float(1 + e.h) / 256) << e.face;
    }
    EXPECT_EQ(ptextest::SetBits(*m().RenderTargets[1], 0, 0, 256, 256), 10 * 10 + 10 * 6);

    // A grid and a quad of its own on one page: both repacked onto the same new page.
    mesh = std::make_unique<PolyMesh>();
    Map(1, 0, {{16, 16}});
    const int loose = LooseQuad(1);
    m().Faces[loose].TexW = m().Faces[loose].TexH = 4;
    m().Faces[loose].MtlIdx = m().Faces[0].MtlIdx;
    m().Faces[loose].UVSetIdx = m().Faces[0].UVSetIdx;
    DynArray<int, 15> listed;
    List(listed, {loose});
    m().ReallocPTexPatches(listed);
    ASSERT_EQ(m().RenderTargets.NValues, 2);
    EXPECT_EQ(m().Faces[loose].RTIdx, 1);
    EXPECT_EQ(m().Faces[0].RTIdx, 1);
    EXPECT_EQ(m().UVVerts[int(Ring(m(), loose)[0])].u, 1.0f / 256) << "the lower patch first";
    EXPECT_EQ(m().UVVerts[int(Ring(m(), 0)[0])].u, 7.0f / 256);
    EXPECT_EQ(ptextest::SetBits(*m().RenderTargets[1], 0, 0, 256, 256), 6 * 6 + 18 * 18);
}

// The one-patch-per-face variant hands out space only to the faces it places, and drops the
// cached geometry of the faces it moved and of those whose target moved down, not of the whole
// mesh.
TEST_F(PtexRebuild, TheOnePatchPerFaceVariantPacksAndRefreshesOnlyWhatItMoves) {
    SetSide(0);
    onScene = true;
    Map(2, 0, {{8, 8}, {8, 4}}, true);
    // A triangle on the page and a quad on the ordinary target, far away in cells.
    const unsigned first = unsigned(m().UVVerts.NValues);
    for (int k = 0; k < 3; ++k) {
        VertexUV c{};
        c.PosIndex = k;
        m().AddVertexUV(&c);
    }
    const int triangle = m().Faces.NValues;
    for (unsigned c : {first, first + 1, first + 2, first}) m().AddFaceVertex(unsigned(triangle), c);
    m().Faces[triangle].RTIdx = 1;
    m().Faces[triangle].TexW = m().Faces[triangle].TexH = 8;
    const int far = LooseQuad(0);
    m().Faces[far].CellX = 100;
    // A quad on an ordinary target after the page, whose index moves down.
    Ordinary("Tail");
    const int tail = LooseQuad(2);
    m().Faces[tail].CellX = 200;
    const tri_DWORD near{-1, -1, -1}, away{100, -1, -1}, later{200, -1, -1};  // fresh faces lie in cell -1
    for (const tri_DWORD& cell : {near, away, later}) {
        ValidAABB box{};
        box.Valid = true;
        m().CellBounds.add(cell, box);
    }

    DynArray<int, 15> faces;
    List(faces, {0});
    m().ReallocPTexPatches2(faces);
    ASSERT_EQ(m().RenderTargets.NValues, 3);
    EXPECT_EQ(ptextest::SetBits(*m().RenderTargets[2], 0, 0, 256, 256), 10 * 10 + 10 * 6)
        << "no block for the triangle, which is not placed";
    EXPECT_EQ(m().Faces[triangle].RTIdx, -1);
    EXPECT_EQ(m().Faces[0].RTIdx, 2);
    EXPECT_EQ(m().Faces[tail].RTIdx, 1);
    EXPECT_FALSE(m().CellBounds.get(near, 0, false)->Valid) << "the moved faces' cell";
    EXPECT_TRUE(m().CellBounds.get(away, 0, false)->Valid) << "a face on another target";
    EXPECT_FALSE(m().CellBounds.get(later, 0, false)->Valid) << "a face whose target moved down";
}

} // namespace
