// The retopology tool: its mode cycle, status line, face selection by corner count, hiding by
// rings, the scene chunk, the hooks other rooms reach it by, import, export and the merge.
#include "tests/ui/tools/PaintUndoSupport.h"
#include "tests/ui/interface/InterfaceRoot.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/tool/ClothHooks.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "framework/platform/cLog.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/BakeTextureTool.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/retopo/mesh/MeshFixtures.h"
#include "tests/support/TempFolder.h"
#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/MeshConversionCheck.h"
#include "ui/files/AskAboutUV.h"
#include "ui/files/DropMenu.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using retopotest::AddFace;
using retopotest::AddVert;

// Holds every key (Shift among them) while it lives.
struct KeysHeld {
    KeysHeld() { KeyStateHooks::IsDown = [](int) { return true; }; }
    // The hook goes back to null, not to what it held before, so two of these must not be nested:
    // the inner one would release the keys for the outer one too.
    ~KeysHeld() { KeyStateHooks::IsDown = nullptr; }
};


// A missing log and a log without text both give an empty string, since a std::string must not be
// built from a null pointer. Callers take the size before an action and search only what was added
// after it.
std::string LogText() {
    const comms::cStr* log = comms::cLog::GetLog();
    return log != nullptr && log->ToCharPtr() != nullptr ? log->ToCharPtr() : "";
}

// The search resumes one character after each hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A face of n corners on new vertices round (x, 0, 0).
unsigned Polygon(ClusteredMesh& m, int n, float x) {
    // The corners lie on a unit circle, in counter-clockwise order seen from +z. Callers place
    // polygons 3 apart, so neighbours neither touch nor share vertices, and a test can simply add
    // up the corners.
    DynArray<unsigned int, 15> ring;
    for (int k = 0; k < n; ++k) {
        const float a = 6.2831853f * float(k) / float(n);
        ring.Add(AddVert(m, x + std::cos(a), std::sin(a), 0));
    }
    const unsigned f = m.GetNewFace(0, 0);
    m.FromDA(f, ring);
    return f;
}

// Keeps the model's UVs and asks for no subdivision beyond its own faces.
int KeepUVs(float& resolution, bool&, float&, bool&, int&, int&, PolyMesh*) {
    // Only the resolution is written; the other settings keep the values the caller passed in.
    resolution = 0.002f;
    return 1;
}

