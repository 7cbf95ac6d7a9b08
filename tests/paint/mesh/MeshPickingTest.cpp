// The pick under the cursor on the scene mesh: a camera looking down on a 2 x 2 grid of unit
// quads, a scripted cursor, held keys and a test tool that records its pick notifications.
#include "tests/paint/mesh/MeshFixture.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PickHooks.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

using comms::cVec2;
using comms::cVec3;
using SM = SurfaceModificatorState;

namespace {

// The input that the hooks report. The hooks are plain function pointers and cannot capture the
// fixture, so the values are static; they outlive a test, which therefore has to put back what
// later tests rely on.
struct Scripted {
    static inline cVec2 Mouse{0, 0};
    static inline bool Shift = false;
    static inline int ViewRT = 0;
};

class PickTool : public BasicTool {
public:
    bool IsActive() override { return true; }
    bool PickInvisibleFaces() override { return Invisible; }
    void OnPick(float x, float y) override { Picks.push_back(cVec2(x, y)); }
    bool Invisible = false;
    std::vector<cVec2> Picks;
};

class MeshPicking : public ::testing::Test {
protected:
    // The grid covers 0 to 2 in x and y, and the camera stands 5 units above its centre. The faces
    // are sorted into cells before GeoChanged is lowered, so each test starts with cells that
    // match the geometry.
    void SetUp() override {
        PMS.Clear(true);
        meshtest::BuildGrid(PMS, 2, 2, 0);
        PMS.PutFacesInCells();
        PolyMesh::GeoChanged = false;
        PMS.LastPick = MeshPick{};
        viewer.SetLookAtViewProjection(cVec3(1, 1, 5), cVec3(1, 1, 0), 60, comms::cRect(0, 0, 800, 600), 0.1f, 100);
        comms::cRender::s_Viewer = &viewer;
        InitVP = Rct{0, 0, 800, 600};
        CursorHooks::GetMousePosition = [] { return Scripted::Mouse; };
        // Only virtual key 16, Shift, can be reported as held; every other key reads as up.
        KeyStateHooks::IsDown = [](int code) { return Scripted::Shift && GetVKByCode(code) == 16; };
        BasicTool::Tools.Add(&tool);
        GeneralPenReset();
        Widgets::lPressed = false;
    }
    // The viewer and the tool are members of the fixture, so the global pointer and the tool list
    // must let go of them before it is destroyed.
    void TearDown() override {
        BasicTool::Tools.Del(0, BasicTool::Tools.NValues);
        comms::cRender::s_Viewer = nullptr;
        CursorHooks::GetMousePosition = nullptr;
        KeyStateHooks::IsDown = nullptr;
        PaintPickHooks::CalcPV_UV = nullptr;
        PaintMeshHooks::CurViewRT = nullptr;
        GeneralPenReset();
        Widgets::lPressed = false;
        PMS.Clear(true);
    }
    // Called before and after each test, because a shift constraint left armed would hold back or
    // bend the cursor of the next pick.
    static void GeneralPenReset() {
        PenFrameState::ShiftConstraintMode = 0;
        PenFrameState::SelectionMode = 0;
        PenFrameState::PenRadius = 0.3f;
        PenFrameState::PenPressureType = 0;
    }
    // Points the mouse at the window pixel over a world point (the viewer counts y upward, the
    // mouse downward from the top of the window).
    void MouseOver(const cVec3& world) {
        cVec3 q = world;
        q.TransformCoordinate(viewer.WorldToScreen);
        Scripted::Mouse = cVec2(q.x, 600 - q.y);
    }
    // The cursor position `Pick` records for the mouse (y counted from the bottom).
    static cVec2 CursorOf(const cVec2& mouse) { return cVec2(float(int(mouse.x)), float(int(600 - mouse.y))); }

