/// The paint scene of the layer file tests: two faces of a 32 x 32 texture with the layers
/// "paint" and "glaze", and the PSD lookups the tests share.
#pragma once

#include "framework/images/psd_io.h"
#include "tests/tools/io/ExportFixture.h"
#include "tools/io/LayerMaps.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace layerfiletest {

constexpr int kSize = 32;
// Colour words: blue in bits 0-7, red in 16-23, alpha on top.
constexpr unsigned kRed = 0x00FF0000u, kBlue = 0x000000FFu;
// The composed surface's specular, which a layer's specular map shows without a texel store.
constexpr unsigned kSurfaceSpecular = 90;

// Two 4 x 4 faces whose UV island covers texels x 0..7, y 0..3 of a 32 x 32 texture, with the
// layers "paint" (red, normal, full opacity, depth 0.5, specular 40) and "glaze" (blue, blend 3,
// opacity 0.5, depth -0.25, specular 200).
class LayerFiles : public exporttest::SceneMeshExport {
protected:
    void SetUp() override {
        SceneMeshExport::SetUp();
        BuildScene(2, 1, 4, 0.0f, kSize);
        for (int i = 0; i < PMS.UVVerts.NValues; ++i) {
            VertexUV& c = PMS.UVVerts[i];
            c.u = c.U0 = c.u * 0.25f;
            c.v = c.V0 = c.v * 0.125f;
        }
        for (int f = 0; f < 2; ++f)
            iotest::EditPoints(PMS, f, [](SurfPoint3D& p, int, int) {
                p.BaseN = p.N = comms::cVec3(0, 0, 1);
                p.Opacity = 1;
                p.Color = kSurfaceSpecular << 24 | 0x404040u;
            });
        Paint(1, "paint", kRed | 40u << 24, 0.5f, 0, 1.0f);
        Paint(2, "glaze", kBlue | 200u << 24, -0.25f, 3, 0.5f);
        PMS.CurrRT = 0;
        PMS.CurrMtl = -2;
        PMS.SelRTSize();
        previousWidth = AppOptions::BorderEdgesWidth;
        AppOptions::BorderEdgesWidth = 2;
    }
    void TearDown() override {
        AppOptions::BorderEdgesWidth = previousWidth;
        SceneMeshExport::TearDown();
    }
    // Colour and specular share the texel word (specular in the top byte).
    static void Paint(int id, const char* name, unsigned word, float depth, int blend, float opacity) {
        OneLayerInfo* layer = PMS.GetLayer(id);
        layer->Name.Assign(name);
        layer->ColorOp = blend;
        layer->ColorTransparency = opacity;
        for (int f = 0; f < 2; ++f)
            iotest::FillLayer(PMS, f, id, [&](int, int) {
                return OneLayerPoint{comms::cVec3(0, 0, depth), word, 1.0f, 0.0f};
            });
    }
    // The PSD layer of that name; null when there is none.
    static const psd_Layer* Named(const psd_io& psd, const char* name) {
        for (int i = 0; i < psd.Layers.NValues; ++i)
            if (std::string(psd.Layers[i]->Name.GetText()) == name) return psd.Layers[i];
        return nullptr;
    }
    static int IndexOf(const psd_io& psd, const char* name) {
        for (int i = 0; i < psd.Layers.NValues; ++i)
            if (std::string(psd.Layers[i]->Name.GetText()) == name) return i;
        return -1;
    }
    // Canvas word at texel (x, y) of the texture (y up, the canvas runs top-down).
    static unsigned Texel(psd_io& psd, int layer, int x, int y) {
        std::unique_ptr<uint32_t[]> words(psd.GetRGBMASK(layer, kSize, kSize));
        return words[size_t(x) + size_t(kSize) * size_t(kSize - 1 - y)];
    }
    // The paint layer of that name and the stack's names, bottom first.
    static OneLayerInfo* Layer(const char* name) {
        for (int i = 0; i < PMS.Layers.NValues; ++i)
            if (std::string(PMS.Layers[i]->Name.GetText()) == name) return PMS.Layers[i];
        return nullptr;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < PMS.Layers.NValues; ++i) names.push_back(PMS.Layers[i]->Name.GetText());
        return names;
    }
    // The layer's colour word at texel (x, y), y up.
    static unsigned Colour(const char* name, int x, int y) {
        const OneLayerInfo* layer = Layer(name);
        if (layer == nullptr) return 0xDEADBEEFu;
        std::unique_ptr<unsigned[]> map(GetLayerColor(PMS, layer->LayerID, true));
        return map[size_t(x) + size_t(kSize) * size_t(kSize - 1 - y)];
    }
    std::string Bytes(const std::string& path) const { return exporttest::ReadFile(path); }
    int previousWidth = 64;
};

} // namespace layerfiletest
