// The commands that ask before they act, answered through their real boxes: the resample
// dialog, the extrusion and hull dialogs, the question before clearing the layer cache, the
// raw voxel dialogs (file chooser scripted, layout box answered) and the STL question of export.
#include "LayerTreeFixture.h"
#include "MergerLog.h"
#include "ModalAnswers.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/CommandParams.h"
#include "MC/volume/VolumeExportHooks.h"
#include "MC/volume/VoxelRoomHelpers.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "framework/platform/Main.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using A = ModalAnswers;

class CommandDialogs : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        StartVolumeUndo();
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        MergerLog::Install();
        Log().clear();
        VolumeExportHooks::ShowFileDialog = [](bool, const char* const*, int, const char*, const char*, const char*,
                                               DString& path) {
            comms::cStr answer;
            if (!comms::cDialogScript::Answer("file", &answer)) return false;
            path.Assign(answer.ToCharPtr());
            return true;
        };
    }
    void TearDown() override {
        A::Stop();
        comms::cDialogScript::ClearScript();
        VolumeExportHooks::ShowFileDialog = nullptr;
        VolumeExportHooks::ToSTL = nullptr;
        VolumeExportHooks::SaveSurfaceMesh = nullptr;
        WholeVolumeHooks::ExtrudeVO = nullptr;
        WholeVolumeHooks::MakeHull = nullptr;
        MergerLog::Remove();
        // The dialogs' parameter objects are the program's globals: later tests read them fresh.
        ExtrudP.Extrusion = savedExtrusion;
        HullP.EdgeThickness = savedThickness;
        VoxelScene::TearDown();
    }
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    int Cells() {
        int n = 0;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell*) { ++n; });
        return n;
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
    float savedExtrusion = ExtrudP.Extrusion;
    float savedThickness = HullP.EdgeThickness;
};

TEST_F(CommandDialogs, ResampleShowsTheTriangleCountAndUsesTheScaleChosenInTheBox) {
    UniformCell(*v, 0, 0, 0, 65535);
    AddTriangle(*v, comms::cVec3(1, 1, 2), comms::cVec3(4, 1, 2), comms::cVec3(1, 4, 2));
    AddTriangle(*v, comms::cVec3(1, 1, 3), comms::cVec3(4, 1, 3), comms::cVec3(1, 4, 3));
    // Cancelled: nothing changes, whatever was typed. The box's object lives only while the
    // box is open, so its kind is looked at then.
    static bool shownParams;
    shownParams = false;
    A::Script({{A::kEscape, [](BaseClass* o) {
                    shownParams = dynamic_cast<ResampleParams*>(o) != nullptr;
                    if (shownParams) static_cast<ResampleParams*>(o)->ResamplingScale = 4;
                }}});
    layer->Resample();
    ASSERT_EQ(A::Objects().size(), 1u);
    ASSERT_TRUE(shownParams) << "the box shows the resample parameters";
    EXPECT_EQ(Cells(), 1);
    EXPECT_FLOAT_EQ(v->Transform.m[0], 1);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);

    // Accepted with scale 2 at quality "rsGood": one doubling, no re-voxelization.
    static int polycount;
    polycount = -1;
    A::Script({{A::kEnter, [](BaseClass* o) {
                    auto* p = static_cast<ResampleParams*>(o);
                    polycount = p->InitialPolycount;
                    p->ResamplingScale = 2;
                }}});
    layer->Resample();
    EXPECT_EQ(polycount, 2);
    EXPECT_EQ(Cells(), 8);
    EXPECT_FLOAT_EQ(v->Transform.m[0], 0.5f);
    EXPECT_EQ(MergerLog::Get().merges, 0);
}

TEST_F(CommandDialogs, ResampleWithoutSurfaceOpensNoBox) {
    UniformCell(*v, 0, 0, 0, 65535);
    A::Script({});
    layer->Resample();
    EXPECT_TRUE(A::Texts().empty());
    EXPECT_EQ(Cells(), 1);
}

