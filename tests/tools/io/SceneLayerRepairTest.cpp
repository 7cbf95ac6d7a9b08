// A scene whose layer stack was stored with a negative layer identifier loads with the layer
// renumbered to a free identifier, its paint still on the faces and no layer made up for the
// faces' records.
#include "SceneFileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace scenetest;

TEST_F(SceneFile, ALayerStoredWithANegativeIdentifierLoadsRenumberedWithItsPaint) {
    BuildPainted(PMS);
    ASSERT_EQ(PMS.Layers.NValues, 2);
    // The stack text names the painted layer -3; its faces' records keep naming it 1.
    PMS.Layers[1]->LayerID = -3;
    const std::string path = Path("negative.hrb");
    ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
    PMS.Clear(false);

    ASSERT_TRUE(LoadMesh(PMS, path.c_str()));
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int i = 0; i < PMS.Layers.NValues; ++i) {
        ids.push_back(PMS.Layers[i]->LayerID);
        names.push_back(PMS.Layers[i]->Name.GetText());
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(names, (std::vector<std::string>{"Layer 0", "paint"}));
    ASSERT_GE(PMS.LayerOrder.NValues, 2);
    EXPECT_EQ(PMS.LayerOrder[1], 2) << "the identifier table names the renumbered layer";
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFaceLayer* l = PMS.GetSomeLayer(f, 1, false);
        ASSERT_NE(l, nullptr) << f;
        EXPECT_EQ(l->Layer, PMS.Layers[1]) << "bound to the stored layer, not to a new one";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(l->Points[i].Color, 0x40102030u + unsigned(i)) << f << " " << i;
    }
}

} // namespace
