// Ptex patches on pages: shelf packing onto new pages with their material and UV set, the page
// numbering, blocks larger than a page, first fit into existing targets and freeing a block.
#include "tests/paint/texels/PtexFixture.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Sizes = comms::cList<comms::cVec<int, 2> >;
using Infos = comms::cList<PAllocInfo>;
using ptextest::SetBits;

// Builds the list from bare patch sizes. The border of one texel on each side is left out, since
// the allocator adds it and writes the larger size back into this same list.
Sizes Of(std::initializer_list<std::pair<int, int>> pairs) {
    Sizes s;
    for (const auto& [w, h] : pairs) s.Add(comms::cVec<int, 2>(w, h));
    return s;
}

// Copies the text into a std::string so that EXPECT_EQ compares characters and not pointers.
std::string Name(const _str& s) { return s.GetText(); }

class PtexPacking : public ptextest::PageSide {
protected:
    PolyMesh m;
};

// Follows one 14 x 14 patch through every output. With its border it is a 16 x 16 block at texel
// (0, 0), so the patch itself runs from texel 1 to texel 15. Divisions by 256 are exact in float,
// which is why plain EXPECT_EQ is enough.
TEST_F(PtexPacking, OnePatchMakesPageZeroWithItsMaterialAndUVSet) {
    SetSide(0);
    Sizes sizes = Of({{14, 14}});
    Infos infos;
    m.AllocateTextureSpaceForMultiplePatches(sizes, infos);
    ASSERT_EQ(infos.Count(), 1);
    const PAllocInfo& p = infos[0];
    EXPECT_EQ(p.MinU, 1.0f / 256);
    EXPECT_EQ(p.MinV, 1.0f / 256);
    EXPECT_EQ(p.MaxU, 15.0f / 256);
    EXPECT_EQ(p.MaxV, 15.0f / 256);
    EXPECT_EQ(p.RTIndex, 0);
    EXPECT_EQ(p.MtlIndex, 0);
    EXPECT_EQ(p.UVSetIndex, 0);
    EXPECT_EQ(p.Width, 14);
    EXPECT_EQ(p.Height, 14);
    EXPECT_EQ(sizes[0], (comms::cVec<int, 2>(16, 16))) << "callers read the bordered block back";

    ASSERT_EQ(m.Materials.NValues, 1);
    ASSERT_EQ(m.UVSets.NValues, 1);
    ASSERT_EQ(m.RenderTargets.NValues, 1);
    EXPECT_EQ(Name(m.Materials[0]->Name), "PtexMtl0");
    const RTUVSet& uv = *m.UVSets[0];
    EXPECT_EQ(Name(uv.Name), "PtexPlane0");
    ASSERT_EQ(uv.MtlsList.NValues, 1);
    EXPECT_EQ(uv.MtlsList[0]->MtlIndex, 0);
    EXPECT_EQ(uv.uvTexSizeX, 256);
    EXPECT_EQ(uv.uvTexSizeY, 256);
    MRenderTarget& rt = *m.RenderTargets[0];
    EXPECT_EQ(Name(rt.Name), "PtexPlane0");
    EXPECT_EQ(rt.rtSizeX, 256);
    EXPECT_EQ(rt.rtSizeY, 256);
    ASSERT_NE(rt.PatchSpace, nullptr);
    EXPECT_EQ(rt.PatchSpace->FreeTexels, 256 * 256 - 16 * 16) << "the placed block is taken";
    EXPECT_EQ(rt.PatchSpace->StartRow, 0);
    // The two counts work as a pair: 256 set bits on the whole page and 256 in the top left 16 x
    // 16 corner leave none set anywhere else.
    EXPECT_EQ(SetBits(rt, 0, 0, 256, 256), 16 * 16);
    EXPECT_EQ(SetBits(rt, 0, 0, 16, 16), 16 * 16) << "the whole bordered block at the top left";
    EXPECT_EQ(m.Materials[0]->GetParent(), &m.Materials);
    EXPECT_EQ(rt.GetParent(), &m.RenderTargets);
}