// The fixture works on the program's one global tool through the references t and m, so whatever a
// test leaves there would reach the next test. Both SetUp and TearDown therefore empty the tool's
// mesh and the paint mesh, and the work path points into a temporary folder while a test runs.
class Retopo : public putest::PaintUndo {
protected:
    RetopoTool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    TempFolder folder{"retopo_tool"};
    std::string savedWork;

    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        InstallRetopoTool();
        InstallUVToolHooks();
        // The text is copied, because the path object it comes from is overwritten on the next
        // line. A null path is kept as an empty string.
        savedWork = cMain_WorkPath.ToCharPtr() != nullptr ? cMain_WorkPath.ToCharPtr() : "";
        cMain_WorkPath = (folder.Path() + "/").c_str();
        m.Clear();
        PMS.Clear(false);
        // Mode 3 is the first entry of the sub-mode list, so each test starts from a known mode
        // whatever the one before selected.
        t.UV_WorkMode = 3;
    }
    void TearDown() override {
        m.Clear();
        PMS.Clear(false);
        t.ClearMRS();
        // A test may end with this static switch on, as the empty-selection merge does, and later
        // merges would then take only selected faces.
        RetopoToolState::MergeOnlySelected = false;
        cMain_WorkPath = savedWork.c_str();
        PaintUndo::TearDown();
    }
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        const std::filesystem::path temp = std::filesystem::path(folder.Path()) / "Temp";
        // A directory_iterator on a missing folder throws, so a Temp folder that was never made is
        // reported as holding no files.
        if (!std::filesystem::exists(temp)) return names;
        for (const auto& e : std::filesystem::directory_iterator(temp)) names.push_back(e.path().filename().string());
        return names;
    }
    std::string Written(const std::string& name, const std::string& text) const {
        const std::string path = folder / name;
        // Binary mode keeps each newline a single byte on every platform. The unnamed stream is
        // destroyed at the end of this statement, so the file is complete and closed before its
        // path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(Retopo, SubModesMapToWorkModesAndNextModeCyclesWithoutModeFifteen) {
    // The position is the sub-mode index and the value its work mode. Each mode from 1 to 15
    // occurs exactly once, so the way back from mode to index is unambiguous.
    const int table[15] = {3, 13, 4, 14, 15, 12, 7, 5, 9, 10, 8, 6, 11, 1, 2};
    for (int i = 0; i < 15; ++i) {
        t.ActivateEnumMode(i);
        EXPECT_EQ(t.UV_WorkMode, table[i]) << i;
        EXPECT_EQ(t.GetActiveEnumMode(), i);
    }
    // The loop ended on index 14, which is mode 2, so that is the mode that must survive the bad
    // index.
    t.ActivateEnumMode(15);
    EXPECT_EQ(t.UV_WorkMode, 2) << "an index beyond the list changes nothing";
    // Mode 0 is not in the table; it is answered with index 0, the same as mode 3.
    t.UV_WorkMode = 0;
    EXPECT_EQ(t.GetActiveEnumMode(), 0);

    // Without mode 15 the cycle has fourteen modes in table order, so 14 steps from 3 return to 3,
    // and 2 is followed by 3. Modes 15 and 0 lie outside the cycle and stay as they are, yet
    // NextMode still returns true for them.
    const struct {
        int from, step, to;
    } steps[] = {{2, 1, 3}, {3, -1, 2}, {15, 1, 15}, {15, -1, 15}, {0, 1, 0}, {3, 14, 3}, {3, -29, 3}, {11, 1, 1}};
    for (const auto& s : steps) {
        t.UV_WorkMode = s.from;
        EXPECT_TRUE(t.NextMode(s.step));
        EXPECT_EQ(t.UV_WorkMode, s.to) << s.from << " by " << s.step;
    }
    Enumerator* modes = t.GetSubModesEnum();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->GetAmount(), 18) << "15 modes under three headings";
}

TEST_F(Retopo, TheStatusLineCountsAPentagonAsOneNGonAndThreeTriangles) {
    Polygon(m, 3, 0);
    Polygon(m, 4, 3);
    Polygon(m, 5, 6);
    m.CreateTopoLists();
    char text[1024] = "";
    t.CollectInfo(text);
    // The labels are looked up as the tool's own are, so the expected line does not depend on the
    // wording of the loaded texts.
    auto L = [](const char* id) { return std::string(TextManager::GetText(id)); };
    // The vertices are 3 + 4 + 5 = 12. A face of n corners counts as n - 2 triangles, which gives
    // 1 + 2 + 3 = 6.
    const std::string expected = L("Faces") + ": 3 [1 " + L("Triangles") + ", 1 " + L("Quads") + ", 1 " + L("NGons") +
                                 "] " + L("Verts") + ": 12  " + L("Triangles") + ": 6";
    EXPECT_EQ(std::string(text), expected);

    // Face 2 is the pentagon, the third one made. With a selection the face and triangle counts
    // cover only it (5 - 2 = 3 triangles), while the vertex count still covers the whole mesh.
    m.SelFaces.Add(2);
    // The buffer is emptied so that the second line is compared alone, even if the text is
    // appended to what is there.
    text[0] = 0;
    t.CollectInfo(text);
    EXPECT_EQ(std::string(text), "{CY}" + L("Faces") + ": 1 [0 " + L("Triangles") + ", 0 " + L("Quads") + ", 1 " +
                                     L("NGons") + "]{C} " + L("Verts") + ": 12  {CY}" + L("Triangles") + ": 3{C}")
        << "the selection is counted";
}

