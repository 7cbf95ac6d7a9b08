// The take-over of an older installation in the program's own window on a display of the test's
// own: the Help menu opened and its migration line clicked through the X test extension, the
// question answered with the Enter key after the older program file was chosen, and the older
// strips and materials, with the texture a material names, found in the user's write folder.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "paint/brush/PenStyles.h"
#include "tests/app/TopMenuBar.h"
#include "tests/support/TextFiles.h"
#include "ui/files/Migration.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string g_OldExecutable;
std::string g_BoxTexts;
int g_BoxesAnswered = 0;
BaseWidget* g_LastBox = nullptr;

void Collect(BaseWidget* w, std::string& out) {
    if (auto* t = dynamic_cast<TextWidget*>(w)) out += std::string(t->Text.GetText()) + "|";
    for (int i = 0; i < w->SubWidgets.NValues; i++) Collect(w->SubWidgets[i], out);
}

// While a modal box of the program is up: its texts are kept, the older program file is typed
// into the migration question, and Enter is pressed once, as the user would.
gboolean ChooseAndConfirm(gpointer) {
    if (GlobalModalMsgBoxPtr == nullptr || GlobalModalMsgBoxPtr->Dead || GlobalModalMsgBoxPtr == g_LastBox) return TRUE;
    g_LastBox = GlobalModalMsgBoxPtr;
    Collect(GlobalModalMsgBoxPtr, g_BoxTexts);
    if (auto* params = dynamic_cast<MigrationParams*>(CurBCC)) params->OldExecutable.Assign(g_OldExecutable.c_str());
    inprocess::TapKey(XK_Return);
    ++g_BoxesAnswered;
    return TRUE;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file as the program reads it: the user's copy in the write folder first.
std::string Loaded(const char* name) {
    comms::cFile file;
    if (!comms::cIO::LoadFile(name, &file, false)) return "";
    return std::string(reinterpret_cast<const char*>(file.GetData()), size_t(file.GetCount()));
}

class MigrationWindow : public ProgramWindowFixture {
protected:
    MigrationWindow() : ProgramWindowFixture("morv_migration") {}
    void TearDown() override {
        if (timer != 0) g_source_remove(timer);
        ProgramWindowFixture::TearDown();
    }
    void Click(float x, float y) { ProgramClick(static_cast<int>(x), static_cast<int>(y)); }

    guint timer = 0;
};

TEST_F(MigrationWindow, TheHelpMenuLineCopiesTheOlderStripsAndMaterialsWithTheirTextures) {
    const fs::path old = fs::path(scratch.Path()) / "older";
    Write(old / "morvane.exe", "older program");
    Write(old / "textures/strips/old_strip.tga", "strip");
    Write(old / "textures/mtl/old_colour.png", "colour");
    OnePenStyle style;
    style.TextureNames[1].Assign("textures/mtl/old_colour.png");
    xmlQuote xml("OnePenStyle");
    style.ToXML(xml);
    fs::create_directories(old / "patterns");
    ASSERT_TRUE(xml.WriteToFile((old / "patterns/old_mtl.xml").c_str()));

    TextWidget* title = nullptr;
    TextMenu* menu = inprocess::TopMenu("HELPMENU", title);
    ASSERT_NE(menu, nullptr);
    Click(title->ScreenX + title->Width / 2, title->ScreenY + title->Height / 2);
    ASSERT_TRUE(menu->Holder->Visible) << "a click on the title opens the Help menu";
    BaseWidget* line = nullptr;
    for (int i = 0; i < menu->Holder->SubWidgets.NValues; ++i)
        if (std::string(menu->Holder->SubWidgets[i]->Name.GetText()).find("MigrationMaster") != std::string::npos)
            line = menu->Holder->SubWidgets[i];
    ASSERT_NE(line, nullptr);

    g_OldExecutable = (old / "morvane.exe").string();
    g_BoxTexts.clear();
    g_BoxesAnswered = 0;
    g_LastBox = nullptr;
    timer = g_timeout_add(20, &ChooseAndConfirm, nullptr);
    Click(line->ScreenX + 10, line->ScreenY + line->Height / 2);
    EXPECT_EQ(g_BoxesAnswered, 1) << "one question, and no report of files left behind";
    EXPECT_NE(g_BoxTexts.find(TextManager::GetText("MIGRATE_HINT")), std::string::npos) << g_BoxTexts;

    // The working folder is the shipped data folder: what is written there lands in the user's
    // write folder, where the program reads it first.
    EXPECT_EQ(Loaded("textures/strips/old_strip.tga"), "strip");
    EXPECT_EQ(Loaded("patterns/old_mtl.xml"), morv_test::ReadTextFile(old / "patterns/old_mtl.xml"));
    EXPECT_EQ(Loaded("textures/mtl/old_colour.png"), "colour");
    EXPECT_FALSE(fs::exists(fs::path(MORV_DATA_DIR) / "Textures/strips/old_strip.tga")) << "the shipped data stay";
    EXPECT_TRUE(fs::exists(fs::path(scratch.Path()) / "user/Textures/strips/old_strip.tga"));
}

}  // namespace
