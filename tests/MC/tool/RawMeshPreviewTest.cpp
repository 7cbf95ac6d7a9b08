// The voxel tool's raw mesh: what opening a mesh measures, the refusal of an unreadable model,
// the per-frame placement with its jitter and dirty area, the model and closing commands, and
// the active primitive of the primitives mode.
#include "VoxelToolFixture.h"

#include "MC/picking/ScreenRects.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/primitives/BasePrim.h"
#include "MC/tool/RawMeshCommands.h"
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerCache.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeRecord.h"
#include "MC/volume/VoxSceneFile.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "tests/MC/tool/VoxelChunkBytes.h"
#include "tests/MC/volume/SceneLayers.h"
#include "framework/core/cStr.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace {

using S = VoxelSculptToolState;
using Record = comms::cVec<int, 3>;

// Builds a mesh with one polygon over all the points. `Raw` starts with a record holding the
// corner count, followed by one record per corner with its position index and -1 in the other two
// slots. Three points give (3,0,0), (0,-1,-1), (1,-1,-1), (2,-1,-1). The mesh comes from new, and
// the tests hand it to OpenRawMesh without deleting it themselves.
comms::cMeshConatainer* Mesh(std::initializer_list<comms::cVec3> points) {
    auto* m = new comms::cMeshConatainer;
    for (const comms::cVec3& p : points) m->Positions.Add(p);
    m->Raw.Add(Record(static_cast<int>(points.size()), 0, 0));
    for (int i = 0; i < static_cast<int>(points.size()); ++i) m->Raw.Add(Record(i, -1, -1));
    comms::cMeshConatainer::Object body;
    body.Name = "body";
    m->Objects.Add(body);
    return m;
}

// Kept at file scope because the hooks are lambdas without captures and can reach only globals and
// statics.
std::string g_Chosen;
int g_Closed = 0;
std::string g_LoadedScene;

// Puts the voxel tool on a recording render device and replaces the outside services, such as the
// file dialog, with stubs. Tests choose a file by setting `g_Chosen`, run a command, and then read
// the static tool state. That state outlives the fixture, so whatever a test changes has to be put
// back, here or in the test.
class RawMesh : public VoxelToolScene {
protected:
    void SetUp() override {
        // The device is installed before Init and before the base scene's SetUp, so both already
        // run against the recorder.
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        VoxelToolScene::SetUp();
        VoxelToolHooks::DeleteRawMesh = [](comms::cMeshConatainer* m) { delete m; };
        g_Chosen.clear();
        g_Closed = 0;
        g_LoadedScene.clear();
        // Plays the user's answer: an empty `g_Chosen` is a cancelled dialog, anything else is the
        // chosen path.
        FileDialogHooks::ShowFileDialog = [](const FileDialogRequest&, char*, int, bool, std::string& chosen) {
            chosen = g_Chosen;
            return !g_Chosen.empty();
        };
    }
    void TearDown() override {
        // Comes first because dropping the meshes relies on the DeleteRawMesh hook, which the next
        // line removes.
        m_VoxelSculptTool.ClearMeshes();
        VoxelToolHooks::DeleteRawMesh = nullptr;
        FileDialogHooks::ShowFileDialog = nullptr;
        // Hooks set by single tests are cleared here, so a fatal assertion in a test body cannot
        // leave one installed for the next test.
        LayerCommandHooks::CloseHolesInMesh = nullptr;
        LayerTreeHooks::LoadSceneFile = nullptr;
        LayerTreeHooks::SceneScale = nullptr;
        PickingHooks::WorldToScreenSpace = nullptr;
        FrameStepHooks::GetTNB = nullptr;
        VoxelPickHooks::PickPoint = nullptr;
        VoxelToolScene::TearDown();
        comms::cRender::Free(false);
        // The device is a member of the fixture, so the renderer must let go of it before the
        // fixture is destroyed.
        comms::cRender::SetInstance(nullptr);
    }
    // Model paths are taken from the program's folder unless absolute.
    std::string WriteFile(const char* name, const char* text) const {
        const std::string path = folder + "/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk when the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    comms::cRecordingDevice device;
};

} // namespace

