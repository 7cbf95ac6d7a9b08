// The texture map export commands answered as a user would: the UV set question (asked only
// with several UV sets), the displacement options and the file dialog; the files each writes,
// read back, one per UV set with materials in an all-UV-sets run, the border question asked
// once per run, the displacement coefficient kept, and cancels that write nothing.
#include "FileCommandsFixture.h"

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/EdgeFill.h"
#include "paint/mesh/SurfacePoints.h"
#include "framework/images/cImages.h"
#include "framework/images/psd_io.h"
#include "framework/platform/FileDialogs.h"
#include "tests/tools/io/ExportFixture.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tools/io/DispMapFiles.h"
#include "ui/files/MapExportCommands.h"
#include "ui/files/TextureChoosers.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/SceneUnits.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace filetest;
using A = ModalAnswers;
using UI = PenInterface;

constexpr int kSize = 16;
// The displacement history, in the current folder.
constexpr const char* kHistory = "ExportDispHistory.txt";

// Picks entry `index` of the UV set chooser before the key.
A::Answer PickUV(int index) {
    return {A::kEnter, [index](BaseClass* o) {
                auto* chooser = dynamic_cast<SelUV*>(o);
                ASSERT_NE(chooser, nullptr);
                chooser->UVSET = index;
            }};
}

class MapExportCommands : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        Messages().clear();
        // A test before may have taken the image service away, or left another current folder.
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        saved = {AppOptions::BorderEdgesWidth, AppOptions::FillBordersMode, VDispParams::VMapType, PenInterface::AllowPtex};
        AppOptions::FillBordersMode = 0;
        AppOptions::BorderEdgesWidth = 2;
        std::remove(kHistory);
    }
    void TearDown() override {
        std::remove(kHistory);
        A::Stop();
        AppOptions::BorderEdgesWidth = saved.width;
        AppOptions::FillBordersMode = saved.fill;
        VDispParams::VMapType = saved.type;
        FileCommandTest::TearDown();
    }
    // The painted two-quad scene (face 0 left, face 1 right) with its UV set "skin" of
    // material 0; with `three`, face 1 gets material 1 and the UV sets "spare" (no material)
    // and "eyes" (material 1) follow. Layer 1's depth is 0.5 on face 0 and 2 on face 1.
    void Scene(bool three) {
        BuildPainted(PMS);
        PMS.UVSets[0]->uvTexSizeX = PMS.UVSets[0]->uvTexSizeY = kSize;
        for (int f = 0; f < 2; ++f) {
            OneFaceLayer* paint = PMS.GetSomeLayer(f, 1, true);
            for (int i = 0; i < 4; ++i) paint->Points[i].Disp = comms::cVec3(0, 0, f == 0 ? 0.5f : 2.0f);
        }
        PMS.CurrLayer = 1;
        if (!three) return;
        auto* eyes = new OneMaterial;
        eyes->Name.Assign("eyes");
        PMS.AddMaterial(eyes);
        PMS.Faces[1].MtlIdx = 1;
        AddUVSet("spare", kSize, {});
        AddUVSet("eyes", kSize, {1});
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file() && e.path().filename() != kHistory) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static int Told(const char* id) {
        const std::string text = TextManager::GetText(id);
        return int(std::count_if(Messages().begin(), Messages().end(),
                                 [&](const std::string& m) { return m.find(text) != std::string::npos; }));
    }
    // Colour word of layer `layer` at texel (x, y) of a PSD (y up).
    static unsigned Texel(const std::string& path, int layer, int x, int y) {
        psd_io psd;
        psd.Read(path.c_str());
        if (layer >= psd.Layers.NValues) return 0xDEADBEEFu;
        std::unique_ptr<uint32_t[]> words(psd.GetRGBMASK(layer, psd.Width, psd.Height));
        return words[size_t(x) + size_t(psd.Width) * size_t(psd.Height - 1 - y)];
    }
    std::vector<std::string> HistoryLines() const {
        std::ifstream in(kHistory);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    struct Saved {
        int width, fill, type;
        bool ptex;
    } saved{};
};

