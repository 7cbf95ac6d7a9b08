// The undo records, scene chunk and stored-data file of the UV tool: what each holds, what an
// undo or a restore brings back, and that damaged bytes change nothing.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "retopo/tools/CubPrimClose.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/SceneFileHooks.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using comms::cVec3;
using retopotest::Record;

namespace {

// Turns the strokes into their stored bytes, so that two states can be compared whole without
// going through points and normals.
std::vector<unsigned char> StrokeBytes(DrawnLines& strokes) {
    MemoryBinStream s;
    strokes.Store(&s);
    return retopotest::Bytes(s);
}

std::string LogText() { return comms::cLog::GetLog()->ToCharPtr(); }

// Counts the places where the text occurs. The search moves on by one character after each hit, so
// overlapping occurrences count too.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Writes only the first n bytes, which is how the tests make cut files; n must not exceed the size
// of the vector. An older file at the path is emptied first.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes, size_t n) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(n));
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The retopology tool (the one `uvtool()` answers while no tool of the family was active) holding a cube with one
// selected face and one stroke of two points, with the two makers registered.
class UVUndo : public putest::PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        UndoMaster::RegisterUndoMaker(new RetopoTransformerUndo);
        InstallRetopoTool();
        InstallUVToolHooks();
        // With no tool active and none remembered, `uvtool()` answers the retopology tool, and the
        // undo makers and the tests then work on the same object.
        ForgetLastFamilyTool();
        retopotest::Cube(tool().Mesh);
        // The islands are numbered before a test takes its first snapshot, so a later rebuild does
        // not show up as a difference.
        tool().ExpandClusters();
        tool().Mesh.SelFaces.Add(0);
        auto* stroke = new OneDrawnStroke;
        stroke->Points.Add(OneDrawnPoint{cVec3(0, 0, 1), cVec3(0, 0, 1)});
        stroke->Points.Add(OneDrawnPoint{cVec3(1, 0, 1), cVec3(0, 0, 1)});
        tool().Strokes.Strokes.Add(stroke);
    }
    // The tool, the handler pointer and the hooks are global. The pointer matters most: a test
    // points it at a local object that is gone by now.
    void TearDown() override {
        tool().Mesh.Clear();
        tool().Strokes.Clear();
        rtpHandler = nullptr;
        RetopoMeshHooks::uvtool = nullptr;
        RetopoMeshHooks::ExpandClusters = nullptr;
        RetopoMeshHooks::DropUndo = nullptr;
        PaintUndo::TearDown();
    }
    // Asks `uvtool()` on each call, so the helper follows the same choice as the code under test.
    static UV_map_Tool& tool() { return *uvtool(); }
};

} // namespace

TEST_F(UVUndo, RecordsHoldTagMeshOrSelectionAndStrokes) {
    ASSERT_EQ(uvtool(), &m_RetopoTool);
    const std::vector<unsigned char> mesh = Record(tool().Mesh), strokes = StrokeBytes(tool().Strokes);
    UV_Undo::Drop(false);
    // The level counts the recorded steps, so the newest one stands at level - 1.
    const std::vector<unsigned char> full = putest::ReadStep(UndoMaster::UndoLevel - 1);
    MemoryBinStream selection;
    tool().Mesh.StoreSelInfo(selection);
    const std::vector<unsigned char> sel3 = retopotest::Bytes(selection);
    // The record is laid out as a tag of 4 bytes, the mesh, the strokes and the selection, with
    // nothing between them; the comparisons below rely on these offsets.
    ASSERT_EQ(full.size(), 4 + mesh.size() + strokes.size() + sel3.size());
    EXPECT_EQ(putest::TagOf(full), "SMLC");
    EXPECT_TRUE(std::equal(mesh.begin(), mesh.end(), full.begin() + 4));
    EXPECT_TRUE(std::equal(strokes.begin(), strokes.end(), full.begin() + 4 + long(mesh.size())));
    EXPECT_EQ(std::string(strokes.begin(), strokes.begin() + 4), "NLRD");
    EXPECT_TRUE(std::equal(sel3.begin(), sel3.end(), full.end() - long(sel3.size())))
        << "the whole selection, UV edges included, after the strokes";

    UV_Undo::Drop(true);
    const std::vector<unsigned char> sel = putest::ReadStep(UndoMaster::UndoLevel - 1);
    EXPECT_EQ(putest::TagOf(sel), "SMLC");
    // Both kinds of step carry the same outer tag, so a reader has to tell them apart by the four
    // bytes that follow it.
    EXPECT_EQ(std::string(sel.begin() + 4, sel.begin() + 8), "SSLC") << "the selection record";
    EXPECT_LT(sel.size(), full.size());

    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    // Moved just before the next step, so that the backup can only match if this step refreshed
    // it.
    tool().Mesh.Verts[0] = cVec3(7, 7, 7);
    UV_Undo::Drop(false);
    EXPECT_EQ(tool().Mesh.PosBackup.NValues, tool().Mesh.Verts.NValues);
    EXPECT_EQ(tool().Mesh.PosBackup[0], cVec3(7, 7, 7)) << "the positions of the recorded state are kept";
}

