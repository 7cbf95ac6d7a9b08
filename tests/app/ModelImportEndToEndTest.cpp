// Importing a model for vertex painting in the built program as its users start it, on a display
// of its own with an empty home, driven only by input through the X test extension: File,
// Import, OPENOBJ opens the toolkit's open dialog, the typed path and Enter read the cube, and
// the import question shows in its own box. Its panel answers a click (unticking the smoothing
// rebuilds the box without the smoothing options) and its OK button imports the cube, which the
// frame then shows with sharp edges, and Options.xml lists it among the recent files; its Cancel
// button leaves the view empty.
#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A point of the view that the question's box covers, and the box's body colour.
constexpr int kBoxProbeX = 400, kBoxProbeY = 250;
// The window's height, over which the view's background gradient runs.
constexpr int kWindowH = 600;
// In the box: the "Smooth the object" check box from the box's top left corner, and the row of
// the buttons above its bottom edge; OK sits at a quarter of its width, Cancel at three.
constexpr int kSmoothDX = 21, kSmoothDY = 150, kButtonsDY = 13;
// The rows of the box's title, which no pointer over its buttons changes.
constexpr int kTitleRows = 20;
// The view below the top bars and above the hint bar; the standard pen's button in the left
// tools panel and where its tooltip shows, right of it and below it.
constexpr ProgramChild::Rect kView{70, 70, 720, 490}, kPenTooltip{70, 186, 260, 60};
constexpr int kPenX = 16, kPenY = 182;
// A place of the view beside the box, where the pointer brings no tooltip over the box.
constexpr int kAsideX = 760, kAsideY = 540;

// Pixels ten apart on a row of the frame differ this much in brightness across an edge of the
// cube; across the shading of the smoothed cube (a ball) they differ by less than 15.
constexpr size_t kEdgeSpan = 10;
constexpr int kFaceEdgeStep = 40;

const char* kCube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";

