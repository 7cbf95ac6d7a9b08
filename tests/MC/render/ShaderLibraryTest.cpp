// The shader library commands, answered through their modal boxes as a user would: new custom
// shaders and the names they refuse, deletion, the default-shader switch, the texture choice of a
// texture parameter, and a new shader carried through the scene file into the colour estimate.
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/render/RenderRoomInstall.h"
#include "MC/render/ShaderLibrary.h"
#include "MC/render/ShaderPreviews.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/ShaderEstimator.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextWidget.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using A = ModalAnswers;

ExShaderParam* Param(const char* id, unsigned type, unsigned color = 0xFF808080u) {
    auto* p = new ExShaderParam;
    p->ID.Assign(id);
    p->Type = type;
    p->Color = color;
    return p;
}

// Enter on the name box after typing `name` into `SP`.
A::Answer Named(const char* name) {
    static std::string typed;
    typed = name;
    return {A::kEnter, [](BaseClass*) { SP.NewShaderName.Assign(typed.c_str()); }};
}

// A scene with one volume, made the current one, and a shader library of two folders: Default with
// two sources, a variables file and one texture, and Stone with a single source. Modal boxes are
// answered from a script that has to be set before the command that opens them.
class ShaderLibrary : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // The skip leaves SetUp at this point: the test body does not run, but TearDown still
        // does, with `volume` and `layer` null.
        if (!A::Start()) GTEST_SKIP() << "no display";
        comms::cIO::SetDefaultSourceFolder(folder.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        InstallRenderRoomHooks();
        VoxelSculptToolState::ShadersState = 0;
        SP.NewShaderName.Assign("");
        // The fallback shader: sources, a parameter naming the layer colour, one custom texture.
        Write("Shaders/Custom/Default/mcubes.glsl", "// default");
        Write("Shaders/Custom/Default/mcubes.hlsl", "// default hlsl");
        Write("Shaders/Custom/Default/CustomSampler1.dds", "DDS default");
        ClassArray<ExShaderParam> list;
        list.Add(Param("ColorModulation", ExShaderParam::kFloat4, 0xFF3050A0u));
        ASSERT_TRUE(list.WriteToFile("Shaders/Custom/Default/Variables.xml"));
        Write("Shaders/Custom/Stone/mcubes.glsl", "// stone");
        volume = NewVolume("Vol");
        layer = NewLayer(&RootVTree, volume);
        CurVObj = volume;
        // The current layer starts on a shader outside the custom folders, so a refused or
        // cancelled command can be recognised by the name still being "mcubes".
        ShaderParamsOf(*volume)->AssignShader("mcubes");
    }
    void TearDown() override {
        A::Stop();
        comms::cDialogScript::ClearScript();
        ShPrevList.reset_class(&ShPrevList);
        VoxShaderParams::Editing = nullptr;
        VoxelSculptToolState::ShadersState = 7;
        VoxelScene::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = fs::path(folder) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so the tests for absence ask
    // fs::exists instead.
    std::string Read(const std::string& relative) const {
        std::ifstream in(fs::path(folder) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces the whole list with entries that carry just a name. The indexed shader commands
    // take positions in this list, so the order given here decides which shader an index means.
    static void List(std::initializer_list<const char*> names) {
        ShPrevList.reset_class(&ShPrevList);
        for (const char* n : names) {
            auto* e = new ShaderPreviewStrct;
            e->Name.Assign(n);
            ShPrevList.Add(e);
        }
    }

    VolumeObject* volume = nullptr;
    VoxTreeBranch* layer = nullptr;
};

TEST_F(ShaderLibrary, NewShaderCopiesTheBaseFolderAndGoesToTheCurrentLayer) {
    A::Script({Named("Granite"), {A::kEnter}});  // the name, then the parameter dialog
    // 0 means that a shader was made; leaving the name box with Escape gives 1. The new shader is
    // then named by its path below Shaders, without the extension.
    EXPECT_EQ(VoxTreeBranch::CreateNewShader("Default"), 0);
    EXPECT_EQ(Read("Shaders/Custom/Granite/mcubes.glsl"), "// default");
    EXPECT_EQ(Read("Shaders/Custom/Granite/mcubes.hlsl"), "// default hlsl");
    EXPECT_EQ(Read("Shaders/Custom/Granite/CustomSampler1.dds"), "DDS default");
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Shaders/Custom/Granite/CustomSampler2.dds")) << "missing in the base";
    EXPECT_STREQ(volume->ShaderParams->Name.GetText(), "Custom/Granite/mcubes");
    ASSERT_EQ(volume->ShaderParams->ExParams.NValues, 1);
    EXPECT_EQ(A::Objects()[0], &SP) << "the name box edits SP";
}

// A taken name, "Default" or a name leaving the custom folder is refused and asked again; the
// cancel that follows creates nothing and answers the dialog's answer - 1.
TEST_F(ShaderLibrary, RefusedNamesTouchNoFile) {
    const std::string stone = Read("Shaders/Custom/Stone/mcubes.glsl");
    // A folder that exists, the reserved name, then paths that climb, nest or start at the root.
    // Each is entered once and the second box is left with Escape, hence two recorded texts per
    // name and the result 1.
    for (const char* name : {"Stone", "Default", "../x", "a/b", "/tmp/x", ".."}) {
        A::Script({Named(name), {A::kEscape}});
        EXPECT_EQ(VoxTreeBranch::CreateNewShader("Default"), 1) << name;
        EXPECT_EQ(A::Texts().size(), 2u) << name << ": asked again";
        A::Texts().clear();
    }
    EXPECT_EQ(Read("Shaders/Custom/Stone/mcubes.glsl"), stone);
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Shaders/Custom/Stone/Variables.xml"));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Shaders/x"));
    EXPECT_FALSE(fs::exists("/tmp/x/mcubes.glsl"));
    EXPECT_STREQ(volume->ShaderParams->Name.GetText(), "mcubes");
    size_t folders = 0;
    for (const auto& e : fs::directory_iterator(fs::path(folder) / "Shaders/Custom")) folders += e.is_directory();
    EXPECT_EQ(folders, 2u);
}