TEST_F(UVUndo, AFullUndoBringsBackMeshAndStrokesAndEmptiesThePolygon) {
    const std::vector<unsigned char> mesh = Record(tool().Mesh), strokes = StrokeBytes(tool().Strokes);
    UV_Undo::Drop(false);
    tool().Mesh.Verts[3] = cVec3(5, 5, 5);
    tool().Mesh.SelFaces.NValues = 0;
    tool().Strokes.Clear();
    tool().PolyLine.Add(uv_NewVert{-1, -1, cVec3(0, 0, 0), -1, -1});
    // Taken after all the changes, as the state that the redo has to bring back.
    const std::vector<unsigned char> changed = Record(tool().Mesh);

    UndoMaster::Undo();
    EXPECT_EQ(Record(tool().Mesh), mesh);
    EXPECT_EQ(StrokeBytes(tool().Strokes), strokes);
    // The open polygon is not in the record; the undo empties it because its points may refer to a
    // mesh that has just been replaced.
    EXPECT_EQ(tool().PolyLine.NValues, 0);
    UndoMaster::Redo();
    EXPECT_EQ(Record(tool().Mesh), changed);
    EXPECT_EQ(tool().Strokes.Strokes.NValues, 0);
}

TEST_F(UVUndo, ASelectionUndoLeavesPositionsAndItsRedoIsTheFullState) {
    UV_map_Tool& t = tool();
    // The tweak switches are set one way before the step and the other way after it, which shows
    // that a selection step carries them too.
    t.TweakVerts = true;
    t.TweakEdges = t.TweakFaces = false;
    UV_Undo::Drop(true);
    t.Mesh.SelFaces.NValues = 0;
    t.Mesh.SelFaces.Add(4);
    t.TweakVerts = false;
    t.TweakEdges = t.TweakFaces = true;
    // Moved after the step was recorded, so an undo that also restored positions would be noticed.
    t.Mesh.Verts[2] = cVec3(5, 5, 5);
    t.PolyLine.Add(uv_NewVert{-1, -1, cVec3(0, 0, 0), -1, -1});
    const std::vector<unsigned char> current = Record(t.Mesh);

    UndoMaster::Undo();
    ASSERT_EQ(t.Mesh.SelFaces.NValues, 1);
    EXPECT_EQ(t.Mesh.SelFaces[0], 0u);
    EXPECT_TRUE(t.TweakVerts);
    EXPECT_FALSE(t.TweakEdges || t.TweakFaces);
    EXPECT_EQ(t.Mesh.Verts[2], cVec3(5, 5, 5)) << "positions are not part of a selection step";
    EXPECT_EQ(t.PolyLine.NValues, 0);

    // Changed once more between undo and redo. If the redo held only the selection, the vertex
    // would stay at (6, 6, 6); the full state brings back (5, 5, 5).
    t.Mesh.Verts[2] = cVec3(6, 6, 6);
    UndoMaster::Redo();
    EXPECT_EQ(Record(t.Mesh), current) << "the redo holds the whole state from before the undo";
    EXPECT_EQ(t.Mesh.Verts[2], cVec3(5, 5, 5));
}

