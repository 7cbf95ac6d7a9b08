// Rasterizing one packing island into cells grown by a two-cell margin, and its winding.
#include "ABF/unwrap/Wrapper.h"

#include "framework/core/cMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <tbb/parallel_invoke.h>

namespace {

int RandomInt() { return static_cast<int>(std::floor(comms::cMath::Rand01() * 32768.0f + 0.5f)); }

bool FiniteFloat(float v) { return v >= -3.4028235e38f && v <= 3.4028235e38f; }

// The longest side an island's raster may have, in cells.
constexpr unsigned int kMaxRasterSide = 1024;

// From this many raster cells on, an island's triangles are drawn in two halves at once.
constexpr std::size_t kHalvedCells = 16384;

// Sets raster cell (x, y), in island raster coordinates, when it lies in the island's raster.
template <typename Cell>
void Mark(const OneCluster& island, std::vector<Cell>& raster, int x, int y, Cell value) {
    const int cx = x - island.rasterX0, cy = y - island.rasterY0;
    if (cx < 0 || cy < 0 || cx >= island.rasterWidth || cy >= island.rasterHeight) return;
    raster[static_cast<std::size_t>(cy) * static_cast<std::size_t>(island.rasterWidth) + static_cast<std::size_t>(cx)] = value;
}

// The cells an island's triangles cover, marked 1 in a raster of bytes of the island's size.
class CellMarks : public Rasterizator {
public:
    CellMarks(const OneCluster& island, std::vector<unsigned char>& raster) : island_(island), raster_(raster) {}
    void OnPoint(int x, int y, float) override { Mark(island_, raster_, x, y, static_cast<unsigned char>(1)); }

private:
    const OneCluster& island_;
    std::vector<unsigned char>& raster_;
};

} // namespace

OneCluster::~OneCluster() = default;

void OneCluster::OnPoint(int x, int y, float) { Mark(*this, occupancy, x, y, fillColour); }

void OneCluster::Draw(Rasterizator& into, std::size_t first, std::size_t end) const {
    for (std::size_t i = first; i < end; ++i) {
        const WrapTriangle& t = triangles[i];
        comms::cVec3 c[3];
        bool finite = true;
        for (int k = 0; k < 3; ++k) {
            const WrapVertex& v = vertices[static_cast<std::size_t>(t.index[k])];
            c[k] = comms::cVec3(v.rasterPos[0], v.rasterPos[1], 0.0f);
            finite = finite && FiniteFloat(v.rasterPos[0]) && FiniteFloat(v.rasterPos[1]);
        }
        if (finite) into.Rasterize(c[0], c[1], c[2]);
    }
}

void OneCluster::ClearRasterInfo() {
    points.clear();
    footprints.clear();
    margin.clear();
    pointCount = 0;
    occupancy.clear();
}

void OneCluster::FixFlipping() {
    double sum = 0.0;
    for (const WrapTriangle& t : triangles) {
        const float* A = vertices[static_cast<std::size_t>(t.index[0])].uv;
        const float* B = vertices[static_cast<std::size_t>(t.index[1])].uv;
        const float* C = vertices[static_cast<std::size_t>(t.index[2])].uv;
        sum += (B[0] - A[0]) * (C[1] - A[1]) - (B[1] - A[1]) * (C[0] - A[0]);
    }
    if (sum >= 0.0) return;
    for (WrapVertex& v : vertices) {
        std::swap(v.uv[0], v.uv[1]);
        std::swap(v.startUv[0], v.startUv[1]);
        std::swap(v.placed[0], v.placed[1]);
    }
}

void OneCluster::CreatePoints(int w, int h, float sx, float sy, float, float) {
    DrawFillColour();
    BuildPoints(w, h, sx, sy);
}

void OneCluster::DrawFillColour() {
    const int r = RandomInt() % 255, g = RandomInt() % 255, b = RandomInt() % 255;
    fillColour = 0xFF000000u + static_cast<unsigned int>(r) * 65536u + static_cast<unsigned int>(g) * 256u +
                 static_cast<unsigned int>(b);
    if (fillColour == 0xFF0000FFu) fillColour = 0xFF0045FEu;
}

void OneCluster::BuildPoints(int w, int h, float sx, float sy) {
    BuildMargin(w, h, sx, sy);
    MakePoints();
}