TEST_F(ShaderLibrary, CancelCreatesNothingAndAnEmptyNameAsksAgain) {
    A::Script({{A::kEscape}});
    EXPECT_EQ(VoxTreeBranch::CreateNewShader("Default"), 1);
    A::Script({Named(""), Named("Marble"), {A::kEnter}});
    EXPECT_EQ(VoxTreeBranch::CreateNewShader("Default"), 0);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "Shaders/Custom/Marble/mcubes.glsl"));
}

TEST_F(ShaderLibrary, DeletionAsksAndKeepsTheFallbackShader) {
    List({"Custom/Default/mcubes", "Custom/Stone/mcubes"});
    A::Script({});
    // Index 0 is the Default shader, the base that the other tests copy new shaders from. The
    // script is empty because no box may open.
    m_VoxelSculptTool.DeleteShader(0);
    EXPECT_TRUE(A::Texts().empty()) << "not even asked";
    EXPECT_TRUE(fs::exists(fs::path(folder) / "Shaders/Custom/Default/mcubes.glsl"));
    A::Script({{A::kEscape}});  // No
    m_VoxelSculptTool.DeleteShader(1);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "Shaders/Custom/Stone"));
    EXPECT_EQ(ShPrevList.NValues, 2);
    A::Script({{A::kEnter}});  // Yes
    // The same index is still right, since answering No left both the folder and the list alone.
    // After Yes the folder and its list entry go together.
    m_VoxelSculptTool.DeleteShader(1);
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Shaders/Custom/Stone"));
    ASSERT_EQ(ShPrevList.NValues, 1);
    EXPECT_STREQ(ShPrevList[0]->Name.GetText(), "Custom/Default/mcubes");
}

TEST_F(ShaderLibrary, DefaultShaderSwitchCopiesTheFolderOverTheDefaultFiles) {
    // Old default files with two fates: mcubes.glsl and Variables.xml are overwritten, while
    // CustomSampler2.dds has no counterpart in the chosen folder and must be removed, or a texture
    // of the old shader would stay behind.
    Write("Shaders/mcubes.glsl", "// old");
    Write("Shaders/CustomSampler2.dds", "DDS old");
    Write("Shaders/Variables.xml", "old");
    List({"Custom/Default/mcubes"});
    m_VoxelSculptTool.SelectDefShader(0);
    EXPECT_EQ(Read("Shaders/mcubes.glsl"), "// default");
    EXPECT_EQ(Read("Shaders/CustomSampler1.dds"), "DDS default");
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Shaders/CustomSampler2.dds")) << "the folder has none";
    EXPECT_EQ(Read("Shaders/Variables.xml"), Read("Shaders/Custom/Default/Variables.xml"));
    EXPECT_EQ(VoxelSculptToolState::ShadersState, 0);
    // Resolved from Shaders/Custom, this name leads back to the existing Stone folder, so a
    // missing file cannot be what stops it. Had the path been followed, mcubes.glsl would now read
    // "// stone".
    m_VoxelSculptTool.ActivateShader("../Custom/Stone");  // refused
    EXPECT_EQ(Read("Shaders/mcubes.glsl"), "// default");
}

