// The outline importers' heavy inputs (run on demand, times in ms): the slab of a 2048 x 256
// picture of text-like glyphs (target under 50 ms), the outlines traced from a 2048 x 2048
// picture of scattered discs, and an SVG drawing of 10,000 paths.
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "tools/curves/OutlineTrace.h"
#include "tools/curves/PicToPolygons.h"
#include "tools/curves/SvgImport.h"
#include "ui/tools/PenSelection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

comms::cImage Blank(int w, int h) {
    comms::cImage image;
    image.Create(comms::cFormat::Rgba8, w, h, 1, 1);
    // Every byte is cleared, four to a pixel, so only what Bright sets afterwards stands out.
    std::fill(image.GetPixels(), image.GetPixels() + 4 * size_t(w) * size_t(h), 0);
    return image;
}

// Sets only the second byte of a pixel, the green channel in Rgba8, and leaves the others at 0.
// Points outside the picture are ignored, which DiscPicture relies on for discs that cross the
// border.
void Bright(comms::cImage& image, int x, int y) {
    if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight())
        image.GetPixels()[4 * (size_t(x) + size_t(y) * size_t(image.GetWidth())) + 1] = 255;
}

// 40 glyphs a line: rings, bars and slanted strokes, 12 pixels thick, like bold rendered text.
comms::cImage TextPicture() {
    comms::cImage image = Blank(2048, 256);
    for (int g = 0; g < 40; ++g) {
        // Glyphs are 44 pixels wide at a pitch of 51, leaving 7 between them. The last one, g =
        // 39, starts at 1997 and ends at 2040, inside the 2048 columns.
        const int x0 = 8 + g * 51;
        for (int y = 30; y < 226; ++y)
            for (int x = x0; x < x0 + 44; ++x) {
                // Coordinates about the glyph's middle: u runs from -22 to 21 and v from -98 to
                // 97.
                const float u = float(x - x0) - 22, v = float(y - 128);
                bool on = false;
                switch (g % 3) {
                // An elliptical ring: the scaled radius must lie between 0.72 and 0.98, so on the
                // middle row it covers |u| from about 16 to 21 and leaves a hole for the tracer to
                // handle.
                case 0: on = std::fabs(std::hypot(u / 22, v / 98) - 0.85f) < 0.13f; break;
                // An upright bar with a shorter crossbar through its middle.
                case 1: on = std::fabs(u) < 6 || (std::fabs(v) < 6 && std::fabs(u) < 20); break;
                // A stroke whose centre drifts from u = -19.6 at the top to 19.4 at the bottom,
                // joined to a horizontal bar near the top.
                default: on = std::fabs(u - v * 0.2f) < 6 || std::fabs(v + 90) < 6; break;
                }
                if (on) Bright(image, x, y);
            }
    }
    return image;
}

comms::cImage DiscPicture() {
    comms::cImage image = Blank(2048, 2048);
    // The fixed seed and the wrapping unsigned arithmetic give the same discs on every run, so
    // timings stay comparable.
    unsigned seed = 12345;
    for (int d = 0; d < 600; ++d) {
        seed = seed * 1103515245u + 12345u;
        // The shift leaves at most 24 bits, so the value fits an int without turning negative and
        // the remainder stays within 0 to 2047.
        const int cx = int(seed >> 8) % 2048;
        seed = seed * 1103515245u + 12345u;
        const int cy = int(seed >> 8) % 2048;
        // Radii run from 10 to 59, and discs may overlap or reach past the border.
        const int r = 10 + int(seed % 50);
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Bright(image, x, y);
    }
    return image;
}

void BM_ConvertPicToPolygonesOfText(benchmark::State& state) {
    // The picture is drawn once, before the loop, so only the conversion and the mesh's own
    // lifetime are timed.
    comms::cImage image = TextPicture();
    for (auto _ : state) {
        comms::cMeshConatainer mesh;
        ConvertPicToPolygones(image, mesh, 8, true);
        benchmark::DoNotOptimize(mesh.Positions.Count());
    }
}
BENCHMARK(BM_ConvertPicToPolygonesOfText)->Unit(benchmark::kMillisecond);

void BM_ConvertPicToContourOf2048Squared(benchmark::State& state) {
    comms::cImage image = DiscPicture();
    for (auto _ : state) {
        DynArray<OneSelPoint, 15> points;
        ConvertPicToContour(image, points, Rct{0, 0, 1000, 1000});
        benchmark::DoNotOptimize(points.NValues);
    }
}
BENCHMARK(BM_ConvertPicToContourOf2048Squared)->Unit(benchmark::kMillisecond);

void BM_ParseSvgOf10000Paths(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "morv_bench_paths.svg").string();
    {
        // The inner block closes the stream, which flushes the file to disk before ParseSvg opens
        // it by path.
        std::ofstream out(path);
        out << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'>";
        // The paths sit on a 100 x 100 grid with a step of 10, filling the view box: k = 1234 is
        // translated by (340, 120).
        for (int k = 0; k < 10000; ++k)
            out << "<path transform='translate(" << k % 100 * 10 << ' ' << k / 100 * 10
                << ")' d='M0 0 L8 0 C9 2 9 6 8 8 Q4 10 0 8 A4 4 0 0 1 0 0 z'/>";
        out << "</svg>";
    }
    for (auto _ : state) {
        DynArray<OneSelPoint, 15> points;
        ParseSvg(path.c_str(), points, Rct{0, 0, 1000, 1000});
        benchmark::DoNotOptimize(points.NValues);
    }
    // The file is removed only after the last round, since each round parses it again from the
    // path.
    std::remove(path.c_str());
}
BENCHMARK(BM_ParseSvgOf10000Paths)->Unit(benchmark::kMillisecond);

} // namespace
