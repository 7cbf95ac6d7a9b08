// One continuous run of the retopology room in the program's own window, as a user goes through
// it: the welcome window's fourth voxel thumbnail starts a sphere scene, the "Retopo" tab takes
// the room, the voxel retopology covers the sphere with wires, the seams mode's "AutoEdges" and
// "Unwrap" give the mesh UVs, the Retopo menu's "BakeTexture" with its dialog answered writes a
// normal map that ImageMagick reads, Ctrl+S saves the scene, the built program opens it in a
// process of its own and saves it again with the same "RTP1" bytes, and the Retopo menu's
// "MergeIntoScene" puts the mesh into the paint room's frame.
#include "MC/render/DebugOverlay.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/BakeParams.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/VoxelRetopo.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/app/LabelledWidget.h"
#include "tests/app/SceneProcess.h"
#include "tests/app/TopMenuBar.h"
#include "tests/tools/io/SceneFileBlocks.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/ProgramChild.h"
#include "tests/app/RetopoRoomClicks.h"
#include "tests/app/RoomWalk.h"
#include "tests/app/RetopoWindowProgram.h"
#include "tests/app/ShownWidgets.h"
#include "tests/app/SphereFrameChange.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSphereThumbnail = 3;  // the fourth voxel thumbnail: a sphere of radius 40 at the origin
constexpr float kSphereRadius = 40;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The payload of the scene file's "RTP1" block; empty when there is none.
Bytes RetopoBlock(const Bytes& file) {
    const std::vector<scenetest::Block> blocks = scenetest::BlocksOf(file);
    const scenetest::Block* k = scenetest::Find(blocks, "RTP1");
    if (k == nullptr || k->Offset + 8 + k->Size > file.size()) return {};
    return Bytes(file.begin() + long(k->Offset + 8), file.begin() + long(k->Offset + 8 + k->Size));
}

// The end of the program's log, for a failure's message.
std::string LogTail() {
    const std::string log = comms::cLog::GetLog()->ToCharPtr();
    return log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
}

int Seams(ClusteredMesh& mesh) {
    hash_context scan;
    mesh.SeamEdges.start_scan(scan);
    int n = 0;
    while (mesh.SeamEdges.next(scan) != nullptr) ++n;
    return n;
}

class RetopoWholeRun : public RetopoWindowProgram {
protected:
    RetopoWholeRun() : RetopoWindowProgram("morv_retopowhole") {}
    // Frames until `done`, naming `what` should it not come.
    static bool Until(const std::function<bool()>& done, const std::string& what) {
        return inprocess::FramesUntil(done, testsupport::kEffectWaitMs, what);
    }
    static std::vector<unsigned long> AtRest(const std::string& what) { return inprocess::FramesAtRest(what); }
    // Clicks the entry `id` of the room's lists and waits for its work mode to replace the one before.
    void ChooseMode(const char* id) {
        const int before = m_RetopoTool.GetActiveEnumMode();
        inprocess::ListEntry(id);
        Until([&] { return m_RetopoTool.GetActiveEnumMode() != before; }, std::string("the mode ") + id);
    }
    void TearDown() override {
        ModalAnswers::Stop();
        comms::cDialogScript::ClearScript();
        // The merge filled the scene's paint mesh, which outlives the run's exit: the tests after
        // this one that build a scene of their own start from an empty one.
        if (window) PMS.Clear(true);
        RetopoWindowProgram::TearDown();
    }
};

