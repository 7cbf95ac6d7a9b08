// The dialog classes of the baking and retopology tools made by their class names with their
// defaults; the baking dialog's settings object: its class mask
// showing the members that apply, the map names per UV set (made safe for file names), the
// subdivision level count of a smoothed target, and its settings file.
#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/BakeSteps.h"
#include "retopo/tools/BakeTextureTool.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/retopo/tools/BakeFixture.h"

#include "tests/support/ClassTableRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using classrows::Of;
using classrows::Row;

// Each row ties a class name to a check of the defaults of the object made from it. The defaults
// matter beyond the dialog, because a tool whose settings file has not been loaded works with
// them.
TEST(BakeParamsClass, TheDialogClassesAreMadeByTheirNamesWithTheirDefaultsAndOneClassRecord) {
    const Row rows[] = {
        Of<BakeParams>("BakeParams",
                       [](BakeParams& p) {
                           EXPECT_FALSE(p.ShouldSaveInShortForm());
                           // The sizes are indices, not texels: the side is 512 shifted left by
                           // the index, so 1 means 1024 and 4 means 8192.
                           EXPECT_EQ(p.TexSizeX, 1);
                           EXPECT_EQ(p.TexSizeY, 1);
                           EXPECT_FLOAT_EQ(p.InScanDepth, 12);
                           EXPECT_FLOAT_EQ(p.OutScanDepth, 12);
                           EXPECT_TRUE(p.CreatePadding);
                           // Joined with "or", so a single flag that is on fails the check.
                           EXPECT_FALSE(p.SmoothMesh || p.UseCurrentLoPolyMesh || p.PreferOuterDetails);
                           EXPECT_STREQ(p.MeshName.GetText(), "");
                       }),
        Of<EnterAngle>("EnterAngle", [](EnterAngle& e) { EXPECT_FLOAT_EQ(e.CreaseAngle, 60); }),
        Of<AskDPNM>("AskDPNM",
                    [](AskDPNM& a) {
                        EXPECT_TRUE(a.BakeLocalOcclusion);
                        EXPECT_FLOAT_EQ(a.RayCastingLength, 20);
                    }),
    };
    for (const Row& row : rows) classrows::Check(row);
}

// The mask is the sum of two independent choices, 1 or 2 for smoothing and 4 or 8 for the target.
// Smoothing onto the scene mesh gives 1 + 8 = 9; no smoothing onto a mesh file gives 2 + 4 = 6.
TEST(BakeParamsClass, TheClassMaskFollowsSmoothingAndTheTargetChoice) {
    const struct {
        bool smooth, sceneMesh;
        unsigned mask;
    } cases[] = {{false, true, 10}, {true, true, 9}, {false, false, 6}, {true, false, 5}};
    for (const auto& c : cases) {
        BakeParams p;
        p.SmoothMesh = c.smooth;
        p.UseCurrentLoPolyMesh = c.sceneMesh;
        EXPECT_EQ(p.GetClassMask(), c.mask) << c.smooth << c.sceneMesh;
        // Member masks: 1 smoothing details, 2 the note, 4 the mesh file, 8 original positions.
        EXPECT_EQ((p.GetClassMask() & 1) != 0, c.smooth);
        EXPECT_EQ((p.GetClassMask() & 2) != 0, !c.smooth) << "the displacement note shows only without smoothing";
        EXPECT_EQ((p.GetClassMask() & 4) != 0, !c.sceneMesh);
        EXPECT_EQ((p.GetClassMask() & 8) != 0, c.sceneMesh);
    }
}

// The set's name goes in after an underscore and before the extension. Dots, slashes, backslashes
// and colons in it become underscores one for one: "../up" turns into "___up", and with the
// joining underscore the file is "col____up.png".
TEST(BakeMapNames, EveryUVSetGetsItsOwnFileUnlessThereIsOne) {
    PolyMesh mesh;
    // The position in this list is the set index used by the cases; index 3 is the unnamed set.
    baketest::AddMaterials(mesh, {"A", "B", "C", "", "../up", "x/y\\z:w"});
    const struct {
        int set, count;
        const char* name;
        const char* expected;
    } cases[] = {
        {0, 3, "/maps/col.png", "/maps/col_A.png"},
        {1, 3, "/maps/col.png", "/maps/col_B.png"},
        {2, 3, "/maps/col.png", "/maps/col_C.png"},
        {0, 1, "/maps/col.png", "/maps/col.png"},
        {3, 6, "/maps/col.png", "/maps/col_.png"},            // an unnamed set
        {4, 6, "/maps/col.png", "/maps/col____up.png"},       // no way out of the folder
        {5, 6, "/maps/col.png", "/maps/col_x_y_z_w.png"},     // no separators
        {1, 3, "col", "col_B"},                               // no folder, no extension
        {1, 3, "/a.b/col", "/a.b/col_B"},                     // a dot in the folder is no extension
    };
    for (const auto& c : cases) {
        _str out;
        // The count passed in, not the number of sets in the mesh, decides whether a suffix is
        // added: with 1 the name stays as given although this mesh has six sets.
        BakeTextureTool::MakeTName(out, c.name, &mesh, c.set, c.count);
        EXPECT_STREQ(out.GetText(), c.expected) << c.name << " set " << c.set;
    }
}