TEST_F(UVUndo, ADamagedRecordChangesNothing) {
    MemoryBinStream good;
    tool().Mesh.Verts[1] = cVec3(3, 3, 3);
    // The record holds vertex 1 at (3, 3, 3), while the live mesh goes back to (1, 0, 0) below.
    // Any part of the record that is applied therefore shows in the snapshot.
    UV_Undo::Write(tool(), false, good);
    const std::vector<unsigned char> record = retopotest::Bytes(good);
    tool().Mesh.Verts[1] = cVec3(1, 0, 0);
    const std::vector<unsigned char> mesh = Record(tool().Mesh), strokes = StrokeBytes(tool().Strokes);
    UV_Undo maker;
    // Every cut of the mesh part, and cuts inside the strokes and the selection after them.
    const size_t meshEnd = 4 + mesh.size(), strokesEnd = meshEnd + strokes.size();
    // Cuts are counted from the start of the record including its tag. The maker is given the
    // bytes after the tag, so the first cut, at 4, is an empty stream.
    for (size_t cut = 4; cut < record.size(); ++cut) {
        if (cut == meshEnd) continue;     // no strokes at all is an empty set
        if (cut == strokesEnd) continue;  // a record without its selection keeps the mesh's own
        if (cut + 4 >= record.size()) break;  // the selection record's closing word is not read
        MemoryBinStream s;
        s.Write(record.data() + 4, long(cut - 4));
        // Writing leaves the position at the end, so the stream is rewound before the maker reads
        // it.
        s.SetReadPos(0);
        maker.Undo(s);
        // The live mesh stays the same through the whole loop, so one snapshot serves every cut,
        // and a single partial restore would also fail the cuts after it.
        ASSERT_EQ(Record(tool().Mesh), mesh) << "cut at " << cut;
        ASSERT_EQ(StrokeBytes(tool().Strokes), strokes) << "cut at " << cut;
    }
    // The uncut record goes through the same path, which shows that the cuts were refused for
    // their length and not because the record as such cannot be read.
    MemoryBinStream whole;
    whole.Write(record.data() + 4, long(record.size() - 4));
    whole.SetReadPos(0);
    maker.Undo(whole);
    EXPECT_EQ(tool().Mesh.Verts[1], cVec3(3, 3, 3)) << "the whole record is read";
}

TEST_F(UVUndo, TransformRecordsTheHandlerAndUndoesOnlyItWhileItExists) {
    RetopoTransformerUndo::Drop();
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "no handler, no step";

    CubPrimClose handler;
    rtpHandler = &handler;
    // A few distinct values are placed so that the bytes of the step reveal the order in which
    // axes, position and matrix are stored.
    handler.Placer.Axes[0] = cVec3(0, 1, 0);
    handler.Placer.Position = cVec3(1, 2, 3);
    handler.Placer.PlacerTransform.m[12] = 9;
    const std::vector<unsigned char> mesh = Record(tool().Mesh);
    RetopoTransformerUndo::Drop();
    const std::vector<unsigned char> step = putest::ReadStep(UndoMaster::UndoLevel - 1);
    // The handler block is 28 floats: three axes and a position of 12 bytes each make 48, and a
    // matrix of 16 floats makes 64, together 112.
    ASSERT_EQ(step.size(), 4u + 112u + mesh.size());
    EXPECT_EQ(putest::TagOf(step), "NURT");
    EXPECT_EQ(putest::FloatAt(step, 4), 0.0f);
    EXPECT_EQ(putest::FloatAt(step, 8), 1.0f) << "axis A";
    // The position follows the tag and three axes: 4 + 3 * 12 = 40. The matrix comes 12 bytes
    // later, at 52.
    EXPECT_EQ(putest::FloatAt(step, 40), 1.0f) << "position";
    EXPECT_EQ(putest::FloatAt(step, 52), 1.0f) << "matrix row 0";
    // Element 12 of the matrix lies 12 * 4 = 48 bytes into it, and it is the first of the last
    // row.
    EXPECT_EQ(putest::FloatAt(step, 52 + 48), 9.0f) << "matrix row 3";
    EXPECT_TRUE(std::equal(mesh.begin(), mesh.end(), step.begin() + 116));

    handler.Placer.Position = cVec3(0, 0, 0);
    handler.Placer.PlacerTransform.m[12] = 0;
    // The step contains the mesh as well, yet while a handler exists the undo must leave this
    // change alone.
    tool().Mesh.Verts[0] = cVec3(4, 4, 4);
    UndoMaster::Undo();
    EXPECT_EQ(handler.Placer.Position, cVec3(1, 2, 3));
    EXPECT_EQ(handler.Placer.PlacerTransform.m[12], 9.0f);
    EXPECT_EQ(tool().Mesh.Verts[0], cVec3(4, 4, 4)) << "the mesh is left to the placed-mesh step";

    // Without a handler the same kind of step restores the mesh.
    RetopoTransformerUndo::Drop();
    // The step was recorded while the handler existed and is undone without it, so the choice
    // between handler and mesh is made at undo time.
    rtpHandler = nullptr;
    tool().Mesh.Verts[0] = cVec3(8, 8, 8);
    UndoMaster::Undo();
    EXPECT_EQ(tool().Mesh.Verts[0], cVec3(4, 4, 4));

    // A record cut inside the handler block or the mesh changes nothing.
    const std::vector<unsigned char> now = Record(tool().Mesh);
    RetopoTransformerUndo maker;
    // These cuts count from after the tag: 0, 50 and 111 end before the handler block is complete,
    // 122 ends ten bytes into the mesh, and the last is one byte short of the whole.
    for (size_t cut : {size_t(0), size_t(50), size_t(111), size_t(112 + 10), step.size() - 5}) {
        MemoryBinStream s;
        s.Write(step.data() + 4, long(std::min(cut, step.size() - 4)));
        s.SetReadPos(0);
        maker.Undo(s);
        EXPECT_EQ(Record(tool().Mesh), now) << "cut at " << cut;
    }
}

