// Extension packages made and installed as a user would: the questions and dialogs answered,
// the package read back entry by entry and by an independent tool, and damaged or hostile
// packages installing nothing.
#include "FileCommandsFixture.h"

#include "framework/images/SourceZip.h"
#include "framework/platform/cIO.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/files/ExtensionPackages.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/TextManager.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace filetest;
using A = ModalAnswers;
namespace fs = std::filesystem;

// Makes extension packages and installs them through the real commands, with message boxes
// answered by ModalAnswers and file dialogs by cDialogScript. Both scripts have to be filled
// before a command runs, because the command takes its answers from them as it goes. The program's
// data folder is pointed at an empty "program" folder inside the test folder, so whatever an
// install writes can be listed. These folder settings are global and are put back afterwards.
// Without a display the tests are skipped.
class ExtensionPackages : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        savedData = comms::cIO::GetDefaultSourceFolder().m_Str;
        data = fs::path(folder) / "program";
        fs::create_directories(data);
        comms::cIO::SetDefaultSourceFolder((data.string() + "/").c_str());
        // Without a write folder an installed package lands in the data folder itself.
        comms::cIO::SetDefaultSourceWriteFolder("");
        // Emptied so that a folder found here later must have been remembered by the command under
        // test.
        AppOpt.MemFolderState("ADD_EXT_FOLDER", "");
    }
    void TearDown() override {
        comms::cIO::SetDefaultSourceWriteFolder(testsupport::ProcessFolder());
        comms::cIO::SetDefaultSourceFolder(savedData.c_str());
        A::Stop();
        FileCommandTest::TearDown();
    }
    // Packs a folder holding readme.txt, Shaders/a.glsl and Textures/t.txt into `name`; the
    // file picked in the folder is its readme.
    std::string MakePackage(const std::string& name) {
        WriteText(fs::path(folder) / "ext/readme.txt", "r");
        WriteText(fs::path(folder) / "ext/Shaders/a.glsl", "void main() {}\n");
        // Long and repetitive, so it is the largest entry and deflates well.
        WriteText(fs::path(folder) / "ext/Textures/t.txt", std::string(3000, 't'));
        // Two boxes and two dialogs take turns: a box, the file that names the folder, a second
        // box, then the package to write.
        A::Script({{A::kEnter}, {A::kEnter}});
        comms::cDialogScript::ScriptAnswers({Path("ext/readme.txt").c_str(), Path(name).c_str()});
        CreateExtPackage();
        return Path(name);
    }
    // Searches every box text recorded so far, so a test clears the texts first when only the next
    // command counts.
    bool Shown(const std::string& part) const {
        for (const std::string& t : A::Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    std::string savedData;
    fs::path data;
};

TEST_F(ExtensionPackages, APackageHoldsTheFolderTreeDeflatedAndInstallsIntoTheDataFolder) {
    const std::string package = MakePackage("my.mrvpack");
    EXPECT_TRUE(Shown(TextManager::GetText("CREATE_EXTPACK")));
    EXPECT_TRUE(Shown(TextManager::GetText("CHOOSE_EXTPACK")));
    comms::SourceZip zip(package.c_str());
    ASSERT_TRUE(zip.Loaded);
    std::vector<std::string> names;
    for (int i = 0; i < zip.Names.Count(); ++i) names.push_back(zip.Names[i].m_Str);
    // Sorted because the order of entries in the package is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Shaders/a.glsl", "Textures/t.txt", "readme.txt"}));
    for (int i = 0; i < zip.Headers.Count(); ++i) {
        // In the zip format method 8 is deflate, and 20 stands for version 2.0, the lowest that
        // can unpack it.
        EXPECT_EQ(zip.Headers[i].Entry.Method, 8);
        EXPECT_EQ(zip.Headers[i].Entry.VersionNeeded, 20);
    }
    // The outside check runs only where unzip is installed; elsewhere the test goes on without it.
    if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
        const std::string listing = Path("listing.txt");
        ASSERT_EQ(std::system(("unzip -l '" + package + "' > '" + listing + "'").c_str()), 0);
        EXPECT_NE(ReadText(listing).find("Shaders/a.glsl"), std::string::npos);
    }

    // Drops the texts of the packing step, so the restart notice looked for below must come from
    // the install.
    A::Texts().clear();
    A::Script({{A::kEnter}});
    comms::cDialogScript::ScriptAnswers({package.c_str()});
    InstallExtPackage();
    EXPECT_EQ(ReadText(data / "Shaders/a.glsl"), "void main() {}\n");
    EXPECT_EQ(ReadText(data / "Textures/t.txt"), std::string(3000, 't'));
    EXPECT_TRUE(Shown(TextManager::GetText("REBOOT_MRV")));
    EXPECT_EQ(AppOpt.RememFolderState("ADD_EXT_FOLDER", "").rfind(Path(""), 0), 0u) << "remembered";
}