TEST_F(RawMesh, OpeningMeasuresBoxRadiusAndHandleScale) {
    // All y negative: the box's maximum y is negative too.
    m_VoxelSculptTool.OpenRawMesh(Mesh({{3, -4, 0}, {-1, -2, 2}, {0, -6, -1}}), false);
    ASSERT_NE(S::CurrRawMesh, nullptr);
    ASSERT_NE(S::CurrMesh, nullptr);
    EXPECT_EQ(S::MeshAABB.minimum, comms::cVec3(-1, -6, -1));
    // The largest y is -2. A box that started from zero instead of from the points would report 0
    // here.
    EXPECT_EQ(S::MeshAABB.maximum, comms::cVec3(3, -2, 2));
    EXPECT_FLOAT_EQ(S::ObjRadius, 6.0f);  // sqrt(x^2 + y^2) of (0, -6)
    const float r = std::sqrt(37.0f);     // farthest from the origin: (0, -6, -1)
    // The handle scale uses the full distance from the origin. The three points lie 5, 3 and about
    // 6.08 away, so the scale is 150 / 6.08, roughly 24.7, on each axis.
    EXPECT_FLOAT_EQ(S::CurrScale.x, 150 / r);
    EXPECT_FLOAT_EQ(S::CurrScale.z, 150 / r);
    EXPECT_EQ(S::CurrAngle.y, 0);
    EXPECT_TRUE(VolumeObject::WholeDirty);
    // The per-position preview when the flag is clear, the per-corner one when set.
    EXPECT_EQ(S::CurrMesh->getNVert(), 3);
    m_VoxelSculptTool.OpenRawMesh(Mesh({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}), true);
    // Every point has a distance of 0 in the xy plane, and the radius falls back to 1. It must not
    // stay 0, because the pen placement divides the pen radius by it.
    EXPECT_FLOAT_EQ(S::ObjRadius, 1.0f);  // on the z axis only
    EXPECT_FLOAT_EQ(S::CurrScale.x, 150 / 4.0f);
}

TEST_F(RawMesh, EmptyAndNullMeshes) {
    auto* empty = new comms::cMeshConatainer;
    // A value other than 1, so the check below shows that opening an empty mesh resets the radius
    // and does not just leave it alone.
    S::ObjRadius = 5;
    m_VoxelSculptTool.OpenRawMesh(empty, true);
    EXPECT_EQ(S::CurrRawMesh, empty);
    EXPECT_EQ(S::CurrMesh, nullptr);
    // With no points the box keeps its inverted starting limits, minimum above maximum. Such a box
    // has no extent, so code that uses it has to check for an empty mesh first.
    EXPECT_EQ(S::MeshAABB.minimum.x, std::numeric_limits<float>::max());
    EXPECT_EQ(S::MeshAABB.maximum.y, -std::numeric_limits<float>::max());
    EXPECT_EQ(S::ObjRadius, 1.0f);
    // The cast chooses the mesh overload; a bare nullptr would fit the path overload equally well
    // and not compile. Opening null leaves no current raw mesh.
    m_VoxelSculptTool.OpenRawMesh(static_cast<comms::cMeshConatainer*>(nullptr), true);
    EXPECT_EQ(S::CurrRawMesh, nullptr);
}

TEST_F(RawMesh, AnUnreadableModelIsRefusedWithOneMessageAndTheMeshStays) {
    comms::cMeshConatainer* kept = Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m_VoxelSculptTool.OpenRawMesh(kept, true);
    // Cut after the first face: the second names a vertex the file never got to.
    const std::string cut = WriteFile("cut.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n");
    // Two ways to fail, a broken file and one that does not exist, must end alike: one message
    // that names the path, and the old mesh still current.
    for (const std::string& path : {cut, folder + "/missing.obj"}) {
        // Cleared per path, so the count of one belongs to this attempt alone.
        Messages().clear();
        m_VoxelSculptTool.OpenRawMesh(path.c_str());
        EXPECT_EQ(S::CurrRawMesh, kept) << path;
        ASSERT_EQ(Messages().size(), 1u) << path;
        EXPECT_NE(Messages()[0].find(path), std::string::npos) << Messages()[0];
    }
    m_VoxelSculptTool.OpenRawMesh(WriteFile("whole.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2 4 3\n").c_str());
    ASSERT_NE(S::CurrRawMesh, nullptr);
    EXPECT_NE(S::CurrRawMesh, kept);
    EXPECT_EQ(S::CurrRawMesh->Positions.Count(), 4);
    ASSERT_NE(S::CurrMesh, nullptr);
    // Two triangles with three corners each give 6 preview vertices, although the file has only 4
    // positions.
    EXPECT_EQ(S::CurrMesh->getNVert(), 6);  // opened with the flag: one vertex per corner
}

