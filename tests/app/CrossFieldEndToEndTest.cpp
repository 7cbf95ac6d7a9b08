// The automatic retopology wizard's last step as the program wires it at start-up: a sphere
// volume remeshed by the cross-field remesher becomes a quad layer of the retopology tool's mesh,
// on the surface; the face weights come from frozen voxels only. In the program's own window the
// new layer's wires show over the sphere, and the Retopo menu's "ExportRawMesh" line writes the
// layer to the file its save dialog names, which an independent reader (Blender in background
// mode) reads with the same faces. The Blender part is skipped when Blender is not installed.
#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "tests/app/StartedProgram.h"
#include "app/Startup.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/surface/MCVertexFields.h"
#include "MC/surface/QuadWizard.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/Main.h"
#include "framework/platform/cDialogScript.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/quad/CrossField.h"
#include "retopo/quad/CrossFieldCommands.h"
#include "retopo/quad/Parametrization.h"
#include "retopo/tools/RetopoTool.h"
#include "ui/tools/UndoMaster.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/app/SphereFrameChange.h"
#include "tests/app/TopMenuBar.h"
#include "tests/support/RecordedBoxes.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "tests/ui/widgets/MenuLines.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/RetopoWindowProgram.h"
#include "tests/app/ShownWidgets.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
}

// Face count and four-corner face count of every mesh object Blender reads.
const std::string kBlenderFaces = meshtest::kBlenderReadObj +
    "faces = quads = 0\n"
    "for o in bpy.data.objects:\n"
    "    if o.type == 'MESH':\n"
    "        faces += len(o.data.polygons)\n"
    "        quads += sum(1 for p in o.data.polygons if p.loop_total == 4)\n"
    "print('RTM_FACES', faces, quads)\n";

// The polygons of a container: how many, how many of four corners, and the faces at each vertex.
struct Shape {
    int faces = 0, quads = 0;
    std::map<int, int> valence;
};

Shape ShapeOf(const comms::cMeshConatainer& mc) {
    Shape out;
    for (int i = 0; i < mc.Raw.Count(); i += 1 + mc.Raw[i][0]) {
        ++out.faces;
        out.quads += mc.Raw[i][0] == 4;
        for (int k = 1; k <= mc.Raw[i][0]; ++k) ++out.valence[mc.Raw[i + k][0]];
    }
    return out;
}

// The face and four-corner face counts Blender reads from the model file at `path`.
void BlenderReads(const std::string& path, int& faces, int& quads) {
    meshtest::TempDir dir;
    int status = 0;
    const std::string text = meshtest::RunBlender(dir, "faces", kBlenderFaces, "'" + path + "'", &status);
    ASSERT_EQ(status, 0) << text;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "RTM_FACES") fields >> faces >> quads;
    }
}

}  // namespace