// Packing goes by rising height, yet infos[i] must still describe sizes[i]. The (10, 6) patch
// becomes a 12 x 8 block at x = 0, so the next block starts at 12 and its patch at 13.
TEST_F(PtexPacking, LowerPatchesGoFirstAndRecordsKeepTheInputOrder) {
    SetSide(0);
    Sizes sizes = Of({{10, 10}, {10, 6}});
    Infos infos;
    m.AllocateTextureSpaceForMultiplePatches(sizes, infos);
    ASSERT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos[1].MinU, 1.0f / 256) << "(10, 6) is placed first, at (0, 0)";
    EXPECT_EQ(infos[1].MinV, 1.0f / 256);
    EXPECT_EQ(infos[0].MinU, 13.0f / 256) << "(10, 10) follows at (12, 0)";
    EXPECT_EQ(infos[0].MinV, 1.0f / 256);
    EXPECT_EQ(infos[1].Height, 6);
    EXPECT_EQ(infos[0].Height, 10);
    EXPECT_EQ(m.RenderTargets.NValues, 1);
}

// Block widths that end exactly at the right edge, or one texel past it; heights that end at
// the bottom or one past it.
TEST_F(PtexPacking, ShelvesAndPagesStartWhereABlockNoLongerFits) {
    // The cases give bare sizes, so two texels have to be added to each: 98 and 154 become 100 +
    // 156 = 256 and share a shelf, while 98 and 155 need 257 and the second block drops to row 12.
    // Heights of 126 make two shelves of 128 that fill the page; with 127 the shelves need 258
    // rows and a second page is opened.
    struct Case {
        const char* what;
        int w1, w2, h;
        int shelfTexel;  // expected top-left texel of the second block: y * 1000 + x
        int pages;
    };
    const Case cases[] = {
        {"exactly the remaining width", 98, 154, 10, 100, 1},
        {"one texel wider", 98, 155, 10, 12 * 1000, 1},
        {"second shelf ends at the bottom", 254, 254, 126, 128 * 1000, 1},
        {"one texel past the bottom", 254, 254, 127, 0, 2},
    };
    SetSide(0);
    for (const Case& c : cases) {
        PolyMesh mesh;
        Sizes sizes = Of({{c.w1, c.h}, {c.w2, c.h}});
        Infos infos;
        mesh.AllocateTextureSpaceForMultiplePatches(sizes, infos);
        // Undoes the division by the page side and takes off the border to get the block's corner.
        // This holds only while the page is 256 wide, as SetSide(0) makes it.
        const int x = int(infos[1].MinU * 256) - 1, y = int(infos[1].MinV * 256) - 1;
        EXPECT_EQ(y * 1000 + x, c.shelfTexel) << c.what;
        EXPECT_EQ(mesh.RenderTargets.NValues, c.pages) << c.what;
        // The mesh starts empty and each page adds one material, one UV set and one target, so the
        // three indices are equal. That is not so for a mesh that already has materials or
        // targets.
        EXPECT_EQ(infos[1].RTIndex, c.pages - 1) << c.what;
        EXPECT_EQ(infos[1].MtlIndex, c.pages - 1) << c.what;
        EXPECT_EQ(infos[1].UVSetIndex, c.pages - 1) << c.what;
    }
}

