// The layer records as the start-up wires them: a change of a scene layer's settings through its
// record recomposes the faces of the scene mesh that hold that layer, and only those; renaming
// a layer recomposes nothing.
#include "app/Startup.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LayerRecordHooks : public ::testing::Test {
protected:
    void SetUp() override {
        InstallStartupHooks();
        InitClassList();
        PMS.Clear(true);
        // Three quads with 2 x 2 point grids; the middle one alone holds paint of layer 1.
        meshtest::BuildGrid(PMS, 3, 1, 2);
        for (int f = 0; f < 3; ++f) PMS.GetSomeLayer(f, 0, true);
        layer = PMS.AddLayer(false, -1, -1);
        PMS.GetSomeLayer(1, layer, true);
        PMS.DirtyFaces.reset();
    }
    void TearDown() override { PMS.Clear(true); }

    bool Dirty(int face) { return PMS.DirtyFaces[unsigned(face)] != nullptr; }

    int layer = -1;
};

TEST_F(LayerRecordHooks, ChangingALayersSettingsRecomposesTheFacesThatHoldIt) {
    ASSERT_GT(layer, 0);
    OneLayerInfo* record = PMS.GetLayer(layer);
    ASSERT_NE(record, nullptr);
    struct Case {
        const char* member;
        bool recomposes;
    };
    const Case cases[] = {{"Name", false}, {"ColorTransparency", true}, {"Visible", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        PMS.DirtyFaces.reset();
        EXPECT_FALSE(record->OnChangeMember(nullptr, nullptr, nullptr, c.member));
        EXPECT_EQ(Dirty(1), c.recomposes);
        EXPECT_FALSE(Dirty(0)) << "a face without the layer stays as it is";
        EXPECT_FALSE(Dirty(2));
    }
}

}  // namespace
