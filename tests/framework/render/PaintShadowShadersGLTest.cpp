// The shadow look-up of the shipped paint-mesh shaders ("obj_sel" and "obj_tbn" with SHADOW) on
// the OpenGL test device: a square over the whole frame, lit flat white, darkened exactly where
// ShadowTM takes its points onto the part of the shadow map that holds something nearer.
#include "ShippedShaderView.h"

#include <algorithm>
#include <vector>

using namespace gltest;
using comms::cVec3;

namespace {

class PaintShadowShadersGL : public ShippedShaderView {
protected:
    void SetUp() override {
        ShippedShaderView::SetUp();
        if (IsSkipped()) return;
        UseShipped({"obj_sel", "obj_tbn"});
        viewer->ViewProj = comms::cMat4::Identity;  // the square's x and y are the frame's
        white = FlatTexture({255, 255, 255, 255});
        flatRelief = FlatTexture({128, 128, 0, 0});
        // 2 x 2 texels: the left ones hold depth 0 (an occluder at the light), the right ones depth 1.
        const std::vector<unsigned char> row = {0, 0, 0, 255, 255, 255, 255, 255};
        TestImage map{comms::cFormat::Rgba8, 2, 2, 1, 1, row};
        map.data.resize(2 * row.size());
        std::copy(row.begin(), row.end(), map.data.begin() + long(row.size()));
        const int nearest = comms::cRender::GetSamplerStateID(comms::cFilter::Nearest, comms::cAddressMode::Clamp,
                                                              comms::cAddressMode::Clamp, comms::cAddressMode::Clamp);
        shadowMap = device->AddTexture(*AsImage(&map), nearest);
    }
    // Binds the textures and the flat white light of the shader, with ShadowTM.
    void Prepare(int shader, const comms::cMat4& shadowTM) {
        comms::cRender::SetShader(shader);
        const struct {
            const char* name;
            int texture;
        } samplers[] = {{"s_Sampler0", white}, {"s_Sampler1", flatRelief}, {"s_Sampler2", white},
                        {"s_Sampler3", white}, {"s_ShadowSampler", shadowMap}};
        for (const auto& s : samplers) comms::cRender::SetTexture(comms::cRender::GetSamplerID(shader, s.name), s.texture);
        const auto set = [shader](const char* name, auto value) {
            comms::cRender::SetShaderConst(comms::cRender::GetShaderConstID(shader, name), value);
        };
        set("LAmbient", 1.0f);
        set("LDiffuse", 0.0f);
        set("LightColor", comms::cVec4(1, 1, 1, 1));
        set("FreezeMod", 0.0f);
        set("ShadowTM", shadowTM);
    }
    int white = -1, flatRelief = -1, shadowMap = -1;
};

} // namespace

TEST_F(PaintShadowShadersGL, ThePointsReachTheShadowMapAsRowsThroughShadowTM) {
    // (x, y, z) to (x / 2 + 1/2, y / 2 + 1/2, 1/2): the frame's left half onto the near texel.
    const comms::cMat4 shadowTM(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 1);
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    std::vector<comms::cVertex::PositionNormalTextured> plain;
    std::vector<TbnVertex> framed;
    for (const auto& c : corners) {
        plain.push_back({cVec3(c[0], c[1], 0), cVec3(0, 0, 1), comms::cVec2(0.5f, 0.5f)});
        framed.push_back({c[0], c[1], 0, 0.5f, 0.5f, {128, 128, 255, 255}, {255, 128, 128, 255}, {128, 255, 128, 255}});
    }
    const struct Case {
        const char* name;
        int format;
        const void* vertices;
    } cases[] = {
        {"obj_sel", comms::cVertex::PositionNormalTextured::FormatID, plain.data()},
        {"obj_tbn", comms::VertexTBN::FormatID, framed.data()},
    };
    for (const Case& c : cases) {
        const int shader = comms::cRender::GetShaderID(c.name, c.format, "#define VIEW_ALL\n#define SHADOW");
        ASSERT_GE(shader, 0) << c.name;
        ClearWindow();
        Prepare(shader, shadowTM);
        comms::cRender::DrawArrays(comms::cTopology::TriangleList, c.vertices, 6);
        glFinish();
        // The shadow darkens to 0.6 of the light.
        EXPECT_NEAR(Red(Pixel(16, 32)), 153, 3) << c.name << std::hex << " " << Pixel(16, 32);
        EXPECT_NEAR(Red(Pixel(48, 32)), 255, 3) << c.name << std::hex << " " << Pixel(48, 32);
    }
}