// With one UV set nothing is asked and every command writes exactly the chosen name.
TEST_F(MapExportCommands, OneUVSetWritesTheChosenNameWithoutAsking) {
    Scene(false);
    const struct {
        const char* name;
        void (*run)();
    } commands[] = {
        {"layer.psd", UI::SaveLayer},
        {"layers.psd", UI::SaveAllLayers},
        {"spec.tga", UI::SaveSpecl},
        {"colour.png", UI::SaveTex},
        {"depth.tif", [] { UI::SaveCurLayerDispMap(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // The displacement command asks its options (Enter keeps them).
        if (std::string(c.name) == "depth.tif") A::Script({{A::kEnter}});
        comms::cDialogScript::ScriptAnswers({Path(c.name).c_str()});
        c.run();
        EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"colour.png", "depth.tif", "layer.psd", "layers.psd", "spec.tga"}));
    EXPECT_EQ(HistoryLines().size(), 1u);
    // Only the displacement options were asked: no UV set question.
    EXPECT_EQ(A::Texts().size(), 1u);
    psd_io layer;
    layer.Read(Path("layer.psd").c_str());
    ASSERT_EQ(layer.Layers.NValues, 2);
    EXPECT_STREQ(layer.Layers[0]->Name.GetText(), "Wireframe");
    EXPECT_STREQ(layer.Layers[1]->Name.GetText(), "paint");
    EXPECT_EQ(layer.Width, kSize);
    psd_io all;
    all.Read(Path("layers.psd").c_str());
    EXPECT_EQ(all.Layers.NValues, PMS.Layers.NValues);
}

// The Textures menu's exports with one UV set: each writes the chosen file (the whole stack
// four files beside it) in the format of its extension.
TEST_F(MapExportCommands, EveryTexturesMenuExportWritesItsFileInItsFormat) {
    Scene(false);
    const std::string png("\x89PNG", 4), exr("\x76\x2f\x31\x01", 4), tiff("II*", 3), psd("8BPS", 4);
    std::string layerList;
    PMS.StoreLayersInfo(layerList);
    const struct {
        const char* name;
        void (*run)();
        bool options;  // the displacement options are asked (Enter keeps them)
        std::vector<std::pair<const char*, std::string>> files;  // file and its first bytes (the list: all)
    } commands[] = {
        {"normals.png", UI::SaveNmap, false, {{"normals.png", png}}},
        {"imported.png", UI::SaveLoPolyTang, false, {{"imported.png", png}}},
        {"current.png", UI::SaveMidPolyTang, false, {{"current.png", png}}},
        {"base.png", UI::SaveLoPolyTangLayer0, false, {{"base.png", png}}},
        {"depth.tiff", [] { UI::SaveLayersDispMap(); }, true, {{"depth.tiff", tiff}}},
        {"vector.exr", [] { UI::SaveLayersVDispMap(0); }, true, {{"vector.exr", exr}}},
        {"spec.psd", UI::SaveAllLayersSpec, false, {{"spec.psd", psd}}},
        {"depths.exr", UI::SaveAllLayersExr, false, {{"depths.exr", exr}}},
        {"stack.exr.layers_xml",
         UI::SaveAllLayersExrPsd,
         false,
         {{"stack.exr.color.psd", psd}, {"stack.exr.specular.psd", psd}, {"stack.exr.depth.exr", exr}, {"stack.exr.layers_xml", layerList}}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        if (c.options) A::Script({{A::kEnter}});
        comms::cDialogScript::ScriptAnswers({Path(c.name).c_str()});
        c.run();
        EXPECT_FALSE(comms::cDialogScript::HasAnswers());
        for (const auto& [file, magic] : c.files) {
            const std::string bytes = exporttest::ReadFile(Path(file));
            EXPECT_EQ(bytes.substr(0, magic.size()), magic) << file;
        }
    }
    EXPECT_EQ(A::Texts().size(), 2u);  // the two option boxes, no UV set question
    EXPECT_FALSE(GlobalUseN0) << "the base export's own normals are used only while it bakes";
}

TEST_F(MapExportCommands, ImageMagickReadsTheWrittenMaps) {
    if (!maptest::HaveTool("identify")) GTEST_SKIP() << "ImageMagick is not installed";
    Scene(false);
    comms::cDialogScript::ScriptAnswers({Path("spec.tga").c_str(), Path("colour.png").c_str()});
    UI::SaveSpecl();
    UI::SaveTex();
    for (const char* name : {"spec.tga", "colour.png"})
        EXPECT_EQ(maptest::Run("identify -format '%w %h' '" + Path(name) + "'"), "16 16") << name;
}

// Three UV sets, "all" chosen: one file per UV set with materials, each holding only its own
// faces, and the border-filling question asked once for the run.
TEST_F(MapExportCommands, AllUVSetsWriteOneFilePerUVSetWithMaterialsAndAskTheBorderOnce) {
    Scene(true);
    AppOptions::BorderEdgesWidth = 64;  // a full border fill: asked
    A::Script({PickUV(3)});
    comms::cDialogScript::ScriptAnswers({Path("body.psd").c_str()});
    UI::SaveLayer();
    EXPECT_EQ(Files(), (std::vector<std::string>{"body_eyes.psd", "body_skin.psd"}));
    EXPECT_EQ(Told("QUEST_FILL_EDGES_ON_TEXTURE"), 1);
    EXPECT_FALSE(AutoUseFillPrevResult);
    // Each file holds its own faces' paint: they differ where either face lies.
    for (int x : {3, 12}) EXPECT_NE(Texel(Path("body_skin.psd"), 1, x, 8), Texel(Path("body_eyes.psd"), 1, x, 8)) << x;
}

// A chosen UV set's file is the file of that UV set in an all-UV-sets run.
TEST_F(MapExportCommands, AChosenUVSetWritesWhatAnAllRunWritesForIt) {
    Scene(true);
    A::Script({PickUV(2), PickUV(0), PickUV(3)});
    comms::cDialogScript::ScriptAnswers({Path("eyes.psd").c_str(), Path("skin.psd").c_str(), Path("all.psd").c_str()});
    UI::SaveAllLayers();
    UI::SaveAllLayers();
    UI::SaveAllLayers();
    EXPECT_EQ(Files(), (std::vector<std::string>{"all_eyes.psd", "all_skin.psd", "eyes.psd", "skin.psd"}));
    EXPECT_EQ(scenetest::ReadFile(Path("eyes.psd")), scenetest::ReadFile(Path("all_eyes.psd")));
    EXPECT_EQ(scenetest::ReadFile(Path("skin.psd")), scenetest::ReadFile(Path("all_skin.psd")));
    EXPECT_NE(scenetest::ReadFile(Path("skin.psd")), scenetest::ReadFile(Path("eyes.psd")));
}

// A UV set named like a path leaves no file outside the chosen folder.
TEST_F(MapExportCommands, UVSetNamesStayInTheChosenFolder) {
    Scene(true);
    PMS.UVSets[2]->Name.Assign("../../escape");
    A::Script({PickUV(3)});
    comms::cDialogScript::ScriptAnswers({Path("body.psd").c_str()});
    UI::SaveAllLayers();
    EXPECT_EQ(Files(), (std::vector<std::string>{"body_.._.._escape.psd", "body_skin.psd"}));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "escape.psd"));
}