TEST_F(Retopo, SelNGonTakesFacesOfFiveCornersOrMoreAndShiftKeepsTheSelection) {
    // The triangle is made last, so that the order of the selection can be told apart from an
    // order by corner count.
    const unsigned quad = Polygon(m, 4, 0), pentagon = Polygon(m, 5, 3), hexagon = Polygon(m, 6, 6);
    const unsigned triangle = Polygon(m, 3, 9);
    m.CreateTopoLists();
    t.SelNGon(5);
    EXPECT_EQ(t.UV_WorkMode, 13);
    EXPECT_TRUE(t.TweakFaces);
    EXPECT_FALSE(t.TweakVerts || t.TweakEdges);
    ASSERT_EQ(m.SelFaces.NValues, 2);
    EXPECT_EQ(m.SelFaces[0], pentagon);
    EXPECT_EQ(m.SelFaces[1], hexagon);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);

    {
        // Under Shift, 3 adds just the triangle, so below five the count is matched exactly: the
        // quad stays out. The repeated 5 finds its two faces already selected and must not add
        // them again.
        KeysHeld shift;
        t.SelNGon(3);
        t.SelNGon(5);
    }
    std::vector<unsigned> got;
    for (int k = 0; k < m.SelFaces.NValues; ++k) got.push_back(m.SelFaces[k]);
    EXPECT_EQ(got, (std::vector<unsigned>{pentagon, hexagon, triangle})) << "each face once";
    t.SelNGon(4);
    ASSERT_EQ(m.SelFaces.NValues, 1) << "without Shift the selection is replaced";
    EXPECT_EQ(m.SelFaces[0], quad);
}

TEST_F(Retopo, ExpandingHiddenFacesGrowsByOneRingPerCallAndContractingShrinks) {
    retopotest::Grid(m, 5);
    // Faces are numbered along the rows, so the centre is 2 * 5 + 2 = 12.
    m.Faces[12].Visible = 0;  // the centre of 5 x 5
    auto hidden = [&] {
        int n = 0;
        for (int f = 0; f < m.Faces.NValues; ++f) n += m.Faces[f].Visible == 0;
        return n;
    };
    t.sfExpandHidden();
    EXPECT_EQ(hidden(), 5) << "the faces sharing an edge with the centre";
    t.sfExpandHidden();
    // The second ring adds the eight faces at two edge steps from the centre: 1 + 4 + 8 = 13, a
    // diamond that just fits into the 5 x 5 grid.
    EXPECT_EQ(hidden(), 13);
    t.sfContractHidden();
    // Each of those eight has a visible neighbour and is shown again; the inner five are
    // surrounded by hidden faces and stay hidden.
    EXPECT_EQ(hidden(), 5);
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "neither records an undo step";
}

TEST_F(Retopo, TheSceneChunkIsTheMeshRecordThenTheStrokesAndReadsBack) {
    retopotest::Cube(m);
    EXPECT_EQ(t.GetSaveMagic(), UndoMaster::Tag("RTP1"));
    MemoryBinStream chunk;
    t.SaveData(chunk);
    // The expected bytes are built from the two parts by hand, which fixes their order and shows
    // that the chunk holds nothing else. A change here would alter the saved scene format.
    MemoryBinStream expected;
    m.StoreInfo(expected);
    t.Strokes.Store(&expected);
    EXPECT_EQ(retopotest::Bytes(chunk), retopotest::Bytes(expected));

    m.Clear();
    chunk.SetReadPos(0);
    t.LoadData(chunk);
    int faces = 0;
    DynArray<unsigned int, 15> ring;
    // Faces are counted by their corner rings, so only real quads count, not every slot of the
    // face array.
    for (int f = 0; f < m.Faces.NValues; ++f) faces += m.ToDA(unsigned(f), ring) == 4;
    EXPECT_EQ(faces, 6);
    // Recorded after the reload, since this is the state that the failed load below must leave
    // untouched.
    const std::vector<unsigned char> record = retopotest::Record(m);

    // A chunk cut short leaves the mesh as it was.
    std::vector<unsigned char> bytes = retopotest::Bytes(expected);
    MemoryBinStream cut;
    cut.Write(bytes.data(), int(bytes.size() / 2));
    const size_t before = LogText().size();
    t.LoadData(cut);
    EXPECT_EQ(retopotest::Record(m), record);
    EXPECT_NE(LogText().substr(before).find("damaged"), std::string::npos);
}

