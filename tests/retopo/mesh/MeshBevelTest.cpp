// The bevel of selected edges through its modal width dialog (run by the real modal loop, with
// the slider moved and the box closed from timed steps of the toolkit's main loop), and the
// extrusion of border edges with its preview.
#include "EditFixtures.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/Main.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRecordingDevice.h"
#include "retopo/mesh/BevelParam.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"
#include "tests/support/TempFolder.h"

#include <glib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>

using namespace retopotest;
using comms::cVec3;

namespace {

// Drop writes this value ahead of the record and GetMagic returns it; the two must agree for the
// saved step to find its maker.
constexpr unsigned kTestUndoTag = UndoMaster::Tag("TCLM");

// The mesh's full record as an undo step, replayed by reading it back.
struct MeshUndo : BasicUndoMaker {
    // Static because Drop is installed as a plain function hook and has no object to ask. The
    // fixture sets it before installing the hook, as Drop does not check for null.
    static inline ClusteredMesh* mesh = nullptr;
    unsigned int GetMagic() override { return kTestUndoTag; }
    // Reads the mesh record straight away, so the stream must already stand behind the tag that
    // Drop wrote.
    void Undo(BinStream& stream) override { mesh->RestoreInfo(stream); }
    static void Drop(bool) {
        MemoryBinStream s;
        s.WriteDWORD(kTestUndoTag);
        mesh->StoreInfo(s);
        UndoMaster::SaveUndoInfo(s);
    }
};

// What the dialog's frames do: each step runs from the toolkit's loop between two frames, and
// is tried again later while it answers false (a slow machine may run no frame in between).
struct DialogScript {
    // The state is static because the GLib callback is a plain function. It outlives a test, so
    // Start resets all three fields before arming the first timer.
    static inline std::vector<std::function<bool()>> Steps;
    static inline size_t Next = 0;
    static inline int Tries = 0;
    // Returning FALSE removes the timer that fired; Run arms a new one while steps remain. A step
    // that answers false leaves Next alone and is tried again about 5 ms later, so the limit of
    // 2000 tries is reached after 10 seconds or more.
    static gboolean Run(gpointer) {
        if (Next < Steps.size() && Steps[Next]()) ++Next;
        // A dialog that never closes would hang the test: give up as the Cancel button would.
        if (++Tries > 2000) BMG = 2;
        if (Next < Steps.size()) g_timeout_add(5, &Run, nullptr);
        return FALSE;
    }
    static void Start(std::vector<std::function<bool()>> steps) {
        Steps = std::move(steps);
        Next = 0;
        Tries = 0;
        g_timeout_add(5, &Run, nullptr);
    }
};

// Whether the dialog's step has applied the width.
bool Applied(float width) { return BevelParam::PrevBevel == width; }

// Passes a key press to the widgets as a window message. The tests use 13, Enter, to accept the
// bevel and 27, Escape, to cancel it.
void Key(unsigned vk) {
    tagMSG msg;
    msg.message = EV_KEYDOWN;
    msg.param = vk;
    Widgets::ProcessWindowsMessages(&msg);
}

// Gives a test all that MakeBevel's dialog needs: a temporary work folder, an undo maker with its
// hook, a recording render device and the text manager. These are globals, so TearDown has to put
// them back.
class Bevel : public NoSnap {
protected:
    void SetUp() override {
        NoSnap::SetUp();
        const std::string pattern = MakeTempFolder("bevel");
        ASSERT_FALSE(pattern.empty());
        folder = pattern;
        // A copy of the text, because the next line overwrites the path it came from.
        savedWork = cMain_WorkPath.ToCharPtr();
        cMain_WorkPath = folder.c_str();
        UndoMaster::RemoveAllFromDisk();
        UndoMaster::RegisterUndoMaker(new MeshUndo);
        // The mesh pointer comes before the hook, since a call to Drop in between would
        // dereference null. TearDown goes the other way round: hook first, then pointer.
        MeshUndo::mesh = &m;
        RetopoMeshHooks::DropUndo = &MeshUndo::Drop;
        before = comms::cRender::GetInstance();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        TextManager::Init();
        // Clears a button code left by an earlier dialog; a leftover 2 would count as Cancel.
        BMG = 0;
    }
    void TearDown() override {
        RetopoMeshHooks::DropUndo = nullptr;
        MeshUndo::mesh = nullptr;
        UndoMaster::RemoveAllFromDisk();
        // The earlier device goes back in before the recording one is deleted, so the global never
        // points at a destroyed object.
        comms::cRender::SetInstance(before);
        delete device;
        cMain_WorkPath = savedWork.c_str();
        std::system(("rm -rf " + folder).c_str());
        NoSnap::TearDown();
    }
    // A cylinder of 8 sides and 3 rings of vertices round the z axis (outward quads), and the
    // middle ring's edges selected.
    void Cylinder() {
        for (int ring = 0; ring < 3; ++ring)
            for (int i = 0; i < 8; ++i) {
                // The factor is a quarter of pi, 45 degrees per side, so the eight vertices of a
                // ring close the circle.
                const float a = 0.78539816f * float(i);
                AddVert(m, std::cos(a), std::sin(a), float(ring));
            }
        for (int ring = 0; ring < 2; ++ring)
            for (int i = 0; i < 8; ++i) {
                // The modulo closes the ring: for i = 7 in the lower ring a is 7 and b is 0, which
                // gives the quad 7, 0, 8, 15.
                const unsigned a = unsigned(ring * 8 + i), b = unsigned(ring * 8 + (i + 1) % 8);
                AddFace(m, {a, b, b + 8, a + 8});
            }
        m.CreateTopoLists();
        m.CalcFacesNormals();
        // The middle ring holds vertices 8 to 15, and the last key joins 15 back to 8, so the
        // selection is a closed loop without ends.
        for (int i = 0; i < 8; ++i) m.SelEdges.Add(EdgeKey(unsigned(8 + i), unsigned(8 + (i + 1) % 8)));
    }
    ClusteredMesh m;
    std::string folder, savedWork;
    comms::cRender::Stub* before = nullptr;
    comms::cRecordingDevice* device = nullptr;
};

} // namespace