TEST_F(RawMesh, PenPlacementJitterFollowsTheMousePosition) {
    m_VoxelSculptTool.OpenRawMesh(Mesh({{0, -1, 0}, {2, -3, 0}, {0, -2, 1}}), false);
    S::CurrentMode = 30;
    S::TransformMode = 0;
    S::MrgYawJitter = 30;
    S::MrgRollJitter = 10;
    static comms::cVec3 pick(5, 6, 7);
    VoxelPickHooks::PickPoint = &pick;
    // A fixed frame along the axes stands in for the surface under the pen, so the matrices depend
    // only on the mouse, the jitter and the shift.
    FrameStepHooks::GetTNB = [](comms::cVec3& t, comms::cVec3& n, comms::cVec3& b) {
        t = comms::cVec3::AxisX;
        n = comms::cVec3::AxisY;
        b = comms::cVec3::AxisZ;
    };
    const auto place = [](int x, int y) {
        Widgets::MouseX = x;
        Widgets::MouseY = y;
        m_VoxelSculptTool.PreRenderRawMesh();
        return S::LastDrawTM;
    };
    const comms::cMat4 first = place(100, 200);
    // The jitter has to be a function of the mouse position. If it drew new random values per
    // frame, the preview would shake under a resting mouse; here the same pixel repeats the matrix
    // exactly and the next pixel changes it.
    EXPECT_EQ(place(100, 200), first);
    EXPECT_NE(place(101, 200), first);
    // Without jitter the shift row uses the (negative) top of the box: y = (2 x 0.5 + 1 - 1) x -1.
    S::MrgYawJitter = S::MrgRollJitter = 0;
    S::ShiftY = 1;
    const comms::cMat4 m = place(100, 200);
    // The points' largest xy distance is sqrt(4 + 9), about 3.61, so k is the pen radius divided
    // by that.
    const float k = PenFrameState::PenRadius / S::ObjRadius;
    comms::cVec3 origin = comms::cVec3::Zero;
    // Transforming the zero point leaves just the translation part, which is where shift and pick
    // show up. The shift of -1 is scaled by k, giving y = 6 - k.
    origin.TransformCoordinate(m);
    // Shift (0, 1 x -1, 0), then the frame (y stays y, z becomes -z), scaled and moved to the pick.
    EXPECT_NEAR(origin.y, pick.y - k, 1e-4f);
    EXPECT_NEAR(origin.x, pick.x, 1e-4f);
    // These are static settings that the fixture does not reset, so they go back to zero for the
    // tests that follow.
    S::MrgYawJitter = S::MrgRollJitter = 0;
    S::ShiftY = 0;
}

TEST_F(RawMesh, PlacerPlacementAndTheDirtyAreaOfOldAndNewPlacement) {
    m_VoxelSculptTool.OpenRawMesh(Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), false);
    S::CurrentMode = 39;
    S::TransformMode = 1;
    // Ten pixels per unit and no perspective keep the expected rectangle easy to work out by hand.
    PickingHooks::WorldToScreenSpace = [](comms::cVec3& p) { p = comms::cVec3(p.x * 10, p.y * 10, p.z); };
    m_VoxelSculptTool.Placer.Position = comms::cVec3(10, 0, 0);
    S::LastDrawTM = comms::cMat4::Identity;
    // Starts inverted, from 10000 to -10000 on both axes, so it adds nothing to a union and the
    // result comes only from the two placements.
    VolumeObject::DirtRect = Rct{10000, 10000, -20000, -20000};
    m_VoxelSculptTool.PreRenderRawMesh();
    EXPECT_EQ(S::LastDrawTM, comms::cMat4().Translation(comms::cVec3(10, 0, 0)));
    // Old placement x 0..10 px, new 100..110 px, each widened by 2: one rectangle over both.
    EXPECT_EQ(VolumeObject::DirtRect.x, 0);
    EXPECT_EQ(VolumeObject::DirtRect.y, 0);
    // Widened by 2, the placements span -2..12 and 98..112 across and -2..12 down. Their union is
    // -2..112 by -2..12, and cutting it at 0 on the left and top leaves 112 by 12.
    EXPECT_EQ(VolumeObject::DirtRect.width, 112);
    EXPECT_EQ(VolumeObject::DirtRect.height, 12);
    // Outside the preview modes the placement is kept.
    S::CurrentMode = 1;
    m_VoxelSculptTool.Placer.Position = comms::cVec3(50, 0, 0);
    m_VoxelSculptTool.PreRenderRawMesh();
    EXPECT_EQ(S::LastDrawTM, comms::cMat4().Translation(comms::cVec3(10, 0, 0)));
}

