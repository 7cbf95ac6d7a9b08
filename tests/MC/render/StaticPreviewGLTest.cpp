// The static mesh previews made from a mesh container, drawn through the shipped "mpreview"
// shader on the OpenGL test device with an off-axis perspective camera and read back: the body
// shows light grey and the subtracted part red, each where its corners project.
#include "tests/framework/render/ShippedShaderView.h"

#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"

#include <memory>

using namespace gltest;
using comms::cVec3;

namespace {

// Two unit squares facing +z: "body" about (2, -0.5, 0) and "cut_negative" about (-0.5, 1.5, 0.5).
void BodyAndCut(comms::cMeshConatainer& m) {
    const cVec3 centres[2] = {cVec3(2, -0.5f, 0), cVec3(-0.5f, 1.5f, 0.5f)};
    const char* names[2] = {"body", "cut_negative"};
    for (int k = 0; k < 2; ++k) {
        for (const cVec3& d : {cVec3(-0.5f, -0.5f, 0), cVec3(0.5f, -0.5f, 0), cVec3(0.5f, 0.5f, 0), cVec3(-0.5f, 0.5f, 0)})
            m.Positions.Add(centres[k] + d);
        comms::cMeshConatainer::Object object;
        object.Name = names[k];
        m.Objects.Add(object);
        m.Raw.Add(comms::cVec<int, 3>(4, 0, k));
        for (int c = 0; c < 4; ++c) m.Raw.Add(comms::cVec<int, 3>(4 * k + c, -1, -1));
    }
}

class StaticPreviewGL : public ShippedShaderView {
protected:
    void SetUp() override {
        ShippedShaderView::SetUp();
        if (IsSkipped()) return;
        UseShipped({"mpreview"});
    }
};

} // namespace

TEST_F(StaticPreviewGL, TheBodyAndItsCutShowWhereTheyProject) {
    const struct Case {
        const char* what;
        StaticMesh* (*create)(comms::cMeshConatainer*);
    } cases[] = {{"smooth", CreateStaticFromRawMesh}, {"flat", CreateStaticFromRawMesh2}};
    const cVec3 body(2, -0.5f, 0), cut(-0.5f, 1.5f, 0.5f), between = (body + cut) * 0.5f;
    for (const Case& c : cases) {
        comms::cMeshConatainer container;
        BodyAndCut(container);
        std::unique_ptr<StaticMesh> mesh(c.create(&container));
        ASSERT_NE(mesh, nullptr) << c.what;
        ClearWindow();
        mesh->render();
        glFinish();
        for (const cVec3& p : {body, cut, between}) ASSERT_TRUE(LandingOf(p).Visible) << c.what;
        // Lit face on (the light defaults to the view axis): 0.82 grey and (0.85, 0.25, 0.2).
        const uint32_t b = PixelAt(body), n = PixelAt(cut);
        EXPECT_NEAR(Red(b), 209, 3) << c.what << std::hex << " body " << b;
        EXPECT_NEAR(Green(b), 209, 3) << c.what << std::hex << " body " << b;
        EXPECT_NEAR(Red(n), 217, 3) << c.what << std::hex << " cut " << n;
        EXPECT_NEAR(Green(n), 64, 3) << c.what << std::hex << " cut " << n;
        EXPECT_EQ(PixelAt(between) & 0xFFFFFF, 0u) << c.what << ": nothing between the two";
    }
}
