// Rasterizing one packing island into cells grown by a two-cell margin, and its winding.
#include "ABF/unwrap/Wrapper.h"

#include "framework/core/cMath.h"

#include <cmath>
#include <utility>

namespace {

int RandomInt() { return static_cast<int>(std::floor(comms::cMath::Rand01() * 32768.0f + 0.5f)); }

bool FiniteFloat(float v) { return v >= -3.4028235e38f && v <= 3.4028235e38f; }

} // namespace

OneCluster::~OneCluster() = default;

void OneCluster::OnPoint(int x, int y, float) {
    const int cx = x - rasterX0, cy = y - rasterY0;
    if (cx < 0 || cy < 0 || cx >= rasterWidth || cy >= rasterHeight) return;
    occupancy[static_cast<std::size_t>(cy) * static_cast<std::size_t>(rasterWidth) + static_cast<std::size_t>(cx)] = fillColour;
}

void OneCluster::ClearRasterInfo() {
    points.clear();
    std::vector<unsigned int>().swap(occupancy);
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
    const int r = RandomInt() % 255, g = RandomInt() % 255, b = RandomInt() % 255;
    fillColour = 0xFF000000u + static_cast<unsigned int>(r) * 65536u + static_cast<unsigned int>(g) * 256u +
                 static_cast<unsigned int>(b);
    if (fillColour == 0xFF0000FFu) fillColour = 0xFF0045FEu;
    points.clear();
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
    if (static_cast<unsigned int>(rasterWidth) > 1024u) rasterWidth = -1, tooLarge = true;
    if (static_cast<unsigned int>(rasterHeight) > 1024u) rasterHeight = -1, tooLarge = true;
    if (tooLarge) return;
    scaleU = sx;
    scaleV = sy;
    centreX = rasterX0 + rasterWidth / 2;
    centreY = rasterY0 + rasterHeight / 2;
    occupancy.assign(static_cast<std::size_t>(rasterWidth) * static_cast<std::size_t>(rasterHeight), 0u);
    for (WrapVertex& v : vertices) v.rasterPos[0] -= 0.5f, v.rasterPos[1] -= 0.5f;
    for (const WrapTriangle& t : triangles) {
        comms::cVec3 c[3];
        bool finite = true;
        for (int k = 0; k < 3; ++k) {
            const WrapVertex& v = vertices[static_cast<std::size_t>(t.index[k])];
            c[k] = comms::cVec3(v.rasterPos[0], v.rasterPos[1], 0.0f);
            finite = finite && FiniteFloat(v.rasterPos[0]) && FiniteFloat(v.rasterPos[1]);
        }
        if (finite) Rasterize(c[0], c[1], c[2]);
    }
    for (int x = rasterX0; x <= rasterX1; ++x)
        for (int y = rasterY0; y <= rasterY1; ++y) {
            unsigned int found = 0;
            for (int dx = -2; dx <= 2 && found == 0; ++dx)
                for (int dy = -2; dy <= 2 && found == 0; ++dy) {
                    const int cx = x + dx - rasterX0, cy = y + dy - rasterY0;
                    if (cx < 0 || cy < 0 || cx >= rasterWidth || cy >= rasterHeight) continue;
                    found = occupancy[static_cast<std::size_t>(cy) * static_cast<std::size_t>(rasterWidth) + static_cast<std::size_t>(cx)];
                }
            if (found != 0) {
                WrapPoint p;
                p.x = x;
                p.y = y;
                p.fillValue = found;
                points.push_back(p);
            }
        }
    // A random order finds a collision after few tests on average.
    for (int i = static_cast<int>(points.size()) - 1; i >= 1; --i) {
        const int j = RandomInt() % (i + 1);
        if (j != i) std::swap(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(j)]);
    }
}
