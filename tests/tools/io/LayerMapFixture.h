// A small paint mesh for the map tests: two 4 x 4 faces side by side whose UV island covers the
// texels x 0..7, y 0..3 of a 32 x 32 texture (square: the
// bilinear image sampling shifts both coordinates by half a texel of the width), so that padding and untouched texels can be told
// apart. Layer 1 holds depths and colours set per test. Also helpers to read what a map file holds.
#pragma once

#include "framework/core/EdgeFill.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cLog.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/io/SamplingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace maptest {

constexpr int kW = 32, kH = 32;

/// Every texel of both faces: layer 1 (opacity 1) with depth depth(face, x, y) along the base
/// normal +z and colour colour(face, x, y).
template <class D, class C>
void PaintLayer1(PolyMesh& m, D depth, C colour) {
    for (int f = 0; f < 2; ++f)
        iotest::FillLayer(m, f, 1, [&](int x, int y) {
            return OneLayerPoint{comms::cVec3(0, 0, depth(f, x, y)), colour(f, x, y), 1.0f, 0.0f};
        });
}

struct Maps : ::testing::Test {
    PolyMesh m;
    TempFolder folder{"morv_maps"};
    size_t logStart = 0;

    void SetUp() override {
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        meshtest::BuildGrid(m, 2, 1, 4);
        // The island: u 0..0.25 (8 texels), v 0..0.125 (4 texels).
        for (int i = 0; i < m.UVVerts.NValues; ++i) {
            VertexUV& c = m.UVVerts[i];
            c.u = c.U0 = c.u * 0.25f;
            c.v = c.V0 = c.v * 0.125f;
        }
        m.TexWidth = kW;
        m.TexHeight = kH;
        m.CurrRT = -2;
        for (int f = 0; f < 2; ++f) {
            iotest::PlaceOnQuad(m, f, f, 0, 0);
            iotest::EditPoints(m, f, [](SurfPoint3D& p, int, int) {
                p.BaseN = p.N = comms::cVec3(0, 0, 1);
                p.Opacity = 1;
            });
        }
        m.GetLayer(1);
        EdgeFillHooks::FillBordersMode = [] { return 1; };
        EdgeFillHooks::BorderEdgesWidth = [] { return 2; };
        logStart = Log().size();
    }
    void TearDown() override {
        EdgeFillHooks::FillBordersMode = nullptr;
        EdgeFillHooks::BorderEdgesWidth = nullptr;
        comms::cRender::s_Images = nullptr;
        m.Clear(true);
    }

    static std::string Log() {
        const comms::cStr* log = comms::cLog::GetLog();
        return log != nullptr && log->ToCharPtr() != nullptr ? log->ToCharPtr() : "";
    }
    std::string LogSince() const {
        const std::string all = Log();
        return logStart < all.size() ? all.substr(logStart) : std::string();
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    /// The names in the test's folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    /// Layer 1's depth at texel (x, y) of face f.
    float Depth(int f, int x, int y) {
        const OneFaceLayer* l = m.GetSomeLayer(f, 1, false);
        return l != nullptr ? l->Points[x + 4 * y].Disp.z : -999.0f;
    }
    /// Removes layer 1 from both faces.
    void DropLayer1() {
        for (int f = 0; f < 2; ++f) m.DelLayerOnFace(f, 1);
    }
};

/// What a command printed on its standard output; empty when it could not run.
inline std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

inline bool HaveTool(const char* name) { return !Run(std::string("command -v ") + name).empty(); }

} // namespace maptest