    comms::cViewer viewer;
    PickTool tool;
};

TEST_F(MeshPicking, HitsTheFaceUnderTheCursorAndAveragesThePenNormal) {
    MouseOver(cVec3(1.5f, 0.5f, 0));
    const MeshPick pick = PMS.Pick();
    ASSERT_TRUE(pick.Hit);
    // The point (1.5, 0.5) lies in column 1 of row 0, and faces are numbered row * 2 + column,
    // which gives 1.
    EXPECT_EQ(pick.Face, 1);
    EXPECT_FALSE(pick.InUV);
    EXPECT_FALSE(pick.Extrapolated);
    EXPECT_LT(cVec3::Distance(pick.Pos, cVec3(1.5f, 0.5f, 0)), 0.02f) << "within a pixel";
    EXPECT_LT(cVec3::Distance(SM::LastNormal, cVec3(0, 0, 1)), 1e-5f) << "the corner normals (0, 0, 2), made unit";
    ASSERT_EQ(tool.Picks.size(), 1u);
    const cVec2 cursor = CursorOf(Scripted::Mouse);
    EXPECT_EQ(tool.Picks[0].x, cursor.x);
    EXPECT_EQ(tool.Picks[0].y, cursor.y);
    EXPECT_EQ(pick.ScreenPos[1], cursor.y);
    for (int f = 0; f < PMS.Faces.NValues; ++f) EXPECT_EQ(PMS.Faces[f].TempFlags & 0x40, 0) << "walk marks cleared";
}

TEST_F(MeshPicking, ASurfaceBehindTheCameraIsNotPicked) {
    // The camera is at z = 5 looking down, so z = 10 puts the grid behind it. The cursor's line,
    // followed backwards, would still cross the grid at (0.5, 1.5), so only the direction of the
    // ray rules the hit out. The cells are rebuilt so that outdated boxes cannot be the cause of
    // the miss.
    for (int i = 0; i < PMS.Verts.NValues; ++i) PMS.Verts[i].z = 10;
    PMS.PutFacesInCells();
    MouseOver(cVec3(1.5f, 0.5f, 0));
    EXPECT_FALSE(PMS.Pick().Hit);
    EXPECT_EQ(tool.Picks.size(), 1u) << "the tool still hears of the pick";
}

TEST_F(MeshPicking, MovedFacesArePickedWhereTheyAreOnceTheirCellsAreInvalid) {
    for (int i = 0; i < PMS.Verts.NValues; ++i) PMS.Verts[i].x += 10;
    MouseOver(cVec3(11.5f, 0.5f, 0));
    EXPECT_FALSE(PMS.Pick().Hit) << "the cell boxes still lie where the faces were";
    // Writing to the vertices directly tells the mesh nothing. Invalidating the faces raises
    // GeoChanged, after which the next pick finds them at their new place.
    for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.InvalidateFaceGeometry(unsigned(f), true, true);
    ASSERT_TRUE(PolyMesh::GeoChanged);
    const MeshPick pick = PMS.Pick();
    EXPECT_TRUE(pick.Hit);
    EXPECT_EQ(pick.Face, 1);
    EXPECT_LT(cVec3::Distance(pick.Pos, cVec3(11.5f, 0.5f, 0)), 0.02f);
    // The flag is static and shared by all meshes, so it is lowered again for whatever runs next.
    PolyMesh::GeoChanged = false;
}

TEST_F(MeshPicking, ArmedShiftConstraintWaitsForFivePixelsThenLocksTheDirection) {
    MouseOver(cVec3(0.5f, 0.5f, 0));
    const cVec2 cursor = CursorOf(Scripted::Mouse);
    Scripted::Shift = true;
    PenFrameState::ShiftConstraintMode = 1;
    // The cursor is 3 pixels from the click on both axes, about 4.2 in a straight line and so
    // still under five. The constraint stays armed and undecided.
    PenFrameState::LastClickPos[0] = cursor.x - 3;
    PenFrameState::LastClickPos[1] = cursor.y + 3;
    // The last pick is marked as a hit beforehand, so the miss below shows that a waiting pick
    // does not hand back the old result.
    PMS.LastPick.Hit = true;
    EXPECT_FALSE(PMS.Pick().Hit) << "5 pixels from the click";
    EXPECT_TRUE(tool.Picks.empty()) << "no ray and no notification";
    EXPECT_EQ(PenFrameState::ShiftConstraintMode, 1);

    // 40 pixels right, 6 down: the x direction; the cursor moves onto the click's row.
    PenFrameState::LastClickPos[0] = cursor.x - 40;
    PenFrameState::LastClickPos[1] = cursor.y + 6;
    const MeshPick pick = PMS.Pick();
    // Mode 1 is armed and mode 2 is locked. The larger offset, 40 against 6, picks the x
    // direction: x stays with the cursor while y is taken from the click.
    EXPECT_EQ(PenFrameState::ShiftConstraintMode, 2);
    EXPECT_TRUE(pick.Hit);
    EXPECT_EQ(pick.ScreenPos[0], cursor.x);
    EXPECT_EQ(pick.ScreenPos[1], cursor.y + 6);

    Scripted::Shift = false;
    PMS.Pick();
    EXPECT_EQ(PenFrameState::ShiftConstraintMode, 0) << "released with Shift";
    Scripted::Shift = false;
}

TEST_F(MeshPicking, HiddenFacesArePickedOnlyWhenAskedAndTheirSubObjectShows) {
    // The grid gives every face sub-object index 0, so this one record governs the visibility of
    // the whole mesh.
    PMS.AddSubObject(new OneSubObject);
    MouseOver(cVec3(1.5f, 0.5f, 0));
    PMS.Faces[1].Visible = false;
    struct Case {
        bool askInvisible, objectVisible;
        bool hit;
    };
    // Asking for invisible faces overrides only the flag of the face itself. In the third case the
    // tool asks as well, but the hidden sub-object still prevents the hit.
    const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        tool.Invisible = c.askInvisible;
        PMS.SubObjects[0]->Visible = c.objectVisible;
        const MeshPick pick = PMS.Pick();
        EXPECT_EQ(pick.Hit && pick.Face == 1, c.hit) << c.askInvisible << c.objectVisible;
    }
}

