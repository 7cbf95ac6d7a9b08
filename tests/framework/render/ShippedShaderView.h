// The OpenGL test device with shipped shader sources copied into its program folder, looking
// through a perspective camera off to one side (its view-projection matrix is far from
// symmetric, so a point multiplied the wrong way round lands elsewhere or nowhere), and the frame
// pixel a world point must land on. The fixture of the read-back tests of world-space shaders.
#pragma once

#include "cRenderGLTestFixture.h"

#include "framework/render/AppVertexFormats.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace gltest {

/// The text of a file of the shipped data folder (beside the tests' own data), "" when missing.
inline std::string ShippedDataFile(const std::string& relative) {
    const std::filesystem::path data = std::filesystem::path(MORV_TEST_DATA).parent_path().parent_path() / "data";
    std::ifstream in(data / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedShaderView : public GlDeviceTest {
protected:
    struct Landing {
        bool Visible = false;
        int X = 0, Y = 0;  // from the bottom row, as `Pixel` reads
    };

    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        comms::RegisterAppVertexFormats();
        // Above and to the right of the point looked at, which sits off the origin.
        viewer->SetLookAtViewProjection(comms::cVec3(3, 2, 8), comms::cVec3(1, 0.5f, 0), 50,
                                        comms::cRect(0, 0, float(contextWidth), float(contextHeight)), 1, 100);
        comms::cRender::SetViewer(viewer.get());
        comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
    }

    /// Copies the named shaders ("Shaders/<name>.glsl") from the data folder.
    void UseShipped(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const std::string relative = std::string("Shaders/") + name + ".glsl";
            const std::string source = ShippedDataFile(relative);
            ASSERT_FALSE(source.empty()) << relative;
            Write(relative, source);
        }
    }

    /// Where the camera puts a world point: the point is a row times the view-projection matrix.
    Landing LandingOf(const comms::cVec3& p) const {
        const comms::cMat4& m = viewer->ViewProj;
        const float x = p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12];
        const float y = p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13];
        const float w = p.x * m.m[3] + p.y * m.m[7] + p.z * m.m[11] + m.m[15];
        Landing at;
        if (!(w > 0)) return at;
        at.X = int(std::floor((x / w + 1) * 0.5f * float(contextWidth)));
        at.Y = int(std::floor((y / w + 1) * 0.5f * float(contextHeight)));
        at.Visible = at.X >= 0 && at.X < contextWidth && at.Y >= 0 && at.Y < contextHeight;
        return at;
    }

    /// The pixel a world point lands on (0 when it lands outside the frame).
    uint32_t PixelAt(const comms::cVec3& p) const {
        const Landing at = LandingOf(p);
        return at.Visible ? Pixel(at.X, at.Y) : 0u;
    }

    /// A texture of one colour (bytes r, g, b, a) with linear filtering.
    int FlatTexture(std::vector<unsigned char> rgba, int width = 4, int height = 4) {
        TestImage image = Flat(comms::cFormat::Rgba8, width, height, std::move(rgba));
        const int sampler = comms::cRender::GetSamplerStateID(comms::cFilter::Linear, comms::cAddressMode::Clamp,
                                                              comms::cAddressMode::Clamp, comms::cAddressMode::Clamp);
        return device->AddTexture(*AsImage(&image), sampler);
    }
};

inline int Red(uint32_t pixel) { return int(pixel & 0xFF); }
inline int Green(uint32_t pixel) { return int((pixel >> 8) & 0xFF); }
inline int Blue(uint32_t pixel) { return int((pixel >> 16) & 0xFF); }

} // namespace gltest