// A page takes the lowest number whose "PtexMtl" name is free among the materials. An existing
// target called "PtexPlane0" does not block number 0, nor does "ptexmtl0", because the comparison
// respects case.
TEST_F(PtexPacking, PageNumbersSkipOnlyMaterialNames) {
    struct Case {
        std::vector<const char*> materials;
        const char* otherTarget;
        const char* expected;
    };
    const Case cases[] = {
        {{"PtexMtl0", "PtexMtl1"}, nullptr, "PtexPlane2"},
        {{"PtexMtl1"}, "PtexPlane0", "PtexPlane0"},
        {{"", "ptexmtl0"}, nullptr, "PtexPlane0"},
    };
    SetSide(0);
    for (const Case& c : cases) {
        PolyMesh mesh;
        for (const char* name : c.materials) {
            auto* mtl = new OneMaterial;
            mtl->Name.Assign(name);
            mesh.Materials.Add(mtl);
        }
        if (c.otherTarget != nullptr) {
            auto* rt = new MRenderTarget;
            rt->Name.Assign(c.otherTarget);
            mesh.RenderTargets.Add(rt);
        }
        Sizes sizes = Of({{4, 4}});
        Infos infos;
        mesh.AllocateTextureSpaceForMultiplePatches(sizes, infos);
        // New entries are appended, so the page is the last target and its material the last
        // material. The indices may differ: with two materials present beforehand, the target is 0
        // and the material 2.
        const int page = mesh.RenderTargets.NValues - 1;
        EXPECT_EQ(Name(mesh.RenderTargets[page]->Name), c.expected);
        EXPECT_EQ(Name(mesh.UVSets[mesh.UVSets.NValues - 1]->Name), c.expected);
        EXPECT_EQ(infos[0].RTIndex, page);
        EXPECT_EQ(infos[0].MtlIndex, mesh.Materials.NValues - 1);
    }
}

// The 256 x 256 patch needs 258 texels with its border, so the side doubles to 512 for that page
// alone. MaxU is then (1 + 256) / 512, measured against the larger side.
TEST_F(PtexPacking, ABlockLargerThanAPageGetsALargerPageOfItsOwn) {
    SetSide(0);
    Sizes sizes = Of({{8, 8}, {256, 256}});
    Infos infos;
    m.AllocateTextureSpaceForMultiplePatches(sizes, infos);
    ASSERT_EQ(m.RenderTargets.NValues, 2);
    EXPECT_EQ(m.RenderTargets[0]->rtSizeX, 256);
    const MRenderTarget& big = *m.RenderTargets[1];
    EXPECT_EQ(big.rtSizeX, 512);
    EXPECT_EQ(big.rtSizeY, 512);
    EXPECT_EQ(m.UVSets[1]->uvTexSizeX, 512);
    EXPECT_EQ(infos[1].RTIndex, 1);
    EXPECT_EQ(infos[1].MaxU, 257.0f / 512);
    EXPECT_EQ(SetBits(big, 0, 0, 512, 512), 258 * 258);
}

// Doubling stops at 32768. A block still too wide is cut to that side, which leaves 32768 - 2 =
// 32766 texels for the patch, and MaxU lies one border texel short of 1.
TEST_F(PtexPacking, NoPageGrowsPastTheLargestSide) {
    SetSide(0);
    Sizes sizes = Of({{40000, 2}});
    Infos infos;
    m.AllocateTextureSpaceForMultiplePatches(sizes, infos);
    ASSERT_EQ(m.RenderTargets.NValues, 1);
    EXPECT_EQ(m.RenderTargets[0]->rtSizeX, 32768);
    EXPECT_EQ(infos[0].Width, 32766) << "the block is cut to the page";
    EXPECT_EQ(infos[0].MaxU, 1.0f - 1.0f / 32768);

    PolyMesh other;
    // The single-patch call has its own growth step, so the same limit is checked there on a fresh
    // mesh.
    const PAllocInfo p = other.AllocateTextureSpaceForPatch(40000, 2);  // ends: the block is cut too
    EXPECT_EQ(other.RenderTargets[0]->rtSizeX, 32768);
    EXPECT_EQ(p.RTIndex, 0);
    EXPECT_EQ(p.Width, 32766);
}

// Pages are opened only for a block that needs one, so an empty list must leave the mesh without a
// stray target or material.
TEST_F(PtexPacking, AnEmptyListMakesNothing) {
    Sizes sizes;
    Infos infos;
    m.AllocateTextureSpaceForMultiplePatches(sizes, infos);
    EXPECT_EQ(infos.Count(), 0);
    EXPECT_EQ(m.RenderTargets.NValues, 0);
    EXPECT_EQ(m.Materials.NValues, 0);
}

