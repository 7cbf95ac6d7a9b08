// The retopology tool's command lists and commands: which list each mode shows, what the
// items run, the undo steps of the face and edge commands, snapping, and the rectangle selection
// of vertices, faces and edges in the 3D view.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/ScreenProjection.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/tools/PenSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the global m_RetopoTool directly: the tests fill its mesh with a small grid, set the work
// mode and tweak flags, call a command, pick or rectangle handler, and read back faces, selections
// and the undo level. Keys are faked by a hook that reports as held just the virtual key in
// g_HeldVK, where 0 means none. Tool, mesh, projection and hook outlive a test, so SetUp puts the
// mode and flags into a known state and TearDown empties the mesh and removes the hook.
int g_HeldVK = 0;

class RetopoCommands : public putest::PaintUndo {
protected:
    RetopoTool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        // The hook is asked with key codes, not virtual keys, so the held key is translated before
        // comparing. The check against 0 keeps "no key" from matching whatever code 0 translates
        // to.
        KeyStateHooks::IsDown = [](int code) { return g_HeldVK != 0 && code == GetCodeByVK(g_HeldVK); };
        m.Clear();
        t.UV_WorkMode = 3;
        t.TweakVerts = true;
        t.TweakFaces = t.TweakEdges = t.TweakEdgeLoops = t.TweakEdgeRings = false;
    }
    void TearDown() override {
        g_HeldVK = 0;
        KeyStateHooks::IsDown = nullptr;
        m.Clear();
        PaintUndo::TearDown();
    }
    // Entry 0 is the heading, so a command's index for ActivateExtraCommand is one less than its
    // place here: sfUnhide is entry 7 of the face list and runs as command 6. A null enumerator
    // gives an empty list.
    std::vector<std::string> Items() {
        Enumerator* e = t.GetExtraCommandsEnum();
        std::vector<std::string> out;
        for (int k = 0; e != nullptr && k < e->GetAmount(); ++k) out.push_back(e->GetStr(k));
        return out;
    }
    int Hidden() const {
        int n = 0;
        for (int f = 0; f < m.Faces.NValues; ++f) n += m.Faces[f].Visible == 0;
        return n;
    }
};

// In mode 13 the edge flag wins over the face flag, and with neither set the list is the one mode
// 3 shows. Mode 3 ignores both flags, as its row sets them and still expects ApplyTSym last.
TEST_F(RetopoCommands, EachModeShowsItsOwnCommandList) {
    const struct {
        int mode;
        bool edges, faces;
        const char* first;
        const char* last;
        // Leaves out the heading, hence the comparison with count + 1 below.
        size_t count;
    } cases[] = {
        {12, false, false, "ClearLines", "DelStroke", 3},
        {13, true, false, "sfTransform", "seBevel", 11},
        {13, true, true, "sfTransform", "seBevel", 11},
        {13, false, true, "sfTransform", "sfUnhide", 7},
        {13, false, false, "sfTransform", "ApplyTSym", 8},
        {3, true, true, "sfTransform", "ApplyTSym", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.edges ? " edges" : "") + (c.faces ? " faces" : ""));
        t.UV_WorkMode = c.mode;
        t.TweakEdges = c.edges;
        t.TweakFaces = c.faces;
        const std::vector<std::string> items = Items();
        ASSERT_EQ(items.size(), c.count + 1);
        EXPECT_EQ(items[0], "*Commands");
        EXPECT_EQ(items[1], c.first);
        EXPECT_EQ(items.back(), c.last);
    }
    t.UV_WorkMode = 1;
    const std::vector<std::string> uv = Items();
    // An empty list would also lack ApplyUV and let the next check pass for nothing.
    ASSERT_FALSE(uv.empty());
    EXPECT_EQ(std::find(uv.begin(), uv.end(), "ApplyUV"), uv.end()) << "the UV lists in their retopology form";
}

