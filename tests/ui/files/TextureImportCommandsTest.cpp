// The image, layer set and displacement imports answered as a user would: the UV set question
// (asked only with several UV sets), the option boxes, the file dialog and the coefficient
// question; what each then does to the current layer or the chosen texture set, and the
// refusals and cancels that change nothing.
#include "FileCommandsFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/files/MapExportCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/SceneUnits.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace filetest;
using A = ModalAnswers;
using UI = PenInterface;

// The coefficient shown in the coefficient question's panel.
float* Coefficient(BaseClass* object) {
    for (int i = 0; i < object->GetAmountOfElements(); ++i)
        if (std::string(object->GetElementID(i)) == "DISP_COEF") return static_cast<float*>(object->GetElementPtr(i, object));
    return nullptr;
}

class TextureImportCommands : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        BuildPainted(PMS);
        PMS.UVSets[0]->uvTexSizeX = PMS.UVSets[0]->uvTexSizeY = 16;
        PMS.CurrLayer = 1;
        savedCoef = LastDispCoef;
        savedType = VDispParams::VMapType;
    }
    void TearDown() override {
        LastDispCoef = savedCoef;
        VDispParams::VMapType = savedType;
        A::Stop();
        FileCommandTest::TearDown();
    }
    // A 16 x 16 image of one colour (red first).
    void Picture(const std::string& name, unsigned char r, unsigned char g, unsigned char b) {
        comms::cImage image(comms::cFormat::Rgba8, 16, 16, 1, 1);
        for (int i = 0; i < 16 * 16; ++i) {
            unsigned char* p = image.GetPixels(0) + 4 * i;
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
        ASSERT_TRUE(comms::cIO::SaveImage(Path(name).c_str(), image));
    }
    static std::vector<unsigned> LayerColours() {
        std::vector<unsigned> colours;
        for (int f = 0; f < PMS.Faces.NValues; ++f)
            for (int i = 0; i < 4; ++i) colours.push_back(PMS.GetSomeLayer(f, 1, true)->Points[i].Color);
        return colours;
    }
    float savedCoef = 1;
    int savedType = 0;
};

TEST_F(TextureImportCommands, AColourImageIsPaintedIntoTheCurrentLayer) {
    Picture("red.png", 255, 0, 0);
    const std::vector<unsigned> before = LayerColours();
    comms::cDialogScript::ScriptAnswers({""});
    UI::LoadTexture();
    EXPECT_EQ(LayerColours(), before) << "a cancelled dialog paints nothing";
    comms::cDialogScript::ScriptAnswers({Path("red.png").c_str()});
    UI::LoadTexture();
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    const std::vector<unsigned> after = LayerColours();
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(after[i], before[i]) << i;
        EXPECT_EQ(after[i], after[0]) << "one colour everywhere";
    }
    EXPECT_TRUE(A::Texts().empty()) << "one UV set: nothing is asked";
    // An image that cannot be read changes nothing.
    comms::cDialogScript::ScriptAnswers({Path("missing.png").c_str()});
    UI::LoadTexture();
    EXPECT_EQ(LayerColours(), after);
}

TEST_F(TextureImportCommands, ASpecularImageIsPaintedIntoTheCurrentLayer) {
    struct Values {
        std::vector<unsigned> colours;
        std::vector<float> opacities;
        bool operator==(const Values& o) const { return colours == o.colours && opacities == o.opacities; }
    };
    const auto values = [] {
        Values v;
        for (int f = 0; f < PMS.Faces.NValues; ++f)
            for (int i = 0; i < 4; ++i) {
                v.colours.push_back(PMS.GetSomeLayer(f, 1, true)->Points[i].Color);
                v.opacities.push_back(PMS.GetSomeLayer(f, 1, true)->Points[i].Opacity);
            }
        return v;
    };
    Picture("shine.png", 255, 255, 255);
    const Values before = values();
    // A file the renderer cannot load gives no texture: the specular stays.
    comms::cDialogScript::ScriptAnswers({Path("missing.png").c_str()});
    UI::LoadSpecular();
    EXPECT_TRUE(values() == before);
    comms::cDialogScript::ScriptAnswers({Path("shine.png").c_str()});
    UI::LoadSpecular();
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    EXPECT_FALSE(values() == before);
}