TEST_F(UVUndo, TheSceneChunkHoldsTheMeshAloneAndADamagedOneIsNotLoaded) {
    // The UV tool's chunk, run on the fixture's mesh (the retopology tool's own chunk is "RTP1").
    UV_map_Tool& t = m_RetopoTool;
    // The qualified calls run the UV tool's own versions, although the object is a retopology tool
    // that has its own; an ordinary call would reach those if they are virtual.
    EXPECT_EQ(t.UV_map_Tool::GetSaveMagic(), UndoMaster::Tag("UVM1"));
    _str section, key;
    t.UV_map_Tool::GetAutostoreData(section, key);
    EXPECT_STREQ(section.GetText(), "UV");
    EXPECT_STREQ(key.GetText(), "uv");

    MemoryBinStream chunk;
    t.UV_map_Tool::SaveData(chunk);
    const std::vector<unsigned char> bytes = retopotest::Bytes(chunk);
    EXPECT_EQ(bytes, Record(t.Mesh)) << "no strokes in the chunk";

    const std::vector<unsigned char> strokes = StrokeBytes(t.Strokes);
    t.Mesh.Verts[0] = cVec3(2, 2, 2);
    const std::vector<unsigned char> changed = Record(t.Mesh);
    // The warning names the scene file being read.
    SceneFileHooks::PaintMeshFileName = [] { return "/scenes/two islands.3b"; };
    // Starts at 0, so an empty chunk counts as damaged too and gets its warning.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        MemoryBinStream s;
        s.Write(bytes.data(), long(cut));
        s.SetReadPos(0);
        // The log keeps growing through the loop, so its length is noted and only the text added
        // by this load is searched.
        const size_t before = LogText().size();
        t.UV_map_Tool::LoadData(s);
        ASSERT_EQ(Record(t.Mesh), changed) << "cut at " << cut;
        ASSERT_EQ(Count(LogText().substr(before), "damaged"), 1) << "cut at " << cut;
        ASSERT_EQ(Count(LogText().substr(before), "\"/scenes/two islands.3b\""), 1) << "cut at " << cut;
    }
    SceneFileHooks::PaintMeshFileName = nullptr;
    // Saving left the position at the end of the chunk, so it is rewound before it is loaded.
    chunk.SetReadPos(0);
    t.UV_map_Tool::LoadData(chunk);
    EXPECT_EQ(t.Mesh.Verts[0], cVec3(0, 0, 0));
    EXPECT_EQ(StrokeBytes(t.Strokes), strokes) << "loading leaves the strokes";
    MemoryBinStream again;
    t.UV_map_Tool::SaveData(again);
    EXPECT_EQ(retopotest::Bytes(again), bytes) << "saved, loaded and saved again: the same bytes";
}