TEST_F(Bevel, ALoopRoundACylinderGetsTwoCopiesPerVertexAndOneQuadPerEdgeThatTheSliderMoves) {
    Cylinder();
    BevelParam::BevelSize = 0.25f;
    float seenBefore = -1, seenAfter = -1;
    int copies = 0;
    // The steps are queued before MakeBevel because that call runs the modal loop and returns only
    // after the dialog has closed. The locals they capture by reference stay alive for that whole
    // time.
    DialogScript::Start({[&] {
                             if (!Applied(0.25f)) return false;
                             copies = BevelParam::Verts.NValues;
                             seenBefore = copies > 0 ? m.Verts[int(BevelParam::Verts[0])].z : -1;
                             // Writing BevelSize stands for moving the slider. The next step waits
                             // until PrevBevel equals the new width, so it looks at the mesh only
                             // after a frame has applied it.
                             BevelParam::BevelSize = 0;
                             return true;
                         },
                         [&] {
                             if (!Applied(0)) return false;
                             seenAfter = copies > 0 ? m.Verts[int(BevelParam::Verts[0])].z : -1;
                             BevelParam::BevelSize = 0.2f;
                             return true;
                         },
                         [] {
                             if (!Applied(0.2f)) return false;
                             Key(13);
                             return true;
                         }});
    m.MakeBevel(1);
    EXPECT_EQ(copies, 16);
    // The middle ring lies at z = 1, so a copy moved by 0.25 is at 0.75 or 1.25, depending on
    // which side it belongs to.
    EXPECT_NEAR(std::fabs(seenBefore - 1), 0.25f, 1e-5f) << "the width applied when the dialog opened";
    EXPECT_FLOAT_EQ(seenAfter, 1) << "width 0 puts the copies back on the old vertices";
    // The 16 old quads stay and each of the 8 selected edges adds one.
    EXPECT_EQ(FaceCount(m), 16 + 8);
    EXPECT_EQ(FaceCount(m, 4), 24);
    EXPECT_EQ(m.SelEdges.NValues, 0);
    EXPECT_EQ(BevelParam::Verts.NValues, 0) << "the lists are emptied when the dialog closes";
    // Of the 24 old vertices the 8 in the middle ring are no longer named by a face, and 16 copies
    // join: 24 - 8 + 16 = 32.
    EXPECT_EQ(UsedVertCount(m), 32);
}

