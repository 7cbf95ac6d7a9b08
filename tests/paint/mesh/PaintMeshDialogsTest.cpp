// The settings dialogs of the paint mesh: which members their panels show in which state, their
// defaults, and the import dialog's carrying of the first UV set's size to the others.
#include "paint/mesh/PaintMeshDialogs.h"

#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Returns the members the panel offers in the object's present state. The list is a copy, so it
// must be taken again after a setting changes.
std::vector<std::string> Shown(BaseClass& object) {
    std::vector<std::string> ids;
    const int n = object.GetAmountOfElements();
    for (int i = 0; i < n; ++i) ids.emplace_back(object.GetElementID(i));
    return ids;
}

bool Has(const std::vector<std::string>& ids, const char* id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Size index 0 means a custom size, and each axis decides for itself: a zero in X shows only the X
// field, a zero in Y only the Y field.
TEST(PaintMeshDialogs, CustomSizeFieldsShowOnlyWithCustomSize) {
    ImpUV2 uv;
    EXPECT_EQ(uv.TextureSizeX, 5u);
    EXPECT_EQ(uv.CustomSizeX, 256);
    EXPECT_FALSE(Has(Shown(uv), "CUSTOM_SIZE_X"));
    uv.TextureSizeX = 0;
    EXPECT_TRUE(Has(Shown(uv), "CUSTOM_SIZE_X"));
    EXPECT_FALSE(Has(Shown(uv), "CUSTOM_SIZE_Y"));
    uv.TextureSizeX = 3;
    uv.TextureSizeY = 0;
    EXPECT_FALSE(Has(Shown(uv), "CUSTOM_SIZE_X"));
    EXPECT_TRUE(Has(Shown(uv), "CUSTOM_SIZE_Y"));
}

TEST(PaintMeshDialogs, ImportPanelShowsTheAngleWithSmoothingGroupsAndSnapWithTheTransform) {
    DPSettings s;
    EXPECT_EQ(s.AutoSmoothLimitAngle, 30.0f);
    // PMS is the global scene mesh, so its flag is saved here and put back at the end. The angle
    // depends on the settings object itself, the snap option on this global.
    const bool keep = PMS.KeepTransform;
    PMS.KeepTransform = false;
    std::vector<std::string> ids = Shown(s);
    EXPECT_TRUE(Has(ids, "DontCentrify"));
    EXPECT_FALSE(Has(ids, "DontSnapSubdVertices"));
    EXPECT_FALSE(Has(ids, "AUTO_SMOOTH_LIMIT_ANGLE"));
    s.AutoSmoothGroups = true;
    PMS.KeepTransform = true;
    ids = Shown(s);
    EXPECT_TRUE(Has(ids, "AUTO_SMOOTH_LIMIT_ANGLE"));
    EXPECT_TRUE(Has(ids, "DontSnapSubdVertices"));
    EXPECT_TRUE(Has(ids, "WeldVertices"));
    PMS.KeepTransform = keep;
}

TEST(PaintMeshDialogs, FirstSetSizeChangesSpreadToSetsWithoutSizesOfTheirOwn) {
    DPS.UVSets.reset_class(static_cast<BaseClass*>(&DPS.UVSets));
    for (int i = 0; i < 3; ++i) DPS.UVSets.Add(new ImpUV2);
    // DPS.Last holds the sizes that changes are measured against. Priming it with the first set's
    // own sizes makes the first call see no change, so set 1 keeps its default 5.
    DPS.Last.CopySizes(*DPS.UVSets[0]);
    ProcessImportDPMesh(0);
    EXPECT_EQ(DPS.UVSets[1]->TextureSizeX, 5u);

    // Only the width is changed, yet the height is expected to become 6 too, in the first set as
    // well as the others.
    DPS.UVSets[0]->TextureSizeX = 6;  // "2048"
    ProcessImportDPMesh(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DPS.UVSets[i]->TextureSizeX, 6u) << i;
        EXPECT_EQ(DPS.UVSets[i]->TextureSizeY, 6u) << i;
    }
    // A set given a height of its own keeps it when the first set's height changes.
    DPS.UVSets[2]->TextureSizeY = 7;
    // A height change does not travel back to the width: set 1 follows from 6 to 4 in Y and keeps
    // 6 in X, while set 2 stays at its own 7.
    DPS.UVSets[0]->TextureSizeY = 4;  // "512"
    ProcessImportDPMesh(0);
    EXPECT_EQ(DPS.UVSets[1]->TextureSizeY, 4u);
    EXPECT_EQ(DPS.UVSets[2]->TextureSizeY, 7u);
    EXPECT_EQ(DPS.UVSets[1]->TextureSizeX, 6u);
    // Custom widths follow the same rule.
    DPS.UVSets[0]->CustomSizeX = 300;
    ProcessImportDPMesh(0);
    EXPECT_EQ(DPS.UVSets[1]->CustomSizeX, 300);
    EXPECT_EQ(DPS.UVSets[0]->CustomSizeY, 300);
    DPS.UVSets.reset_class(static_cast<BaseClass*>(&DPS.UVSets));
    // Runs once more with no sets at all, so the empty list is exercised too.
    ProcessImportDPMesh(0);
}

// CCOP and DCL are globals, so these checks see the starting values only as long as no earlier
// test in the same program has changed them.
TEST(PaintMeshDialogs, CommandSettingsStartUnsetOrAtTheirRanges) {
    EXPECT_EQ(int(CCOP.SrcLayer), -1);
    EXPECT_EQ(int(CCOP.DstLayer), -1);
    EXPECT_EQ(CCOP.ModFactor, 1.0f);
    EXPECT_EQ(DCL.MinDepth, -30.0f);
    EXPECT_EQ(DCL.MaxDepth, 30.0f);
    EXPECT_TRUE(Has(Shown(CCOP), "ModFactor"));
    uv_smoothing u;
    EXPECT_TRUE(Has(Shown(u), "UvSmoothType"));
    EXPECT_EQ(ENUM.Get("UV_SMOOTHING")->GetAmount(), 4);
}

} // namespace