void OneCluster::BuildMargin(int w, int h, float sx, float sy) {
    ClearRasterInfo();
    uvMinU = uvMinV = 3.4028235e38f;
    for (const WrapVertex& v : vertices) uvMinU = std::fmin(uvMinU, v.uv[0]), uvMinV = std::fmin(uvMinV, v.uv[1]);
    float minX = 3.4028235e38f, minY = 3.4028235e38f, maxX = -3.4028235e38f, maxY = -3.4028235e38f;
    for (WrapVertex& v : vertices) {
        v.rasterPos[0] = static_cast<float>(w) * axisFactorU * (v.uv[0] - uvMinU) * sx;
        v.rasterPos[1] = static_cast<float>(h) * axisFactorV * (v.uv[1] - uvMinV) * sy;
        minX = std::fmin(minX, v.rasterPos[0]), maxX = std::fmax(maxX, v.rasterPos[0]);
        minY = std::fmin(minY, v.rasterPos[1]), maxY = std::fmax(maxY, v.rasterPos[1]);
    }
    // Bounds beyond the int range count as too large, like any raster above 1024 cells.
    const auto Trunc = [](float f) { return std::fabs(f) < 1e9f ? static_cast<int>(f) : (f < 0 ? -1000000000 : 1000000000); };
    rasterX0 = Trunc(minX) - 2;
    rasterX1 = Trunc(maxX) + 3;
    rasterY0 = Trunc(minY) - 2;
    rasterY1 = Trunc(maxY) + 2;
    rasterWidth = rasterX1 - rasterX0 + 1;
    rasterHeight = rasterY1 - rasterY0 + 1;
    bool tooLarge = false;
    if (static_cast<unsigned int>(rasterWidth) > kMaxRasterSide) rasterWidth = -1, tooLarge = true;
    if (static_cast<unsigned int>(rasterHeight) > kMaxRasterSide) rasterHeight = -1, tooLarge = true;
    if (tooLarge) return;
    scaleU = sx;
    scaleV = sy;
    centreX = rasterX0 + rasterWidth / 2;
    centreY = rasterY0 + rasterHeight / 2;
    // The raster's memory stays from one attempt to the next.
    occupancy.assign(static_cast<std::size_t>(rasterWidth) * static_cast<std::size_t>(rasterHeight), 0u);
    for (WrapVertex& v : vertices) v.rasterPos[0] -= 0.5f, v.rasterPos[1] -= 0.5f;
    const std::size_t W = static_cast<std::size_t>(rasterWidth), H = static_cast<std::size_t>(rasterHeight);
    // A large island's triangles are drawn in two halves at once, the second half into a raster
    // of its own (the margin's memory, not yet needed) that is then laid over the first: a cell
    // is filled when either half fills it, as when one raster takes both.
    const std::size_t half = W * H >= kHalvedCells ? triangles.size() / 2 : 0;
    if (half == 0) {
        Draw(*this, 0, triangles.size());
    } else {
        margin.assign(W * H, 0);
        CellMarks second(*this, margin);
        tbb::parallel_invoke([&] { Draw(*this, 0, half); }, [&] { Draw(second, half, triangles.size()); });
        unsigned int* cells = occupancy.data();
        const unsigned char* secondCells = margin.data();
        const unsigned int colour = fillColour;
        for (std::size_t cell = 0; cell < W * H; ++cell) cells[cell] = secondCells[cell] != 0 ? colour : cells[cell];
    }
    // The margin: a cell within two cells (in both axes) of a filled one is a point. The filled
    // cells of the five rows round each row are counted per column, the window sliding down a
    // row at a time, and those counts summed along the row.
    margin.assign(W * H, 0);
    unsigned char down[kMaxRasterSide] = {};
    const auto AddRow = [&](std::size_t row, int sign) {
        const unsigned int* cells = occupancy.data() + row * W;
        for (std::size_t cx = 0; cx < W; ++cx) down[cx] = static_cast<unsigned char>(down[cx] + sign * (cells[cx] != 0));
    };
    for (std::size_t row = 0; row < std::min<std::size_t>(2, H); ++row) AddRow(row, 1);
    std::size_t count = 0;
    for (std::size_t cy = 0; cy < H; ++cy) {
        if (cy + 2 < H) AddRow(cy + 2, 1);
        if (cy >= 3) AddRow(cy - 3, -1);
        unsigned char* out = margin.data() + cy * W;
        unsigned int sum = 0;  // of the counts from cx - 2 to cx + 2
        for (std::size_t cx = 0; cx < std::min<std::size_t>(2, W); ++cx) sum += down[cx];
        for (std::size_t cx = 0; cx < W; ++cx) {
            if (cx + 2 < W) sum += down[cx + 2];
            if (cx >= 3) sum -= down[cx - 3];
            out[cx] = sum != 0;
            count += sum != 0;
        }
    }
    pointCount = count;
}

void OneCluster::MakePoints() {
    points.clear();
    points.reserve(pointCount);
    if (pointCount == 0) return;
    // In row order: the placement test reads them as runs (`Footprint`), and writing them row by
    // row keeps the grid's cache lines warm.
    const std::size_t W = static_cast<std::size_t>(rasterWidth), H = static_cast<std::size_t>(rasterHeight);
    for (std::size_t cy = 0; cy < H; ++cy)
        for (std::size_t cx = 0; cx < W; ++cx) {
            if (margin[cy * W + cx] == 0) continue;
            WrapPoint p;
            p.x = rasterX0 + static_cast<int>(cx);
            p.y = rasterY0 + static_cast<int>(cy);
            p.fillValue = fillColour;
            points.push_back(p);
        }
}