TEST_F(Bevel, CancelOrEscapeRestoresTheMeshExactly) {
    // 27 closes the box with Escape, 0 stands for the Cancel button.
    for (int close : {27, 0}) {
        m.Clear();
        Cylinder();
        // The seam lies on one of the edges being bevelled, so the restored record has to bring it
        // back as well.
        m.SeamEdges.add(EdgeKey(8, 9), 1);
        const std::vector<unsigned char> record = Record(m);
        BevelParam::BevelSize = 0.3f;
        DialogScript::Start({[] {
                                 if (!Applied(0.3f)) return false;
                                 // A second width is applied before the box closes, so cancelling
                                 // has to undo a mesh that has already been moved by the slider.
                                 BevelParam::BevelSize = 0.5f;
                                 return true;
                             },
                             [close] {
                                 if (!Applied(0.5f)) return false;
                                 if (close == 27)
                                     Key(27);
                                 else
                                     BMG = 2;  // the Cancel button
                                 return true;
                             }});
        m.MakeBevel(1);
        EXPECT_EQ(Record(m), record) << close;
        EXPECT_FLOAT_EQ(BevelParam::BevelSize, 0.5f) << "the width is kept for the next bevel";
    }
}

TEST_F(Bevel, ThreeEdgesMeetingAtAVertexGetACornerFaceTurnedLikeItsNeighbours) {
    Grid(m, 2);
    // The edges from the centre vertex 4 to 1, 3 and 5.
    for (unsigned v : {1u, 3u, 5u}) m.SelEdges.Add(EdgeKey(4, v));
    BevelParam::BevelSize = 0.1f;
    DialogScript::Start({[] {
        if (!Applied(0.1f)) return false;
        Key(13);
        return true;
    }});
    m.MakeBevel(1);
    int triangles = 0;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const auto r = Ring(m, unsigned(f));
        // An entry without a ring has no corners to judge and is skipped, as FaceCount does.
        if (r.empty()) continue;
        EXPECT_GT(m.GetFaceNormal(f).z, 0) << "face " << f << " turns like the grid";
        triangles += r.size() == 3 ? 1 : 0;
    }
    // The grid consists of quads, so a triangle can only come from the corner where the three
    // bevelled edges meet.
    EXPECT_GE(triangles, 1);
}

// Needs no dialog, undo or work folder, only snapping switched off, so that new vertices land
// exactly where the pen puts them.
class Extrude : public NoSnap {
protected:
    ClusteredMesh m;
};

TEST_F(Extrude, ABorderEdgeGetsAQuadRunningTheOtherWayAndTheFarEdgeBecomesTheSelection) {
    Grid(m, 1);
    m.SelEdges.Add(EdgeKey(0, 1));
    m.SelEdges.Add(EdgeKey(1, 3));
    m.DrawEdgeExtrudePreview(cVec3(0.2f, -1, 0), false);
    ASSERT_EQ(m.SelEdges.NValues, 2) << "both are border edges of the lone quad";
    // Leaves only the edge 0-1, so the expected vertex and face numbers below are those of a
    // single extrusion.
    m.SelEdges.Del(1, 1);
    // Vertex 0 is nearer to the pen than vertex 1 (squared distances 1.04 and 1.64), so the shift
    // is pen minus vertex 0, (0.2, -1, 0). Both ends take it, which puts the copy of vertex 1 at
    // (1.2, -1, 0).
    m.MakeEdgeExtrude(cVec3(0.2f, -1, 0), true);
    EXPECT_EQ(FaceCount(m, 4), 2);
    const auto quad = Ring(m, 1);
    ASSERT_EQ(quad.size(), 4u);
    // The quad's edge 1 -> 0 runs against the old quad's 0 -> 1.
    bool reversed = false;
    for (size_t i = 0; i < 4; ++i) reversed = reversed || (quad[i] == 1 && quad[(i + 1) % 4] == 0);
    EXPECT_TRUE(reversed);
    EXPECT_EQ(m.Verts[4], cVec3(0.2f, -1, 0)) << "the copy of the end nearest the pen lands on it";
    EXPECT_EQ(m.Verts[5], cVec3(1.2f, -1, 0));
    // The selection moves to the new outer edge, so a further extrusion would continue from there.
    ASSERT_EQ(m.SelEdges.NValues, 1);
    EXPECT_EQ(m.SelEdges[0].a, 4u);
    EXPECT_EQ(m.SelEdges[0].b, 5u);
    EXPECT_TRUE(m.Modified);
}