TEST_F(RawMesh, SceneFilesAreKnownByTheirExtensionOnly) {
    // Only the last extension counts, in either case. It needs its dot, so "hrb" fails while a
    // bare ".hrb" passes, and a longer ending such as ".hrbx" is no match.
    const struct {
        const char* path;
        bool scene;
    } rows[] = {{"a.hrb", true}, {"dir/B.HRB", true}, {"x.hrb.obj", false}, {"hrb", false}, {".hrb", true},
                {"my.hrbx", false}, {"", false}};
    for (const auto& row : rows) EXPECT_EQ(IsSceneFilePath(row.path), row.scene) << row.path;
    EXPECT_FALSE(IsSceneFilePath(nullptr));
}

TEST_F(RawMesh, ChoosingAModelOrASceneInTheDialog) {
    const std::string model = WriteFile("tri.hrb.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    LayerTreeHooks::LoadSceneFile = [](const char* path) {
        g_LoadedScene = path;
        return true;
    };
    // Values that differ from an identity scene, so the transform checked below must have taken in
    // both the scale and the shift.
    LayerTreeHooks::SceneScale = [](float& scale, comms::cVec3& shift, float& cell) {
        scale = 2;
        shift = comms::cVec3(1, 0, 0);
        cell = 1;
    };
    // Cancelled: nothing.
    m_VoxelSculptTool.SEL_MESH();
    EXPECT_EQ(S::CurrRawMesh, nullptr);
    // A model whose name only contains ".hrb": the raw mesh, placed at the scene's scale.
    S::TransformMode = 0;
    g_Chosen = model;
    m_VoxelSculptTool.SEL_MESH();
    ASSERT_NE(S::CurrRawMesh, nullptr);
    EXPECT_TRUE(g_LoadedScene.empty());
    // The command moves from pen placement, mode 0, to placer placement, mode 1, where the
    // transform set on Placer takes effect.
    EXPECT_EQ(S::TransformMode, 1);
    EXPECT_EQ(m_VoxelSculptTool.Placer.GlobalTransform, comms::cMat4().ScalingAt(comms::cVec3(1, 0, 0), 2.0f));
    // A scene joins the layer tree; the raw mesh stays.
    comms::cMeshConatainer* kept = S::CurrRawMesh;
    // No such file is needed: the extension alone sends the path to the scene loader, which is a
    // stub here.
    g_Chosen = "other.HRB";
    m_VoxelSculptTool.SEL_MESH();
    EXPECT_EQ(g_LoadedScene, "other.HRB");
    EXPECT_EQ(S::CurrRawMesh, kept);
    // Both switches are global and outlive the command, so they have to be off once it returns.
    EXPECT_FALSE(SkipVoxelClear);
    EXPECT_FALSE(SwizzleVobID);
}