TEST_F(CommandDialogs, ExtrudeAndHullsActOnTheCurrentVolumeOnlyWhenAccepted) {
    WholeVolumeHooks::ExtrudeVO = [](VolumeObject& vol, float amount, int mode, bool flag) {
        Log().push_back(std::string(vol.Name.GetText()) + " extrude " + std::to_string(amount) + " " +
                        std::to_string(mode) + (flag ? " t" : " f"));
    };
    WholeVolumeHooks::MakeHull = [](VolumeObject& vol, int thickness) {
        Log().push_back(std::string(vol.Name.GetText()) + " hull " + std::to_string(thickness));
    };
    VolumeObject* other = NewVolume("Other");
    VoxTreeBranch* otherLayer = NewLayer(&RootVTree, other);
    struct Case {
        void (VoxTreeBranch::*command)();
        BaseClass* params;
        std::string expected;
    } cases[] = {
        {&VoxTreeBranch::Extrude, &ExtrudP, "Vol extrude 3.000000 0 t"},
        {&VoxTreeBranch::MakeHull, &HullP, "Vol hull 3"},
        {&VoxTreeBranch::MakeHull2, &HullP, "Vol extrude -2.500000 1 f"},
    };
    ExtrudP.Extrusion = 3;
    HullP.EdgeThickness = 2.5f;
    for (const Case& c : cases) {
        Log().clear();
        A::Objects().clear();
        CurVObj = v;
        A::Script({{A::kEscape}});
        (otherLayer->*c.command)();  // the menu of another layer still acts on the current volume
        EXPECT_TRUE(Log().empty()) << c.expected;
        A::Script({{A::kEnter}});
        (otherLayer->*c.command)();
        ASSERT_EQ(Log().size(), 1u) << c.expected;
        EXPECT_EQ(Log()[0], c.expected);
        ASSERT_EQ(A::Objects().size(), 2u);
        EXPECT_EQ(A::Objects()[1], c.params);
    }
}

TEST_F(CommandDialogs, ClearAllCacheRemovesTheCacheFolderOnlyOnYes) {
    // The folder where the program keeps its layer cache: in the write folder.
    comms::cStr written = comms::cIO::EnsureAbsolutePath("Cache");
    ASSERT_TRUE(comms::cIO::ReplaceReadPath(&written));
    const std::string cache = written.ToCharPtr();
    std::filesystem::create_directories(cache);
    std::ofstream(cache + "/a_1.volume") << "x";
    A::Script({{A::kEscape}});
    ClearAllCache();
    EXPECT_TRUE(std::filesystem::exists(cache + "/a_1.volume"));
    A::Script({{A::kEnter}});
    ClearAllCache();
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_EQ(A::Texts().size(), 2u);
}

TEST_F(CommandDialogs, RawExportWritesTheChosenBitDepthAfterTheBox) {
    UniformCell(*v, 0, 0, 0, 65535);
    struct Case {
        unsigned key;
        unsigned bits;  // index: 0 8-bit, 1 16-bit, 2 float
        long long size; // -1: no file
    } cases[] = {{A::kEscape, 0, -1}, {A::kEnter, 0, 0}, {A::kEnter, 1, 0}};
    long long sizes[3] = {};
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "out" + std::to_string(i) + ".rawvox";
        comms::cDialogScript::ScriptAnswers({name.c_str()});
        static unsigned bits;
        bits = c.bits;
        A::Script({{c.key, [](BaseClass* o) { static_cast<ExportVoxParams*>(o)->Bits = bits; }}});
        v->ExportRawVoxelsWithDialog();
        sizes[i] = std::filesystem::exists(name) ? static_cast<long long>(std::filesystem::file_size(name)) : -1;
        ++i;
    }
    EXPECT_EQ(sizes[0], -1) << "cancelled: no file";
    ASSERT_GT(sizes[1], 0);
    // The same cells at 16 bits take twice the voxel bytes of 8 bits, behind the same header.
    EXPECT_GT(sizes[2], sizes[1]);
    // A cancelled file chooser opens no box.
    comms::cDialogScript::ScriptAnswers({""});
    A::Texts().clear();
    A::Script({});
    v->ExportRawVoxelsWithDialog();
    EXPECT_TRUE(A::Texts().empty());
}

