// The frame step and the keys of the UV and retopology tools: faces without UVs unwrapped once
// on a mode change, the current group kept visible, the first group made, islands grown once,
// the polygon and free-vertex keys, the mode keys, and the strips of selected UV edges.
#include "tests/retopo/tools/UVInputFixture.h"

#include "framework/platform/cTimer.h"
#include "tests/retopo/mesh/EditFixtures.h"
#include "tests/retopo/tools/UVFixtures.h"

#include <cmath>
#include <string>
#include <vector>

using comms::cVec2;
using comms::cVec3;

namespace {

// The tests drive the one process-wide `m_uv_map_Tool` through its frame step, key handler and
// press handlers. UVInput::TearDown resets part of its state; whatever else a test changes stays
// set for the tests after it unless the test puts it back.
class FrameKeys : public uvtest::UVInput {
protected:
    // Follows the face's UV ring into the UV vertices and copies their coordinates, so a result
    // kept before a frame can still be compared after that frame has added UV vertices. A face
    // without UVs gives an empty list.
    static std::vector<cVec2> UVsOf(unsigned face) {
        std::vector<cVec2> uvs;
        for (unsigned uv : retopotest::UVRing(mesh(), face)) uvs.push_back(mesh().UVVerts[int(uv)].UV);
        return uvs;
    }
};

// The tool with free vertices in mode 14, as the retopology room allows them.
class FreeVertTool : public UV_map_Tool {
public:
    bool AllowAddFreeVerts() override { return UV_WorkMode == 14; }
};

} // namespace

TEST_F(FrameKeys, AModeChangeUnwrapsExactlyTheFacesWithoutUVsOnce) {
    // Four quads of a 2 x 2 grid; faces 0 and 1 have UVs of their own, 2 and 3 none, and a
    // seam parts the two rows into islands.
    retopotest::Grid(mesh(), 2);
    // The 3 x 3 vertices are numbered row by row, so 3, 4 and 5 are the middle row, and these two
    // edges are the whole border between faces 0, 1 and faces 2, 3.
    mesh().SeamEdges.add(EdgeKey(3, 4), 1u);
    mesh().SeamEdges.add(EdgeKey(4, 5), 1u);
    // The frame step remembers the last work mode for the whole process: a frame in mode 0 while
    // no face has UVs (nothing to unwrap) makes 0 the mode it remembers, whatever ran before.
    tool().UV_WorkMode = 0;
    tool().Process();
    ASSERT_TRUE(retopotest::UVRing(mesh(), 0).empty());
    for (unsigned f = 0; f < 2; ++f) {
        DynArray<unsigned int, 15> ring, uvs;
        mesh().ToDA(f, ring);
        // Each corner gets a new UV vertex, even on the side that faces 0 and 1 share: eight are
        // added in all, and the 3D vertices on that side have two each.
        for (int i = 0; i < ring.NValues; ++i) {
            uvs.Add(unsigned(mesh().UVVerts.NValues));
            const cVec3 p = mesh().Verts[int(ring[i])];
            mesh().UVVerts.Add(UVVert{int(ring[i]), 0, cVec2(p.x / 4, p.y / 4)});
        }
        mesh().FromDAUV(f, uvs);
    }
    tool().ExpandClusters();
    const std::vector<cVec2> kept0 = UVsOf(0), kept1 = UVsOf(1);
    // The remembered mode is already 0, so this frame is no mode change, although faces 2 and 3
    // now lack UVs while others have them.
    tool().UV_WorkMode = 0;
    tool().Process();
    EXPECT_TRUE(retopotest::UVRing(mesh(), 2).empty()) << "no mode change yet";

    // Going from 0 to 1 is the change that triggers the unwrap. The UVs of faces 0 and 1 must come
    // through exactly equal, not just close.
    tool().UV_WorkMode = 1;
    tool().Process();
    EXPECT_EQ(UVsOf(0), kept0);
    EXPECT_EQ(UVsOf(1), kept1);
    EXPECT_EQ(retopotest::UVRing(mesh(), 2).size(), 4u);
    EXPECT_EQ(retopotest::UVRing(mesh(), 3).size(), 4u);
    const std::vector<cVec2> unwrapped = UVsOf(2);

    tool().UV_WorkMode = 2;
    tool().Process();
    EXPECT_EQ(UVsOf(2), unwrapped) << "every face has UVs: nothing more";
    // The test adds no group itself, and four frames have run by now: the group is made when there
    // is none, and later frames add no second one.
    EXPECT_EQ(mesh().Groups.NValues, 1);
    EXPECT_STREQ(mesh().Groups[0]->Name.GetText(), "RetopoGroup1");
}

