// The texture file commands without a UV set loop, answered as a user would: the Ptex channels
// of a Ptex scene written to the chosen file and read back, a normal map read into a new layer
// of the chosen UV set, and a pen's pattern written as PSD or TIFF by the chosen name.
#include "FileCommandsFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/meshes/PtexFile.h"
#include "framework/platform/cIO.h"
#include "paint/brush/BasicPenShape.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/paint/texels/PtexFixture.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace filetest;
using A = ModalAnswers;
using UI = PenInterface;

class TextureFileCommands : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        Messages().clear();
        // A test before may have taken the image service away.
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
    }
    void TearDown() override {
        A::Stop();
        FileCommandTest::TearDown();
    }
    // Two base quads with 4 x 4 texels each, one Ptex patch per quad.
    static void PtexScene() {
        ptextest::BuildRow(PMS, 2, 0);
        PMS.CreateSubFaceList(PMS.SubFaceLists);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            OneFace& face = PMS.Faces[f];
            delete[] face.Points;
            face.TexW = face.TexH = 4;
            face.Points = new SurfPoint3D[16]();
            for (int i = 0; i < 16; ++i) {
                face.Points[i].Color = 0xFF102030u;
                face.Points[i].Opacity = 1;
                face.Points[i].Pos = comms::cVec3(float(f), float(i), 2);
            }
        }
    }
    bool Told(const std::string& part) const {
        for (const std::string& m : Messages())
            if (m.find(part) != std::string::npos) return true;
        return LoggedLine(part);
    }
};