TEST_F(MapExportCommands, TheTextureListNamesEveryUVSetWithMaterials) {
    Scene(true);
    SaveFileDialog dialog;
    dialog.FilePath = "/maps/body.tga";
    ClassArray<OneMtl> list;
    CreateTexList(dialog, list);
    ASSERT_EQ(list.NValues, 2);
    EXPECT_STREQ(list[0]->Path.ToCharPtr(), "/maps/body_skin.tga");
    EXPECT_EQ(list[0]->UVSet, 0);
    EXPECT_STREQ(list[1]->Path.ToCharPtr(), "/maps/body_eyes.tga");
    EXPECT_EQ(list[1]->UVSet, 2);
    // One UV set: the whole path.
    PMS.UVSets.reset_class(&PMS.UVSets);
    AddUVSet("only", kSize, {});
    ClassArray<OneMtl> one;
    CreateTexList(dialog, one);
    ASSERT_EQ(one.NValues, 1);
    EXPECT_STREQ(one[0]->Path.ToCharPtr(), "/maps/body.tga");
    EXPECT_EQ(one[0]->UVSet, 0);
}

// Every entry of an all-UV-sets displacement run adds its history line; the last one's
// coefficient stays for the import.
TEST_F(MapExportCommands, AllUVSetsDisplacementKeepsTheLastCoefficientAndOneHistoryLineEach) {
    Scene(true);
    VDispParams::VMapType = 1;
    LastDispCoef = -7;
    A::Script({PickUV(3), {A::kEnter}});
    comms::cDialogScript::ScriptAnswers({Path("d.tif").c_str()});
    EXPECT_TRUE(UI::SaveCurLayerDispMap());
    EXPECT_TRUE(std::filesystem::exists(Path("d_skin.tif")));
    EXPECT_TRUE(std::filesystem::exists(Path("d_eyes.tif")));
    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), 2u);
    auto value = [](const std::string& line) { return std::strtof(line.substr(line.rfind(':') + 1).c_str(), nullptr); };
    EXPECT_FLOAT_EQ(LastDispCoef, value(lines[1]));
    // Depth 0.5 on the skin, 2 on the eyes: the two coefficients differ.
    EXPECT_NE(value(lines[0]), value(lines[1]));
}