// The texture goes to the shader folder of the parameter set being edited, not the current
// layer's, and only after OK on "AskDuplicateShader".
TEST_F(ShaderLibrary, ChosenTextureGoesToTheEditedShaderFolder) {
    ClassArray<ExShaderParam> list;
    list.Add(Param("Grain", ExShaderParam::kTexture));
    ASSERT_TRUE(list.WriteToFile("Shaders/Custom/Stone/Variables.xml"));
    VolumeObject* other = NewVolume("Other");
    NewLayer(&RootVTree, other);
    VoxShaderParams* edited = ShaderParamsOf(*other);
    edited->AssignShader("Custom/Stone/mcubes");
    ASSERT_EQ(edited->ExParams.NValues, 1);
    // Default has a CustomSampler1.dds of its own. Were the texture sent to the current layer's
    // shader, that file would change and the last check of this test would fail.
    ShaderParamsOf(*volume)->AssignShader("Custom/Default/mcubes");  // the current layer's
    Write("picture.dds", "DDS chosen");
    const std::string target = "Shaders/Custom/Stone/CustomSampler1.dds";

    edited->ExParams[0]->ChooseTexture();  // no dialog shows it
    EXPECT_FALSE(fs::exists(fs::path(folder) / target));

    VoxShaderParams::Editing = edited;
    // The file answer is queued once and serves both tries: Escape on the question ends the first
    // before a file is asked for, so "picture.dds" is still waiting when the second is answered
    // with Enter.
    comms::cDialogScript::ScriptAnswers({"picture.dds"});
    A::Script({{A::kEscape}});
    edited->ExParams[0]->ChooseTexture();
    EXPECT_FALSE(fs::exists(fs::path(folder) / target)) << "cancelled";
    EXPECT_TRUE(comms::cDialogScript::HasAnswers()) << "no file was asked for";

    A::Script({{A::kEnter}});
    edited->ExParams[0]->ChooseTexture();
    EXPECT_EQ(Read(target), "DDS chosen");
    EXPECT_EQ(Read("Shaders/Custom/Default/CustomSampler1.dds"), "DDS default");
}

TEST_F(ShaderLibrary, CommandsWithAnIndexBeyondTheListDoNothing) {
    List({"Custom/Stone/mcubes"});
    A::Script({});
    // With one entry the only valid index is 0: 1 is the first beyond the end, 5 lies further out
    // and -2 lies before the start. The final call with 0 shows that the command does work in this
    // setup.
    m_VoxelSculptTool.SelectCurObjShader(1);
    m_VoxelSculptTool.ConstructNewShader(5);
    m_VoxelSculptTool.EditShaderPermanent(-2);
    m_VoxelSculptTool.SelectDefShader(1);
    EXPECT_TRUE(A::Texts().empty());
    EXPECT_STREQ(volume->ShaderParams->Name.GetText(), "mcubes");
    m_VoxelSculptTool.SelectCurObjShader(0);
    EXPECT_STREQ(volume->ShaderParams->Name.GetText(), "Custom/Stone/mcubes");
}

// The texts of a widget's subtree, joined.
std::string TextsOf(BaseWidget* w) {
    std::string out;
    // A widget's own text comes before those of its children. The bar keeps neighbouring texts
    // apart, so a search for a label cannot match across two widgets.
    if (auto* t = dynamic_cast<TextWidget*>(w)) out += std::string(t->Text.GetText()) + "|";
    for (int i = 0; i < w->SubWidgets.NValues; ++i) out += TextsOf(w->SubWidgets[i]);
    return out;
}

