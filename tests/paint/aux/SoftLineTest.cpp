// The one-pixel line of the UV wireframe: which pixels each end pair sets, the other coordinate
// stepped by a division truncating toward zero, and the clip rectangle and row pitch kept.
#include "paint/aux/LayerFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 5 x 4 picture in rows of 6 words (one word of padding a row), drawn in 1 over 0; the
// pixels as rows of '#' and '.', padding included.
std::string Drawn(int x0, int y0, int x1, int y1, int xmin = 0, int ymin = 0, int xmax = 5, int ymax = 4) {
    std::vector<unsigned> pixels(6 * 4, 0);
    SoftLine2(x0, y0, x1, y1, 123.0f, 1, pixels.data(), 6, xmin, ymin, xmax, ymax);
    std::string rows;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) rows += pixels[size_t(x + 6 * y)] == 1 ? '#' : '.';
        rows += y < 3 ? "|" : "";
    }
    return rows;
}

TEST(SoftLine2, SetsThePixelsOfTheLineInsideTheClip) {
    struct Case {
        const char* what;
        std::string got, expected;
    } cases[] = {
        {"one point", Drawn(2, 2, 2, 2), "......|......|......|......"},
        {"across", Drawn(0, 1, 4, 1), "......|#####.|......|......"},
        {"wide, ends swapped, truncated toward zero", Drawn(4, 0, 0, 2), "....#.|..##..|##....|......"},
        {"tall", Drawn(1, 0, 2, 3), ".#....|.#....|.#....|..#..."},
        {"tall, ends swapped", Drawn(2, 3, 1, 0), ".#....|.#....|.#....|..#..."},
        {"past the picture", Drawn(-3, 2, 9, 2), "......|......|#####.|......"},
        {"clipped to a rectangle", Drawn(0, 0, 4, 3, 1, 1, 4, 3), "......|..#...|...#..|......"},
        {"diagonal", Drawn(0, 0, 3, 3), "#.....|.#....|..#...|...#.."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

} // namespace