TEST_F(Extrude, ThePreviewDropsInnerEdgesAndAChainSharesItsNewVertices) {
    Grid(m, 2);
    // The edge 1-4 lies between two quads of the grid, so the preview has to take it out of the
    // selection.
    m.SelEdges.Add(EdgeKey(1, 4));
    m.SelEdges.Add(EdgeKey(0, 1));
    m.SelEdges.Add(EdgeKey(1, 2));
    m.DrawEdgeExtrudePreview(cVec3(0, -1, 0), false);
    ASSERT_EQ(m.SelEdges.NValues, 2);
    const int before = m.Verts.NValues;
    m.MakeEdgeExtrude(cVec3(0, -1, 0), true);
    // The edges 0-1 and 1-2 meet in vertex 1, which is copied once: three new vertices, not four.
    EXPECT_EQ(m.Verts.NValues - before, 3);
    EXPECT_EQ(FaceCount(m, 4), 6);
    m.MakeEdgeExtrude(cVec3(0, -2, 0), false);
    EXPECT_EQ(m.SelEdges.NValues, 0) << "without create nothing is built and the selection empties";
    EXPECT_EQ(FaceCount(m, 4), 6);
}

TEST_F(Bevel, TheDialogStepMovesTheCopiesOnlyWhenTheWidthChanged) {
    Grid(m, 1);
    // The lists are filled by hand so that the step runs without a dialog. They are parallel:
    // entry i names a vertex, its position at width 0 and the direction it moves in.
    BevelParam::Verts.Add(2);
    BevelParam::Pos0.Add(cVec3(0, 1, 0));
    BevelParam::Dir.Add(cVec3(0, 1, 0));
    BevelParam::mesh = &m;
    BevelParam::PrevBevel = BevelParam::BevelSize = 0.3f;
    m.Modified = false;
    BevelParam::Process(0);
    EXPECT_EQ(m.Verts[2], cVec3(0, 1, 0)) << "the width it already has changes nothing";
    EXPECT_FALSE(m.Modified);
    BevelParam::BevelSize = 0.5f;
    BevelParam::Process(0);
    // The position is computed from Pos0, 1 + 0.5 * 1 = 1.5. Adding just the change of width, 0.2,
    // would give 1.2.
    EXPECT_EQ(m.Verts[2], cVec3(0, 1.5f, 0));
    EXPECT_FLOAT_EQ(BevelParam::PrevBevel, 0.5f);
    EXPECT_TRUE(m.Modified);
    // The lists and the mesh pointer are static and outlive this test, while the mesh dies with
    // the fixture.
    BevelParam::Verts.Clear();
    BevelParam::Pos0.Clear();
    BevelParam::Dir.Clear();
    BevelParam::mesh = nullptr;
}

TEST_F(Extrude, ThePreviewDrawsFourWhiteLinesPerBorderEdgeToThePenPoint) {
    comms::cRender::Stub* before = comms::cRender::GetInstance();
    auto* device = new comms::cRecordingDevice;
    comms::cRender::SetInstance(device);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    Grid(m, 1);
    m.SelEdges.Add(EdgeKey(0, 1));
    const int faces = m.Faces.NValues, verts = m.Verts.NValues;
    m.DrawEdgeExtrudePreview(cVec3(0, -2, 0), true);
    std::vector<std::pair<cVec3, unsigned>> ends;
    // Takes the recorded vertex data apart in steps of 16 bytes: 12 of position and 4 of colour.
    for (const auto* c : device->CallsNamed("DrawArraysFromMemory"))
        for (size_t k = 0; k + 16 <= c->Vertices.size(); k += 16) {
            cVec3 p;
            unsigned colour;
            std::memcpy(&p, &c->Vertices[k], 12);
            std::memcpy(&colour, &c->Vertices[k + 12], 4);
            ends.emplace_back(p, colour);
        }
    ASSERT_EQ(ends.size(), 8u) << "A-B, B-B', B'-A', A'-A";
    for (const auto& e : ends) EXPECT_EQ(e.second, comms::rsVertexColor(0xFFFFFFFFu));
    // The ends come in pairs, two per line. With A = (0, 0, 0) nearest to the pen the shift is (0,
    // -2, 0), so entries 2 and 3 are B and B', and entry 5 is A'.
    EXPECT_EQ(ends[2].first, cVec3(1, 0, 0));
    EXPECT_EQ(ends[3].first, cVec3(1, -2, 0));
    EXPECT_EQ(ends[5].first, cVec3(0, -2, 0));
    EXPECT_EQ(m.Faces.NValues, faces) << "the preview builds nothing";
    EXPECT_EQ(m.Verts.NValues, verts);
    comms::cRender::Init(nullptr, 0);
    comms::cRender::SetInstance(before);
    delete device;
}