TEST_F(RawMesh, ClosingTheMeshKeepsItAndRebuildsThePreview) {
    // Stands in for the real hole closing by adding the same triangle with reversed corners (0, 2,
    // 1), so the mesh ends up with two faces.
    LayerCommandHooks::CloseHolesInMesh = [](comms::cMeshConatainer& m) {
        ++g_Closed;
        m.Raw.Add(Record(3, 0, 0));
        for (int i : {0, 2, 1}) m.Raw.Add(Record(i, -1, -1));
    };
    m_VoxelSculptTool.MAKE_CLOSED();  // no raw mesh: nothing
    EXPECT_EQ(g_Closed, 0);
    comms::cMeshConatainer* mesh = Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m_VoxelSculptTool.OpenRawMesh(mesh, false);
    m_VoxelSculptTool.MAKE_CLOSED();
    EXPECT_EQ(g_Closed, 1);
    // The hook changes the mesh in place and the same pointer is then opened again. Reopening must
    // therefore not delete the old raw mesh when it is also the new one.
    EXPECT_EQ(S::CurrRawMesh, mesh);
    ASSERT_NE(S::CurrMesh, nullptr);
    EXPECT_EQ(S::CurrMesh->getNVert(), 6);  // reopened with the flag: both faces per corner
}

namespace {

// Two primitive kinds with an editable setting each.
class PrimA : public BasePrim {
public:
    int Size = 1;
    // The gallery test finds this primitive by the exact text returned here.
    void GetName(comms::cStr& out) override { out = "Sphere"; }
    REFLECTED_CLASS(PrimA) { REG_MEMBER(_int, Size); }
};
class PrimB : public BasePrim {
public:
    int Size = 1;
    void GetName(comms::cStr& out) override { out = "Cube"; }
    REFLECTED_CLASS(PrimB) { REG_MEMBER(_int, Size); }
};

// Adds its two primitives behind whatever the list already holds. `savedList` is the old length
// and so also the index of the PrimA entry, with PrimB at the next one.
class Primitives : public RawMesh {
protected:
    void SetUp() override {
        RawMesh::SetUp();
        savedList = S::PrimList.NValues;
        S::PrimList.Add(new PrimA);
        S::PrimList.Add(new PrimB);
        S::PrimIndex = savedList;
    }
    void TearDown() override {
        S::CurrentMode = 0;
        // Processing a mode other than 37 returns the active primitive to its slot and empties
        // `PrimParam`. This must precede the deletes, or the active object would not be among the
        // entries freed below.
        m_VoxelSculptTool.ProcessPrimitivesCreation();
        for (int i = savedList; i < S::PrimList.NValues; ++i) delete S::PrimList[i];
        S::PrimList.Del(savedList, S::PrimList.NValues - savedList);
        S::PrimIndex = 0;
        RawMesh::TearDown();
    }
    // The cast is unchecked, so the caller must name the kind that really sits at that place:
    // PrimA at 0, PrimB at 1.
    template <class P>
    int SizeInList(int at) const {
        return static_cast<P*>(S::PrimList[savedList + at])->Size;
    }
    int savedList = 0;
};

} // namespace

TEST_F(Primitives, SwitchingKindsTwiceKeepsTheEditsOfBoth) {
    S::CurrentMode = 37;
    m_VoxelSculptTool.ProcessPrimitivesCreation();
    auto* a = dynamic_cast<PrimA*>(S::PrimParam);
    ASSERT_NE(a, nullptr);
    // Activating swaps objects: the original moves to `PrimParam` and a copy takes its slot. Edits
    // therefore go to the original, and the slot is out of date until the original returns.
    EXPECT_NE(S::PrimList[savedList], a);  // the list holds a copy while A is active
    a->Size = 7;
    // A repeated call with the same index must not swap again, or the active object and its edit
    // would be replaced.
    m_VoxelSculptTool.ProcessPrimitivesCreation();
    EXPECT_EQ(S::PrimParam, a);  // same kind: kept

    S::PrimIndex = savedList + 1;
    m_VoxelSculptTool.ProcessPrimitivesCreation();
    auto* b = dynamic_cast<PrimB*>(S::PrimParam);
    ASSERT_NE(b, nullptr);
    // The slot must hold the very object that was edited, not merely one with equal values.
    EXPECT_EQ(S::PrimList[savedList], a);  // A went back with its edit
    b->Size = 9;
    // The second switch tests both directions at once: B's 9 has to reach its slot, and A has to
    // become active again with its 7.
    S::PrimIndex = savedList;
    m_VoxelSculptTool.ProcessPrimitivesCreation();
    EXPECT_EQ(SizeInList<PrimB>(1), 9);
    ASSERT_NE(dynamic_cast<PrimA*>(S::PrimParam), nullptr);
    EXPECT_EQ(static_cast<PrimA*>(S::PrimParam)->Size, 7);

    // Leaving the mode gives the active one back and empties `PrimParam`.
    S::CurrentMode = 30;
    m_VoxelSculptTool.ProcessPrimitivesCreation();
    EXPECT_EQ(S::PrimParam, nullptr);
    EXPECT_EQ(SizeInList<PrimA>(0), 7);
    EXPECT_EQ(SizeInList<PrimB>(1), 9);
}