// The single-patch call searches the targets already there and appends one only when none has
// room. Unlike the list call it adds no material, so callers cannot expect one to come with a new
// target.
TEST_F(PtexPacking, FirstFitFillsTargetsAndAppendsOneWhenNoneHasRoom) {
    SetSide(0);
    PAllocInfo a = m.AllocateTextureSpaceForPatch(14, 14);
    ASSERT_EQ(m.RenderTargets.NValues, 1);
    EXPECT_EQ(Name(m.RenderTargets[0]->Name), "PtexPlane0");
    EXPECT_EQ(m.RenderTargets[0]->rtSizeX, 256);
    EXPECT_EQ(m.Materials.NValues, 0) << "first fit makes no material";
    EXPECT_EQ(a.RTIndex, 0);
    EXPECT_EQ(a.MinU, 1.0f / 256);
    // Held by reference, so the count read after the second call shows that the same page was
    // updated.
    const PtexPatchSpace& space = *m.RenderTargets[0]->PatchSpace;
    EXPECT_EQ(space.FreeTexels, 256 * 256 - 16 * 16);

    const PAllocInfo b = m.AllocateTextureSpaceForPatch(14, 14);
    EXPECT_EQ(b.MinU, 17.0f / 256) << "right of the first block";
    EXPECT_EQ(b.MinV, 1.0f / 256);
    EXPECT_EQ(space.FreeTexels, 256 * 256 - 2 * 16 * 16);

    // Two ordinary targets after it: a block that fits nowhere appends "PtexPlane3".
    m.RenderTargets.Add(new MRenderTarget);
    m.RenderTargets.Add(new MRenderTarget);
    // The block is 302 x 12, too wide for the 256 page. Each side grows separately, so only the
    // width doubles. The number in the name is the new target's index, 3, and not a free material
    // number.
    const PAllocInfo c = m.AllocateTextureSpaceForPatch(300, 10);
    ASSERT_EQ(m.RenderTargets.NValues, 4);
    EXPECT_EQ(Name(m.RenderTargets[3]->Name), "PtexPlane3");
    EXPECT_EQ(m.RenderTargets[3]->rtSizeX, 512) << "doubled until the block fits";
    EXPECT_EQ(m.RenderTargets[3]->rtSizeY, 256);
    EXPECT_EQ(c.RTIndex, 3);
}

TEST_F(PtexPacking, FirstFitSkipsTakenTexelsAndReusesFreedOnes) {
    SetSide(0);
    m.AllocateTextureSpaceForPatch(252, 20);  // a 254 x 22 block: texels 254, 255 of rows 0..21 stay free
    const PAllocInfo b = m.AllocateTextureSpaceForPatch(10, 10);
    // Rows 0 to 21 have two free columns and the block needs twelve, so the search moves down to
    // row 22; the border puts the patch at 23.
    EXPECT_EQ(b.MinV, 23.0f / 256) << "below the first block, the gap beside it too narrow";
    EXPECT_EQ(b.MinU, 1.0f / 256);
}

// A face placed as a single patch: its first corner at the inner top left of the block.
class PtexFreeing : public ptextest::PageSide {
protected:
    // Places the face by hand, because the allocator only returns records and does not touch
    // faces. Freeing finds the block from the face's target, its grid size and its first corner,
    // so all of these must agree with the record.
    void SetUp() override {
        ptextest::PageSide::SetUp();
        SetSide(0);
        ptextest::BuildRow(m, 1, 0);
        Sizes sizes = Of({{6, 4}});
        Infos infos;
        m.AllocateTextureSpaceForMultiplePatches(sizes, infos);
        OneFace& f = m.Faces[0];
        f.RTIdx = short(infos[0].RTIndex);
        f.TexW = 6;
        f.TexH = 4;
        VertexUV& c = m.UVVerts[int(ptextest::Ring(m, 0)[0])];
        c.u = infos[0].MinU;
        c.v = infos[0].MinV;
        // A marker value: freeing a block at the top must bring it back to 0, and a call that does
        // nothing must leave it at 40.
        m.RenderTargets[0]->PatchSpace->StartRow = 40;
    }
    PolyMesh m;
};