// The figures fit a count of faces + 1 that grows fourfold per level until it reaches 50000. For
// 3000 faces that is 3001, 12004, 48016, 192064, so three levels; 49999 is there at once and gets
// none; 0 needs eight steps from 1 to 65536. A non-quad raises the result to at least one and adds
// nothing beyond that, as 49998 shows.
TEST(BakeSmoothing, LevelsStopOncePastFiftyThousandFacesButANonQuadGetsOne) {
    const struct {
        int faces;
        bool nonQuad;
        int levels;
    } cases[] = {{20000, false, 1}, {60000, false, 0}, {60000, true, 1}, {49998, false, 1}, {49999, false, 0},
                 {49998, true, 1}, {3000, false, 3}, {0, false, 8}, {12499, false, 1}, {12500, false, 1}};
    for (const auto& c : cases) EXPECT_EQ(SmoothLevels(c.faces, c.nonQuad), c.levels) << c.faces << " " << c.nonQuad;
}

// Signs do not count, so -3 weighs 3. Taking the smallest neighbour keeps a lone spike from
// setting the amplitude, and the largest of these over the interior texels is then scaled.
TEST(BakeDisplacement, TheAmplitudeIsTheLargestSmallestNeighbourTimesOnePointOhFive) {
    const float E = 3.4028235e38f;
    std::vector<float> zeros(16, 0.0f);
    // An all-zero map would give amplitude 0; 1 takes its place, hence 1.05.
    EXPECT_FLOAT_EQ(DisplacementAmplitude(zeros.data(), 4, 4), 1.05f);
    // Texel (1, 1) sees neighbours of at least 2; texel (2, 1) has a neighbour -3 and one 1.
    std::vector<float> d = {2, 2, 2, 9,  //
                            2, 7, -3, 5, //
                            2, 2, 2, 1,  //
                            E, 4, 4, 4};
    // Texel (1, 2) touches E, the largest float, but its smallest neighbour is still 2. The
    // interior minima are 2, 1, 2 and 1, so the amplitude is 2 * 1.05 = 2.1.
    EXPECT_FLOAT_EQ(DisplacementAmplitude(d.data(), 4, 4), 1.05f * 2);
    std::vector<float> small = {5, 5, 5, 5};
    // In a 2 x 2 map every texel lies on the edge, so the same fallback of 1 applies.
    EXPECT_FLOAT_EQ(DisplacementAmplitude(small.data(), 2, 2), 1.05f) << "no interior texel";
}

class BakeSettingsFile : public baketest::BakeTest {};

// The values saved all differ from the class defaults (1, off, empty and 12), so a load that did
// nothing would fail each check.
TEST_F(BakeSettingsFile, TheDialogSettingsSurviveASaveAndLoad) {
    const std::string kept = std::filesystem::current_path().string();
    std::filesystem::create_directories(Dir / "ToolsPresets");
    std::filesystem::current_path(Dir.Path());
    Tool.Params.TexSizeX = 3;
    Tool.Params.SmoothMesh = true;
    Tool.Params.DisplcementMap.Assign("d.exr");
    Tool.Params.InScanDepth = 4.5f;
    Tool.SaveState();
    BakeTextureTool other;
    other.LoadState();
    // Only after LoadState: save and load must see the same current folder to find the same file.
    std::filesystem::current_path(kept);
    EXPECT_EQ(other.Params.TexSizeX, 3);
    EXPECT_TRUE(other.Params.SmoothMesh);
    EXPECT_STREQ(other.Params.DisplcementMap.GetText(), "d.exr");
    EXPECT_FLOAT_EQ(other.Params.InScanDepth, 4.5f);
}

} // namespace