TEST_F(FrameKeys, AHiddenCurrentGroupGivesWayToTheNearestVisibleOneAfterItThenBefore) {
    // `visible` has one entry per group, and `current` and `expected` are indices into it. In the
    // first case groups 0 and 2 are equally near to hidden group 1, and the later one wins; group
    // 0 is taken in the second case because nothing after 1 is visible.
    struct Case {
        std::vector<bool> visible;
        int current;
        bool leftHeld;
        int expected;
    } cases[] = {
        {{true, false, true}, 1, false, 2},
        {{true, false, false}, 1, false, 0},
        {{true, true, false, true}, 2, false, 3},
        {{false, true, false, false}, 3, false, 1},
        {{true, false, true}, 1, true, 1},   // not while the left button is held
        {{false, false}, 0, false, 0},       // nothing visible: stays
    };
    for (const Case& c : cases) {
        mesh().Groups.reset_class(&mesh().Groups);  // frees the groups of the case before
        for (size_t g = 0; g < c.visible.size(); ++g) {
            retopotest::AddLayer(mesh(), ("G" + std::to_string(g)).c_str());
            mesh().Groups[int(g)]->Visible = c.visible[g];
        }
        mesh().CurGroup = c.current;
        // Set for every case, so the held button of the fifth case does not carry over into the
        // sixth.
        Widgets::lPressed = c.leftHeld;
        tool().Process();
        EXPECT_EQ(mesh().CurGroup, c.expected) << c.current << " of " << c.visible.size();
    }
}

TEST_F(FrameKeys, BodySwitchedOnGrowsTheSelectedFacesToWholeIslandsOnce) {
    // Two UV islands: faces 0 and 1 share a UV edge, face 2 stands alone.
    const unsigned a = uvtest::UVFace(mesh(), {cVec2(0, 0), cVec2(0.2f, 0), cVec2(0.2f, 0.2f), cVec2(0, 0.2f)});
    const unsigned b = uvtest::UVFace(mesh(), {cVec2(0.2f, 0), cVec2(0.4f, 0), cVec2(0.4f, 0.2f), cVec2(0.2f, 0.2f)});
    uvtest::UVFace(mesh(), {cVec2(0.6f, 0.6f), cVec2(0.8f, 0.6f), cVec2(0.8f, 0.8f)});
    // Face b reuses face a's UV vertices on the shared edge.
    DynArray<unsigned int, 15> ring;
    mesh().ToDAUV(b, ring);
    // The faces were given UV vertices 0 to 3, 4 to 7 and 8 to 10. Corner 0 of b lies at (0.2, 0)
    // like UV vertex 1, and its corner 3 at (0.2, 0.2) like UV vertex 2. Equal coordinates alone
    // do not join faces; both rings must hold the same indices, here for edge 1-2.
    ring[0] = 1;
    ring[3] = 2;
    mesh().FromDAUV(b, ring);
    // Comes after the ring edit, so that the lists are built from the shared edge and not from the
    // two separate squares.
    mesh().CreateTopoLists();
    // A frame with the switch off comes first, so that turning it on below counts as a change
    // whatever value an earlier test left.
    tool().uvBody = false;
    tool().UV_WorkMode = 0;
    tool().Process();
    mesh().SelFaces.Add(a);
    tool().uvBody = true;
    tool().Process();
    // Faces a and b; the triangle is a separate island and stays out.
    ASSERT_EQ(mesh().SelFaces.NValues, 2);
    EXPECT_EQ(mesh().SelFaces.find(b) != -1, true);
    mesh().SelFaces.Clear();
    mesh().SelFaces.Add(a);
    tool().Process();
    EXPECT_EQ(mesh().SelFaces.NValues, 1) << "kept on, it grows no more";
}

