// The OpenGL test device with shipped shader sources copied into its program folder, looking
// through a perspective camera off to one side (its view-projection matrix is far from
// symmetric, so a point multiplied the wrong way round lands elsewhere or nowhere), and the frame
// pixel a world point must land on. The fixture of the read-back tests of world-space shaders.
#pragma once

#include "cRenderGLTestFixture.h"

#include "framework/render/AppVertexFormats.h"

#include <cmath>
#include <vector>

namespace gltest {

/// The paint mesh's vertex with a tangent frame (`comms::VertexTBN`): the frame packed as bytes
/// 128 + 127 x component.
struct TbnVertex {
    float x, y, z, u, v;
    unsigned char n[4], t[4], b[4];
};
static_assert(sizeof(TbnVertex) == 32, "the frame vertex of the paint mesh");

struct Landing {
    bool Visible = false;
    int X = 0, Y = 0;  // from the bottom row, as `Pixel` reads
};

/// Where a camera puts a world point on a frame of width x height pixels: the point is a row
/// times the view-projection matrix.
inline Landing LandingOf(const comms::cViewer& viewer, int width, int height, const comms::cVec3& p) {
    const comms::cMat4& m = viewer.ViewProj;
    const float x = p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12];
    const float y = p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13];
    const float w = p.x * m.m[3] + p.y * m.m[7] + p.z * m.m[11] + m.m[15];
    Landing at;
    if (!(w > 0)) return at;
    at.X = int(std::floor((x / w + 1) * 0.5f * float(width)));
    at.Y = int(std::floor((y / w + 1) * 0.5f * float(height)));
    at.Visible = at.X >= 0 && at.X < width && at.Y >= 0 && at.Y < height;
    return at;
}

/// A texture of one colour (bytes r, g, b, a) with linear filtering, made on the device.
inline int FlatTexture(comms::cRenderGL& device, std::vector<unsigned char> rgba, int width = 4, int height = 4) {
    TestImage image = Flat(comms::cFormat::Rgba8, width, height, std::move(rgba));
    const int sampler = comms::cRender::GetSamplerStateID(comms::cFilter::Linear, comms::cAddressMode::Clamp,
                                                          comms::cAddressMode::Clamp, comms::cAddressMode::Clamp);
    return device.AddTexture(*AsImage(&image), sampler);
}

class ShippedShaderView : public GlDeviceTest {
protected:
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

    /// Where the camera puts a world point.
    Landing LandingOf(const comms::cVec3& p) const { return gltest::LandingOf(*viewer, contextWidth, contextHeight, p); }

    /// The pixel a world point lands on (0 when it lands outside the frame).
    uint32_t PixelAt(const comms::cVec3& p) const {
        const Landing at = LandingOf(p);
        return at.Visible ? Pixel(at.X, at.Y) : 0u;
    }

    /// A texture of one colour (bytes r, g, b, a) with linear filtering.
    int FlatTexture(std::vector<unsigned char> rgba, int width = 4, int height = 4) {
        return gltest::FlatTexture(*device, std::move(rgba), width, height);
    }
};

inline int Red(uint32_t pixel) { return int(pixel & 0xFF); }
inline int Green(uint32_t pixel) { return int((pixel >> 8) & 0xFF); }
inline int Blue(uint32_t pixel) { return int((pixel >> 16) & 0xFF); }

} // namespace gltest