// A cancelled question or dialog writes nothing and remembers no folder; the displacement
// commands answer false only for the dialog cancelled after their questions.
TEST_F(MapExportCommands, CancelsWriteNothingAndKeepTheRememberedFolder) {
    Scene(true);
    AppOpt.MemFolderState("SAVETEX", "/remembered/");
    AppOpt.MemFolderState("DISPTEMP", "/remembered/");
    A::Script({{A::kEscape}});
    comms::cDialogScript::ScriptAnswers({Path("never.psd").c_str()});
    UI::SaveAllLayers();
    EXPECT_TRUE(comms::cDialogScript::HasAnswers());  // no dialog was shown
    comms::cDialogScript::ClearScript();

    A::Script({PickUV(0), {A::kEscape}});
    comms::cDialogScript::ScriptAnswers({Path("never.tif").c_str()});
    EXPECT_TRUE(UI::SaveLayersDispMap());  // the options were cancelled
    EXPECT_TRUE(comms::cDialogScript::HasAnswers());
    comms::cDialogScript::ClearScript();

    A::Script({PickUV(0), {A::kEnter}});
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_FALSE(UI::SaveCurLayerDispMap());  // the dialog was cancelled

    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(AppOpt.RememFolderState("SAVETEX", "x"), "/remembered/");
    EXPECT_EQ(AppOpt.RememFolderState("DISPTEMP", "x"), "/remembered/");
    // A confirmed dialog remembers its folder.
    A::Script({PickUV(0)});
    comms::cDialogScript::ScriptAnswers({Path("kept.psd").c_str()});
    UI::SaveAllLayers();
    EXPECT_NE(AppOpt.RememFolderState("SAVETEX", "x"), "/remembered/");
}

// A file that cannot be written is reported with its path; the old file stays.
TEST_F(MapExportCommands, AnUnwritableTargetIsReportedAndTheOldFileKept) {
    Scene(false);
    { std::ofstream(Path("f")) << "file"; }
    { std::ofstream(Path("old.psd")) << "old"; }
    for (const std::string& path : {Path("f/layers.psd"), Path("old.psd")}) {
        SCOPED_TRACE(path);
        Messages().clear();
        comms::cDialogScript::ScriptAnswers({path.c_str()});
        // The old file's write is cut short.
        BinFile::WriteBudget = 100;
        UI::SaveAllLayers();
        BinFile::WriteBudget = -1;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("Unable_to_write_file"), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find(path), std::string::npos) << Messages()[0];
    }
    EXPECT_EQ(scenetest::ReadFile(Path("old.psd")), (scenetest::Bytes{'o', 'l', 'd'}));
}

} // namespace
