// The 100,000-triangle sculpted sphere the unwrap benchmark works on, as the OBJ text that
// scripts/make_unwrap_surface.py writes: a latitude-longitude grid of 250 x 201 quads, each cut
// into two triangles, with ridges and bumps pushed out of the surface, without texture
// coordinates.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace unwraptest {

inline std::string SculptedSurfaceObj() {
    constexpr int LON = 250, LAT = 201;
    const double pi = std::acos(-1.0);
    const auto Radius = [](double theta, double phi) {
        return 1.0 + 0.08 * std::sin(5 * theta) * std::sin(4 * phi) + 0.03 * std::cos(13 * theta + 7 * phi);
    };
    std::string obj;
    char line[128];
    const auto Add = [&](int n) { obj.append(line, static_cast<size_t>(n)).push_back('\n'); };
    Add(std::snprintf(line, sizeof line, "# sculpted sphere, %d triangles", 2 * LON * (LAT - 2) + 2 * LON));
    Add(std::snprintf(line, sizeof line, "o UnwrapSurface"));
    // Rows 1 .. LAT-1 of the grid, then the two poles.
    for (int j = 1; j < LAT; ++j) {
        const double phi = pi * j / LAT;
        for (int i = 0; i < LON; ++i) {
            const double theta = 2 * pi * i / LON, r = Radius(theta, phi);
            Add(std::snprintf(line, sizeof line, "v %.6f %.6f %.6f", r * std::sin(phi) * std::cos(theta), r * std::cos(phi),
                              r * std::sin(phi) * std::sin(theta)));
        }
    }
    const int north = (LAT - 1) * LON + 1, south = north + 1;
    Add(std::snprintf(line, sizeof line, "v 0 %.6f 0", Radius(0, 0)));
    Add(std::snprintf(line, sizeof line, "v 0 %.6f 0", -Radius(0, pi)));
    const auto Vid = [](int j, int i) { return (j - 1) * LON + i % LON + 1; };
    for (int i = 0; i < LON; ++i) Add(std::snprintf(line, sizeof line, "f %d %d %d", north, Vid(1, i + 1), Vid(1, i)));
    for (int j = 1; j < LAT - 1; ++j)
        for (int i = 0; i < LON; ++i) {
            const int a = Vid(j, i), b = Vid(j, i + 1), c = Vid(j + 1, i + 1), d = Vid(j + 1, i);
            Add(std::snprintf(line, sizeof line, "f %d %d %d", a, b, c));
            Add(std::snprintf(line, sizeof line, "f %d %d %d", a, c, d));
        }
    for (int i = 0; i < LON; ++i) Add(std::snprintf(line, sizeof line, "f %d %d %d", south, Vid(LAT - 1, i), Vid(LAT - 1, i + 1)));
    return obj;
}

} // namespace unwraptest
