// The icon atlases the program ships: each is what scripts/make_skin_textures.py rasterises from
// the SVG sources in scripts/icons, the script refuses to run when a source it names is missing,
// and no two drawn cells of an atlas are the same picture.
#include "app/Startup.h"
#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Atlas {
    const char* File;
    int Cell;  // side of a cell in pixels
};
const Atlas kAtlases[] = {{"baseicons.tga", 32}, {"Icons16.tga", 16}, {"LayersIcons.tga", 16},
                          {"Navigation.tga", 32}, {"Locks.tga", 16},   {"property.tga", 16}};

struct ScriptRun {
    int Status;
    std::string Output;
};

// Runs the atlas script writing into `out` from the sources in `icons`; stdout and stderr joined.
ScriptRun MakeSkin(const std::string& out, const std::string& icons) {
    const std::string command = std::string("python3 '") + MORV_SOURCE_DIR + "/scripts/make_skin_textures.py' '" + out +
                                "' '" + icons + "' 2>&1";
    ScriptRun run{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.Output += buffer;
        run.Status = pclose(pipe);
    }
    return run;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kSources = std::string(MORV_SOURCE_DIR) + "/scripts/icons";

TEST(SkinIcons, TheScriptStopsAndNamesAnIconWhoseSourceIsMissing) {
    // A tool icon, a navigation icon and a layer icon.
    for (const char* name : {"brush", "move_view", "add_layer"}) {
        SCOPED_TRACE(name);
        TempFolder scratch("morv_skinicons");
        const fs::path icons = scratch / "icons", out = scratch / "textures";
        fs::copy(kSources, icons);
        ASSERT_TRUE(fs::remove(icons / (std::string(name) + ".svg")));
        const ScriptRun run = MakeSkin(out.string(), icons.string());
        EXPECT_NE(run.Status, 0) << run.Output;
        EXPECT_NE(run.Output.find(name), std::string::npos) << run.Output;
        EXPECT_FALSE(fs::exists(out)) << "the script wrote pictures before it stopped";
    }
}

TEST(SkinIcons, TheShippedAtlasesAreWhatTheSourcesMake) {
    TempFolder scratch("morv_skinicons");
    const ScriptRun run = MakeSkin(scratch / "textures", kSources);
    ASSERT_EQ(run.Status, 0) << run.Output;
    for (const char* theme : {"dark", "light"})
        for (const Atlas& atlas : kAtlases) {
            SCOPED_TRACE(std::string(theme) + "/" + atlas.File);
            const fs::path made = fs::path(scratch / "textures") / theme / atlas.File;
            const fs::path shipped = fs::path(MORV_DATA_DIR) / "Textures" / theme / atlas.File;
            ASSERT_TRUE(fs::exists(made));
            EXPECT_TRUE(Bytes(made) == Bytes(shipped)) << "run scripts/make_skin_textures.py after editing an icon";
        }
}

struct Cell {
    int X, Y;  // its corner in the loaded picture
    std::vector<unsigned char> Rgba;
};

// Each cell that holds anything.
std::vector<Cell> DrawnCells(const comms::cImage& image, int side) {
    std::vector<Cell> cells;
    const unsigned char* pixels = image.GetPixels();
    const int row = image.GetRowSize(0);
    for (int cy = 0; cy + side <= image.GetHeight(); cy += side)
        for (int cx = 0; cx + side <= image.GetWidth(); cx += side) {
            std::vector<unsigned char> cell;
            bool drawn = false;
            for (int y = cy; y < cy + side; ++y)
                for (int x = cx; x < cx + side; ++x) {
                    const unsigned char* p = pixels + y * row + x * 4;
                    cell.insert(cell.end(), p, p + 4);
                    drawn = drawn || p[3] != 0;
                }
            if (drawn) cells.push_back(Cell{cx, cy, cell});
        }
    return cells;
}

void UseShippedData() {
    InstallStartupHooks();
    comms::cIO::Init();
    comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
}

TEST(SkinIcons, NoTwoDrawnCellsOfAnAtlasAreTheSamePicture) {
    UseShippedData();
    for (const char* theme : {"dark", "light"})
        for (const Atlas& atlas : kAtlases) {
            const std::string name = std::string("Textures/") + theme + "/" + atlas.File;
            SCOPED_TRACE(name);
            comms::cImage image;
            ASSERT_TRUE(comms::cIO::LoadImage(name.c_str(), &image));
            const auto cells = DrawnCells(image, atlas.Cell);
            EXPECT_GE(cells.size(), 1u);
            for (size_t i = 0; i < cells.size(); ++i)
                for (size_t j = i + 1; j < cells.size(); ++j)
                    EXPECT_FALSE(cells[i].Rgba == cells[j].Rgba) << "the cells at (" << cells[i].X << ", " << cells[i].Y
                                                                 << ") and (" << cells[j].X << ", " << cells[j].Y
                                                                 << ") are alike";
        }
}

// +1 when the triangle in the columns [first, first + width) is widest in its last loaded rows
// and narrows towards its first ones, -1 the other way round, 0 when it is no such triangle.
int Narrows(const comms::cImage& image, int first, int width) {
    std::vector<int> rows;
    const unsigned char* pixels = image.GetPixels();
    const int stride = image.GetRowSize(0);
    for (int y = 0; y < image.GetHeight(); ++y) {
        int n = 0;
        for (int x = first; x < first + width; ++x) n += pixels[y * stride + x * 4 + 3] > 127 ? 1 : 0;
        if (n > 0) rows.push_back(n);
    }
    if (rows.size() < 3 || rows.front() == rows.back()) return 0;
    return rows.front() < rows.back() ? 1 : -1;
}

// The scroll bar draws the left half of the small icons on its first button and the right half
// on its second: they point away from each other, the second the way the down arrow points.
TEST(SkinIcons, TheScrollButtonsPointUpAndDown) {
    UseShippedData();
    comms::cImage small, down;
    ASSERT_TRUE(comms::cIO::LoadImage("Textures/smallicons.dds", &small));
    ASSERT_TRUE(comms::cIO::LoadImage("Textures/DownArrow.dds", &down));
    const int half = small.GetWidth() / 2;
    const int downward = Narrows(down, 0, down.GetWidth());
    ASSERT_NE(downward, 0);
    EXPECT_EQ(Narrows(small, half, half), downward);
    EXPECT_EQ(Narrows(small, 0, half), -downward);
}

} // namespace