TEST(CrossFieldEndToEnd, WizardRemeshesASphereVolumeIntoAQuadLayer) {
    TempFolder temp("morv_crossfield");
    const ProgramEnd end;
    ASSERT_NE(StartProgramIn(temp.Path()), nullptr);
    Frames(1);
    ASSERT_NE(QuadWizardHooks::MakeQuads2, nullptr);

    VolumeObject* sphere = voltest::NewVolume("Volume1");
    voltest::NewLayer(&RootVTree, sphere);
    const float radius = 24;
    sculpttest::MakeSphere(*sphere, 0, radius, -4, 3);  // a 64^3 block of cells
    ForEachCell(*sphere, [&](const tri_DWORD& k, const VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
    CurVObj = sphere;
    sphere->UpdateMesh(false);

    VxQPR2.IntermediateKFaces = 20;
    VxQPR2.ApproxPolycount = 1500;
    QuadWizard3(1);
    Frames(2);

    ASSERT_EQ(BasicTool::ActiveTool(), static_cast<BasicTool*>(&m_RetopoTool));
    ClusteredMesh& mesh = m_RetopoTool.Mesh;
    int layer = -1;
    for (int g = 0; g < mesh.Groups.NValues; ++g)
        if (std::string(mesh.Groups[g]->Name.GetText()) == "Volume1") layer = g;
    ASSERT_GE(layer, 0);

    comms::cMeshConatainer exported;
    mesh.ToMesh(&exported, 0, nullptr);
    const Shape shape = ShapeOf(exported);
    ASSERT_GT(shape.faces, 500);
    EXPECT_GE(shape.quads * 10, shape.faces * 9) << shape.quads << " quads of " << shape.faces;
    int regular = 0;
    for (const auto& [v, n] : shape.valence) regular += n == 4;
    EXPECT_GE(regular * 10, static_cast<int>(shape.valence.size()) * 8) << regular << " of " << shape.valence.size();
    // Every vertex on the sphere's surface: the volume's transform is the identity, so scene
    // units are voxels.
    for (int i = 0; i < exported.Positions.Count(); ++i)
        EXPECT_NEAR(exported.Positions[i].Length(), radius, 0.5f) << i;
}

namespace {

std::vector<unsigned char> RetopoRecord() {
    MemoryBinStream s;
    m_RetopoTool.Mesh.StoreInfo(s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

// A meshed sphere volume "Body" of radius 10 in a layer of its own, current.
VolumeObject* BodySphere() {
    VolumeObject* body = voltest::NewVolume("Body");
    voltest::NewLayer(&RootVTree, body);
    sculpttest::MakeSphere(*body, 0, 10, -2, 1);
    ForEachCell(*body, [&](const tri_DWORD& k, const VolumeCell*) { body->MarkDirtyCell(k.x, k.y, k.z, false); });
    body->UpdateMesh(false);
    CurVObj = body;
    return body;
}

bool HasVolumeNamed(const char* name) {
    for (int i = 0; i < VTree.NValues; ++i)
        if (std::string(VTree[i]->Name.GetText()) == name) return true;
    return false;
}

}  // namespace

TEST(CrossFieldEndToEnd, VolumeRemeshNamesItsLayerAndLeavesNothingBehindOnFailure) {
    TempFolder temp("morv_crossfield2");
    const ProgramEnd end;
    ASSERT_NE(StartProgramIn(temp.Path()), nullptr);
    Frames(1);
    VolumeObject* body = BodySphere();
    const int volumes = VTree.NValues;
    ClusteredMesh& mesh = m_RetopoTool.Mesh;
    for (const char* name : {"Body", "Body1"}) {
        auto* g = new RetopoGroup;
        g->Name.Assign(name);
        mesh.Groups.Add(g);
    }
    const comms::cVec3 centre(1, 2, 3);
    GeneralPen::SymmCenter = centre;

    // A refused solve: nothing merged, no undo step, the temporary layer gone, and a box says so.
    const std::vector<unsigned char> before = RetopoRecord();
    const int undo = UndoMaster::UndoLevel;
    {
        const RecordedBoxes boxes;
        ParametrizationSeams::Solve = [](SparseMartixD&) { return false; };
        MakeQuads2(20, 300, 2, 0);
        ParametrizationSeams::Solve = nullptr;
        ASSERT_EQ(RecordedBoxes::Texts().size(), 1u);
        EXPECT_EQ(RecordedBoxes::Texts()[0], TextManager::GetText("CROSSFIELD_NOT_SOLVED"));
    }
    EXPECT_EQ(RetopoRecord(), before);
    EXPECT_EQ(UndoMaster::UndoLevel, undo);
    EXPECT_EQ(VTree.NValues, volumes);
    EXPECT_FALSE(HasVolumeNamed("TempVolumetricSpace2123"));
    EXPECT_EQ(CurVObj, body);
    EXPECT_EQ(GeneralPen::SymmCenter, centre);

    // A volume without surface gives an empty triangulation: the same.
    VolumeObject* empty = voltest::NewVolume("Empty");
    voltest::NewLayer(&RootVTree, empty);
    CurVObj = empty;
    MakeQuads2(20, 300, 2, 0);
    EXPECT_EQ(RetopoRecord(), before);
    EXPECT_EQ(UndoMaster::UndoLevel, undo);
    EXPECT_FALSE(HasVolumeNamed("TempVolumetricSpace2123"));
    EXPECT_EQ(CurVObj, empty);

    // The real remesh names the layer after the volume, with the first free number.
    CurVObj = body;
    MakeQuads2(20, 300, 2, 0);
    EXPECT_STREQ(mesh.Groups[mesh.CurGroup]->Name.GetText(), "Body2");
    EXPECT_GT(mesh.Faces.NValues, 100);
    EXPECT_FALSE(HasVolumeNamed("TempVolumetricSpace2123"));
    EXPECT_EQ(CurVObj, body);
}

namespace {

// What the volume command's face weights were at its last run.
struct SeenWeights {
    std::vector<float> weights;
    bool baked = false;
    float treeSize = 0;
};

SeenWeights& Seen() {
    static SeenWeights seen;
    return seen;
}

void SeeWeights(const CrossField& cf, const FreezeBaker* baker) {
    SeenWeights& seen = Seen();
    seen.weights.clear();
    for (int f = 0; f < cf.FaceCount(); ++f) seen.weights.push_back(cf.faces[f].sizeWeight);
    seen.baked = baker != nullptr;
    seen.treeSize = baker != nullptr ? baker->scanTree.size : 0;
}

void FreezeEverywhere(VolumeObject& v, unsigned short freeze) {
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) SetFreezeWeight(cell->Attrib->Vertices[i], freeze);
    });
}

}  // namespace

// A freeze of 10 does not count as frozen: no octree is built and every weight is exactly 1.
// Above it the octree is built and, under a density modulator of 2, a surface frozen all over
// gives 1 + freeze/65536 wherever the scan hits it: 1 + 65535/65536 when fully frozen.
TEST(CrossFieldEndToEnd, FaceWeightsComeFromFrozenVoxelsOnly) {
    TempFolder temp("morv_crossfield3");
    const ProgramEnd end;
    ASSERT_NE(StartProgramIn(temp.Path()), nullptr);
    m_VoxelSculptTool.OnClear();  // an unfrozen sphere of an earlier test would take the scans
    Frames(1);
    VolumeObject* body = BodySphere();
    LastUsedVO = body;
    Frames(2);
    CrossFieldCommandSeams::FaceWeights = SeeWeights;

    const struct {
        unsigned short freeze;
        bool baked;
        float weight;
    } cases[] = {{10, false, 1.0f}, {11, true, 1 + 11.0f / 65536.0f}, {65535, true, 1 + 65535.0f / 65536.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "freeze " << c.freeze);
        FreezeEverywhere(*body, c.freeze);
        Seen() = SeenWeights{};
        MakeQuads2(20, 300, 2, 0);
        ASSERT_FALSE(Seen().weights.empty());
        EXPECT_EQ(Seen().baked, c.baked) << "whether an octree was built";
        if (c.baked) {
            EXPECT_GT(Seen().treeSize, 0) << "the octree holds the frozen surface";
        }
        // Exactly 1 without freeze; else within the rounding of the interpolated freeze.
        const float tolerance = c.baked ? 1e-6f : 0.0f;
        int wrong = 0;
        for (const float w : Seen().weights) wrong += std::fabs(w - c.weight) > tolerance;
        EXPECT_EQ(wrong, 0) << "of " << Seen().weights.size() << " faces, expected weight " << c.weight;
    }
    CrossFieldCommandSeams::FaceWeights = nullptr;
}

namespace {

// Freezes fully the surface vertices of the volume above the plane z = 0 (in its own space),
// and leaves the others unfrozen.
void FreezeUpperHalf(VolumeObject& v) {
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) {
            MCVertex& vertex = cell->Attrib->Vertices[i];
            SetFreezeWeight(vertex, vertex.Pos.z > 0 ? 65535 : 0);
        }
    });
}

}  // namespace