TEST_F(MeshPicking, SlidingOffDuringAStrokeExtrapolatesAndComingBackReseeds) {
    MouseOver(cVec3(1.5f, 0.5f, 0));
    // This hit must come first: the extrapolation continues on the plane and the face of the last
    // hit.
    ASSERT_TRUE(PMS.Pick().Hit);
    // Two stroke positions set by hand, moving along +x towards the border at x = 2.
    SM::PrevPos = cVec3(1.2f, 0.5f, 0);
    SM::CurrPos = cVec3(1.5f, 0.5f, 0);
    Widgets::lPressed = true;
    MouseOver(cVec3(2.5f, 0.5f, 0));
    const MeshPick off = PMS.Pick();
    ASSERT_TRUE(off.Hit);
    EXPECT_TRUE(off.Extrapolated);
    EXPECT_EQ(off.Face, 1);
    EXPECT_LT(cVec3::Distance(off.Pos, cVec3(2.5f, 0.5f, 0)), 0.02f)
        << "continued past the border on the plane through the last hit";

    MouseOver(cVec3(1.75f, 0.5f, 0));
    const MeshPick back = PMS.Pick();
    ASSERT_TRUE(back.Hit);
    EXPECT_FALSE(back.Extrapolated);
    // On return the three stroke positions are made equal, at the point where the previous
    // cursor's ray meets the plane. That cursor was over x = 2.5, so the history restarts outside
    // the border and the stroke comes back in across the edge.
    EXPECT_EQ(SM::CurrPos, SM::PrevPos);
    EXPECT_EQ(SM::PrevPos, SM::PrevPrevPos);
    EXPECT_NEAR(SM::CurrPos.z, 0, 1e-4f) << "the previous cursor's ray meets the plane of the new hit";
    EXPECT_GT(SM::CurrPos.x, 2.0f);

    // The same spot off the mesh as before, now with the button up, so nothing is extrapolated.
    Widgets::lPressed = false;
    MouseOver(cVec3(2.5f, 0.5f, 0));
    EXPECT_FALSE(PMS.Pick().Hit) << "no stroke: a miss is a miss";
}