// The hidden count runs 1, 3, 0 over the grid's four faces: hide the selected one, swap hidden and
// visible, show all. Each command adds one undo step, and hiding also empties the selection.
TEST_F(RetopoCommands, FaceCommandsRecordOneStepAndActOnTheSelection) {
    retopotest::Grid(m, 2);
    t.UV_WorkMode = 13;
    t.TweakFaces = true;
    m.SelFaces.Add(0);
    t.ActivateExtraCommand(4);  // sfHide
    EXPECT_EQ(Hidden(), 1);
    EXPECT_EQ(m.SelFaces.NValues, 0);
    t.ActivateExtraCommand(5);  // sfInvHidden
    EXPECT_EQ(Hidden(), 3);
    t.ActivateExtraCommand(6);  // sfUnhide
    EXPECT_EQ(Hidden(), 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 3);

    t.ActivateExtraCommand(1);  // sfDelete, nothing selected: only the undo step
    EXPECT_EQ(UndoMaster::UndoLevel, 4);
    m.SelFaces.Add(3);
    t.ActivateExtraCommand(1);
    DynArray<unsigned int, 15> ring;
    int faces = 0;
    // Live faces are counted by whether they yield corners, because Faces.NValues counts slots and
    // a deleted face may still occupy one.
    for (int f = 0; f < m.Faces.NValues; ++f) faces += m.ToDA(unsigned(f), ring) > 0;
    EXPECT_EQ(faces, 3);
    t.ActivateExtraCommand(99);
    EXPECT_EQ(UndoMaster::UndoLevel, 5) << "an index beyond the list runs nothing";

    // Written straight into the face, so it adds no undo step. The first OnDeleteHidden must leave
    // the level at 5 as the tool is inactive; the second takes the live faces from three to two.
    m.Faces[0].Visible = 0;
    t.OnDeleteHidden();
    EXPECT_EQ(UndoMaster::UndoLevel, 5) << "the framework's hide operations reach the tool only while it is active";
    t.Active = true;
    t.OnDeleteHidden();
    t.Active = false;
    faces = 0;
    for (int f = 0; f < m.Faces.NValues; ++f) faces += m.ToDA(unsigned(f), ring) > 0;
    EXPECT_EQ(faces, 2);
}

// Both starting values are tried, since code that ended by writing a fixed value would pass with
// one of them. The two calls leave one undo step each.
TEST_F(RetopoCommands, SnappingLeavesTheAutoSnapSwitchAsItFoundIt) {
    retopotest::Grid(m, 1);
    for (bool before : {false, true}) {
        RetopoToolState::AutoSnap = before;
        t.SnapToModel();
        EXPECT_EQ(RetopoToolState::AutoSnap, before);
    }
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

// Rectangle selection over a grid under an orthographic projection looking down -z.
class RetopoRectangle : public RetopoCommands {
protected:
    void SetUp() override {
        RetopoCommands::SetUp();
        InitVP = Rct{0, 0, 800, 600};
        // Scales x and y by 0.2, so the grid's 0 to 2 becomes 0 to 0.4 and stays inside the -1 to
        // 1 clip range.
        IRS->SetWorldViewProjTM(comms::cMat4(0.2f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1));
        retopotest::Grid(m, 2);
        t.UV_WorkMode = 13;
        PenSelectionState::SelectionMode = 1;
        GeneralPen::EnableFarPlane = false;
        // The rectangle round vertex 0 alone.
        const comms::cVec3 a = GetWorldToScreenSpaceZ(m.Verts[0]), b = GetWorldToScreenSpaceZ(m.Verts[1]);
        // A quarter of the distance between neighbouring vertices keeps the others outside: for a
        // step of 80 pixels the gap is 20 and the rectangle 40 wide, centred on vertex 0. The
        // minimum of 1 stops it from shrinking to nothing.
        const float gap = std::max(1.0f, std::fabs(b.x - a.x) / 4 + std::fabs(b.y - a.y) / 4);
        corner = Rct{a.x - gap, a.y - gap, 2 * gap, 2 * gap};
        PenSelectionState::RectSelection = corner;
    }
    // The selection mode and the projection are shared state, so they are reset before the base
    // fixture closes down.
    void TearDown() override {
        PenSelectionState::SelectionMode = 0;
        IRS->SetWorldViewProjTM(comms::cMat4::Identity);
        RetopoCommands::TearDown();
    }
    // Sorted so that the checks don't depend on the order of selection. Duplicates are kept, so a
    // vertex added twice would show.
    std::vector<unsigned> Verts() const {
        std::vector<unsigned> out;
        for (int k = 0; k < m.SelVerts.NValues; ++k) out.push_back(m.SelVerts[k]);
        std::sort(out.begin(), out.end());
        return out;
    }
    Rct corner{};
};

// The selection goes {4} to {0} without a key, {0, 4} with Shift (16) and {4} with Ctrl (17). The
// last call finds nothing to remove yet still records its step, which makes four.
TEST_F(RetopoRectangle, ShiftAddsCtrlRemovesAndNeitherReplaces) {
    m.SelVerts.Add(4);
    t.OnRectSelectionEnd(corner);
    EXPECT_EQ(Verts(), (std::vector<unsigned>{0}));
    m.SelVerts.Add(4);
    g_HeldVK = 16;
    t.OnRectSelectionEnd(corner);
    EXPECT_EQ(Verts(), (std::vector<unsigned>{0, 4})) << "added once";
    g_HeldVK = 17;
    t.OnRectSelectionEnd(corner);
    EXPECT_EQ(Verts(), (std::vector<unsigned>{4})) << "Ctrl removes and adds nothing";
    t.OnRectSelectionEnd(corner);
    EXPECT_EQ(Verts(), (std::vector<unsigned>{4}));
    EXPECT_EQ(UndoMaster::UndoLevel, 4) << "each a selection step";
}

TEST_F(RetopoRectangle, FacesAndEdgesWithACornerInsideAreTakenOnce) {
    t.TweakVerts = false;
    t.TweakFaces = t.TweakEdges = true;
    t.OnRectSelectionEnd(corner);
    ASSERT_EQ(m.SelFaces.NValues, 1);
    EXPECT_EQ(m.SelFaces[0], 0u);
    std::vector<std::pair<unsigned, unsigned>> edges;
    // Pairs are compared as stored, so each edge is expected with its smaller vertex first. Vertex
    // 0 touches 1 beside it and 3 at the start of the next row.
    for (int k = 0; k < m.SelEdges.NValues; ++k) edges.push_back({m.SelEdges[k].a, m.SelEdges[k].b});
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, (std::vector<std::pair<unsigned, unsigned>>{{0, 1}, {0, 3}})) << "two border edges, each once";
}

