// The picker's image history as its button and its list use it: a chosen file goes first, a
// chosen line moves to the front, the last line clears the list after asking; the pick then
// shows the history's first image and rebuilds its widgets.
#include "InterfaceFixture.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/FileDialogHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;
using A = ModalAnswers;

// Fixture for the picker's history. It fills the static list with three images, answers file
// dialogs and questions from scripts, and calls SelectPickImage the way the button and the list
// do. Each image has its own width, so the width of the shown picture tells which file was loaded.
class PickImageHistory : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::cDialogScript::ClearScript();
        // The file commands install the dialog in the program; here the script answers it.
        savedDialog = FileDialogHooks::ShowFileDialog;
        // Stands in for the file dialog. It returns the scripted answer for "pick image"; with no
        // answer it returns false and leaves `chosen` alone, as a cancelled dialog would. It also
        // checks that the picker asks to open a file with one filter.
        FileDialogHooks::ShowFileDialog = [](const FileDialogRequest& request, char*, int, bool, std::string& chosen) {
            EXPECT_EQ(request.Filters.size(), 1u);
            EXPECT_FALSE(request.Save);
            comms::cStr answer;
            if (!comms::cDialogScript::Answer("pick image", &answer)) return false;
            chosen = answer.ToCharPtr();
            return true;
        };
        // The history is static, so it is emptied before the test's own images go in and again in
        // TearDown.
        AppOptions::ImgPath.reset_class(&AppOptions::ImgPath);
        for (int w : {2, 3, 4}) {
            const std::string path = Image(w);
            AppOptions::ImgPath.Add(new _str(path.c_str()));
        }
    }
    void TearDown() override {
        A::Stop();
        // The hook is static as well. The saved dialog goes back so that later tests do not get
        // the scripted one.
        FileDialogHooks::ShowFileDialog = savedDialog;
        comms::cDialogScript::ClearScript();
        AppOptions::ImgPath.reset_class(&AppOptions::ImgPath);
        InterfaceFixture::TearDown();
    }
    // A w x 2 image file of the test folder.
    std::string Image(int w) {
        const std::string path = std::filesystem::path(root / "user").string() + "/i" + std::to_string(w) + ".png";
        comms::cImage image(comms::cFormat::Rgba8, w, 2, 1, 1);
        // A failed save is reported here but does not stop the test, so later mismatches in the
        // same test may follow from it.
        EXPECT_TRUE(comms::cIO::SaveImage(path.c_str(), image));
        return path;
    }
    // Cuts the paths down to file names, so that expectations do not depend on where the test
    // folder lies.
    static std::vector<std::string> History() {
        std::vector<std::string> names;
        for (int i = 0; i < AppOptions::ImgPath.NValues; ++i)
            names.push_back(std::filesystem::path(AppOptions::ImgPath[i]->GetText()).filename().string());
        return names;
    }
    // The list's line `line` chosen.
    bool Choose(int line) {
        ComboBox list;
        list.Current = line;
        list.PushCurrentWidget();
        // The command takes its target as an integer, so the address of `pick` is passed as one.
        // The fixture owns `pick`, and it outlives the call.
        const bool answer = UI::instance()->SelectPickImage(reinterpret_cast<long long>(&pick), 1);
        // The combo box is local to this function, so it must be taken off again before it is
        // destroyed, or the current widget would point to a dead object.
        BaseWidget::PopCurrentWidget();
        return answer;
    }
    ColorPickStruct pick;
    decltype(FileDialogHooks::ShowFileDialog) savedDialog = nullptr;
};

TEST_F(PickImageHistory, AChosenFileGoesFirstAndIsShown) {
    // The file exists on disk but is not in the history yet, so it can get there only through the
    // dialog.
    const std::string path = Image(5);
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(UI::instance()->SelectPickImage(reinterpret_cast<long long>(&pick), -1));
    EXPECT_EQ(History(), (std::vector<std::string>{"i2.png", "i3.png", "i4.png"}));
    EXPECT_FALSE(pick.NeedRefresh) << "a cancelled dialog rebuilds nothing";
    comms::cDialogScript::ScriptAnswers({path.c_str()});
    EXPECT_TRUE(UI::instance()->SelectPickImage(reinterpret_cast<long long>(&pick), -1));
    // The new file is put in front and the three old entries each move down one line, keeping
    // their order.
    EXPECT_EQ(History(), (std::vector<std::string>{"i5.png", "i2.png", "i3.png", "i4.png"}));
    EXPECT_TRUE(pick.NeedRefresh);
    EXPECT_EQ(pick.PickImage.GetWidth(), 5);
}

TEST_F(PickImageHistory, AChosenLineMovesToTheFront) {
    struct Case {
        int line;
        std::vector<std::string> history;
        int shownWidth;
    } cases[] = {
        {0, {"i2.png", "i3.png", "i4.png"}, 2},  // already first: order kept, still shown anew
        {2, {"i4.png", "i2.png", "i3.png"}, 4},
        {1, {"i2.png", "i4.png", "i3.png"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The flag and the picture are both reset, so that the result of the previous case cannot
        // satisfy the checks of this one.
        pick.NeedRefresh = false;
        pick.PickImage = comms::cImage();
        EXPECT_TRUE(Choose(c.line));
        EXPECT_EQ(History(), c.history);
        EXPECT_TRUE(pick.NeedRefresh);
        EXPECT_EQ(pick.PickImage.GetWidth(), c.shownWidth);
    }
}

TEST_F(PickImageHistory, TheLastLineClearsTheListAfterAsking) {
    A::Script({{A::kEscape}});
    EXPECT_TRUE(Choose(3));
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_EQ(History().size(), 3u) << "No keeps the list";
    // The refresh is asked for even when the answer is No, so the widgets are rebuilt either way.
    EXPECT_TRUE(pick.NeedRefresh);
    pick.NeedRefresh = false;
    A::Script({{A::kEnter}});
    EXPECT_TRUE(Choose(7));
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(pick.NeedRefresh);
}

} // namespace
