// A render target stored without a size loads with the render size (the default one where the
// file gives none), so that its faces' paint has textures to be drawn into; a stored size stays.
#include "SceneFileFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

TEST_F(SceneFile, ARenderTargetWithoutASizeTakesTheRenderSize) {
    struct Case {
        int renderX, renderY, storedX, storedY, loadedX, loadedY;
    };
    const Case cases[] = {
        {512, 1024, 0, 0, 512, 1024},   // the render size of the file
        {512, 1024, -5, 64, 512, 1024},  // a negative side counts as none
        {512, 1024, 256, 0, 512, 1024},
        {0, 0, 0, 0, 2048, 2048},        // neither sized: the default render size
        {512, 1024, 256, 128, 256, 128}, // a stored size stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.renderX << " x " << c.renderY << ", " << c.storedX << " x " << c.storedY);
        PMS.Clear(false);
        BuildPainted(PMS);
        PMS.TexWidth = c.renderX;
        PMS.TexHeight = c.renderY;
        PMS.RenderTargets[0]->rtSizeX = c.storedX;
        PMS.RenderTargets[0]->rtSizeY = c.storedY;
        const std::string path = Path("targets.hrb");
        ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
        PMS.Clear(false);
        ASSERT_TRUE(LoadMesh(PMS, path.c_str()));
        ASSERT_EQ(PMS.RenderTargets.NValues, 1);
        const MRenderTarget& rt = *PMS.RenderTargets[0];
        EXPECT_EQ(rt.rtSizeX, c.loadedX);
        EXPECT_EQ(rt.rtSizeY, c.loadedY);
    }
}

} // namespace
