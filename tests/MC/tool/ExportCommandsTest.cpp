// The voxel tool's export commands: which volumes each writes, the folder its file dialog starts
// in, and the merge-mode export whose file the object browser lists at once.
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "ClassEngine/reflection/DString.h"
#include "MC/volume/VolumeExportHooks.h"
#include "framework/meshes/MeshCodecsInstall.h"

#include <fstream>
#include <unistd.h>
#include <string>

namespace {

// Yields an empty string when getcwd fails, for instance because the path does not fit into the
// buffer.
std::string Workdir() {
    char here[4096];
    return getcwd(here, sizeof here) != nullptr ? here : "";
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test has to come first: sizes are unsigned, so with a tail longer than s the
    // subtraction would wrap to a huge position and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// What the hooks saw during one command. The hooks capture nothing, so they reach the record
// through Get(), and assigning a fresh Written() clears the counts and paths together.
struct Written {
    std::string initial, path;
    int saves = 0, quads = 0;
    bool onlyThis = false;
    static Written& Get() {
        static Written w;
        return w;
    }
};

class ExportCommands : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        Written::Get() = Written();
        using H = VolumeExportHooks;
        // One codec that can export, with the extension obj, gives the commands a single format to
        // offer in the file dialog.
        H::GetCodecsNum = [] { return 1; };
        H::CodecCanExport = [](int) { return true; };
        H::GetCodecExt = [](int) { return "obj"; };
        // The folder the command proposes is recorded and then built into the chosen path, so a
        // wrong start folder shows up both in the initial string and in where the file goes.
        // Returning true stands for a confirmed dialog.
        H::ShowFileDialog = [](bool, const char* const*, int, const char*, const char*, const char* initial, DString& path) {
            Written::Get().initial = initial;
            // The user picks "made.obj" in the offered folder, below the work folder.
            path.Assign((Workdir() + "/" + initial + "made.obj").c_str());
            return true;
        };
        H::SaveSurfaceMesh = [](VolumeObject&, bool, bool onlyThis, const comms::cMat4&, const char* path) {
            Written& w = Written::Get();
            ++w.saves, w.onlyThis = onlyThis, w.path = path;
            // A real file is needed because the object browser test expects to find it listed. If
            // the folder does not exist the stream fails silently, and the command is still
            // recorded as a save.
            std::ofstream(path) << "v 0 0 0\n";
            return true;
        };
        H::SaveGlobalQuads = [](VolumeObject&, const char* path) {
            ++Written::Get().quads, Written::Get().path = path;
            return true;
        };
        v = NewVolume("Vol");
        NewLayer(&RootVTree, v);
        CurVObj = v;
    }
    void TearDown() override {
        using H = VolumeExportHooks;
        H::GetCodecsNum = nullptr;
        H::CodecCanExport = nullptr;
        H::GetCodecExt = nullptr;
        H::ShowFileDialog = nullptr;
        H::SaveSurfaceMesh = nullptr;
        H::SaveGlobalQuads = nullptr;
        VoxelScene::TearDown();
    }
    VolumeObject* v = nullptr;
};

TEST_F(ExportCommands, EachCommandWritesItsVolumesFromItsFolder) {
    struct Case {
        const char* name;
        void (VoxelSculptTool::*command)();
        const char* folder;
        int saves, quads;
        bool onlyThis;
    };
    // ExportScene and ExportObject share folder and counts and differ in onlyThis alone.
    // ExportDenseQuads is the one that goes through SaveGlobalQuads, hence 0 saves and 1 quad
    // export.
    const Case cases[] = {
        {"ExportScene", &VoxelSculptTool::ExportScene, "UserData/", 1, 0, false},
        {"ExportObject", &VoxelSculptTool::ExportObject, "UserData/", 1, 0, true},
        {"ExportDenseQuads", &VoxelSculptTool::ExportDenseQuads, "UserData/", 0, 1, false},
        {"ExportPatternForMerge", &VoxelSculptTool::ExportPatternForMerge, "VoxStamps/Objects/", 1, 0, true},
    };
    // The folder is made relative to the working directory, the same base the dialog hook uses,
    // and -p lets the command succeed when the folder already exists.
    ASSERT_EQ(std::system("mkdir -p VoxStamps/Objects"), 0);
    for (const Case& c : cases) {
        Written::Get() = Written();
        (m_VoxelSculptTool.*c.command)();
        const Written& w = Written::Get();
        EXPECT_TRUE(EndsWith(w.initial, c.folder)) << c.name << ": " << w.initial;
        EXPECT_EQ(w.saves, c.saves) << c.name;
        EXPECT_EQ(w.quads, c.quads) << c.name;
        // SaveSurfaceMesh is the one hook that sets onlyThis. For the quad export the field keeps
        // its default, so comparing it would prove nothing.
        if (c.saves != 0) {
            EXPECT_EQ(w.onlyThis, c.onlyThis) << c.name;
        }
    }
}

TEST_F(ExportCommands, TheObjectBrowserListsTheNewPatternWithoutARestart) {
    comms::InstallMeshCodecs();
    ASSERT_EQ(std::system("mkdir -p VoxStamps/Objects"), 0);
    ObjBrowser& browser = m_VoxelSculptTool.ObjectBrowser;
    // The folder is read before the export, so the browser holds a list that does not yet know the
    // new file.
    browser.Read((Workdir() + "/VoxStamps/Objects/").c_str());
    const auto listed = [&] {
        for (int i = 0; i < browser.Root.SubItems.NValues; ++i)
            if (std::string(browser.Root.SubItems[i]->Name.GetText()) == "made.obj") return true;
        return false;
    };
    // The new name must be absent at this point, or finding it after the export would not show
    // that the list was refreshed.
    ASSERT_FALSE(listed());
    m_VoxelSculptTool.ExportPatternForMerge();
    ASSERT_TRUE(EndsWith(Written::Get().path, "/VoxStamps/Objects/made.obj")) << Written::Get().path;
    EXPECT_TRUE(listed());
    // The browser belongs to the global tool and outlives the test, so its entries and its path
    // are cleared to keep them out of later tests.
    browser.Root.SubItems.reset_class(&browser.Root.SubItems);
    browser.Root.Path.Assign("");
}

} // namespace