TEST_F(RetopoWholeRun, TheSphereThumbnailGoesThroughRetopologyUnwrapBakeSaveReopenAndMerge) {
    // Room for the welcome window, as a window manager's maximising gives.
    gtk_window_resize(GTK_WINDOW(cLinuxMain_GetWindow()), 1280, 1024);
    ASSERT_TRUE(morv_test::PumpUntil([] { return cLinuxMain_GetClientWidth() == 1280; }));
    ASSERT_TRUE(inprocess::Focus(640, 500));
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();

    // 1. The sphere thumbnail of the welcome window starts a voxel scene with the sphere.
    const auto sphereThumb = [] {
        if (Thumbs[0].NValues <= kSphereThumbnail) return static_cast<BaseWidget*>(nullptr);
        const int sphereTexture = Thumbs[0][kSphereThumbnail];
        return inprocess::FindShown(PenInterface::Root, [sphereTexture](BaseWidget* b) {
            auto* t = dynamic_cast<DrawTexRect*>(b);
            return t != nullptr && t->Textures[0] == sphereTexture;
        });
    };
    Until([&] { return sphereThumb() != nullptr; }, "the sphere thumbnail in the welcome window");
    ASSERT_GT(Thumbs[0].NValues, kSphereThumbnail) << "the voxel thumbnails are shown";
    BaseWidget* thumb = sphereThumb();
    ASSERT_NE(thumb, nullptr) << "the sphere thumbnail";
    inprocess::ClickMiddle(*thumb);
    // The scene starts and the welcome window closes.
    Until([&] { return CurVObj != nullptr && sphereThumb() == nullptr; }, "the sphere scene started by its thumbnail");
    VolumeObject* volume = CurVObj;
    ASSERT_NE(volume, nullptr) << "the thumbnail made a volume";
    comms::cVec3 centre(0, 0, 0);
    volume->TransformPt(centre);
    float radius = kSphereRadius;
    volume->TransformScalar(radius);

    // 2. The Retopo tab takes the retopology room, its tool active.
    ASSERT_NE(inprocess::RoomTab("Retopo"), nullptr) << "no Retopo tab above the view";
    const auto inRetopo = [this] { return BasicTool::ActiveTool() == &m_RetopoTool; };
    ASSERT_TRUE(inprocess::EnterRoom("Retopo"));
    Until(inRetopo, "the retopology tool active");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_RetopoTool) << "the Retopo tab did not take the retopology tool";
    ASSERT_TRUE(inprocess::PointerTo(w / 2, h - 40));  // the pointer off the sphere
    const std::vector<unsigned long> bare = AtRest("the retopology room at rest");

    // 3. The voxel retopology (a free operation: no menu line or key calls it); the placement
    // asks whether to snap the vertices: no.
    ASSERT_TRUE(ModalAnswers::Start());
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    RtpVox();
    ModalAnswers::Stop();
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    ClusteredMesh& mesh = m_RetopoTool.Mesh;
    ASSERT_GT(mesh.Faces.NValues, 100) << "the coarse piece is in the retopology mesh";
    ClearDbg();  // the edge network's debug lines
    const SphereFrameChange change =
        ChangeOverSphere(bare, AtRest("the wires drawn"), w, h, centre, radius, GetFreeViewer()->Right);
    for (int k = 0; k < 4; ++k) EXPECT_GT(change.quarters[k], 0.2) << "wires over quarter " << k << " of the sphere";
    EXPECT_LT(change.around, 0.02) << "beside the sphere";

    // 4. The seams mode, then its command list's AutoEdges and Unwrap.
    ChooseMode("TopToolMarkSeams");
    // The mode's command list is rebuilt for it.
    const auto listed = [](const char* id) {
        return [id] {
            return inprocess::Named("$[Page" + std::to_string(BasicTool::CurrentPage) + "]" +
                                    TextManager::GetText(id)) != nullptr;
        };
    };
    Until(listed("AutoEdges"), "AutoEdges in the seams mode's list");
    inprocess::ListEntry("AutoEdges");
    Until([&] { return Seams(mesh) > 0; }, "the seams AutoEdges marks");
    EXPECT_GT(Seams(mesh), 0) << "AutoEdges marked seams";
    inprocess::ListEntry("Unwrap");
    Until([&] { return mesh.UVVerts.NValues > 0; }, "the UVs of the unwrap");
    ASSERT_GT(mesh.UVVerts.NValues, 0) << "the unwrap gave the mesh UVs";
    // Back to a retopology mode for the bake.
    ChooseMode("TopToolSelectAndOperate");

    // 5. Retopo, BakeTexture, its dialog answered: a 512 x 512 tangent-space normal map.
    const std::string map = scratch.Path() + "/n.png";
    ModalAnswers::Script({{ModalAnswers::kEnter, [&](BaseClass* o) {
                               auto* p = dynamic_cast<BakeParams*>(o);
                               ASSERT_NE(p, nullptr) << "the dialog shows the bake settings";
                               p->TexSizeX = p->TexSizeY = 0;
                               p->TangentNormalMap.Assign(map.c_str());
                               p->CreatePadding = false;
                           }}});
    inprocess::RetopoMenuLine("BakeTexture");
    Until([&] { return ModalAnswers::Queue().empty() && fs::exists(map); }, "the bake's dialog answered and its map");
    ModalAnswers::Stop();
    ASSERT_EQ(ModalAnswers::Texts().size(), 2u) << "the bake asked no question";
    ASSERT_TRUE(fs::exists(map)) << "no map written: " << LogTail();
    const BakedMapPixels read = ReadBakedMap(map);
    EXPECT_EQ(read.Size, "512 x 512");
    ASSERT_GT(read.Covered, 1000) << "the islands cover texels";
    EXPECT_GT(read.MeanBlue, 230.0) << "the covered texels face outwards";

    // 6. Ctrl+S asks for the new scene's name: the dialog answered, the scene is written.
    const fs::path saved = fs::path(scratch.Path()) / "whole.hrb";
    comms::cDialogScript::ScriptAnswers({saved.c_str()});
    Control(true);
    inprocess::TapKey(XK_s);
    Until([&] { return fs::exists(saved); }, "the scene written by Ctrl+S");
    Control(false);
    EXPECT_FALSE(comms::cDialogScript::HasAnswers()) << "Ctrl+S asked for no name";
    ASSERT_TRUE(fs::exists(saved)) << "Ctrl+S wrote no scene";
    const Bytes first = RetopoBlock(ReadBytes(saved));
    ASSERT_GT(first.size(), 100u);
    EXPECT_TRUE(first == morv_test::ChunkBytes(m_RetopoTool)) << "the file holds the retopology mesh as it is";

    // 7. The built program opens the scene in a process of its own, and Ctrl+S saves it again
    // under its name.
    {
        ProgramChild program;
        ASSERT_TRUE(program.Usable()) << "no second virtual display";
        const fs::path reopened = fs::path(program.Folder()) / "reopened.hrb";
        fs::copy_file(saved, reopened);
        ASSERT_NE(program.Start({reopened.string()}), 0u) << "no window titled Morvane";
        // The title names the scene once it is loaded.
        ASSERT_NE(morv_test::FindTitledWindow(program.Dpy, "reopened", 60 * ProgramChild::kWaitScale,
                                              morv_test::TitleMatch::Anywhere),
                  0u)
            << "no window names the reopened scene";
        program.SettledFrame();
        fs::remove(reopened);  // the open scene is in the program now; the save writes it anew
        ASSERT_TRUE(program.Retried([&] { program.Chord({XK_Control_L}, XK_s); }, [&] { return fs::exists(reopened); }))
            << "the reopened scene was not saved again";
        EXPECT_FALSE(program.DialogShows()) << "Ctrl+S asked for a name: the reopened scene lost its own";
        ASSERT_TRUE(program.Eventually([&] { return RetopoBlock(ReadBytes(reopened)).size() == first.size(); }));
        EXPECT_TRUE(RetopoBlock(ReadBytes(reopened)) == first) << "saved again: other RTP1 bytes";
        EXPECT_EQ(program.Close(), 0);
    }

    // 8. Retopo, MergeIntoScene (the import's question confirmed), then the Paint tab: the
    // merged mesh shows in the middle of the paint room's view, which was empty before.
    ASSERT_NE(inprocess::RoomTab("Paint"), nullptr) << "no Paint tab above the view";
    ASSERT_TRUE(inprocess::EnterRoom("Paint"));
    const std::vector<unsigned long> empty = AtRest("the empty paint room at rest");
    ASSERT_TRUE(inprocess::EnterRoom("Retopo"));
    Until(inRetopo, "the retopology tool active");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_RetopoTool);
    ASSERT_EQ(PMS.Faces.NValues, 0);
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    inprocess::RetopoMenuLine("MergeIntoScene");
    Until([] { return ModalAnswers::Queue().empty() && PMS.Faces.NValues > 100; }, "the merged mesh in the scene");
    ModalAnswers::Stop();
    EXPECT_GT(PMS.Faces.NValues, 100) << "the merge put the mesh into the scene";
    ASSERT_TRUE(inprocess::EnterRoom("Paint"));
    const SphereFrameChange shown = ChangeOverSphere(empty, AtRest("the paint room with the merged mesh"), w, h, centre,
                                                     radius, GetFreeViewer()->Right);
    for (int k = 0; k < 4; ++k) EXPECT_GT(shown.quarters[k], 0.5) << "the merged mesh over quarter " << k << " of the sphere";
    EXPECT_LT(shown.around, 0.02) << "beside the sphere";
}

} // namespace
