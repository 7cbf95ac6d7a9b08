// The repair of the layer stack: layers with negative identifiers get new unique ones that
// their faces' records and texel blocks follow, repeated identifiers are renumbered with their
// paint, and the identifier table is rebuilt after a renumbering.
#include "tests/paint/layers/LayerFixture.h"
#include "ui/interface/FixLayers.h"

#include <string>
#include <vector>

namespace {

class FixLayersTest : public LayerStack {
protected:
    void TearDown() override {
        PMS.Layers.reset_class(&PMS.Layers);
        LayerStack::TearDown();
    }
    // A stack of these identifiers from the bottom, layer i named "L<i>"; one face whose list
    // holds a record of every layer, and one texel block that holds a block of every layer, all
    // bound to their layer records before the identifiers are set as a damaged file leaves them.
    static void Build(const std::vector<int>& ids) {
        const int face = AddFace();
        ModelPointsScope* store = texeltest::StoreMesh::AddTarget(PMS, 32, 32);
        MapQuad* quad = store->CreateQuad(bi_DWORD{0, 0});
        PMS.Layers.reset_class(&PMS.Layers);
        for (size_t i = 0; i < ids.size(); ++i) PMS.AddLayer(false, -1, int(100 + i));
        PMS.RebuildLayerOrder(0);
        for (size_t i = 0; i < ids.size(); ++i) {
            OneLayerInfo* layer = PMS.Layers[int(i)];
            layer->Name.Assign(("L" + std::to_string(i)).c_str());
            Paint(face, layer->LayerID, 0xFF000000u + unsigned(i), 1);
            quad->AddLayerRef(&PMS, layer);
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            OneLayerInfo* layer = PMS.Layers[int(i)];
            OneFace& f = PMS.Faces[face];
            for (int k = 0; k < f.NumLayers; ++k)
                if (f.Layers[k].Layer == layer) f.Layers[k].LayerID = ids[i];
            for (int k = 0; k < quad->Layers.NValues; ++k)
                if (quad->Layers[k]->Layer == layer) quad->Layers[k]->LayerID = ids[i];
            layer->LayerID = ids[i];
        }
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < PMS.Layers.NValues; ++i) names.push_back(PMS.Layers[i]->Name.GetText());
        return names;
    }
    static MapQuad* Quad() { return PMS.RenderTargets[0]->Store->FindQuad(0, 0); }
};

struct Case {
    std::vector<int> before, after;
    std::vector<std::string> names;
};

TEST_F(FixLayersTest, NegativeAndRepeatedIdentifiersGetNewOnes) {
    const Case cases[] = {
        {{0, 1, 2}, {0, 1, 2}, {"L0", "L1", "L2"}},              // a sound stack stays
        {{0, -3}, {0, 1}, {"L0", "L1"}},                         // the next free identifier
        {{0, 5, -2}, {0, 5, 6}, {"L0", "L1", "L2"}},             // above the largest, not the count
        {{0, -3, -1, 2}, {0, 3, 4, 2}, {"L0", "L1", "L2", "L3"}}, // each one counts the earlier ones
        {{-4}, {1}, {"L0"}},                                     // a lone negative base: at least 1
        {{0, 1, 1}, {0, 1, 2}, {"L0", "L1", "L2"}},              // the upper of the pair is renumbered
        {{0, 2, 3, 2, 3}, {0, 2, 3, 4, 5}, {"L0", "L1", "L2", "L3", "L4"}}, // each repeat in turn
        {{0, 0}, {0, 1}, {"L0", "L1"}},                          // a second base identifier too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before));
        Build(c.before);
        FixLayers(&PMS);
        EXPECT_EQ(StackIDs(), c.after);
        EXPECT_EQ(Names(), c.names);
        TearDown();
        SetUp();
    }
}

TEST_F(FixLayersTest, TheRecordsOfARenumberedLayerFollowItAndTheTableIsRebuilt) {
    Build({0, 7, -3});
    OneLayerInfo* renamed = PMS.Layers[2];
    FixLayers(&PMS);
    ASSERT_EQ(renamed->LayerID, 8);
    const OneFace& f = PMS.Faces[0];
    int faceRecords = 0;
    for (int k = 0; k < f.NumLayers; ++k) {
        if (f.Layers[k].Layer == renamed) {
            EXPECT_EQ(f.Layers[k].LayerID, 8);
            ++faceRecords;
            EXPECT_EQ(f.Layers[k].Points[0].Color, 0xFF000002u) << "the layer keeps its paint";
        }
    }
    EXPECT_EQ(faceRecords, 1);
    ASSERT_NE(Quad(), nullptr);
    ASSERT_NE(Quad()->FindLayer(8), nullptr) << "the texel block follows";
    EXPECT_EQ(Quad()->FindLayer(8)->Layer, renamed);
    EXPECT_EQ(Quad()->FindLayer(-3), nullptr);
    // Identifier -> position + 1, and -1 for identifiers that name no layer.
    ASSERT_EQ(PMS.LayerOrder.NValues, 9);
    EXPECT_EQ(PMS.LayerOrder[0], 1);
    EXPECT_EQ(PMS.LayerOrder[7], 2);
    EXPECT_EQ(PMS.LayerOrder[8], 3);
    for (int id = 1; id < 7; ++id) EXPECT_EQ(PMS.LayerOrder[id], -1) << id;
}

TEST_F(FixLayersTest, ARepeatedIdentifierKeepsBothLayersPaint) {
    Build({0, 4, 4});
    OneLayerInfo* lower = PMS.Layers[1];
    OneLayerInfo* upper = PMS.Layers[2];
    FixLayers(&PMS);
    ASSERT_EQ(StackIDs(), (std::vector<int>{0, 4, 5}));
    const OneFace& f = PMS.Faces[0];
    for (int k = 0; k < f.NumLayers; ++k) {
        if (f.Layers[k].Layer == lower) {
            EXPECT_EQ(f.Layers[k].Points[0].Color, 0xFF000001u);
        }
        if (f.Layers[k].Layer == upper) {
            EXPECT_EQ(f.Layers[k].LayerID, 5);
            EXPECT_EQ(f.Layers[k].Points[0].Color, 0xFF000002u);
        }
    }
    ASSERT_NE(Quad()->FindLayer(4), nullptr);
    ASSERT_NE(Quad()->FindLayer(5), nullptr);
    EXPECT_EQ(Quad()->FindLayer(4)->Layer, lower);
    EXPECT_EQ(Quad()->FindLayer(5)->Layer, upper);
    EXPECT_EQ(PMS.LayerOrder[5], 3);
}

} // namespace