// Each package is the good one with a single kind of damage. Installing must be all or nothing: in
// the "crc" case Shaders/a.glsl is intact, and still it may not appear in the data folder.
TEST_F(ExtensionPackages, ADamagedOrHostilePackageInstallsNothingAndIsNamed) {
    const std::string whole = ReadText(MakePackage("good.mrvpack"));
    ASSERT_FALSE(whole.empty());
    std::vector<std::pair<std::string, std::string>> bad;
    // Fifteen cuts at sixteenths of the length, so "cut8" is the first half. Each loses the end of
    // the file, where a zip keeps its directory.
    for (int k = 1; k < 16; ++k) bad.emplace_back("cut" + std::to_string(k), whole.substr(0, whole.size() * size_t(k) / 16));
    // The first entry renamed to climb out ("Shaders/a.glsl" and "../x/a.glsl" have one length).
    std::string climbing = whole, wrongCrc = whole;
    // The name occurs both at the entry and in the directory at the end, so every occurrence is
    // replaced. Equal length, 14 characters, keeps all stored offsets valid and leaves the name as
    // the only thing wrong.
    for (size_t at = climbing.find("Shaders/a.glsl"); at != std::string::npos; at = climbing.find("Shaders/a.glsl", at))
        climbing.replace(at, 14, "../xxxx/a.glsl");
    bad.emplace_back("climbing", climbing);
    // A flipped byte inside the deflated data of the larger entry.
    const size_t data_at = whole.find("Textures/t.txt") + 14 + 4;
    wrongCrc[data_at] = char(wrongCrc[data_at] ^ 0x55);
    bad.emplace_back("crc", wrongCrc);
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        const std::string package = Path(name + ".mrvpack");
        WriteText(package, bytes);
        A::Texts().clear();
        A::Script({{A::kEnter}});
        comms::cDialogScript::ScriptAnswers({package.c_str()});
        InstallExtPackage();
        EXPECT_EQ(FilesBelow(data), std::vector<std::string>{});
        // Seen from the "program" folder, "../xxxx" would land here.
        EXPECT_FALSE(fs::exists(fs::path(folder) / "xxxx"));
        EXPECT_FALSE(Shown(TextManager::GetText("REBOOT_MRV")));
        EXPECT_TRUE(Shown(package)) << "the box names the package";
    }
}

// Each case gets one step further than the one before and cancels there: Escape closes a box, an
// empty answer cancels a dialog.
TEST_F(ExtensionPackages, EachQuestionAndDialogCancelsThePackageAndKeepsTheRememberedFolder) {
    WriteText(fs::path(folder) / "ext/a.txt", "a");
    AppOpt.MemFolderState("ADD_EXT_FOLDER", "/before/");
    const struct {
        const char* name;
        std::initializer_list<A::Answer> boxes;
        std::initializer_list<const char*> dialogs;
    } cases[] = {
        {"first question", {{A::kEscape}}, {}},
        {"folder dialog", {{A::kEnter}}, {""}},
        {"second question", {{A::kEnter}, {A::kEscape}}, {"ext/a.txt"}},
        {"package dialog", {{A::kEnter}, {A::kEnter}}, {"ext/a.txt", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        A::Script(c.boxes);
        std::vector<std::string> answers;
        // An empty answer must stay empty, since Path would turn it into a real location and the
        // dialog would no longer count as cancelled.
        for (const char* d : c.dialogs) answers.push_back(d[0] != 0 ? Path(d) : "");
        if (answers.size() == 1) comms::cDialogScript::ScriptAnswers({answers[0].c_str()});
        if (answers.size() == 2) comms::cDialogScript::ScriptAnswers({answers[0].c_str(), answers[1].c_str()});
        CreateExtPackage();
        EXPECT_EQ(AppOpt.RememFolderState("ADD_EXT_FOLDER", ""), "/before/");
        // Both scripts must be used up, which proves that the command really reached the step that
        // was cancelled and did not stop earlier.
        EXPECT_FALSE(comms::cDialogScript::HasAnswers());
        EXPECT_TRUE(A::Queue().empty());
    }
    EXPECT_EQ(FilesBelow(folder + "/ext"), std::vector<std::string>{"a.txt"});
}

// The picked none.txt does not exist; the scripted answer serves only to name the folder. Writing
// .keep and deleting it leaves the folder truly empty, and even with every question confirmed no
// file may be created.
TEST_F(ExtensionPackages, AnEmptyFolderMakesNoPackage) {
    fs::create_directories(fs::path(folder) / "empty");
    WriteText(fs::path(folder) / "empty/.keep", "");
    fs::remove(fs::path(folder) / "empty/.keep");
    A::Script({{A::kEnter}, {A::kEnter}});
    comms::cDialogScript::ScriptAnswers({Path("empty/none.txt").c_str(), Path("e.mrvpack").c_str()});
    CreateExtPackage();
    EXPECT_FALSE(fs::exists(Path("e.mrvpack")));
}

} // namespace