TEST_F(ShaderLibrary, PanelPlacesOnePictureForEveryShader) {
    List({"Custom/A/mcubes", "Custom/B/mcubes", "Custom/C/mcubes", "Custom/D/mcubes", "Custom/E/mcubes",
          "Custom/F/mcubes", "Custom/Stone/mcubes"});
    for (int i = 0; i < ShPrevList.NValues; ++i) {
        ShPrevList[i]->BigPreview.Assign((std::string("Shaders/") + ShPrevList[i]->Name.GetText() + "_256.tga").c_str());
    }
    auto* frame = new BaseWidget;
    // 336 less 16 for the scroll bar leaves 320, which gives six columns starting at i x 320 / 6,
    // cut to whole pixels: column 2 starts at 106 and column 3 at 160. The seventh picture wraps
    // to column 0 of the next row, at Y 53.
    frame->Width = 336;
    m_VoxelSculptTool.PlaceShadersPreviewsInFrame(frame);
    ASSERT_EQ(frame->SubWidgets.NValues, 7);
    const float xs[] = {0, 53, 106, 160, 213, 266, 0};
    for (int i = 0; i < 7; ++i) {
        BaseWidget* picture = frame->SubWidgets[i];
        EXPECT_EQ(picture->X, xs[i]) << i;
        EXPECT_EQ(picture->Y, i < 6 ? 0 : 53) << i;
        EXPECT_EQ(std::string(picture->Hint.GetText()), std::string("@@@SHD") + ShPrevList[i]->BigPreview.GetText());
        EXPECT_NE(TextsOf(picture).find(TextManager::GetText("DeleteShader")), std::string::npos) << i;
    }
    // Stone is the only listed shader with a folder in this test, so the click goes to its
    // picture.
    frame->SubWidgets[6]->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_STREQ(volume->ShaderParams->Name.GetText(), "Custom/Stone/mcubes") << "a click selects the shader";
    // A single shader is not offered for deletion.
    List({"Custom/Stone/mcubes"});
    auto* single = new BaseWidget;
    single->Width = 100;
    m_VoxelSculptTool.PlaceShadersPreviewsInFrame(single);
    ASSERT_EQ(single->SubWidgets.NValues, 1);
    const std::string menu = TextsOf(single->SubWidgets[0]);
    EXPECT_EQ(menu.find(TextManager::GetText("DeleteShader")), std::string::npos);
    // Backs up the check above: an empty menu would lack the delete entry as well.
    EXPECT_NE(menu.find(TextManager::GetText("ConstructNewShader")), std::string::npos);
    // Neither frame was shown, so no frame pass reaps them: they go with their pictures now.
    delete frame;
    delete single;
}

// From a new shader to the colour estimate: the copy, the layer's shader, the scene record and
// the colour named by the copied variables file.
TEST_F(ShaderLibrary, NewShaderTravelsThroughTheSceneIntoTheColourEstimate) {
    A::Script({Named("Stone2"), {A::kEnter}});
    ASSERT_EQ(VoxTreeBranch::CreateNewShader("Default"), 0);
    MemoryBinStream out;
    volume->Store(out, nullptr, false);
    const std::vector<unsigned char> bytes(out.GetData(), out.GetData() + out.Size());
    // The scene is emptied between saving and loading, so VTree[0] is the object built from the
    // bytes, and `volume` must not be used after this point.
    ClearScene();
    MemoryBinStream in;
    in.Write(bytes.data(), static_cast<long long>(bytes.size()));
    ASSERT_TRUE(VolumeObject::Restore(in, "scene.hrb"));
    ASSERT_EQ(VTree.NValues, 1);
    VolumeObject* loaded = VTree[0];
    ASSERT_NE(loaded->ShaderParams, nullptr);
    EXPECT_STREQ(loaded->ShaderParams->Name.GetText(), "Custom/Stone2/mcubes");
    ASSERT_EQ(loaded->ShaderParams->ExParams.NValues, 1);
    EXPECT_STREQ(loaded->ShaderParams->ExParams[0]->ID.GetText(), "ColorModulation");
    VolumeObject::EstimateAllObjectsColor();
    // 0xFF3050A0 darkened by 1/1.69 (no estimator) and scaled by 255/256, per channel.
    EXPECT_EQ(loaded->EstimatedColor, 0xFF1B2E5Du) << std::hex << loaded->EstimatedColor;
}

} // namespace
