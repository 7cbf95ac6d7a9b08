// The occlusion that a projection leaves in the normal-map layer, moved into the occlusion layer
// as grey: scaled so that the lit texels (128 or more) average 128, unscaled when none is lit,
// and cleared where it was.
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "retopo/tools/RetopoMergeSteps.h"
#include "tests/paint/texels/TexelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RetopoOcclusion, LitTexelsAverage128AndDarkOnesAloneAreCopiedUnscaled) {
    const struct {
        const char* what;
        std::vector<unsigned> bytes, grey;
    } cases[] = {
        // Lit mean (128 + 255) / 2 = 191.5: the factor 128 / 191.5, values truncated.
        {"lit and dark", {128, 255, 64}, {85, 170, 42}},
        {"all below 128", {10, 127, 0}, {10, 127, 0}},
        {"all at 128", {128, 128, 128}, {128, 128, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        texeltest::SceneStore scene(16);
        ModelPointsScope& store = *scene.Store;
        const int normals = PMS.AddLayer(false, -1, -1), occlusion = PMS.AddLayer(false, -1, -1);
        for (size_t k = 0; k < c.bytes.size(); ++k)
            texeltest::WritePoint(store, int(k), 0, normals).Specular = (unsigned char)c.bytes[k];
        MoveOcclusionIntoLayer(PMS, normals, occlusion);
        for (size_t k = 0; k < c.bytes.size(); ++k) {
            const OneLayerPoint2D* grey = texeltest::PointAt(store, int(k), 0, occlusion);
            ASSERT_NE(grey, nullptr) << k;
            const unsigned g = c.grey[k];
            EXPECT_EQ(grey->Color, 0xFF000000u | g << 16 | g << 8 | g) << k;
            EXPECT_EQ(texeltest::PointAt(store, int(k), 0, normals)->Specular, 0) << "cleared";
        }
    }
}

} // namespace