int Brightness(unsigned long p) { return int((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3; }

class ModelImportRoad : public ::testing::Test, protected ProgramChild {
protected:
    // The question's box on the screen: its edges, the first rows and columns outside it.
    struct Box {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        int ButtonsY() const { return Bottom - kButtonsDY; }
        int OkX() const { return Left + (Right - Left) / 4; }
        int CancelX() const { return Left + 3 * (Right - Left) / 4; }
    };

    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
        // The toolkit's dialog records the files it opened in the home's list of recent files.
        fs::create_directories(Home() / ".local" / "share");
        fs::create_directories(Work());
        std::ofstream(Model()) << kCube;
    }

    fs::path Home() const { return fs::path(Folder()) / "home"; }
    fs::path Work() const { return fs::path(Folder()) / "work"; }
    fs::path User() const { return Home() / "MorvaneV3"; }
    std::string Model() const { return (Work() / "cube.obj").string(); }

    // Starts the program and waits until its first frames show the empty view.
    void Start() {
        ASSERT_NE(StartIn(Work().string(), Home().string()), 0u) << "no window titled Morvane";
        ASSERT_TRUE(Eventually([&] { return Near(Pixel(kBoxProbeX, kBoxProbeY), BackgroundAt(kBoxProbeY, kWindowH)); }, 30,
                               "the empty view"))
            << "the view does not show";
        ASSERT_FALSE(Steady(kView, "the started program's view at rest").empty());
    }

    // File, Import, OPENOBJ, the model's path typed into the open dialog: the question's box.
    Box AskToImport() {
        const std::string missing = AskImportQuestion(Model());
        EXPECT_TRUE(missing.empty()) << missing << ": " << Log();
        return missing.empty() ? FindBox() : Box{};
    }
    // The box around the probe point: where the view's background begins on each side.
    Box FindBox() {
        auto edge = [&](int x, int y, int dx, int dy) {
            while (x > 0 && x < 799 && y > 0 && y < 599 && !Near(Pixel(x, y), BackgroundAt(y, kWindowH))) {
                x += dx;
                y += dy;
            }
            return dx != 0 ? x : y;
        };
        Box b;
        b.Top = edge(kBoxProbeX, kBoxProbeY, 0, -1) + 1;
        b.Bottom = edge(kBoxProbeX, kBoxProbeY, 0, 1);
        b.Left = edge(kBoxProbeX, b.Bottom - 5, -1, 0) + 1;
        b.Right = edge(kBoxProbeX, b.Bottom - 5, 1, 0);
        return b;
    }
    // On the row through the view's lower middle: how many pixels are not the background, and
    // the largest step of brightness over ten pixels that both are not. A face edge of the cube
    // steps far more than the shading across a smooth surface.
    void ViewRow(int& covered, int& sharpest) {
        covered = sharpest = 0;
        const std::vector<unsigned long> row = Area(100, 420, 600, 1);
        const unsigned long back = BackgroundAt(420, kWindowH);
        for (size_t x = 0; x < row.size(); ++x) {
            // A line of the floor grid is a pixel or two wide with the background beside it.
            const bool gridLine = FloorGridOver(row[x], back) && x >= 3 && x + 3 < row.size() &&
                                  Near(row[x - 3], back) && Near(row[x + 3], back);
            if (Near(row[x], back) || gridLine) continue;
            ++covered;
            if (x >= kEdgeSpan && !Near(row[x - kEdgeSpan], back))
                sharpest = std::max(sharpest, std::abs(Brightness(row[x]) - Brightness(row[x - kEdgeSpan])));
        }
    }
    // Clicks the button of the question's box at `x` of the box until the box's title rows
    // show something else (the box has closed). The box is measured again, once drawn, for each
    // click, with the pointer beside it: one measured while it was still being drawn, or with a
    // tooltip of its panel over it, puts the click beside its button. A click is sent again only
    // while the box still shows, so it never answers twice.
    bool AnswerInBox(int (Box::*x)() const) {
        Rect title{0, 0, 0, 0};
        std::vector<unsigned long> shown;
        return Retried(
            [&] {
                Pointer(kAsideX, kAsideY);
                if (Steady(kView, "the question's box drawn").empty()) return;
                const Box box = FindBox();
                title = {box.Left, box.Top, box.Right - box.Left, kTitleRows};
                shown = Area(title.X, title.Y, title.W, title.H);
                Click((box.*x)(), box.ButtonsY());
            },
            [&] { return !shown.empty() && Area(title.X, title.Y, title.W, title.H) != shown; }, 3, 15,
            "the question's box closed");
    }
    std::string Text(const fs::path& path) const {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string Log() const { return Text(User() / "Log.txt"); }
    // The recent-file list of the options file.
    std::string RecentFiles() const {
        const std::string options = Text(User() / "Options.xml");
        const size_t from = options.find("<RecentFiles>"), to = options.find("</RecentFiles>");
        return from != std::string::npos && to != std::string::npos && to > from ? options.substr(from, to - from) : "";
    }
};

TEST_F(ModelImportRoad, TheQuestionAnsweredInItsBoxImportsTheCubeThatTheViewShowsAndTheRecentFilesList) {
    Start();
    if (HasFatalFailure()) return;
    const Box asked = AskToImport();
    if (HasFailure()) return;
    ASSERT_GT(asked.Right - asked.Left, 300) << "the box is narrower than its panel";

    // Smoothing off: the box is built again without the smoothing options, so it is shorter. A
    // second click would tick the smoothing again: the click is only waited for.
    Click(asked.Left + kSmoothDX, asked.Top + kSmoothDY);
    ASSERT_TRUE(Eventually([&] { return FindBox().Bottom - FindBox().Top < asked.Bottom - asked.Top - 20; }, 20,
                           "the box built again without the smoothing options"))
        << "the panel did not take the click on its smoothing switch";
    ASSERT_TRUE(AnswerInBox(&Box::OkX)) << "the box's OK took no click";

    int covered = 0, sharpest = 0;
    EXPECT_TRUE(Eventually(
        [&] {
            ViewRow(covered, sharpest);
            return covered > 300 && sharpest > kFaceEdgeStep;
        },
        60, "the imported cube with sharp edges"))
        << "the view shows no cube: " << covered << " pixels of the row, the sharpest step " << sharpest << "\n"
        << Log();
    EXPECT_TRUE(Eventually([&] { return RecentFiles().find(Model()) != std::string::npos; }, 20, "the cube in Options.xml"))
        << "Options.xml lists no " << Model() << ": " << RecentFiles();
}

TEST_F(ModelImportRoad, CancelInTheQuestionsBoxLeavesTheViewEmpty) {
    Start();
    if (HasFatalFailure()) return;
    AskToImport();
    if (HasFailure()) return;
    ASSERT_TRUE(AnswerInBox(&Box::CancelX)) << "the box took no click on its Cancel";
    ASSERT_TRUE(Eventually([&] { return Near(Pixel(kBoxProbeX, kBoxProbeY), BackgroundAt(kBoxProbeY, kWindowH)); }, 20,
                           "the view behind the box"))
        << "the box did not close";
    // An import would run before the program draws its next frames: once the view shows the
    // tooltip that the pointer resting on a button brings, and then rests, it shows whatever
    // the answer imported.
    const std::vector<unsigned long> noTooltip = Area(kPenTooltip.X, kPenTooltip.Y, kPenTooltip.W, kPenTooltip.H);
    Pointer(kPenX, kPenY);
    ASSERT_TRUE(Eventually([&] { return Area(kPenTooltip.X, kPenTooltip.Y, kPenTooltip.W, kPenTooltip.H) != noTooltip; },
                           20, "the pen button's tooltip"))
        << "the program draws no frames after Cancel: " << Log();
    ASSERT_FALSE(Steady(kView, "the view at rest after Cancel").empty());
    int covered = 0, sharpest = 0;
    ViewRow(covered, sharpest);
    EXPECT_EQ(covered, 0) << "something was imported after Cancel";
}

} // namespace
