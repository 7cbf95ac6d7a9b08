/// A window test's road to a plane in the built program as its users start it: a work folder
/// holding a 2 x 2-quad plane facing the camera, an empty home, the program started there and
/// the plane imported through File, Import, OPENOBJ and the import question's OK.
/// Include it after gtest and the project's headers: it brings in the X headers.
#pragma once

#include "tests/support/FramePixels.h"
#include "tests/support/ProcessFolder.h"

#include "tests/app/ProgramChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

class PlaneRoad : public ::testing::Test, protected ProgramChild {
protected:
    // The window is 800 x 600 without a window manager; the File menu's title, its "Import"
    // line and the OPENOBJ line of the submenu beside it.
    static constexpr int kWindowH = 600;
    static constexpr int kFileX = 15, kFileY = 12, kImportX = 34, kImportY = 143, kOpenObjX = 260, kOpenObjY = 172;
    // A point of the view that the import question's box covers, and the box's buttons' row
    // above its bottom edge, OK at a quarter of its width.
    static constexpr int kBoxProbeX = 400, kBoxProbeY = 250;
    static constexpr int kButtonsDY = 13;
    // The band of the question's first lines of text, white on the box's body: the imported
    // plane is drawn in nearly the body's grey, so only the text tells the box from the plane.
    static constexpr int kQuestionTextX = 140, kQuestionTextY = 108, kQuestionTextW = 520, kQuestionTextH = 34;
    // The part of the view compared between frames (the plane and the background around it,
    // below the toolset row and above the hint bar), and where the pointer rests while a frame
    // is read (a tool's cursor follows the pointer over the plane).
    static constexpr int kViewX = 70, kViewY = 70, kViewW = 720, kViewH = 490;
    static constexpr int kRestX = 740, kRestY = 520;

    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
        std::filesystem::create_directories(Home() / ".local" / "share");
        std::filesystem::create_directories(Work());
        std::ofstream(Model()) << "v 0 -1 -1\nv 0 0 -1\nv 0 1 -1\nv 0 -1 0\nv 0 0 0\nv 0 1 0\nv 0 -1 1\nv 0 0 1\nv 0 1 1\n"
                                  "vt 0 0\nvt 0.5 0\nvt 1 0\nvt 0 0.5\nvt 0.5 0.5\nvt 1 0.5\nvt 0 1\nvt 0.5 1\nvt 1 1\n"
                                  "f 1/1 2/2 5/5 4/4\nf 2/2 3/3 6/6 5/5\nf 4/4 5/5 8/8 7/7\nf 5/5 6/6 9/9 8/8\n";
    }

    std::filesystem::path Home() const { return std::filesystem::path(Folder()) / "home"; }
    std::filesystem::path Work() const { return std::filesystem::path(Folder()) / "work"; }
    std::filesystem::path User() const { return Home() / "MorvaneV3"; }
    std::string Model() const { return (Work() / "plane.obj").string(); }
    std::string Log() const {
        std::ifstream in(User() / "Log.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The program started in the work folder, its view shown.
    void Start() {
        ASSERT_NE(StartIn(Work().string(), Home().string()), 0u) << "no window titled Morvane";
        ASSERT_TRUE(Eventually([&] { return Near(Pixel(kBoxProbeX, kBoxProbeY), BackgroundAt(kBoxProbeY, kWindowH)); }, 30,
                               "the view's background"))
            << "the view does not show";
        ASSERT_FALSE(Steady(View(), "the started program's view at rest").empty());
    }
    // File, Import, OPENOBJ, the plane's path typed into the open dialog, OK in the question.
    void Import() {
        const std::string missing = AskImportQuestion(Model());
        ASSERT_TRUE(missing.empty()) << missing << ": " << Log();
        // The box is measured again for each click: one measured while it was still being drawn
        // puts the click beside its button.
        const auto clickOk = [&] {
            int bottom = kBoxProbeY, left = kBoxProbeX, right = kBoxProbeX;
            while (bottom < 599 && !Near(Pixel(kBoxProbeX, bottom), BackgroundAt(bottom, kWindowH))) ++bottom;
            while (left > 0 && !Near(Pixel(left, bottom - 5), BackgroundAt(bottom - 5, kWindowH))) --left;
            while (right < 799 && !Near(Pixel(right, bottom - 5), BackgroundAt(bottom - 5, kWindowH))) ++right;
            Click(left + (right - left) / 4, bottom - kButtonsDY);
        };
        ASSERT_TRUE(QuestionShows()) << "the import question's text is not where the test reads it";
        ASSERT_TRUE(Retried(clickOk, [&] { return !QuestionShows(); }, 3, 15)) << "the question's Ok took no click";
        ASSERT_FALSE(Steady(View(), "the view with the imported plane at rest").empty());
    }
    // Whether the import question's text shows: white pixels in the band of its first lines,
    // where neither the view's background, its floor grid nor the plane is white.
    bool QuestionShows() {
        const Frame band = Area(kQuestionTextX, kQuestionTextY, kQuestionTextW, kQuestionTextH);
        return std::count_if(band.begin(), band.end(), [](unsigned long p) { return Near(p, 0xFFFFFF); }) >= 50;
    }
    static Rect View() { return {kViewX, kViewY, kViewW, kViewH}; }
    // The view's frame with the pointer at rest, once the program draws nothing new; empty when
    // it does not come to rest.
    Frame Still() {
        Pointer(kRestX, kRestY);
        return Steady(View(), "the view at rest");
    }
    // Pixels that differ between two frames of the view, leaving out those where one of the two
    // shows the floor grid: the plane lies on the floor, so where a grid line crosses it the two
    // share their depth and either may win a pixel from frame to frame. A frame missing or cut
    // short (a view that never came to rest) differs in every pixel of the view.
    static int Differ(const Frame& a, const Frame& b) {
        if (a.size() != size_t(kViewW) * kViewH || b.size() != a.size()) return kViewW * kViewH;
        return int(Differing(a, b).size());
    }
    // The indices of the pixels that Differ counts, for two frames of the view read whole.
    static std::vector<size_t> Differing(const Frame& a, const Frame& b) {
        std::vector<size_t> out;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (!Near(a[i], b[i]) && a[i] != kFloorGrid && b[i] != kFloorGrid) out.push_back(i);
        return out;
    }
    // Keeps two frames of the view as images in the test process's folder, which stays after a
    // failure, and names them, the first pixels where they differ and the program's log on the
    // error output.
    void KeepFrames(const Frame& expected, const Frame& shown) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (const auto& [name, frame] : {std::pair{"expected", &expected}, std::pair{"shown", &shown}}) {
            const std::string path = testsupport::InProcessFolder(test + "." + name + ".ppm");
            std::ofstream out(path, std::ios::binary);
            out << "P6\n" << kViewW << ' ' << kViewH << "\n255\n";
            for (size_t i = 0; i < size_t(kViewW) * kViewH; ++i) {
                const unsigned long p = i < frame->size() ? (*frame)[i] : 0xFF00FF;
                out << char(p >> 16 & 0xFF) << char(p >> 8 & 0xFF) << char(p & 0xFF);
            }
            std::cerr << "The " << name << " frame of the view, from window (" << kViewX << ", " << kViewY
                      << "), is in " << path << "\n";
        }
        if (expected.size() == shown.size()) {
            const std::vector<size_t> at = Differing(expected, shown);
            for (size_t k = 0; k < at.size() && k < 10; ++k)
                std::cerr << "  differs at window (" << int(at[k] % kViewW) + kViewX << ", " << int(at[k] / kViewW) + kViewY
                          << "): " << std::hex << expected[at[k]] << " expected, " << shown[at[k]] << " shown\n"
                          << std::dec;
        }
        std::cerr << "The program's log:\n" << Log() << "\n";
    }
    // Presses Ctrl+Z until the frame is `before` again, taking at most `steps` undo steps; a
    // press that a busy program took no step for leaves the frame as it was and is sent again
    // without counting. The steps taken, or -1 when the frame never came back.
    int UndoBackTo(const Frame& before, int steps) {
        Frame shown = Still();
        int taken = 0;
        for (int press = 0; press < 3 * steps && taken < steps; ++press) {
            Chord({XK_Control_L}, XK_z);
            const bool stepped = Eventually(
                [&] {
                    Frame now = Still();
                    if (now.empty() || Differ(shown, now) == 0) return false;
                    shown = std::move(now);
                    return true;
                },
                5, "the frame changed by the undo step");
            if (!stepped) continue;
            ++taken;
            if (Eventually([&] { return Differ(before, Still()) == 0; }, 5, "the frame before the undone steps")) return taken;
        }
        KeepFrames(before, Still());
        return -1;
    }
    // True once the plane covers both ends of the screen row y from x0 to x1.
    bool PlaneCovers(int x0, int x1, int y) {
        return Eventually([&] { return !Near(Pixel(x0, y), BackgroundAt(y, kWindowH)) && !Near(Pixel(x1, y), BackgroundAt(y, kWindowH)); }, 30,
                          "the plane across the row");
    }
};
