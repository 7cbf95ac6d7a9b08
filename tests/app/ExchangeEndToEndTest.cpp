// Another application hands a cube over through the exchange folder while the program runs in
// its own window on a display of the test's own: the request file is found and deleted by the
// frames, the cube then shows in the frame, the File menu then offers "BringBackToApp", and
// a click on that line writes the model to the request's return path and that path to
// "Exchange/export.txt".
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/CompatFiles.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/app/TopMenuBar.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* kCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

bool Present(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class ExchangeWindow : public ProgramWindowFixture {
protected:
    ExchangeWindow() : ProgramWindowFixture("morv_exchange") {}
    static bool Click(float x, float y) { return ProgramClick(static_cast<int>(x), static_cast<int>(y)); }
    static int Changed(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += !Near(a[i], b[i]);
        return n;
    }
};

TEST_F(ExchangeWindow, ACubeHandedOverShowsAndGoesBackThroughTheFileMenu) {
    const std::string exchange = GetSafeUserFolder2("Exchange/");
    const std::string cube = exchange + "cube.obj", back = exchange + "back.obj";
    std::ofstream(cube, std::ios::binary) << kCube;
    const std::vector<unsigned long> empty = inprocess::Pixels();

    // The maps and the export dialog are passed over, so no question waits for an answer.
    std::ofstream(exchange + "import.txt", std::ios::binary)
        << cube << "\r\n" << back << "\r\n[mv]\r\n[SkipImport] [SkipExport]\r\n"
        << "[ExportColor=0][ExportSpecular=0][ExportNormalmap=0][ExportDispl=0]\r\n";
    const auto shown = [&] {
        return !Present(exchange + "import.txt") && PMS.Faces.NValues > 0 && Changed(empty, inprocess::Pixels()) > 2000;
    };
    ASSERT_TRUE(inprocess::FramesUntil(shown, testsupport::kEffectWaitMs, "the handed-over cube shown"))
        << "the cube shows and the request file is gone";
    EXPECT_STREQ(PMS.ExchangePath.ToCharPtr(), back.c_str());

    // The menu is built anew with the bring-back line.
    PenInterface::NeedRecreate = true;
    ProgramFrames(3);
    TextWidget* title = nullptr;
    TextMenu* menu = nullptr;
    inprocess::FirstTopMenu(title, menu);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Click(title->ScreenX + title->Width / 2, title->ScreenY + title->Height / 2));
    ASSERT_TRUE(
        inprocess::FramesUntil([menu] { return menu->Holder->Visible; }, testsupport::kEffectWaitMs, "the File menu"));
    FrameWidget& holder = *menu->Holder;
    BaseWidget* line = nullptr;
    for (int i = 0; i < holder.SubWidgets.NValues; ++i)
        if (std::string(holder.SubWidgets[i]->Name.GetText()) == "$BringBackToApp") line = holder.SubWidgets[i];
    ASSERT_NE(line, nullptr) << "the File menu offers the bring-back line";
    ASSERT_TRUE(Click(line->ScreenX + 10, line->ScreenY + line->Height / 2));
    inprocess::FramesUntil([&] {
        return morv_test::ReadTextFile(back).find("\nf ") != std::string::npos &&
               morv_test::ReadTextFile(exchange + "export.txt") == back;
    }, testsupport::kEffectWaitMs, "the model and its return path written");

    const std::string model = morv_test::ReadTextFile(back);
    EXPECT_NE(model.find("\nf "), std::string::npos) << "the model is written to the return path";
    EXPECT_EQ(morv_test::ReadTextFile(exchange + "export.txt"), back);
}

} // namespace