TEST_F(Primitives, GalleryButtonNamesChooseThePrimitive) {
    BaseWidget w;
    BaseWidget* saved = BaseWidget::CurrentWidget;
    // ActivatePrim reads the button's name from the current widget, so a local one takes its
    // place. The old pointer is put back at the end, before the local widget is destroyed.
    BaseWidget::CurrentWidget = &w;
    // A name matches as a "#" or "@" followed by the primitive's whole name; "#Cubes" fails
    // because of the extra letter. Names without a match, including the empty one, leave the index
    // alone.
    const struct {
        const char* name;
        int index;  // relative to the test's entries; -1: unchanged
    } rows[] = {{"#Sphere", 0}, {"xCube", -1}, {"#Cubes", -1}, {"BCube", -1}, {"@Sphere", 0}, {"", -1}};
    for (const auto& row : rows) {
        // Each row starts on the second entry, so a row that chooses the sphere really has to move
        // the index.
        S::PrimIndex = savedList + 1;
        w.Name.Assign(row.name);
        m_VoxelSculptTool.ActivatePrim();
        EXPECT_EQ(S::PrimIndex, row.index < 0 ? savedList + 1 : savedList + row.index) << row.name;
    }
    BaseWidget::CurrentWidget = saved;
}

namespace {
int g_Guides = 0;
}

TEST_F(RawMesh, PreviewDrawsEverySymmetryCopyTwiceThenTheGuides) {
    S::Activated = true;
    m_VoxelSculptTool.Activate();
    m_VoxelSculptTool.OpenRawMesh(Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), false);
    const int savedMask = PenFrameState::SymmetryMask, savedType = PenFrameState::SymmetryType;
    PenFrameState::SymmetryMask = 1;  // mirrored in x: two copies
    PenFrameState::SymmetryType = 1;
    g_Guides = 0;
    FrameStepHooks::RenderVisualGuides = [] { ++g_Guides; };
    VolumeObject::DirtRect = Rct{0, 0, 5, 5};
    // Two symmetry copies, each drawn in two passes, make 4 draws in modes 30 and 39. Mode 37
    // shows no raw mesh and draws none, yet the guides still run there.
    const struct {
        int mode;
        int draws;
    } rows[] = {{30, 4}, {39, 4}, {37, 0}};
    for (const auto& row : rows) {
        S::CurrentMode = row.mode;
        // Forgets the calls of the previous mode, so each count covers a single render.
        device.ClearCalls();
        m_VoxelSculptTool.RenderRawMesh();
        EXPECT_EQ(device.CountCalls("DrawIndexed"), row.draws) << row.mode;
    }
    EXPECT_EQ(g_Guides, 3);  // in every mode
    // The visible pass ends opaque white, and the world is left unplaced.
    S::CurrentMode = 30;
    // The last row drew no mesh, so mode 30 is rendered once more to leave a colour to inspect.
    // This adds a fourth guides call, which is why their count is checked before it.
    m_VoxelSculptTool.RenderRawMesh();
    const auto* colour = device.FindConstant(S::CurrMesh->getShader(), "Color");
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->Values, (std::vector<double>{1, 1, 1, 1}));
    // The symmetry settings are shared pen state that TearDown does not touch, so the test
    // restores them.
    PenFrameState::SymmetryMask = savedMask;
    PenFrameState::SymmetryType = savedType;
    FrameStepHooks::RenderVisualGuides = nullptr;
    m_VoxelSculptTool.DeActivate();
    S::Activated = false;
}

namespace {
// Lets the loader hook, which cannot capture, reach the stream of the running test. It points at a
// local, so it is valid only until that test ends.
MemoryBinStream* g_AddedCache = nullptr;
}