TEST_F(UVUndo, StoredFileRestoresAsOneStepAndABadFileChangesNothing) {
    TempFolder folder("uvstore");
    const std::string path = folder / "layout.uv";
    UV_map_Tool& t = m_uv_map_Tool;  // the file goes through `uvtool()`, whichever tool is asked
    // Taken from the retopology tool, although the store below is called on the UV tool: the file
    // must hold the mesh of the tool that `uvtool()` answers.
    const std::vector<unsigned char> mesh = Record(tool().Mesh), strokes = StrokeBytes(tool().Strokes);
    t.StoreData(path.c_str());
    const std::vector<unsigned char> file = ReadBytes(path);
    // The file is the mesh followed by the strokes, without the tag and the selection block that
    // an undo record has.
    ASSERT_EQ(file.size(), mesh.size() + strokes.size());
    EXPECT_TRUE(std::equal(mesh.begin(), mesh.end(), file.begin()));

    tool().Mesh.Verts[6] = cVec3(9, 9, 9);
    tool().Strokes.Clear();
    const std::vector<unsigned char> changed = Record(tool().Mesh);
    // A failed restore must leave the level at this value, so a step may be recorded only once the
    // file has proved readable.
    const int level = UndoMaster::UndoLevel;

    const std::string missing = folder / "none.uv";
    size_t before = LogText().size();
    EXPECT_FALSE(t.RestoreData(missing.c_str()));
    EXPECT_EQ(Count(LogText().substr(before), missing), 1);
    EXPECT_EQ(UndoMaster::UndoLevel, level) << "no step for a missing file";

    const std::string cutPath = folder / "cut.uv";
    for (size_t cut = 1; cut < file.size(); ++cut) {
        // The strokes come last, so a file that ends exactly after the mesh reads as one with an
        // empty set of strokes.
        if (cut == mesh.size()) continue;  // a whole mesh without strokes is a sound file
        WriteBytes(cutPath, file, cut);
        before = LogText().size();
        ASSERT_FALSE(t.RestoreData(cutPath.c_str())) << "cut at " << cut;
        ASSERT_EQ(Count(LogText().substr(before), cutPath), 1) << "cut at " << cut;
        // The mesh is read in full when the cut falls inside the strokes, and it must still not be
        // applied: both parts are taken or neither.
        ASSERT_EQ(Record(tool().Mesh), changed) << "cut at " << cut;
        ASSERT_EQ(tool().Strokes.Strokes.NValues, 0) << "cut at " << cut;
        ASSERT_EQ(UndoMaster::UndoLevel, level) << "cut at " << cut;
    }

    EXPECT_TRUE(t.RestoreData(path.c_str()));
    EXPECT_EQ(StrokeBytes(tool().Strokes), strokes);
    EXPECT_EQ(tool().Mesh.Verts[6], cVec3(0, 1, 1));
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "the restore is one step";
    // The one step covers mesh and strokes together, so a single undo returns to the state before
    // the restore, with its moved vertex and no strokes.
    UndoMaster::Undo();
    EXPECT_EQ(Record(tool().Mesh), changed);
    EXPECT_EQ(tool().Strokes.Strokes.NValues, 0);
}

TEST_F(UVUndo, AFailedStoreIsReportedAndKeepsTheOldFile) {
    TempFolder folder("uvstore");
    // A target whose folder is a plain file cannot be written.
    const std::string plain = folder / "plain";
    WriteBytes(plain, std::vector<unsigned char>{1, 2, 3}, 3);
    // Static, so the captureless lambda can write to it. It is cleared by hand because it would
    // keep its text if the test ran again in the same process.
    static std::string logged;
    logged.clear();
    comms::cCoreHooks::Log = [](const char* text) { logged += text; };
    m_uv_map_Tool.StoreData((plain + "/layout.uv").c_str());
    // The hook is taken away before the checks, so later messages of the program no longer go into
    // this string.
    comms::cCoreHooks::Log = nullptr;
    EXPECT_EQ(Count(logged, "layout.uv"), 1);
    // The plain file in the folder's place keeps its three bytes, so the failed store neither
    // replaced nor emptied it.
    EXPECT_EQ(ReadBytes(plain), (std::vector<unsigned char>{1, 2, 3}));
}
