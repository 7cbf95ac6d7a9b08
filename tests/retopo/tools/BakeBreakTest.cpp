// Escape during a bake: the question is asked while the workers wait; OK stops the bake with the
// workers joined, the maps of the UV sets done before kept and none of the current set written;
// Cancel lets the bake go on to the end.
#include "framework/platform/KeyState.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/retopo/tools/BakeFixture.h"
#include "ui/widgets/TextManager.h"

#include <atomic>
#include <filesystem>

using namespace baketest;
using A = ModalAnswers;

namespace {

// Escape is held once the first UV set's colour map exists, and only until it has been seen.
std::string g_FirstMap;
std::atomic<int> g_EscapesLeft{0};

bool EscapeAfterFirstMap(int) {
    if (g_EscapesLeft.load() <= 0 || !std::filesystem::exists(g_FirstMap)) return false;
    return g_EscapesLeft.fetch_sub(1) > 0;
}

class BakeBreak : public BakeTest {
protected:
    void SetUp() override {
        BakeTest::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        // UV set "A": one small face; "B": a face over the whole square, 2048 x 2048 texels.
        AddMaterials(PMS, {"A", "B"});
        AddQuad(PMS, 0, 0, 1, 1, [](float, float) { return 0.0f; }, 0, 0, 0.1f, 0.1f, 0);
        AddQuad(PMS, 1, 0, 2, 1, [](float, float) { return 0.0f; }, 0, 0, 1, 1, 1);
        FinishScene();
        Tool.Params.TexSizeX = Tool.Params.TexSizeY = 2;
        Tool.Params.UseCurrentLoPolyMesh = true;
        g_FirstMap = Dir / "col_A.png";
        KeyStateHooks::IsDown = EscapeAfterFirstMap;
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        A::Stop();
        BakeTest::TearDown();
    }
    OutTexList Out() {
        OutTexList out;
        out.ColorName = Dir / "col.png";
        out.TangentNormalName = Dir / "n.png";
        return out;
    }
    int FilesInFolder() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(Dir.Path())) n += e.is_regular_file();
        return n;
    }
};

TEST_F(BakeBreak, OkStopsTheBakeAndWritesNoMapOfTheCurrentSet) {
    g_EscapesLeft = 1;
    A::Script({{A::kEnter}});
    OutTexList out = Out();
    EXPECT_EQ(Bake(out), BakeOutcome::Broken);
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("BREAK_BAKING")), std::string::npos);
    EXPECT_TRUE(Exists(Dir / "col_A.png"));
    EXPECT_TRUE(Exists(Dir / "n_A.png"));
    EXPECT_FALSE(Exists(Dir / "col_B.png"));
    EXPECT_FALSE(Exists(Dir / "n_B.png"));
    EXPECT_EQ(FilesInFolder(), 2) << "no temporary file is left";
    EXPECT_FALSE(PauseThread.load());
    EXPECT_EQ(CurBTool, nullptr);
}

TEST_F(BakeBreak, CancelLetsTheBakeGoOnToTheEnd) {
    g_EscapesLeft = 1;
    A::Script({{A::kEscape}});
    OutTexList out = Out();
    EXPECT_EQ(Bake(out), BakeOutcome::Done);
    EXPECT_EQ(A::Texts().size(), 1u);
    for (const char* f : {"col_A.png", "n_A.png", "col_B.png", "n_B.png"}) EXPECT_TRUE(Exists(Dir / f)) << f;
    EXPECT_FALSE(PauseThread.load());
}

} // namespace
