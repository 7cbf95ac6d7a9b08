// What the per-texel storage installs for the Ptex pages of the scene mesh: the occupancy bits
// the whole-face undo marks, and the destruction of a page's patch space with its target.
#include "tests/paint/texels/PtexFixture.h"

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/texels/TexelStorageInstall.h"
#include "ui/tools/PaintUndoState.h"

#include <gtest/gtest.h>

namespace {

TEST(PtexHooks, TheUndoMarksTheBitsOfPtexTargetsOnly) {
    InstallTexelStorageHooks();
    ASSERT_NE(PaintMeshHooks::DeletePatchSpace, nullptr);
    ASSERT_NE(PaintMeshUndoHooks::TexelUseBits, nullptr);
    PMS.Clear(true);
    PMS.RenderTargets.Add(new MRenderTarget);
    const PAllocInfo p = PMS.AllocateTextureSpaceForPatch(6, 6);
    ASSERT_EQ(p.RTIndex, 1);
    int w = 0, h = 0;
    UnlimitedBitset* bits = PaintMeshUndoHooks::TexelUseBits(1, w, h);
    ASSERT_EQ(bits, &PMS.RenderTargets[1]->PatchSpace->Used);
    EXPECT_EQ(w, PMS.RenderTargets[1]->rtSizeX);
    EXPECT_EQ(h, PMS.RenderTargets[1]->rtSizeY);
    EXPECT_TRUE(bits->get(0));
    for (int target : {0, 2, -1}) EXPECT_EQ(PaintMeshUndoHooks::TexelUseBits(target, w, h), nullptr) << target;
    PMS.Clear(true);
    EXPECT_EQ(PMS.RenderTargets.NValues, 0);
}

} // namespace