TEST_F(RawMesh, AnAddedSceneNeverOverwritesTheCurrentScenesCacheFiles) {
    if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
    const char* name = "Cache/Cached_3.volume";
    const std::string path = ConfinedCachePath(name);
    // An output stream creates no folders, so the cache folder has to exist before the file is
    // written.
    comms::cIO::CreatePath(path.c_str());
    // The two contents differ in length as well as in value, so a partial overwrite would show
    // too.
    const voxchunks::Bytes current{1, 2, 3}, added{7, 8, 9, 10};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(current.data()), 3);
    VolumeObject* mine = voltest::NewVolume("Mine");
    mine->CacheFileName.Assign(name);
    // The added scene's cache record under the same name.
    MemoryBinStream vcsh;
    // The layout is a record count, then for each record its name, its byte length and the bytes.
    // The read position goes back to 0 afterwards, because the restore reads from where the stream
    // stands.
    vcsh.WriteDWORD(1);
    WriteText(vcsh, name);
    vcsh.WriteDWORD(4);
    vcsh.Write(added.data(), 4);
    vcsh.SetReadPos(0);
    g_AddedCache = &vcsh;
    // Acts as the scene loader: it first adds a volume that carries the clashing cache name, then
    // restores the record, so the rename has a volume to reach.
    LayerTreeHooks::LoadSceneFile = [](const char*) {
        VolumeObject* theirs = voltest::NewVolume("Theirs");
        theirs->CacheFileName.Assign("Cache/Cached_3.volume");
        return RestoreVCSH(*g_AddedCache, "added.hrb");
    };
    g_Chosen = folder + "/added.hrb";
    m_VoxelSculptTool.SEL_MESH();
    // The clash is settled on the added side alone: the existing file and its volume's name stay,
    // while the new volume gets another valid cache name with the added bytes stored under it.
    EXPECT_EQ(voxchunks::FileBytes(path), current);
    EXPECT_STREQ(mine->CacheFileName.GetText(), name);
    VolumeObject* theirs = (*CurVTree)[CurVTree->NValues - 1];
    ASSERT_NE(theirs, mine);
    EXPECT_STRNE(theirs->CacheFileName.GetText(), name);
    EXPECT_TRUE(IsOwnCacheFileName(theirs->CacheFileName.GetText())) << theirs->CacheFileName.GetText();
    EXPECT_EQ(voxchunks::FileBytes(ConfinedCachePath(theirs->CacheFileName.GetText())), added);
    // Outside an added scene the record is restored under its own name.
    vcsh.SetReadPos(0);
    // The same record read again outside SEL_MESH now overwrites the file under the original name,
    // so the renaming belongs to adding a scene and not to the restore as such.
    ASSERT_TRUE(RestoreVCSH(vcsh, "scene.hrb"));
    EXPECT_EQ(voxchunks::FileBytes(path), added);
    g_AddedCache = nullptr;
}

TEST_F(RawMesh, AnAddedScenesVolumesKeepTheirOwnDataWhenANewNameIsAnotherOfItsFiles) {
    if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
    const char* first = "Cache/Chain_3.volume";
    const char* second = "Cache/Chain_3_1.volume";
    const std::string path = ConfinedCachePath(first);
    comms::cIO::CreatePath(path.c_str());
    // The length is passed explicitly, so exactly the three bytes 1, 2 and 3 are written, without
    // a terminator.
    std::ofstream(path, std::ios::binary).write("\1\2\3", 3);
    voltest::NewVolume("Mine")->CacheFileName.Assign(first);
    // The added scene holds both names: the first is renamed to the second's name, the second
    // to a name of its own.
    const voxchunks::Bytes a{7, 7}, b{9, 9, 9};
    MemoryBinStream vcsh;
    vcsh.WriteDWORD(2);
    WriteText(vcsh, first);
    vcsh.WriteDWORD(2);
    vcsh.Write(a.data(), 2);
    WriteText(vcsh, second);
    vcsh.WriteDWORD(3);
    vcsh.Write(b.data(), 3);
    vcsh.SetReadPos(0);
    g_AddedCache = &vcsh;
    // Both volumes exist before the records are restored. A has just taken the name Chain_3_1 when
    // B's record comes up, so a rename that searched by name alone would catch A as well and leave
    // both on one file.
    LayerTreeHooks::LoadSceneFile = [](const char*) {
        voltest::NewVolume("A")->CacheFileName.Assign("Cache/Chain_3.volume");
        voltest::NewVolume("B")->CacheFileName.Assign("Cache/Chain_3_1.volume");
        return RestoreVCSH(*g_AddedCache, "added.hrb");
    };
    g_Chosen = folder + "/added.hrb";
    m_VoxelSculptTool.SEL_MESH();
    // The loader added A and then B at the end of the tree, so they are the last two entries in
    // that order.
    const VolumeObject* va = (*CurVTree)[CurVTree->NValues - 2];
    const VolumeObject* vb = (*CurVTree)[CurVTree->NValues - 1];
    EXPECT_STRNE(va->CacheFileName.GetText(), vb->CacheFileName.GetText());
    EXPECT_EQ(voxchunks::FileBytes(ConfinedCachePath(va->CacheFileName.GetText())), a) << va->CacheFileName.GetText();
    EXPECT_EQ(voxchunks::FileBytes(ConfinedCachePath(vb->CacheFileName.GetText())), b) << vb->CacheFileName.GetText();
    g_AddedCache = nullptr;
}