TEST_F(PtexFreeing, ClearsExactlyTheBitsItsPlacementSet) {
    MRenderTarget& rt = *m.RenderTargets[0];
    // Bits are indexed x + y * side. The block covers columns 0 to 7, so column 8 is the first one
    // a clear that runs too wide would hit. Setting the bit directly does not lower FreeTexels, so
    // the counts below ignore this texel.
    rt.PatchSpace->Used.set(8 + 3 * 256, true);  // a neighbour's texel right of the block
    ASSERT_EQ(SetBits(rt, 0, 0, 8, 6), 8 * 6);
    ASSERT_EQ(rt.PatchSpace->FreeTexels, 256 * 256 - 8 * 6);
    m.FreePatchSpace(0);
    EXPECT_EQ(SetBits(rt, 0, 0, 256, 256), 1);
    EXPECT_TRUE(rt.PatchSpace->Used.get(8 + 3 * 256));
    EXPECT_EQ(rt.PatchSpace->StartRow, 0);
    EXPECT_EQ(rt.PatchSpace->FreeTexels, 256 * 256) << "the freed block counts as free again";
    // The bits are already clear, so a second call must add nothing; counting the block's area
    // again would push FreeTexels past the size of the page.
    m.FreePatchSpace(0);
    EXPECT_EQ(rt.PatchSpace->FreeTexels, 256 * 256) << "texels freed twice count once";
}

// A 254 x 254 patch fills the page with its border, so the 14 x 14 patch can land at the top left
// only if freeing gave back both the bits and the free count.
TEST_F(PtexFreeing, FirstFitReusesTheRoomAFreedBlockLeaves) {
    PolyMesh full;
    ptextest::BuildRow(full, 1, 0);
    const PAllocInfo whole = full.AllocateTextureSpaceForPatch(254, 254);
    ASSERT_EQ(full.RenderTargets[0]->PatchSpace->FreeTexels, 0);
    OneFace& f = full.Faces[0];
    f.RTIdx = 0;
    f.TexW = f.TexH = 254;
    VertexUV& c = full.UVVerts[int(ptextest::Ring(full, 0)[0])];
    c.u = whole.MinU;
    c.v = whole.MinV;
    full.FreePatchSpace(0);
    const PAllocInfo next = full.AllocateTextureSpaceForPatch(14, 14);
    EXPECT_EQ(full.RenderTargets.NValues, 1) << "no new target while the page has room";
    EXPECT_EQ(next.RTIndex, 0);
    EXPECT_EQ(next.MinU, 1.0f / 256);
    EXPECT_EQ(full.RenderTargets[0]->PatchSpace->FreeTexels, 256 * 256 - 16 * 16);
}

TEST_F(PtexFreeing, LeavesFacesOffPtexTargetsAndNonQuadsAlone) {
    MRenderTarget& rt = *m.RenderTargets[0];
    m.RenderTargets.Add(new MRenderTarget);
    m.Faces[0].RTIdx = 1;
    m.FreePatchSpace(0);
    EXPECT_EQ(SetBits(rt, 0, 0, 256, 256), 8 * 6) << "an ordinary target";
    m.Faces[0].RTIdx = 0;
    // A quad's ring has five entries, the four corners and the closing repeat. One more makes the
    // face something other than a quad; the value added does not matter, only the count.
    m.FaceVerts.add(0, m.FaceVerts[0] != nullptr ? *m.FaceVerts[0] : 0u);  // six entries
    m.FreePatchSpace(0);
    EXPECT_EQ(SetBits(rt, 0, 0, 256, 256), 8 * 6) << "not a quad";
    EXPECT_EQ(rt.PatchSpace->StartRow, 40);
    // The mesh has one face, so both indices are out of range and the calls must simply return.
    m.FreePatchSpace(-1);
    m.FreePatchSpace(5);
}

} // namespace