TEST_F(Retopo, PickAndDropThroughTheClothHooksMoveSixQuadsWithOneUndoStep) {
    retopotest::Cube(m);
    ASSERT_NE(ClothHooks::RetopoFaceCount, nullptr);
    EXPECT_EQ(ClothHooks::RetopoFaceCount(), 6);
    comms::cMeshConatainer picked;
    ClothHooks::RetopoToMesh(&picked);
    EXPECT_EQ(AcceptedPolygonCount(picked), 6);

    m.Clear();
    // The undo step has a hook of its own, called before the mesh is added. The mesh was cleared
    // first, so the six quads counted below can only come from the picked copy.
    ClothHooks::DropRetopoUndo();
    ClothHooks::AddMeshIntoRetopo(&picked);
    int faces = 0;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < m.Faces.NValues; ++f) faces += m.ToDA(unsigned(f), ring) == 4;
    EXPECT_EQ(faces, 6);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(Retopo, ADamagedModelIsRefusedByNameWithTheMeshAndUndoUnchanged) {
    retopotest::Cube(m);
    const std::vector<unsigned char> record = retopotest::Record(m);
    // The faces come before the coordinates they name, so every cut loses something a face needs.
    // The text has 130 bytes; the longest cut, 15/16, keeps 121 and ends before the sixth vertex,
    // which the second face uses.
    std::string faceFirst = "f 1/1 2/2 3/3 4/4\nf 2/2 5/5 6/6 3/3\nvt 0 0\nvt 0.5 0\nvt 0.5 1\nvt 0 1\nvt 1 0\nvt 1 1\n";
    faceFirst += "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n";
    std::vector<std::pair<std::string, std::string>> cases;
    // Zero would give an empty file and 16 the whole, sound model, so both are left out.
    for (int k = 1; k < 16; ++k)
        cases.push_back({"cut at " + std::to_string(k) + "/16", faceFirst.substr(0, faceFirst.size() * size_t(k) / 16)});
    cases.push_back({"vertex 10 of 3", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 10\n"});
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const std::string path = Written("bad.obj", text);
        const size_t before = LogText().size();
        ImportRetopoMesh(path.c_str());
        EXPECT_EQ(Count(LogText().substr(before), "Can't import " + path), 1);
        EXPECT_EQ(t.MrsSource, nullptr);
        EXPECT_EQ(retopotest::Record(m), record);
        EXPECT_EQ(UndoMaster::UndoLevel, 0);
    }
}

TEST_F(Retopo, ADroppedModelIsPlacedThroughTheDropMenuHook) {
    // Only the hook's address is compared here; a model is actually imported through it in the
    // rendered tests below.
    EXPECT_EQ(DropMenuHooks::ImportRetopoMesh, &ImportRetopoMesh);
}

TEST_F(Retopo, ExportingTwelveQuadsIsReadAsTwelveFourCornerFacesByIndependentReaders) {
    // 4 x 3 quads.
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 4; ++x) AddVert(m, float(x), float(y), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // A row has five vertices, so a + 5 lies straight above a. For x = 1, y = 1 the ring
            // is 6, 7, 12, 11, counter-clockwise like all the others.
            const unsigned a = unsigned(y * 5 + x);
            AddFace(m, {a, a + 1, a + 6, a + 5});
        }
    m.CreateTopoLists();
    m.CalcFacesNormals();
    const std::string path = folder / "quads.obj";
    ASSERT_TRUE(t.ExportTo(path.c_str(), false));
    int status = 0;
    // A missing assimp drops only this check, while a missing Blender skips the rest of the test.
    // The raw import asked for by -r keeps the quads unsplit.
    if (meshtest::HasTool("assimp")) {
        const std::string info = meshtest::Run("assimp info '" + path + "' -r", &status);
        EXPECT_NE(info.find("Faces:              12"), std::string::npos) << info;
    }
    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    meshtest::TempDir dir;
    // The script prints a marker, the number of faces and the number with four corners, so the
    // result can be found among Blender's other output. The model path must stay the last
    // argument, as the script reads it from there.
    const std::string text = meshtest::RunBlender(
        dir, "count",
        "import bpy, sys\n"
        "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
        "bpy.ops.import_scene.obj(filepath=sys.argv[-1])\n"
        "faces = [p for o in bpy.data.objects if o.type == 'MESH' for p in o.data.polygons]\n"
        "print('RTM_FACES', len(faces), sum(1 for p in faces if len(p.vertices) == 4))\n",
        "'" + path + "'", &status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("RTM_FACES 12 12"), std::string::npos) << text;
}

