/// The built program started as its users start it, on a display of its own at 1280 x 1024 with an
/// empty user folder that holds seven voxel thumbnails, taken to the voxel room by a click on the
/// fourth thumbnail, which starts a scene with a sphere in the middle of the view.
/// Include it after gtest and the project's headers: the X headers' macros clash with their names.
#pragma once

#include "tests/support/DdsImage.h"
#include "tests/support/FramePixels.h"

#include "tests/app/ProgramChild.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

class SphereSceneProgram : public ::testing::Test, protected ProgramChild {
protected:
    // The welcome window's thumbnail row, 109-pixel thumbnails from x 255, and the middle of its
    // first row of thumbnails; they show tinted (0xC0 of 0x80) until the pointer is over one.
    static constexpr int kThumbsX = 255, kThumbW = 109, kThumbsY = 500;
    static constexpr unsigned long kThumbTint = 0x606060;
    // The middle of the view, where the sphere at the origin shows.
    static constexpr int kViewX = 640, kViewY = 512;

    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
        const std::filesystem::path thumbs = User() / "Textures" / "VoxThumbs";
        std::filesystem::create_directories(thumbs);
        for (int k = 0; k < 7; ++k) {
            const std::uint32_t rgb = k == 3 ? 0x808080u : 0x202020u * unsigned(k + 1);
            std::ofstream(thumbs / ("thumb" + std::to_string(k) + ".dds"), std::ios::binary)
                << DdsImage(16, 16, [rgb](int, int) { return rgb; });
        }
    }
    std::filesystem::path Home() const { return std::filesystem::path(Folder()) / "home"; }
    std::filesystem::path User() const { return Home() / "MorvaneV3"; }
    std::string Log() const {
        std::ifstream in(User() / "Log.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The frame and grid lines of the view are grey; the sphere is shaded green.
    static bool Grey(unsigned long p) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return std::abs(r - g) < 12 && std::abs(g - b) < 12;
    }
    // How many pixels of the view's middle (a 240-pixel square around its centre) are not the
    // background: the sphere of radius 40 fills a disc there.
    int SpherePixels() {
        const std::vector<unsigned long> area = Area(kViewX - 120, kViewY - 120, 240, 240);
        int n = 0;
        for (size_t k = 0; k < area.size(); ++k) {
            const int y = kViewY - 120 + int(k / 240);
            n += !Near(area[k], BackgroundAt(y, kScreenH)) && !Grey(area[k]) ? 1 : 0;
        }
        return n;
    }
    // Starts the program in the scratch home folder, waits for the welcome window, then starts
    // the sphere scene with its fourth thumbnail.
    void StartSphereScene() {
        StartAtWelcome();
        if (HasFatalFailure()) return;
        OpenSphereScene();
    }
    // Starts the program in the scratch home folder and waits for the welcome window.
    void StartAtWelcome() {
        ASSERT_NE(Start({}, Home().string()), 0u) << "no window titled Morvane";
        ASSERT_TRUE(Eventually([&] { return Near(Area(kThumbsX + 3 * kThumbW + 50, kThumbsY, 1, 1)[0], kThumbTint); }, 30,
                               "the welcome window's tinted thumbnails"))
            << "the welcome window's thumbnails do not show";
    }
    // The fourth thumbnail of the welcome window starts the sphere scene.
    void OpenSphereScene() {
        EXPECT_EQ(SpherePixels(), 0);
        ASSERT_FALSE(Steady({0, 0, kScreenW, kScreenH}, "the welcome window at rest").empty());
        ASSERT_TRUE(Retried([&] { Click(kThumbsX + 3 * kThumbW + 50, kThumbsY); }, [&] { return SpherePixels() > 3000; },
                            3, 10, "the sphere scene"))
            << SpherePixels();
    }
};