TEST_F(FrameKeys, BackspaceTakesTheLastPolygonPointAndEscapeThePolygon) {
    tool().UV_WorkMode = 3;
    // The points lie at x = 0, 1 and 2, so x = 1 in the last remaining point shows that the point
    // taken was the one added last.
    for (int i = 0; i < 3; ++i) tool().PolyLine.Add(uv_NewVert{-1, -1, cVec3(float(i), 0, 0), -1, -1});
    EXPECT_TRUE(tool().OnKey(8));
    ASSERT_EQ(tool().PolyLine.NValues, 2);
    EXPECT_EQ(tool().PolyLine[1].Pos, cVec3(1, 0, 0));
    EXPECT_EQ(tool().UV_WorkMode, 3);
    tool().TwoPointsPhase = 1;
    EXPECT_TRUE(tool().OnKey(27));
    EXPECT_EQ(tool().PolyLine.NValues, 0);
    EXPECT_EQ(tool().TwoPointsPhase, 0);

    // In the stroke mode Escape records a step and deletes every stroke.
    tool().UV_WorkMode = 12;
    tool().Strokes.Append(new OneDrawnStroke);
    tool().Strokes.Append(new OneDrawnStroke);
    const int steps = UndoMaster::UndoLevel;
    // Here Escape answers false although it did its work, unlike in mode 3 above, so the return
    // value does not tell whether anything changed.
    EXPECT_FALSE(tool().OnKey(27));
    EXPECT_EQ(UndoMaster::UndoLevel, steps + 1);
    EXPECT_EQ(tool().Strokes.Strokes.NValues, 0);
}

TEST_F(FrameKeys, DeleteOnAFreeVertexParksItAndFreesItsSlot) {
    FreeVertTool t;
    t.UV_WorkMode = 14;
    // This tool has a mesh of its own; the fixture's `mesh()` plays no part in this test.
    ClusteredMesh& m = t.Mesh;
    const unsigned v = retopotest::AddVert(m, 1, 2, 3);
    m.LoneVerts.Add(v);
    // The pick is cleared first so that it names the vertex alone, with no face or edge left in it
    // for Delete to act on.
    m.CurPick.SetNone();
    m.CurPick.Vert = int(v);
    EXPECT_FALSE(t.OnKey(46));
    EXPECT_EQ(m.Verts[int(v)].x, 200000.0f);
    EXPECT_EQ(m.LoneVerts.NValues, 0);
    ASSERT_EQ(m.FreeVerts.NValues, 1);
    EXPECT_EQ(m.FreeVerts[0], v);
    // GetNewVert hands out an index from `FreeVerts` before it adds a vertex, so a deleted index
    // may come back as a different vertex.
    EXPECT_EQ(m.GetNewVert(cVec3(0, 0, 0), cVec3(0, 0, 1)), v) << "the slot is reused";
}

TEST_F(FrameKeys, FunctionKeysSetTheModesOfTheUVRoomOnly) {
    // Virtual keys 112 to 114 are F1 to F3 and give modes 0 to 2. They still fit a signed char,
    // which OnKey's argument needs.
    for (int key : {112, 113, 114}) {
        EXPECT_TRUE(tool().OnKey(char(key)));
        EXPECT_EQ(tool().UV_WorkMode, key - 112);
    }
    mesh().RetopoMode = true;
    tool().UV_WorkMode = 5;
    EXPECT_FALSE(tool().OnKey(char(112)));
    EXPECT_EQ(tool().UV_WorkMode, 5);
}

TEST_F(FrameKeys, CtrlDEmptiesTheSelections) {
    mesh().SelFaces.Add(1);
    mesh().SelVerts.Add(2);
    // The entries are bare indices with no mesh elements behind them, which is enough because the
    // key just empties the lists.
    mesh().SelEdges.Add(DWORDS2{1, 2});
    HeldVK() = 17;
    EXPECT_TRUE(tool().OnKey('D'));
    EXPECT_EQ(mesh().SelFaces.NValues + mesh().SelVerts.NValues + mesh().SelEdges.NValues, 0);
}