// A dropped picture becomes a new current layer named after the file (with its extension),
// painted with it; a picture that cannot be read leaves its new layer empty, and a refused UV
// set question adds nothing.
TEST_F(TextureImportCommands, ADroppedPictureBecomesANewLayerNamedAfterIt) {
    Picture("Rust Stains.png", 200, 100, 50);
    const int layers = PMS.Layers.NValues;
    Widgets::LastDroppedFile.Assign(Path("missing.png").c_str());
    EXPECT_TRUE(UI::instance()->OnDropTextureLayer());
    ASSERT_EQ(PMS.Layers.NValues, layers + 1);
    const OneLayerInfo* empty = PMS.Layers[layers];
    EXPECT_STREQ(empty->Name.GetText(), "missing.png");
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PMS.GetSomeLayer(f, empty->LayerID, true)->Points[i].Color, OneLayerPoint::Fresh().Color);
    Widgets::LastDroppedFile.Assign(Path("Rust Stains.png").c_str());
    EXPECT_TRUE(UI::instance()->OnDropTextureLayer());
    ASSERT_EQ(PMS.Layers.NValues, layers + 2);
    const OneLayerInfo* added = PMS.Layers[layers + 1];
    EXPECT_STREQ(added->Name.GetText(), "Rust Stains.png");
    EXPECT_EQ(PMS.CurrLayer, added->LayerID);
    const unsigned colour = PMS.GetSomeLayer(0, added->LayerID, true)->Points[0].Color;
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PMS.GetSomeLayer(f, added->LayerID, true)->Points[i].Color, colour);
    EXPECT_NE(colour, OneLayerPoint::Fresh().Color);
    // Two UV sets: the question comes first; refused, no layer.
    AddUVSet("eyes", 16, {});
    A::Script({{A::kEscape}});
    EXPECT_TRUE(UI::instance()->OnDropTextureLayer());
    EXPECT_EQ(PMS.Layers.NValues, layers + 2);
    Widgets::LastDroppedFile.Assign("");
}

// A texture set that only shows an image takes the file as its image; nothing is painted.
TEST_F(TextureImportCommands, AReferenceTextureSetTakesTheFileAsItsImage) {
    Picture("ref.png", 0, 0, 255);
    MRenderTarget* target = PMS.RenderTargets[0];
    target->rtSizeX = target->rtSizeY = 0;
    target->UseExternalTexture = true;
    ASSERT_TRUE(target->IsRef());
    PMS.CurrRT = 0;
    PolyMesh::GeoChanged = false;
    const std::vector<unsigned> before = LayerColours();
    comms::cDialogScript::ScriptAnswers({Path("ref.png").c_str()});
    UI::LoadTexture();
    EXPECT_EQ(LayerColours(), before);
    EXPECT_EQ(std::string(target->ExtTextureName.GetText()), Path("ref.png"));
    EXPECT_NE(target->ColorTexture, -1);
    EXPECT_TRUE(PolyMesh::GeoChanged);
}

// With two UV sets the import question comes first: refused, no file dialog follows; every
// import of the family ends there.
TEST_F(TextureImportCommands, ARefusedUVSetQuestionEndsEveryImportBeforeItsDialog) {
    AddUVSet("eyes", 16, {});
    void (*const commands[])() = {UI::LoadTexture,  UI::LoadSpecular,  UI::LoadLayers,
                                  UI::LoadLayersSpec, UI::LoadLayersExr, UI::LoadLayersExrPsd,
                                  [] { UI::LoadLayerDispMap(); }, [] { UI::LoadLayerVDispMap(0); }};
    const std::vector<unsigned> before = LayerColours();
    for (auto* run : commands) {
        A::Texts().clear();
        A::Script({{A::kEscape}});
        comms::cDialogScript::ScriptAnswers({Path("x.png").c_str()});
        run();
        EXPECT_TRUE(comms::cDialogScript::HasAnswers());
        ASSERT_EQ(A::Texts().size(), 1u);
        EXPECT_NE(A::Texts()[0].find(TextManager::GetText("SEL_UVSET_TO_IMPORT")), std::string::npos) << A::Texts()[0];
        comms::cDialogScript::ClearScript();
    }
    EXPECT_EQ(LayerColours(), before);
}

