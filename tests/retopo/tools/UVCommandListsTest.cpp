// The command lists of the UV tool's panel: which entries each selection kind lists for the UV
// and the retopology tool, what a pressed item runs, and the hashes that rebuild the toolset.
#include "tests/ui/tools/PaintUndoSupport.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "tests/retopo/tools/UVFixtures.h"

#include <string>
#include <vector>

namespace {

class UVCommandLists : public putest::PaintUndo {
protected:
    UV_map_Tool& t = m_RetopoTool;
    ClusteredMesh& m = m_RetopoTool.Mesh;
    bool saved[6] = {};
    void SetUp() override {
        PaintUndo::SetUp();
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        bool* switches[6] = {&t.uvVerts, &t.uvEdges, &t.uvFaces, &t.uvBody, &t.uvBrush, &t.uvTweak};
        for (int i = 0; i < 6; ++i) saved[i] = *switches[i];
    }
    void TearDown() override {
        bool* switches[6] = {&t.uvVerts, &t.uvEdges, &t.uvFaces, &t.uvBody, &t.uvBrush, &t.uvTweak};
        for (int i = 0; i < 6; ++i) *switches[i] = saved[i];
        m.Clear();
        PaintUndo::TearDown();
    }
    // Turns on one switch of the radio group (0 none).
    void Only(bool UV_map_Tool::*on) {
        t.uvVerts = t.uvEdges = t.uvFaces = t.uvBody = t.uvBrush = t.uvTweak = false;
        if (on != nullptr) t.*on = true;
    }
    // Headings (without their "*") and items of a list.
    static void Split(Enumerator* e, std::vector<std::string>& headings, std::vector<std::string>& items) {
        for (int k = 0; k < e->GetAmount(); ++k) {
            const std::string text = e->GetStr(k);
            if (!text.empty() && text[0] == '*') headings.push_back(text.substr(1));
            else items.push_back(text);
        }
    }
};

TEST_F(UVCommandLists, EachKindListsItsEntriesAndTheRetopologyListsLackTheUVRoomOnes) {
    struct Case {
        bool UV_map_Tool::*on;
        bool uvTool;
        size_t headings, items;
        int probe;
        const char* probeText;
    };
    const Case cases[] = {
        {&UV_map_Tool::uvBody, true, 2, 28, 8, "RestoreUV"},
        {&UV_map_Tool::uvBody, false, 2, 25, 7, "STORE_UV"},
        {&UV_map_Tool::uvBrush, true, 2, 14, 13, "uvInvSel"},  // no selection kind: list 0
        {&UV_map_Tool::uvEdges, true, 2, 26, 18, "uvToLine"},
        {&UV_map_Tool::uvVerts, true, 2, 19, 18, "uvRelax"},
        {&UV_map_Tool::uvFaces, false, 2, 20, 15, "Strict"},
    };
    for (const Case& c : cases) {
        Only(c.on);
        Enumerator* list = t.GetExtraCommandsEnumTemp(c.uvTool);
        ASSERT_NE(list, nullptr);
        std::vector<std::string> headings, items;
        Split(list, headings, items);
        EXPECT_EQ(headings, (std::vector<std::string>{"Commands", "Selected"})) << c.probeText;
        EXPECT_EQ(items.size(), c.items) << c.probeText;
        ASSERT_LT(size_t(c.probe), items.size());
        EXPECT_EQ(items[size_t(c.probe)], c.probeText);
        EXPECT_EQ(t.GetExtraCommandsEnumTemp(c.uvTool), list) << "filled once, then reused";
        EXPECT_EQ(list->GetAmount(), int(headings.size() + items.size()));
    }
}

TEST_F(UVCommandLists, ItemEighteenStraightensTheEdgeStripAndItemsBeyondTheListRunNothing) {
    for (const comms::cVec2& p : {comms::cVec2(0, 0), comms::cVec2(0.5f, 0.5f), comms::cVec2(1, 0)})
        m.UVVerts.Add(UVVert{0, 0, p});
    m.SelUVEdges.Add(DWORDS2{0, 1});
    m.SelUVEdges.Add(DWORDS2{1, 2});
    Only(&UV_map_Tool::uvEdges);
    t.ActivateExtraCommandTemp(26, true);  // the edge list ends at 25
    t.ActivateExtraCommandTemp(-1, true);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    t.ActivateExtraCommandTemp(18, true);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_NEAR(m.UVVerts[1].UV.y, 0, 1e-6f) << "onto the chord";
    // The retopology tool's item 15 is the same place (three UV room entries fewer).
    m.UVVerts[1].UV = comms::cVec2(0.5f, 0.5f);
    t.ActivateExtraCommandTemp(15, false);
    EXPECT_NEAR(m.UVVerts[1].UV.y, 0, 1e-6f);
    // Without a selection kind the rotations are not in the list and do nothing.
    Only(nullptr);
    t.ActivateExtraCommandTemp(14, true);
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
}

TEST_F(UVCommandLists, ItemEighteenRelaxesWithVerticesFacesOrBody) {
    // The centre of a 2 x 2 grid pulled out of place: relaxing brings it back towards (0.5, 0.5).
    uvtest::UVGrid(m, 2);
    m.SelUVVerts.Add(4);
    int level = 0;
    for (bool UV_map_Tool::*on : {&UV_map_Tool::uvVerts, &UV_map_Tool::uvFaces, &UV_map_Tool::uvBody}) {
        Only(on);
        m.UVVerts[4].UV = comms::cVec2(0.9f, 0.9f);
        t.ActivateExtraCommandTemp(18, true);
        EXPECT_EQ(UndoMaster::UndoLevel, ++level);
        EXPECT_LT((m.UVVerts[4].UV - comms::cVec2(0.5f, 0.5f)).Length(), 0.5f) << level;
    }
}

TEST_F(UVCommandLists, TheBrushSwitchChangesBothToolsetHashes) {
    Only(nullptr);
    // The UV tool's own hashes; the retopology tool weighs the switches its own way.
    const int toolset = t.UV_map_Tool::GetToolsetHash(), lists = t.UV_map_Tool::GetToolsListHash();
    t.uvBrush = true;
    EXPECT_EQ(t.UV_map_Tool::GetToolsetHash() - toolset, 16);
    EXPECT_EQ(t.UV_map_Tool::GetToolsListHash() - lists, 8);
}

} // namespace