TEST_F(FrameKeys, StripsOfSelectedUVEdgesComeOneChainPerCallTowardsIncreasingUV) {
    // Chain 0-1-2 runs towards decreasing u and is turned; chain 3-4-5 runs up in v.
    for (cVec2 uv : {cVec2(0.5f, 0), cVec2(0.4f, 0), cVec2(0.3f, 0), cVec2(0, 0.1f), cVec2(0, 0.2f), cVec2(0, 0.3f)})
        mesh().UVVerts.Add(UVVert{0, 0, uv});
    // The edges of the two chains are interleaved, and 5-4 is stored against its chain's
    // direction, so neither list order nor the order within a pair can give the expected strips.
    for (DWORDS2 e : {DWORDS2{1, 2}, DWORDS2{3, 4}, DWORDS2{0, 1}, DWORDS2{5, 4}}) mesh().SelUVEdges.Add(e);
    // Carries the edges already taken from call to call. The same set must be passed each time, or
    // the first chain would be found again.
    UnlimitedBitset used;
    DynArray<int, 15> strip;
    // Takes the address of `strip[0]`, so it may be called only while the strip has entries; the
    // empty result at the end is checked by its count instead.
    const auto values = [&] { return std::vector<int>(&strip[0], &strip[0] + strip.NValues); };
    ASSERT_TRUE(tool().ExtractStripFromEdges(used, strip));
    EXPECT_EQ(values(), (std::vector<int>{2, 1, 0}));
    ASSERT_TRUE(tool().ExtractStripFromEdges(used, strip));
    EXPECT_EQ(values(), (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(tool().ExtractStripFromEdges(used, strip));
    EXPECT_EQ(strip.NValues, 0);
}

TEST_F(FrameKeys, KeyAResetsTheUVViewAndShiftAFramesTheSelection) {
    m_uv_map_Tool.Active = false;  // no preview window: the view rectangle stays as set here
    uvtest::UnitWindow();
    uvtest::UVFace(mesh(), {cVec2(0.2f, 0.1f), cVec2(0.4f, 0.1f), cVec2(0.4f, 0.2f)});
    Widgets::MouseX = 50;
    Widgets::MouseY = 50;
    UV_scale = 3;
    UV_Shift = cVec2(1, 1);
    EXPECT_TRUE(tool().OnKey('A'));
    EXPECT_EQ(UV_scale, 1);
    EXPECT_EQ(UV_Shift, cVec2(0, 0));

    HeldVK() = 16;
    EXPECT_TRUE(tool().OnKey('A'));
    EXPECT_EQ(UV_scale, 1) << "nothing selected: the view stays";
    // The face spans u 0.2 to 0.4 and v 0.1 to 0.2. Its centre (0.3, 0.15) goes to the middle of
    // the view, which gives a shift of (-0.2, -0.35), and the wider side limits the zoom to 5.
    mesh().SelFaces.Add(0);
    EXPECT_TRUE(tool().OnKey('A'));
    EXPECT_NEAR(UV_Shift.x, 0.3f - 0.5f, 1e-5f);
    EXPECT_NEAR(UV_Shift.y, 0.15f - 0.5f, 1e-5f);
    EXPECT_NEAR(UV_scale, 5, 1e-3f) << "the smaller of 1 / 0.2 and 1 / 0.1";

    Widgets::MouseX = 500;
    UV_scale = 2;
    EXPECT_FALSE(tool().OnKey('A')) << "outside the view the key is not used";
    EXPECT_EQ(UV_scale, 2);
}

TEST_F(FrameKeys, APreviewPressOnAHandleRecordsAStepAndOutsideTheWindowNothing) {
    BaseWidget window;
    window.ScreenX = 10;
    window.ScreenY = 20;
    window.Width = 100;
    window.Height = 100;
    tool().UvPreview = &window;
    tool().UV_WorkMode = 0;
    // The window covers x 10 to 110 and y 20 to 120, borders included. A press on handle 2 leaves
    // the state at 102, the handle plus 100, while -1 means no handle and stays -1.
    struct Case {
        int handle, x, y;
        bool answer;
        int steps, handleAfter;
    } cases[] = {
        {2, 500, 500, true, 1, 102},    // a handle takes the press wherever the pointer is
        {-1, 5, 50, false, 0, -1},      // left of the window
        {-1, 110, 120, true, 1, -1},    // the corner belongs to the window; the mesh records
    };
    for (const Case& c : cases) {
        mesh().UvHandleState = c.handle;
        Widgets::MouseX = c.x;
        Widgets::MouseY = c.y;
        const int steps = UndoMaster::UndoLevel;
        // Both flags would otherwise still be set from the press of the case before, and a refused
        // press would look taken.
        Widgets::DontKillLP = false;
        tool().UvPressHeld = false;
        EXPECT_EQ(tool().UV_LMB(), c.answer) << c.x;
        EXPECT_EQ(Widgets::DontKillLP, c.answer) << "a press the tool takes keeps the button held for its drag";
        Widgets::lPressed = true;
        EXPECT_EQ(tool().CanDrawInFreeSpace(), c.answer) << "the held press drags for the tool, not the view";
        Widgets::lPressed = false;
        EXPECT_FALSE(tool().CanDrawInFreeSpace()) << "after the release the left button navigates again";
        EXPECT_EQ(UndoMaster::UndoLevel, steps + c.steps) << c.x;
        EXPECT_EQ(mesh().UvHandleState, c.handleAfter);
    }
    // Left by the first case, pressed at x = 500; the two presses without a handle did not
    // overwrite it.
    EXPECT_EQ(mesh().UvHandleLastX, 500);
    // The pointer is still on the window corner that was accepted in mode 0, so the mode alone
    // causes the refusal.
    tool().UV_WorkMode = 3;
    EXPECT_FALSE(tool().UV_LMB()) << "only in the UV modes";
    Widgets::DontKillLP = false;
    tool().UvPressHeld = false;
    // `window` is a local that is gone when TearDown runs, and TearDown calls Destroy on any
    // preview still set.
    tool().UvPreview = nullptr;
}

TEST_F(FrameKeys, EditingKeysChangeTheSelectionAsOneStepEach) {
    // One quad becomes four faces on nine vertices: four corners, four edge middles and the
    // centre. Collapsing edge 0-1 merges two corners and leaves a triangle. Backspace needs mode 1
    // here, since in mode 3 it takes back a polygon point.
    struct Case {
        int mode, key;
        bool selectFace;
        int faces, usedVerts;
    } cases[] = {
        {0, 45, true, 4, 9},    // Insert subdivides the selected quad
        {0, 46, true, 0, 0},    // Delete erases it
        {1, 8, false, 1, 3},    // Backspace collapses the selected edge
    };
    for (const Case& c : cases) {
        mesh().Clear();
        retopotest::Grid(mesh(), 1);
        tool().ExpandClusters();
        tool().UV_WorkMode = c.mode;
        if (c.selectFace)
            mesh().SelFaces.Add(0);
        else
            mesh().SelEdges.Add(DWORDS2{0, 1});
        const int steps = UndoMaster::UndoLevel;
        EXPECT_TRUE(tool().OnKey(char(c.key))) << c.key;
        EXPECT_EQ(UndoMaster::UndoLevel, steps + 1) << c.key;
        EXPECT_EQ(retopotest::FaceCount(mesh()), c.faces) << c.key;
        EXPECT_EQ(retopotest::UsedVertCount(mesh()), c.usedVerts) << c.key;
    }
}

namespace {

// At namespace scope so that the clock and key lambdas below can read them without a capture.
double g_Now = 0;
int g_Modifiers = 0;  // bit 0 Ctrl, bit 1 Shift

} // namespace

TEST_F(FrameKeys, TheUVPenPullsWithCtrlPushesWithCtrlShiftAndCountsAtMostHalfASecond) {
    const Restored<float> radius(GeneralPen::PenRadius), depth(GeneralPen::DeepDegree);
    const Restored<bool> brush(tool().uvBrush);
    comms::cTimer::SetClockSource([] { return g_Now; });
    // Replaces the fixture's hook, which can hold a single key, because pushing needs Ctrl and
    // Shift together.
    KeyStateHooks::IsDown = [](int code) {
        return ((g_Modifiers & 1) != 0 && code == GetCodeByVK(17)) || ((g_Modifiers & 2) != 0 && code == GetCodeByVK(16));
    };
    BaseWidget window;
    window.Width = window.Height = 100;
    tool().UvPreview = &window;
    InitUV_rect();
    uvtest::UVFace(mesh(), {cVec2(0.5f, 0.5f), cVec2(0.9f, 0.5f), cVec2(0.9f, 0.9f)});
    const cVec2 pointer = UV2Scr(cVec2(0.3f, 0.5f));
    Widgets::MouseX = int(std::lround(pointer.x));
    Widgets::MouseY = int(std::lround(pointer.y));
    // The pointer was rounded to whole pixels, so the target is converted back from the pixel and
    // may differ slightly from (0.3, 0.5).
    const cVec2 at = Scr2UV(cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    GeneralPen::PenRadius = 40;
    GeneralPen::DeepDegree = 0.5f;
    tool().uvBrush = true;
    tool().UV_WorkMode = 0;
    Widgets::lPressed = true;
    g_Now = 10;
    comms::cTimer::Acquire();
    tool().Process();  // the first frame starts the clock
    EXPECT_EQ(mesh().UVVerts[0].UV, cVec2(0.5f, 0.5f));
    // The share is the elapsed milliseconds, at most 500, times the depth 0.5, divided by 1500. A
    // pause of 0.5 s gives 1/6, moving u from 0.5 towards 0.3 to about 0.467; the 2 s pause gives
    // the same, 0.25 s gives half of it, and with Shift u goes to about 0.533.
    struct Frame {
        int modifiers;
        double pause;  // seconds
        float share;   // of the way to the pointer
    } frames[] = {
        {1, 2.0, 500 * 0.5f / 1500},
        {1, 0.5, 500 * 0.5f / 1500},
        {1, 0.25, 250 * 0.5f / 1500},
        {3, 0.5, -500 * 0.5f / 1500},
    };
    for (const Frame& f : frames) {
        // Starts every frame from the same place, so that the moves do not add up and each share
        // can be checked alone.
        mesh().UVVerts[0].UV = cVec2(0.5f, 0.5f);
        g_Modifiers = f.modifiers;
        g_Now += f.pause;
        // The clock is read after `g_Now` moves and before the frame step, so that this frame sees
        // exactly the pause of its own case.
        comms::cTimer::Acquire();
        tool().Process();
        const cVec2 expected = cVec2(0.5f, 0.5f) + (at - cVec2(0.5f, 0.5f)) * f.share;
        EXPECT_NEAR(mesh().UVVerts[0].UV.x, expected.x, 1e-4f) << f.modifiers << " after " << f.pause;
        EXPECT_NEAR(mesh().UVVerts[0].UV.y, expected.y, 1e-4f) << f.modifiers << " after " << f.pause;
        EXPECT_EQ(mesh().UVVerts[1].UV, cVec2(0.9f, 0.5f)) << "outside the pen";
    }
    g_Modifiers = 0;
    tool().UvPreview = nullptr;
    // TearDown resets the key hook but not the clock, so the clock source is put back here.
    comms::cTimer::SetClockSource(nullptr);
}

TEST_F(FrameKeys, MiddleAndRightDoubleClicksAreTakenInsideTheUVViewInTheUVModesOnly) {
    m_uv_map_Tool.Active = false;  // no preview window: the view rectangle stays as set here
    uvtest::UnitWindow();
    // The far corner (100, 100) still belongs to the view, while x = 101 is just outside. The last
    // case repeats the first one's point in mode 3, so only the mode can refuse it.
    struct Case {
        int mode, x, y;
        bool taken;
    } cases[] = {{0, 50, 50, true}, {2, 100, 100, true}, {0, 101, 50, false}, {3, 50, 50, false}};
    for (const Case& c : cases) {
        tool().UV_WorkMode = c.mode;
        Widgets::MouseX = c.x;
        Widgets::MouseY = c.y;
        EXPECT_EQ(tool().OnMDBL(), c.taken) << c.mode << " " << c.x;
        EXPECT_EQ(tool().OnRDBL(), c.taken) << c.mode << " " << c.x;
    }
}