// The layer set imports hand the chosen file to the reader of their kind: a file that is not
// there is refused by name.
TEST_F(TextureImportCommands, TheLayerSetImportsHandTheFileToTheirReader) {
    const struct {
        void (*run)();
        const char* file;
    } cases[] = {
        {UI::LoadLayers, "a.psd"},
        {UI::LoadLayersSpec, "b.psd"},
        {UI::LoadLayersExr, "c.exr"},
        {UI::LoadLayersExrPsd, "d.layers_xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        comms::cDialogScript::ScriptAnswers({Path(c.file).c_str()});
        c.run();
        EXPECT_TRUE(LoggedLine("LAYER_FILE_NOT_READ")) << LogSince();
        EXPECT_TRUE(LoggedLine(Path(c.file)));
    }
}

// The scalar import asks its options, its file, then really asks the coefficient the map was
// written with, offering the last one; the answer becomes the last coefficient. A refused
// question loads nothing and keeps the last coefficient.
TEST_F(TextureImportCommands, TheDisplacementImportAsksTheCoefficientAndKeepsTheAnswer) {
    VDispParams::VMapType = 0;
    comms::cDialogScript::ScriptAnswers({Path("depth.tif").c_str()});
    A::Script({{A::kEnter}});
    ASSERT_TRUE(UI::SaveCurLayerDispMap());
    ASSERT_TRUE(Exists("depth.tif"));
    LastDispCoef = 0.5f;
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i) PMS.GetSomeLayer(f, 1, true)->Points[i].Disp = comms::cVec3(0, 0, 0);

    static float offered;
    A::Texts().clear();
    A::Script({{A::kEnter},
               {A::kEscape, [](BaseClass* o) {
                    ASSERT_NE(Coefficient(o), nullptr);
                    offered = *Coefficient(o);
                }}});
    comms::cDialogScript::ScriptAnswers({Path("depth.tif").c_str()});
    EXPECT_TRUE(UI::LoadLayerDispMap());
    EXPECT_FLOAT_EQ(offered, 0.5f);
    EXPECT_FLOAT_EQ(LastDispCoef, 0.5f);
    ASSERT_EQ(A::Texts().size(), 2u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("VDispImportHdr")), std::string::npos);
    EXPECT_NE(A::Texts()[1].find(TextManager::GetText("ENTER_DISP_COEF")), std::string::npos) << A::Texts()[1];
    EXPECT_EQ(PMS.GetSomeLayer(0, 1, true)->Points[0].Disp.z, 0) << "refused: nothing loaded";

    A::Script({{A::kEnter}, {A::kEnter, [](BaseClass* o) { *Coefficient(o) = 2.5f; }}});
    comms::cDialogScript::ScriptAnswers({Path("depth.tif").c_str()});
    EXPECT_TRUE(UI::LoadLayerDispMap());
    EXPECT_FLOAT_EQ(LastDispCoef, 2.5f);
    EXPECT_NE(PMS.GetSomeLayer(1, 1, true)->Points[0].Disp.z, 0) << "loaded";

    // A cancelled file dialog: false, and no coefficient is asked.
    A::Texts().clear();
    A::Script({{A::kEnter}});
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_FALSE(UI::LoadLayerDispMap());
    EXPECT_EQ(A::Texts().size(), 1u);
    // An answer that is no number loads nothing.
    A::Script({{A::kEnter}, {A::kEnter, [](BaseClass* o) { *Coefficient(o) = std::nanf(""); }}});
    comms::cDialogScript::ScriptAnswers({Path("depth.tif").c_str()});
    EXPECT_TRUE(UI::LoadLayerDispMap());
    EXPECT_FLOAT_EQ(LastDispCoef, 2.5f);
}

// The vector import shows its options after the file dialog, with the space.
TEST_F(TextureImportCommands, TheVectorImportAsksItsOptionsAfterTheFile) {
    static bool spaceShown = false;
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_FALSE(UI::LoadLayerVDispMap(0));
    EXPECT_TRUE(A::Texts().empty()) << "cancelled before any option box";
    A::Script({{A::kEscape, [](BaseClass*) { spaceShown = VDispParams::ShowSpace && VDispParams::OnImport; }}});
    comms::cDialogScript::ScriptAnswers({Path("v.exr").c_str()});
    EXPECT_TRUE(UI::LoadLayerVDispMap(0));
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    EXPECT_TRUE(spaceShown);
}

} // namespace
