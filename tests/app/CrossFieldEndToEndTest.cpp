// The automatic retopology wizard's last step as the program wires it at start-up: a sphere
// volume remeshed by the cross-field remesher becomes a quad layer of the retopology tool's mesh,
// on the surface, and an independent reader (Blender in background mode) reads the exported
// layer with the same faces. The Blender part is skipped when Blender is not installed. In the
// program's own window the new layer's wires show over the sphere.
#include "app/AppCallbacks.h"
#include "app/AppFrame.h"
#include "tests/app/StartedProgram.h"
#include "app/Startup.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/surface/QuadWizard.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/Main.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/quad/CrossFieldCommands.h"
#include "retopo/quad/Parametrization.h"
#include "retopo/tools/RetopoTool.h"
#include "ui/tools/UndoMaster.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/framework/meshes/MeshTestFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/app/SphereFrameChange.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/RetopoWindowProgram.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) comms::cMain_OnRender(comms::cRect(0, 0, 800, 600));
}

// Face count and four-corner face count of every mesh object Blender reads.
const char* kBlenderFaces =
    "import bpy, sys\n"
    "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
    "path = sys.argv[-1]\n"
    "if hasattr(bpy.ops.import_scene, 'obj'):\n"
    "    bpy.ops.import_scene.obj(filepath=path, split_mode='OFF')\n"
    "else:\n"
    "    bpy.ops.wm.obj_import(filepath=path)\n"
    "faces = quads = 0\n"
    "for o in bpy.data.objects:\n"
    "    if o.type == 'MESH':\n"
    "        faces += len(o.data.polygons)\n"
    "        quads += sum(1 for p in o.data.polygons if p.loop_total == 4)\n"
    "print('RTM_FACES', faces, quads)\n";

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
    ForEachCell(*sphere, [&](const tri_DWORD& k, VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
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
    int faces = 0, quads = 0;
    std::map<int, int> valence;
    for (int i = 0; i < exported.Raw.Count(); i += 1 + exported.Raw[i][0]) {
        ++faces;
        quads += exported.Raw[i][0] == 4;
        for (int k = 1; k <= exported.Raw[i][0]; ++k) ++valence[exported.Raw[i + k][0]];
    }
    ASSERT_GT(faces, 500);
    EXPECT_GE(quads * 10, faces * 9) << quads << " quads of " << faces;
    int regular = 0;
    for (const auto& [v, n] : valence) regular += n == 4;
    EXPECT_GE(regular * 10, static_cast<int>(valence.size()) * 8) << regular << " of " << valence.size();
    // Every vertex on the sphere's surface: the volume's transform is the identity, so scene
    // units are voxels.
    for (int i = 0; i < exported.Positions.Count(); ++i)
        EXPECT_NEAR(exported.Positions[i].Length(), radius, 0.5f) << i;

    if (!meshtest::HasTool("blender")) GTEST_SKIP() << "blender is not installed (scripts/setup installs it)";
    meshtest::TempDir dir;
    const std::string out = dir.File("quads.obj");
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(exported, out.c_str()));
    int status = 0;
    const std::string text = meshtest::RunBlender(dir, "faces", kBlenderFaces, "'" + out + "'", &status);
    ASSERT_EQ(status, 0) << text;
    std::stringstream lines(text);
    int readFaces = -1, readQuads = -1;
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "RTM_FACES") fields >> readFaces >> readQuads;
    }
    EXPECT_EQ(readFaces, faces);
    EXPECT_EQ(readQuads, quads);
}

namespace {

std::vector<unsigned char> RetopoRecord() {
    MemoryBinStream s;
    m_RetopoTool.Mesh.StoreInfo(s);
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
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
    VolumeObject* body = voltest::NewVolume("Body");
    voltest::NewLayer(&RootVTree, body);
    sculpttest::MakeSphere(*body, 0, 10, -2, 1);
    ForEachCell(*body, [&](const tri_DWORD& k, VolumeCell*) { body->MarkDirtyCell(k.x, k.y, k.z, false); });
    body->UpdateMesh(false);
    CurVObj = body;
    const int volumes = VTree.NValues;
    ClusteredMesh& mesh = m_RetopoTool.Mesh;
    for (const char* name : {"Body", "Body1"}) {
        auto* g = new RetopoGroup;
        g->Name.Assign(name);
        mesh.Groups.Add(g);
    }
    const comms::cVec3 centre(1, 2, 3);
    GeneralPen::SymmCenter = centre;

    // A refused solve: nothing merged, no undo step, the temporary layer gone.
    const std::vector<unsigned char> before = RetopoRecord();
    const int undo = UndoMaster::UndoLevel;
    ParametrizationSeams::Solve = [](SparseMartixD&) { return false; };
    MakeQuads2(20, 300, 2, 0);
    ParametrizationSeams::Solve = nullptr;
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
    ForEachCell(*sphere, [&](const tri_DWORD& k, VolumeCell*) { sphere->MarkDirtyCell(k.x, k.y, k.z, false); });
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
}