TEST_F(Retopo, MergingAnEmptySelectionMergesNothingAndLeavesNoTemporaryFile) {
    retopotest::Grid(m, 2);
    // The grid has faces but none is selected, so with this switch on there is nothing to merge,
    // and the refusal must show in the log.
    RetopoToolState::MergeOnlySelected = true;
    const size_t before = LogText().size();
    t.MergeIntoScene(0);
    EXPECT_EQ(PMS.Faces.NValues, 0);
    EXPECT_NE(LogText().substr(before).find("could not be merged"), std::string::npos);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(TempFiles().empty()) << TempFiles().front();
}

TEST_F(Retopo, PushSelSetsTheSelectedOnlySwitchAndPopSelGivesItBack) {
    RetopoTool::PushSel(true);
    EXPECT_TRUE(RetopoToolState::MergeOnlySelected);
    RetopoTool::PopSel();
    EXPECT_FALSE(RetopoToolState::MergeOnlySelected);
}

} // namespace

namespace {

// With a render device, as the placed mesh and the model reader need one.
class RetopoRendered : public Retopo {
protected:
    comms::cRecordingDevice device;
    void SetUp() override {
        // The device is installed before the base set-up runs, and TearDown takes it away only
        // after the base has emptied the meshes, so they are cleared while a device is still
        // there.
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        Retopo::SetUp();
        uitest::MakeInterfaceRoot();
        kept = ImportQuestionHooks::AskAboutUV;
        // The question is answered by a function, so a merge does not wait for a user.
        ImportQuestionHooks::AskAboutUV = KeepUVs;
    }
    void TearDown() override {
        ImportQuestionHooks::AskAboutUV = kept;
        Retopo::TearDown();
        FreeHandlerParams2();
        uitest::FreeInterfaceRoot();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
    }
    int (*kept)(float&, bool&, float&, bool&, int&, int&, PolyMesh*) = nullptr;
};

TEST_F(RetopoRendered, MergingPutsTheVisibleFacesIntoThePaintMeshAndLeavesNoTemporaryFile) {
    retopotest::Grid(m, 2);
    m.Faces[3].Visible = 0;
    PMS.Scale = 1;
    PMS.CurrLayer = 0;
    t.MergeIntoScene(0);
    EXPECT_EQ(PMS.Faces.NValues, 3) << "the hidden face stays out";
    EXPECT_EQ(PMS.CurrLayer, 0);
    EXPECT_TRUE(TempFiles().empty()) << TempFiles().front();

    // The hull variant prefers the outer surface only for its own call.
    t.MergeHullIntoScene(0);
    // Merges add to the paint mesh instead of replacing it: each brings the three visible faces,
    // giving 3, 6 and then 9.
    EXPECT_EQ(PMS.Faces.NValues, 6);
    EXPECT_FALSE(global_bf_hull);

    // A patch is asked about as a patch and thickened in scene units.
    t.RetopoExtrusion = 0;
    t.MergePatchIntoScene(0);
    EXPECT_EQ(PMS.Faces.NValues, 9);
    EXPECT_EQ(AskAboutUVStyle, 0);
    EXPECT_TRUE(TempFiles().empty());
}

TEST_F(RetopoRendered, ASoundModelIsPlacedWithOneUndoStep) {
    const std::string path = Written("dropped.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
    DropMenuHooks::ImportRetopoMesh(path.c_str());
    ASSERT_NE(t.MrsSource, nullptr);
    EXPECT_EQ(t.MrsSource->Positions.Count(), 4);
    // An import records its undo step as soon as the model is placed, unlike the clone in the next
    // test.
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
}

TEST_F(RetopoRendered, CloningPlacesACopyOfTheSelectedFacesAndLeavesNoTemporaryFile) {
    retopotest::Cube(m);
    // Two of the cube's six faces are selected, so a clone that ignored the selection would show
    // six polygons instead of two.
    m.SelFaces.Add(0);
    m.SelFaces.Add(1);
    t.sfClone();
    ASSERT_NE(t.MrsSource, nullptr);
    EXPECT_EQ(AcceptedPolygonCount(*t.MrsSource), 2);
    EXPECT_EQ(UndoMaster::UndoLevel, 0) << "the placing records its step when it is applied";
    EXPECT_TRUE(TempFiles().empty());
}

} // namespace