TEST_F(CommandDialogs, RawImportAsksForTheLayoutOfAHeaderlessFileAndRefusesBadOnes) {
    // 3 x 2 x 1 voxels at 8 bits cannot be guessed from 6 bytes, so the layout box opens.
    {
        std::ofstream f("six.raw", std::ios::binary);
        const unsigned char bytes[6] = {255, 255, 255, 0, 0, 0};
        f.write(reinterpret_cast<const char*>(bytes), 6);
    }
    struct Case {
        int x, y, z;
        unsigned bits;
        unsigned key;
        int boxes;     // boxes shown: the layout box, and the refusal when it comes
        bool imported;
    } cases[] = {
        {3, 2, 1, 0, A::kEnter, 1, true},
        {3, 2, 1, 0, A::kEscape, 1, false},
        {3, 2, 2, 0, A::kEnter, 2, false},   // more voxels than the file holds
        {3, 2, 1, 1, A::kEnter, 2, false},   // 16 bits need 12 bytes
        {-3, 2, 1, 0, A::kEnter, 2, false},
    };
    for (const Case& c : cases) {
        ClearScene();
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        A::Texts().clear();
        comms::cDialogScript::ScriptAnswers({"six.raw"});
        static Case current;
        current = c;
        A::Script({{c.key,
                    [](BaseClass* o) {
                        auto* p = static_cast<ImportVoxParams*>(o);
                        p->SizeX = current.x, p->SizeY = current.y, p->SizeZ = current.z;
                        p->Bits = current.bits, p->HeaderSize = 0, p->SlicePosition = 50;
                    }},
                   {A::kEnter}});
        v->ImportRawVoxelsWithDialog();
        EXPECT_EQ(static_cast<int>(A::Texts().size()), c.boxes) << c.x << " " << c.z << " " << c.bits;
        EXPECT_EQ(Cells() > 0, c.imported) << c.x << " " << c.z << " " << c.bits;
        A::Queue().clear();
    }
}

TEST_F(CommandDialogs, StlExportAsksWhetherToSimplify) {
    static int stl, meshes;
    stl = meshes = 0;
    VolumeExportHooks::ToSTL = [](VolumeObject&, bool, BinStream&, const comms::cMat4&) { ++stl; };
    VolumeExportHooks::SaveSurfaceMesh = [](VolumeObject&, bool, bool, const comms::cMat4&, const char*) {
        ++meshes;
        return true;
    };
    // No: the volume is written as STL directly; Yes: through the mesh export (which simplifies).
    comms::cDialogScript::ScriptAnswers({"a.stl"});
    A::Script({{A::kEscape}});
    ExportVox(1, comms::cMat4::Identity, "EXPORT");
    EXPECT_EQ(stl, 1);
    EXPECT_EQ(meshes, 0);
    comms::cDialogScript::ScriptAnswers({"b.stl"});
    A::Script({{A::kEnter}});
    ExportVox(1, comms::cMat4::Identity, "EXPORT");
    EXPECT_EQ(stl, 1);
    EXPECT_EQ(meshes, 1);
    // Other formats ask nothing.
    comms::cDialogScript::ScriptAnswers({"c.obj"});
    A::Texts().clear();
    A::Script({});
    ExportVox(1, comms::cMat4::Identity, "EXPORT");
    EXPECT_TRUE(A::Texts().empty());
    EXPECT_EQ(meshes, 2);
}

} // namespace
