// A model named on the built program's command line is imported for per-pixel painting: the
// program asks the import's settings, and once they are confirmed the model covers the view in
// its texture's colour where an empty start shows none; cancelled, nothing is imported.
#include "tests/tools/io/DPImportFixture.h"

#include <gtest/gtest.h>

#include "tests/app/ProgramChild.h"

#include <X11/keysym.h>

#include <unistd.h>

namespace {

// The texture's red, dimmed or not by the light: red well above green and blue.
bool TextureColoured(unsigned long p) {
    const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    return r > 2 * g + 4 && r > 2 * b + 4;
}

constexpr int W = ProgramChild::kScreenW, cx = W / 2, cy = ProgramChild::kScreenH / 2;
constexpr int kPatch = 80 * 40;

// The texture-coloured pixels of a patch in the middle of the view, which the model covers: on
// its upper half, which the floor grid in front of its lower half leaves uncovered.
int Covered(const ProgramChild::Frame& p) { return ProgramChild::Count(p, cx - 40, cy - 100, cx + 40, cy - 60, TextureColoured); }

// Whether the box that asks the import's settings shows. The program centres it in the window as
// the window is when the box opens: as large as the program opens it (800 x 600), or the whole
// screen once the program took the size given to it.
bool SettingsShown(ProgramChild& run) {
    constexpr int x = ProgramChild::kQuestionProbeX, y = ProgramChild::kQuestionProbeY;
    constexpr int dx = (ProgramChild::kScreenW - 800) / 2, dy = (ProgramChild::kScreenH - 600) / 2;
    return Near(run.Pixel(x, y), ProgramChild::kQuestionBody) ||
           Near(run.Pixel(x + dx, y + dy), ProgramChild::kQuestionBody);
}

class DPImportEndToEnd : public importtest::ImportScene {
protected:
    // A 4 x 2 plane through the origin, where the view looks, with a red texture; its path.
    std::string WriteModel(const std::string& folder) {
        morv_test::WriteTextFile(folder + "/m.mtl", "newmtl skin\nmap_Kd skin.png\n");
        morv_test::WriteTextFile(folder + "/plane.obj",
                                 "mtllib m.mtl\nv -2 -1 0\nv 0 -1 0\nv 2 -1 0\nv -2 1 0\nv 0 1 0\nv 2 1 0\n"
                                 "vt 0 0\nvt 0.5 0\nvt 1 0\nvt 0 1\nvt 0.5 1\nvt 1 1\nusemtl skin\n"
                                 "f 1/1 2/2 5/5 4/4\nf 2/2 3/3 6/6 5/5\n");
        const std::string image = Image("skin.png", 64, 64, 0xFFE03030u);
        EXPECT_EQ(std::rename(image.c_str(), (folder + "/skin.png").c_str()), 0);
        return folder + "/plane.obj";
    }
};

TEST_F(DPImportEndToEnd, AModelOnTheCommandLineIsImportedOnceItsSettingsAreConfirmed) {
    ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
    ProgramChild run;
    if (!run.Usable()) GTEST_SKIP() << "no virtual display";
    const std::string model = WriteModel(run.Folder());

    ASSERT_NE(run.Start({}), 0u) << "no window titled Morvane";
    const ProgramChild::Frame empty = run.SettledFrame();
    ASSERT_EQ(empty.size(), size_t(W) * ProgramChild::kScreenH);
    EXPECT_EQ(Covered(empty), 0) << "an empty start shows no model";

    ASSERT_NE(run.Start({model}), 0u) << "no window titled Morvane";
    ASSERT_TRUE(run.Eventually([&] { return SettingsShown(run); }, 30, "the import's settings box"));
    const ProgramChild::Frame asked = run.SettledFrame();
    EXPECT_EQ(Covered(asked), 0) << "nothing is imported while the settings are asked";
    // Enter presses the box's first button, Ok.
    run.Chord({}, XK_Return);
    const ProgramChild::Frame imported = run.WaitForFrame(
        [&](const ProgramChild::Frame& p) { return Covered(p) == kPatch; }, "the imported model in the view");
    EXPECT_EQ(Covered(imported), kPatch) << "the textured model covers the middle of the view";
}

TEST_F(DPImportEndToEnd, CancellingTheSettingsImportsNothing) {
    ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
    ProgramChild run;
    if (!run.Usable()) GTEST_SKIP() << "no virtual display";
    ASSERT_NE(run.Start({WriteModel(run.Folder())}), 0u) << "no window titled Morvane";
    ASSERT_TRUE(run.Eventually([&] { return SettingsShown(run); }, 30, "the import's settings box"));
    const ProgramChild::Frame asked = run.SettledFrame();
    ASSERT_EQ(asked.size(), size_t(W) * ProgramChild::kScreenH);
    // Escape presses the box's last button, Cancel; the window then settles on what is left.
    run.Chord({}, XK_Escape);
    ASSERT_TRUE(run.Eventually([&] { return !SettingsShown(run); }, 20, "the settings box gone after Escape"));
    const ProgramChild::Frame after = run.SettledFrame();
    ASSERT_EQ(after.size(), size_t(W) * ProgramChild::kScreenH);
    EXPECT_EQ(Covered(after), 0) << "no model shows after a cancelled import";
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) changed += after[i] != asked[i] ? 1 : 0;
    EXPECT_GT(changed, 1000) << "the settings box went away";
}

} // namespace