// The remesh takes the visible volumes itself: run right after a scene is loaded, before any
// pick has walked the layer tree, it bakes the same face weights as after a pick, and they show
// the frozen half of the sphere.
TEST(CrossFieldEndToEnd, FreezeWeightsRightAfterLoadingASceneAreThoseAfterAPick) {
    TempFolder temp("morv_crossfield4");
    const ProgramEnd end;
    ASSERT_NE(StartProgramIn(temp.Path()), nullptr);
    m_VoxelSculptTool.OnClear();
    Frames(1);
    // Freeze weights are painted on the surface of a volume in surface mode, which the scene
    // keeps as it stands.
    VolumeObject* body = BodySphere();
    body->SurfMode = true;
    FreezeUpperHalf(*body);
    const std::string path = temp.Path() + "/frozen.hrb";
    ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
    m_VoxelSculptTool.OnClear();
    ASSERT_TRUE(LoadMesh(PMS, path.c_str()));
    ASSERT_NE(CurVObj, nullptr);
    ASSERT_EQ(VORenderQueue::LastVisTree.NValues, 0) << "a walk of the layer tree since the load";
    CrossFieldCommandSeams::FaceWeights = SeeWeights;

    MakeQuads2(20, 300, 2, 0);
    const SeenWeights afterLoad = Seen();
    // A pick walks the layer tree before it scans, hit or miss.
    comms::cVec3 at(0, 0, -40);
    VolumeObject::OcScanRayAll(at, comms::cVec3(0, 0, 1), 0, true, 100, nullptr, false);
    ASSERT_GT(VORenderQueue::LastVisTree.NValues, 0);
    MakeQuads2(20, 300, 2, 0);
    const SeenWeights afterPick = Seen();
    CrossFieldCommandSeams::FaceWeights = nullptr;

    ASSERT_TRUE(afterLoad.baked);
    EXPECT_EQ(afterLoad.weights, afterPick.weights);
    int frozen = 0, free = 0;
    for (const float w : afterLoad.weights) {
        frozen += w > 1.99f;
        free += w == 1.0f;
    }
    const int faces = static_cast<int>(afterLoad.weights.size());
    EXPECT_GT(frozen, faces / 3) << "faces over the frozen half";
    EXPECT_GT(free, faces / 3) << "faces over the other half";
}

