// The cross-field stages one after another, as the remesh commands run them, on closed shapes.
#include "CrossFieldMeshes.h"

#include "framework/meshes/cMeshConatainer.h"

#include <gtest/gtest.h>

using namespace cftest;

// Without hole closing and quad cleanup the raw faces are mostly, not all, quads.
TEST(CrossFieldPipeline, SphereBecomesAQuadMeshOfAboutTheWantedSize) {
    struct Case {
        int target;
    } cases[] = {{150}, {400}};
    for (const Case& c : cases) {
        auto cf = Field(CubeSurface(8, 5, true));
        RunField(*cf);
        cf->CreateCollapsedSpanningTree();
        cf->AssignDUDV();
        cf->AssignTC();
        ASSERT_TRUE(cf->SolveTC(c.target));
        comms::cMat4 toScene = comms::cMat4::Identity;
        std::unique_ptr<comms::cMeshConatainer> mc(cf->CreateCoarseMesh(toScene, 0, false));
        int polys = 0, quads = 0;
        for (int i = 0; i < mc->Raw.Count(); i += 1 + mc->Raw[i][0]) {
            ++polys;
            quads += mc->Raw[i][0] == 4;
        }
        EXPECT_GE(quads, polys * 2 / 3) << c.target;
        EXPECT_NEAR(polys, c.target, c.target * 0.3) << c.target;
        // Every vertex on the surface: within the chord error of the 8 x 8 faces per side.
        for (int i = 0; i < mc->Positions.Count(); ++i) EXPECT_NEAR(mc->Positions[i].Length(), 5.0f, 0.15f);
    }
}