TEST_F(MeshPicking, TheUVWindowPicksInTextureSpaceWrappingIntoTheFacesTile) {
    // The mesh from SetUp has no point grids; this one has 2 x 2 points on each face.
    PMS.Clear(true);
    meshtest::BuildGrid(PMS, 2, 2, 2);
    PMS.PutFacesInCells();
    auto* rt = new MRenderTarget;
    rt->rtSizeX = rt->rtSizeY = 256;
    PMS.RenderTargets.Add(rt);
    // The hook holds the address of the scripted value, so the test can switch the shown target
    // later by assigning to it.
    PaintMeshHooks::CurViewRT = &Scripted::ViewRT;
    // The window maps its pixels to (u, 1 - v) = (x / 100, y / 100).
    PaintPickHooks::CalcPV_UV = [](float x, float y) { return cVec2(x / 100, 1 - y / 100); };
    float* w = PMS.LastPick.UVWindow;
    w[0] = 20;
    w[1] = 10;
    w[2] = 300;
    w[3] = 300;
    struct Case {
        cVec2 cursor;
        bool inUV;
        int face;
    };
    // Texture coordinates run from 0 to 1 over two quads. Cursor (75, 25) is u 0.75, v 0.25:
    // column 1, row 0, face 1. Cursor (25, 75) is column 0, row 1, face 2. The third cursor, (175,
    // 125), wraps to the first one's place.
    const Case cases[] = {
        {cVec2(75, 25), true, 1},
        {cVec2(25, 75), true, 2},
        {cVec2(75 + 100, 25 - 100 + 200), true, 1},  // (1.75, 1.25): the next tiles over
        {cVec2(20, 75), false, -1},                   // on the window's border
    };
    for (const Case& c : cases) {
        Scripted::Mouse = cVec2(c.cursor.x, 600 - c.cursor.y);
        // Taken before the pick, so that an unchanged count shows the tool was not notified.
        const size_t notified = tool.Picks.size();
        const MeshPick pick = PMS.Pick();
        // A pick in the window does not go through the tool; the ray pick does.
        EXPECT_EQ(tool.Picks.size() == notified, c.inUV) << c.cursor.x << "," << c.cursor.y;
        if (!c.inUV) continue;
        EXPECT_TRUE(pick.InUV);
        ASSERT_TRUE(pick.Hit);
        EXPECT_EQ(pick.Face, c.face);
        // The reported coordinate keeps its tile: the third case gives 1.75, not the wrapped 0.75.
        EXPECT_NEAR(pick.UV[0], c.cursor.x / 100, 1e-5f);
        // One texture tile spans 2 world units, hence 50 pixels per unit, wrapped at 2. For the
        // third case 175 / 50 = 3.5 becomes 1.5, and 125 / 50 = 2.5 becomes 0.5.
        const cVec3 world(std::fmod(c.cursor.x / 50, 2.0f), std::fmod(c.cursor.y / 50, 2.0f), 0);
        EXPECT_LT(cVec3::Distance(pick.Pos, world), 1e-4f);
    }
    // Painting texels directly: the pick point is the texel position in the shown target.
    bool fullUV = true;
    PaintPickHooks::FullUVPaintMode = &fullUV;
    Scripted::Mouse = cVec2(75, 600 - 25);
    const MeshPick texel = PMS.Pick();
    // The hook points at a local variable and TearDown does not reset it, so it is cleared here.
    PaintPickHooks::FullUVPaintMode = nullptr;
    // On the 256 x 256 target that is texel (192, 64).
    EXPECT_LT(cVec3::Distance(texel.Pos, cVec3(0.75f * 256, 0.25f * 256, 0)), 1e-3f);
    // Inside the window off every face: a stroke keeps its face, otherwise a miss.
    Scripted::Mouse = cVec2(75, 600 - 25);
    // An ordinary hit on face 1, which the stroke below can hold on to once that face is hidden.
    PMS.Pick();
    PMS.Faces[1].Visible = false;
    Widgets::lPressed = true;
    MeshPick held = PMS.Pick();
    EXPECT_TRUE(held.Hit);
    EXPECT_EQ(held.Face, 1);
    Widgets::lPressed = false;
    EXPECT_FALSE(PMS.Pick().Hit);
    // An unknown shown target picks nothing.
    PMS.Faces[1].Visible = true;
    // Only target 0 exists. Face 1 is visible again, so the miss can only come from the unknown
    // target.
    Scripted::ViewRT = 3;
    EXPECT_FALSE(PMS.Pick().Hit);
    Scripted::ViewRT = 0;
}

} // namespace