namespace {

class CrossFieldWindow : public RetopoWindowProgram {
protected:
    CrossFieldWindow() : RetopoWindowProgram("morv_crossfieldwin") {}
};

}  // namespace

TEST_F(CrossFieldWindow, TheNewQuadLayerShowsItsWiresOverTheSphere) {
    ASSERT_TRUE(inprocess::Focus(400, 300));
    VolumeObject* sphere = voltest::NewVolume("Volume1");
    voltest::NewLayer(&RootVTree, sphere);
    const float radius = 24;
    sculpttest::MakeSphere(*sphere, 0, radius, -4, 3);
    ForEachCell(*sphere, [&](const tri_DWORD& k, const VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
    CurVObj = sphere;
    LastUsedVO = sphere;
    sphere->UpdateMesh(false);
    const comms::cVec3 centre(0, 0, 0);  // the volume's transform is the identity
    ViewFromVoxelRoom(centre, 160);
    BasicTool::ActivateTool("RetopoTool");
    Frames(4);
    const std::vector<unsigned long> bare = inprocess::Pixels();

    VxQPR2.IntermediateKFaces = 20;
    VxQPR2.ApproxPolycount = 1500;
    QuadWizard3(1);
    ClearDbg();
    Frames(4);
    ASSERT_EQ(BasicTool::ActiveTool(), static_cast<BasicTool*>(&m_RetopoTool));
    ASSERT_GT(m_RetopoTool.Mesh.Faces.NValues, 500);
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr);
    const SphereFrameChange change = ChangeOverSphere(bare, inprocess::Pixels(), cLinuxMain_GetClientWidth(),
                                                      cLinuxMain_GetClientHeight(), centre, radius, GetFreeViewer()->Right);
    for (int k = 0; k < 4; ++k) EXPECT_GT(change.quarters[k], 0.2) << "quarter " << k << " of the sphere";
    EXPECT_LT(change.around, 0.02) << "beside the sphere";

    // The layer leaves as a user exports it: the Retopo menu opened by a click on its title, a
    // click on its "ExportRawMesh" line, and the file the save dialog answers with.
    comms::cMeshConatainer shown;
    m_RetopoTool.Mesh.ToMesh(&shown, 0, nullptr);
    const Shape shape = ShapeOf(shown);
    PenInterface::NeedRecreate = true;
    Frames(4);
    TextWidget* title = nullptr;
    TextMenu* menu = inprocess::TopMenu("Retopo", title);
    ASSERT_NE(menu, nullptr) << "no Retopo menu in the bar";
    inprocess::ClickMiddle(*title);
    ASSERT_TRUE(inprocess::FramesUntil([menu] { return menu->Holder->Visible; }, testsupport::kEffectWaitMs,
                                       "the Retopo menu after a click on its title"))
        << "a click on the title opens the Retopo menu";
    TextWidget* line = menulines::LineNamed(*menu, "ExportRawMesh");
    ASSERT_NE(line, nullptr);
    const std::string out = scratch.Path() + "/quads.obj";
    comms::cDialogScript::ScriptAnswers({out.c_str()});
    inprocess::ClickMiddle(*line);
    const bool asked = inprocess::FramesUntil([] { return !comms::cDialogScript::HasAnswers(); }, testsupport::kEffectWaitMs,
                                              "the save dialog after a click on the ExportRawMesh line");
    comms::cDialogScript::ClearScript();
    ASSERT_TRUE(asked) << "the line showed no save dialog";
    ASSERT_TRUE(inprocess::FramesUntil([&out] { return std::filesystem::exists(out); }, testsupport::kEffectWaitMs,
                                       "the exported file " + out))
        << "the export wrote no file";

    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    int faces = -1, quads = -1;
    BlenderReads(out, faces, quads);
    EXPECT_EQ(faces, shape.faces);
    EXPECT_EQ(quads, shape.quads);
}