// Picking under an orthographic viewer at the origin looking down -z, 2 pixels per unit on a
// 640 x 480 window: the pick falls through to the mesh only when the scene gave none.
TEST_F(RetopoCommands, APickMissingTheSceneFindsTheNearestFaceOfTheMesh) {
    InitVP = Rct{0, 0, 640, 480};
    comms::cViewer viewer;
    viewer.Ortho = true;
    viewer.OrthoZoom = 2;
    viewer.Update();
    // Points at a local, so it has to be cleared before the test returns.
    comms::cRender::s_Viewer = &viewer;
    // Two layers of a 2 x 2 grid, at z = -5 and, nearer, z = -3 for the first quad only.
    retopotest::Grid(m, 2);
    for (int v = 0; v < m.Verts.NValues; ++v) m.Verts[v].z = -5;
    const unsigned a = retopotest::AddVert(m, 0, 0, -3), b = retopotest::AddVert(m, 1, 0, -3);
    const unsigned c = retopotest::AddVert(m, 1, 1, -3), d = retopotest::AddVert(m, 0, 1, -3);
    retopotest::AddFace(m, {a, b, c, d});
    m.CreateTopoLists();
    PMS.LastPick = MeshPick{};
    // A marker value that shows whether OnPick wrote to the pick.
    PMS.LastPick.Face = 7;

    // The window centre (320, 240) is the world origin and screen y runs downwards, so the point
    // (0.5, 0.5) lies at pixel (321, 239).
    t.OnPick(320 + 2 * 0.5f, 240 - 2 * 0.5f);
    EXPECT_TRUE(PMS.LastPick.Hit);
    EXPECT_NEAR(PMS.LastPick.Pos.x, 0.5f, 1e-3f);
    EXPECT_NEAR(PMS.LastPick.Pos.y, 0.5f, 1e-3f);
    EXPECT_NEAR(PMS.LastPick.Pos.z, -3, 1e-3f) << "the nearer face wins";
    // The hit replaces the marker with -1, not with the mesh's own index for the near quad, which
    // is 4.
    EXPECT_EQ(PMS.LastPick.Face, -1);

    // Only the far layer at z = -5 lies under this point, so a z still at -3 proves that the
    // earlier hit was not searched again.
    t.OnPick(320 + 2 * 1.5f, 240 - 2 * 1.5f);
    EXPECT_NEAR(PMS.LastPick.Pos.z, -3, 1e-3f) << "a scene hit already there is kept";

    // Without a fresh pick the old hit would stop the search before it reached the mesh. Face 3 is
    // the one face under the point, so hiding it leaves nothing to find.
    PMS.LastPick = MeshPick{};
    PMS.LastPick.Face = 7;
    m.Faces[3].Visible = 0;
    t.OnPick(320 + 2 * 1.5f, 240 - 2 * 1.5f);
    EXPECT_FALSE(PMS.LastPick.Hit) << "hidden faces are not picked";
    EXPECT_EQ(PMS.LastPick.Face, 7) << "a miss leaves the pick as it was";
    comms::cRender::s_Viewer = nullptr;
    PMS.LastPick = MeshPick{};
}

TEST_F(RetopoCommands, ActivatingAnEmptyMeshGrowsThePaletteAndAMeshWithFacesKeepsIt) {
    // The palette is static and may already have grown in another test, so the checks are relative
    // to this size.
    const int before = RetopoToolState::PalColors.NValues;
    t.Activate();
    EXPECT_EQ(RetopoToolState::PalColors.NValues, before + 256);
    EXPECT_TRUE(t.Active);
    t.DeActivate();
    EXPECT_FALSE(t.Active);
    retopotest::Grid(m, 1);
    t.Activate();
    EXPECT_EQ(RetopoToolState::PalColors.NValues, before + 256);
    EXPECT_EQ(m.Faces.NValues, 1) << "the mesh stays";
    t.DeActivate();
    // The added colours start at index before. Shifting right by 24 leaves the top byte, the
    // alpha.
    for (int k = 0; k < 256 && k < RetopoToolState::PalColors.NValues; ++k)
        EXPECT_EQ(RetopoToolState::PalColors[before + k] >> 24, 0xFFu) << "opaque";
}

} // namespace
