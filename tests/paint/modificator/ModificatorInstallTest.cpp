// The installed hooks reach the modificator's own state: the faces and vertices under the pen,
// the stroke backup, the pick record and the projection.
#include "paint/modificator/ModificatorInstall.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RenderSystemHooks.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/StrokeCurveHooks.h"
#include "paint/mesh/MeshPick.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PickHooks.h"
#include "paint/modificator/SurfaceModificator.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "ui/tools/ToolHooks.h"

#include <gtest/gtest.h>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

// Installs the modificator's hooks and calls them through the hook tables, comparing the results
// with SurfaceModificator's static state. Values are planted in that state directly, then read or
// cleared through a hook, so a hook bound to other data would show. The curve point test needs a
// mesh in PMS with its faces put in cells, and the projection test needs a viewport and matrix set
// first.
TEST(ModificatorInstall, TheHooksReadAndClearTheModificatorsState) {
    InstallSurfaceModificatorHooks();
    EXPECT_EQ(PaintMeshHooks::NearFaces(), &SM::NearFaces);
    EXPECT_EQ(PaintPickHooks::FullUVPaintMode, &SM::FullUVPaintMode);

    SM::Backup.add(7, VertexBackup{7, cVec3(1, 2, 3), cVec3(0, 0, 1), cVec3(0, 0, 1)});
    cVec3 pos = cVec3::Zero;
    EXPECT_TRUE(PaintPickHooks::StrokeBackupPos(7, pos));
    EXPECT_EQ(pos, cVec3(1, 2, 3));
    EXPECT_FALSE(PaintPickHooks::StrokeBackupPos(8, pos));
    PaintMeshHooks::ClearStrokeBackup();
    EXPECT_FALSE(PaintPickHooks::StrokeBackupPos(7, pos));

    SM::SculptHash.add(3, new DynArray<cVec3, 15>);
    PaintMeshHooks::ClearSculptHash();
    hash_context ctx;
    SM::SculptHash.start_scan(ctx);
    // A null from the first step of a fresh scan means the hash is empty.
    EXPECT_EQ(SM::SculptHash.next(ctx), nullptr);

    SM::Pick = nullptr;
    EXPECT_EQ(PenHooks::PickFace(), nullptr);
    MeshPick pick{};
    pick.Face = 4;
    SM::Pick = &pick;
    EXPECT_EQ(*PenHooks::PickFace(), 4);
    // The pick is a local variable, so the static pointer to it is dropped before the test ends.
    SM::Pick = nullptr;

    SM::NearVerts.NValues = 0;
    SM::NearVerts.Add(NearVertInfo{0, 0, 0, cVec3::Zero, cVec3(0, 0, 1), 0});
    SM::NearVerts.Add(NearVertInfo{1, 1, 1, cVec3::Zero, cVec3(0, 1, 0), 0});
    cVec3 sum;
    EXPECT_EQ(ToolRegistryHooks::NearVertsNormalSum(sum), 2);
    // The normals are added without normalising: (0, 0, 1) + (0, 1, 0) = (0, 1, 1), and the hook
    // returns how many were summed.
    EXPECT_EQ(sum, cVec3(0, 1, 1));
    SM::NearVerts.NValues = 0;
}

TEST(ModificatorInstall, ACurvePointIsPutOnTheSurfaceOnlyWhenTheLineMeetsIt) {
    InstallSurfaceModificatorHooks();
    PMS.Clear(true);
    meshtest::BuildGrid(PMS, 2, 2, 0);
    PMS.PutFacesInCells();
    SM::M = &PMS;
    PMS.LastPick.Face = 1;  // a pick elsewhere must not count as a hit of the line
    // The point lies 3 above face 1 of the 2 x 2 grid, so the line along z brings it down to z =
    // 0.
    cVec3 over(1.5f, 0.5f, 3);
    ASSERT_TRUE(StrokeCurveHooks::PutPointOnSurface(over, cVec3(0, 0, 1)));
    EXPECT_LT(cVec3::Distance(over, cVec3(1.5f, 0.5f, 0)), 1e-4f);
    cVec3 beside(10, 10, 3);
    EXPECT_FALSE(StrokeCurveHooks::PutPointOnSurface(beside, cVec3(0, 0, 1)));
    EXPECT_EQ(beside, cVec3(10, 10, 3)) << "a miss leaves the point where it was";
    SM::M = nullptr;
    PMS.Clear(true);
}

TEST(ModificatorInstall, TheProjectionHooksProjectAndRefuseTheCameraPlane) {
    InstallSurfaceModificatorHooks();
    InitVP = Rct{0, 0, 200, 100};
    // This matrix makes w equal to z. The point (1, 1, 2) becomes (0.5, 0.5), which is pixel x =
    // 1.5 / 2 * 200 = 150 and, with y counted downwards, 0.5 / 2 * 100 = 25.
    IRS->SetWorldViewProjTM(comms::cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0));
    cVec3 p(1, 1, 2);
    ToolSelectionHooks::WorldToScreenSpace(p);
    EXPECT_FLOAT_EQ(p.x, 150);
    EXPECT_FLOAT_EQ(p.y, 25);
    float x = 0, y = 0;
    EXPECT_TRUE(RenderSystemHooks::s_Hooks.WorldToScreenSpace(cVec3(1, 1, 2), &x, &y));
    EXPECT_FLOAT_EQ(x, 150);
    // At z = 0 the divisor w is 0, so there is no screen position and the hook reports failure.
    EXPECT_FALSE(RenderSystemHooks::s_Hooks.WorldToScreenSpace(cVec3(1, 1, 0), &x, &y));
}

} // namespace