namespace {
int g_Outlines = 0;
}

TEST_F(RawMesh, TheLogoCommandAlwaysEndsInTheMergeMode) {
    CurVObj = voltest::NewVolume("Logo");
    g_Outlines = 0;
    // Replaces the outline tracing with one fixed triangle, and checks that the command asks for a
    // thickness of 8 without rescaling.
    RawMeshHooks::ConvertPicToPolygones = [](comms::cImage&, comms::cMeshConatainer& m, float thickness, bool rescale) {
        ++g_Outlines;
        EXPECT_EQ(thickness, 8.0f);
        EXPECT_FALSE(rescale);
        m.Positions.Add(comms::cVec3(1, 2, 3));
        m.Positions.Add(comms::cVec3(4, 5, 6));
        m.Positions.Add(comms::cVec3(7, 8, 9));
        m.Raw.Add(Record(3, 0, 0));
        for (int i : {0, 1, 2}) m.Raw.Add(Record(i, -1, -1));
    };
    // Cancelled, and a file that is no picture: no mesh, the mode switches all the same.
    for (const std::string& chosen : {std::string(), WriteFile("no.png", "not a picture")}) {
        // Both modes are set again for every choice, because the previous pass has already
        // switched them.
        S::CurrentMode = 26;
        S::TransformMode = 0;
        g_Chosen = chosen;
        m_VoxelSculptTool.CHOOSE_LOGO();
        EXPECT_EQ(S::CurrentMode, 30) << chosen;
        EXPECT_EQ(S::TransformMode, 1) << chosen;
        EXPECT_EQ(S::CurrRawMesh, nullptr) << chosen;
    }
    // The converter must not be reached without a decoded picture, so neither the cancelled dialog
    // nor the text file counts.
    EXPECT_EQ(g_Outlines, 0);
    // A picture: its outline, turned to (y, x, -z), becomes the raw mesh.
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    comms::cImage picture(comms::cFormat::Rgba8, 4, 4, 1, 1);
    ASSERT_TRUE(SaveRgbaImage(picture, (folder + "/logo.png").c_str()));
    S::CurrentMode = 26;
    g_Chosen = folder + "/logo.png";
    m_VoxelSculptTool.CHOOSE_LOGO();
    EXPECT_EQ(g_Outlines, 1);
    ASSERT_NE(S::CurrRawMesh, nullptr);
    // (1, 2, 3) becomes (2, 1, -3). Swapping x and y mirrors the shape and negating z mirrors it
    // back, so the result is a pure rotation and the faces keep their winding without reordering
    // the corners.
    EXPECT_EQ(S::CurrRawMesh->Positions[0], comms::cVec3(2, 1, -3));
    EXPECT_EQ(S::CurrRawMesh->Positions[2], comms::cVec3(8, 7, -9));
    EXPECT_EQ(S::CurrentMode, 30);
    // TearDown does not cover this hook, so it is removed here.
    RawMeshHooks::ConvertPicToPolygones = nullptr;
}
