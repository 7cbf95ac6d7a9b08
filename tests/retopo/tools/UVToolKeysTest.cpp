// The keys of the UV and retopology tools: the polygon keys, the free vertex Delete, the mode keys
// of each room, the UV view keys, and Insert subdividing the selected faces as one undo step.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "ui/widgets/Widgets.h"

#include <set>

namespace {

// Kept at namespace scope because the key hook is a lambda without captures and can reach nothing
// inside the fixture.
std::set<int> g_Held;  // virtual keys held
constexpr int kShift = 16;

// The UV tool with free vertices allowed, as the retopology tool's free-vertex mode answers.
class FreeVertTool : public UV_map_Tool {
public:
    bool AllowAddFreeVerts() override { return true; }
};

// The tests drive the global retopology tool, so its work mode and room flag are saved in SetUp
// and put back in TearDown; otherwise one test's mode would leak into the next.
class UVToolKeys : public putest::PaintUndo {
protected:
    UV_map_Tool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    int mode = 0;
    bool retopoMode = false;
    void SetUp() override {
        PaintUndo::SetUp();
        // The undo maker for UV edits has to be registered before a key is sent, since several
        // tests count the steps through UndoLevel.
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        // The hook is asked with a key code, while the held set stores virtual keys, so each held
        // key is converted before the comparison.
        KeyStateHooks::IsDown = [](int code) {
            for (int vk : g_Held)
                if (code == GetCodeByVK(vk)) return true;
            return false;
        };
        mode = t.UV_WorkMode;
        retopoMode = m.RetopoMode;
        // Two by two quads: nine vertices and four faces, with face 0 in a corner.
        retopotest::Grid(m, 2);
    }
    void TearDown() override {
        g_Held.clear();
        KeyStateHooks::IsDown = nullptr;
        t.UV_WorkMode = mode;
        t.PolyLine.Clear();
        m.Clear();
        m.RetopoMode = retopoMode;
        PaintUndo::TearDown();
    }
};

TEST_F(UVToolKeys, BackspaceTakesThePolygonsLastPointAndEscapeTheWholePolygon) {
    t.UV_WorkMode = 3;
    for (int i = 0; i < 3; ++i) t.PolyLine.Add(uv_NewVert{i, -1, comms::cVec3(float(i), 0, 0), -1, -1});
    // 8 is Backspace and 27, sent below, is Escape. Points 0 and 1 must survive the first key, and
    // neither key may record an undo step, because the polygon is not yet part of the mesh.
    EXPECT_TRUE(t.OnKey(8));
    EXPECT_EQ(t.PolyLine.NValues, 2);
    EXPECT_EQ(t.PolyLine[1].Vert, 1);
    EXPECT_EQ(t.UV_WorkMode, 3) << "the mode stays";
    EXPECT_TRUE(t.OnKey(27));
    EXPECT_EQ(t.PolyLine.NValues, 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
}

TEST_F(UVToolKeys, DeleteOnAFreeVertexParksItAndAnswersFalse) {
    // A separate tool with its own mesh is needed here, because the global one does not have this
    // override.
    FreeVertTool tool;
    ClusteredMesh& mesh = tool.Mesh;
    const unsigned v = retopotest::AddVert(mesh, 5, 5, 0);
    mesh.LoneVerts.Add(v);
    mesh.CurPick.SetNone();
    mesh.CurPick.Vert = int(v);
    EXPECT_FALSE(tool.OnKey(46));
    // The vertex is not erased from Verts, so other indices stay valid. It is moved far away to x
    // = 200000 and its index passes from LoneVerts to FreeVerts, all as one undo step.
    EXPECT_FLOAT_EQ(mesh.Verts[int(v)].x, 200000);
    EXPECT_EQ(mesh.LoneVerts.find(v), -1);
    EXPECT_GE(mesh.FreeVerts.find(v), 0);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(UVToolKeys, FunctionKeysPickTheModeOnlyInTheUVRoom) {
    // This is a different global tool from the fixture's, so its work mode has to be restored by
    // hand below.
    UV_map_Tool& uv = m_uv_map_Tool;
    const int before = uv.UV_WorkMode;
    uv.Mesh.RetopoMode = false;
    // The virtual keys F1 to F3, which select modes 0 to 2 in turn.
    const int keys[3] = {112, 113, 114};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(uv.OnKey(char(keys[k])));
        EXPECT_EQ(uv.UV_WorkMode, k);
    }
    uv.UV_WorkMode = before;
    m.RetopoMode = true;  // the retopology room
    t.UV_WorkMode = 5;
    t.OnKey(char(112));
    EXPECT_EQ(t.UV_WorkMode, 5);
}

TEST_F(UVToolKeys, TheAKeyResetsOrFramesTheUVViewUnderThePointer) {
    // The A key counts as a view key only while the pointer is inside this rectangle, so both are
    // set before the first press.
    UV_rect = UVRect{0, 0, 400, 400};
    Widgets::MouseX = Widgets::MouseY = 100;
    t.UV_WorkMode = 0;
    UV_scale = 3;
    UV_Shift = comms::cVec2(0.2f, 0.2f);
    EXPECT_TRUE(t.OnKey('A'));
    EXPECT_FLOAT_EQ(UV_scale, 1);
    EXPECT_FLOAT_EQ(UV_Shift.x, 0);
    // A selected UV vertex pair spanning (0.5, 0.5)-(0.75, 0.625).
    m.UVVerts.Add(UVVert{0, 0, comms::cVec2(0.5f, 0.5f)});
    m.UVVerts.Add(UVVert{1, 0, comms::cVec2(0.75f, 0.625f)});
    m.SelUVVerts.Add(0);
    m.SelUVVerts.Add(1);
    g_Held.insert(kShift);
    EXPECT_TRUE(t.OnKey('A'));
    // The selection is 0.25 wide and 0.125 high, and the larger side decides the zoom: 1 / 0.25 =
    // 4. The shift is the selection's centre less the view's centre, (0.625, 0.5625) - (0.5, 0.5)
    // = (0.125, 0.0625).
    EXPECT_FLOAT_EQ(UV_scale, 4);
    EXPECT_FLOAT_EQ(UV_Shift.x, 0.125f);
    EXPECT_FLOAT_EQ(UV_Shift.y, 0.0625f);
    Widgets::MouseX = 500;  // outside the preview: not a view key
    EXPECT_FALSE(t.OnKey('A'));
}

TEST_F(UVToolKeys, InsertSubdividesTheSelectedFacesAsOneStep) {
    t.UV_WorkMode = 0;  // faces selectable
    m.SelFaces.Add(0);
    const int faces = m.Faces.NValues;
    // 45 is Insert. Face 0 gives way to four quads, a net gain of three, so the grid goes from
    // four faces to seven and the unselected neighbours are not split.
    EXPECT_TRUE(t.OnKey(45));
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(m.Faces.NValues, faces + 3) << "one quad became four";
}

} // namespace