TEST_F(TextureFileCommands, PtexChannelsGoToTheChosenFileWithTheirLayout) {
    PtexScene();
    const struct {
        void (*run)();
        const char* written;
        int channels, type;
    } cases[] = {
        {UI::SavePtexColor, "colour.ptx", 4, comms::PtexUInt8},
        {UI::SavePtexAbsPos, "where.ptx", 3, comms::PtexFloat},
        {UI::SavePtexSpecular, "spec.ptx", 1, comms::PtexUInt8},
        {UI::SavePtexDisp, "depth.ptx", 1, comms::PtexFloat},
        {UI::SavePtexVDisp, "vector.ptx", 3, comms::PtexFloat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        comms::cDialogScript::ScriptAnswers({Path(c.written).c_str()});
        c.run();
        std::string error;
        comms::PtexTexture* ptex = comms::PtexTexture::open(Path(c.written).c_str(), error, false);
        ASSERT_NE(ptex, nullptr) << error;
        EXPECT_EQ(ptex->numFaces(), PMS.SubFaceLists.NValues);
        EXPECT_EQ(ptex->numChannels(), c.channels);
        EXPECT_EQ(ptex->dataType(), c.type);
        ptex->release();
    }
    // No UV set was asked.
    EXPECT_TRUE(A::Texts().empty());
}

TEST_F(TextureFileCommands, APtexFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    PtexScene();
    { std::ofstream(Path("f")) << "file"; }
    comms::cDialogScript::ScriptAnswers({Path("f/c.ptx").c_str()});
    UI::SavePtexColor();
    EXPECT_TRUE(Told(TextManager::GetText("EXP_ERROR")));
    EXPECT_TRUE(Told(Path("f/c.ptx")));
    // An old file at a path that cannot take the new one (a folder in the way of the file
    // written beside it) stays as it was.
    std::filesystem::create_directory(Path("old.ptx"));
    Messages().clear();
    comms::cDialogScript::ScriptAnswers({Path("old.ptx").c_str()});
    UI::SavePtexAbsPos();
    EXPECT_TRUE(Told(Path("old.ptx")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("old.ptx")));
}

TEST_F(TextureFileCommands, ANormalMapBecomesANewLayerOfTheChosenUVSet) {
    BuildPainted(PMS);
    PMS.UVSets[0]->uvTexSizeX = PMS.UVSets[0]->uvTexSizeY = 16;
    comms::cImage image(comms::cFormat::Rgba8, 16, 16, 1, 1);
    for (int i = 0; i < 16 * 16; ++i) {
        unsigned char* p = image.GetPixels(0) + 4 * i;
        p[0] = 128, p[1] = 128, p[2] = 255, p[3] = 255;
    }
    ASSERT_TRUE(comms::cIO::SaveImage(Path("nm.png").c_str(), image));
    const int layers = PMS.Layers.NValues;

    // Two UV sets: the import question is asked; cancelled, no dialog and no layer follow.
    AddUVSet("eyes", 16, {});
    A::Script({{A::kEscape}});
    comms::cDialogScript::ScriptAnswers({Path("nm.png").c_str()});
    UI::LoadLoPolyTang();
    EXPECT_TRUE(comms::cDialogScript::HasAnswers());
    EXPECT_EQ(PMS.Layers.NValues, layers);
    comms::cDialogScript::ClearScript();

    // Chosen, then the loader's own channel options: a new layer.
    A::Script({{A::kEnter}, {A::kEnter}});
    comms::cDialogScript::ScriptAnswers({Path("nm.png").c_str()});
    UI::LoadLoPolyTang();
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    ASSERT_EQ(PMS.Layers.NValues, layers + 1);
    EXPECT_EQ(std::string(PMS.Layers[layers]->Name.GetText()).rfind("Normalmap", 0), 0u) << PMS.Layers[layers]->Name.GetText();
    EXPECT_EQ(A::Texts().size(), 3u);
}

TEST_F(TextureFileCommands, APenPatternIsWrittenAsTiffOrPsdByTheChosenName) {
    PatternPen pen;
    pen.Pattern.CreateEmpty(4, 2);
    for (int i = 0; i < 8; ++i) pen.Pattern.Texels()[i] = MCLTexel{0xFF000000u | unsigned(0x102030 + i), 0.25f, 0.5f, 1.0f};
    const struct {
        const char* name;
        const char* magic;
    } cases[] = {
        // The extension decides, in any letter case; a ".tif" elsewhere in the name does not.
        {"pen.tif", "II*"}, {"pen.tiff", "II*"}, {"upper.TIF", "II*"}, {"pen.psd", "8BPS"}, {"pen.tif.psd", "8BPS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        comms::cDialogScript::ScriptAnswers({Path(c.name).c_str()});
        EXPECT_TRUE(UI::SavePenToPSD(&pen));
        std::ifstream in(Path(c.name), std::ios::binary);
        std::string head(4, '\0');
        in.read(&head[0], 4);
        EXPECT_EQ(head.substr(0, std::string(c.magic).size()), c.magic);
    }
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_FALSE(UI::SavePenToPSD(&pen));
}

// The Ptex colour import reads the file of its channel back into the paint; a cancelled dialog
// reads nothing.
TEST_F(TextureFileCommands, PtexImportsReadTheirChannelBack) {
    PtexScene();
    comms::cDialogScript::ScriptAnswers({Path("colour.ptx").c_str()});
    UI::SavePtexColor();
    ASSERT_TRUE(Exists("colour.ptx"));
    for (int f = 0; f < PMS.Faces.NValues; ++f)
        for (int i = 0; i < 16; ++i) PMS.Faces[f].Points[i].Color = 0xFF000000u;
    comms::cDialogScript::ScriptAnswers({""});
    UI::LoadPtexColor();
    EXPECT_EQ(PMS.Faces[0].Points[5].Color, 0xFF000000u);
    comms::cDialogScript::ScriptAnswers({Path("colour.ptx").c_str()});
    UI::LoadPtexColor();
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    EXPECT_EQ(PMS.Faces[0].Points[5].Color & 0xFFFFFFu, 0x102030u);
    EXPECT_TRUE(A::Texts().empty()) << "no UV set is asked";
}

// A pattern read back from the file the pattern export wrote: TIFF by its extension in any
// letter case, PSD otherwise; the previews are made again; a cancel changes nothing.
TEST_F(TextureFileCommands, APenPatternIsReadBackFromTiffOrPsdAndItsPreviewsMadeAgain) {
    PatternPen source;
    source.Pattern.CreateEmpty(4, 2);
    for (int i = 0; i < 8; ++i) source.Pattern.Texels()[i] = MCLTexel{0xFF000000u | unsigned(0x204060 + i), 0.5f, 0.25f, 1.0f};
    for (const char* name : {"a.TIF", "b.tiff", "c.psd"}) {
        SCOPED_TRACE(name);
        comms::cDialogScript::ScriptAnswers({Path(name).c_str()});
        ASSERT_TRUE(UI::SavePenToPSD(&source));
        PatternPen pen;
        pen.Pattern.FileName.Assign(Path(std::string(name) + ".mclp").c_str());
        pen.PreviewTexture = pen.PreviewTextureBW = 12345;
        comms::cDialogScript::ScriptAnswers({""});
        EXPECT_FALSE(UI::LoadPenFromPSD(&pen));
        EXPECT_EQ(pen.PreviewTexture, 12345);
        comms::cDialogScript::ScriptAnswers({Path(name).c_str()});
        EXPECT_TRUE(UI::LoadPenFromPSD(&pen));
        EXPECT_EQ(pen.PreviewTexture, -1);
        EXPECT_EQ(pen.PreviewTextureBW, -1);
        ASSERT_EQ(pen.Pattern.Width(), 4);
        ASSERT_EQ(pen.Pattern.Height(), 2);
        EXPECT_EQ(pen.Pattern.Texels()[3].Color & 0xFFFFFFu, source.Pattern.Texels()[3].Color & 0xFFFFFFu);
        // The pattern's own file now holds the read pattern.
        EXPECT_TRUE(Exists(std::string(name) + ".mclp"));
    }
}

} // namespace
