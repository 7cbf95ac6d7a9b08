// The export settings: which members the dialog and "Export.xml" hold, the file round trip,
// the setters of the exchange and the morph list.
#include "framework/meshes/cMeshIO.h"
#include "framework/meshes/cMeshLwo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStorageInstall.h"
#include "tests/support/TempFolder.h"
#include "tools/io/ExportOpt.h"
#include "tools/io/NM_question.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The settings live in globals (bc, PMS, the axis swap and the LWO switch) and their file is
// always "Export.xml" in the current folder. Each test therefore works inside its own temporary
// folder and starts and ends with cleared globals, so that neither a stale file nor a changed
// switch reaches the next test.
class ExportSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
        InstallTexelStorageHooks();
        Fresh();
    }
    void TearDown() override {
        Fresh();
        PMS.Clear(true);
        // The process leaves the temporary folder before the `folder` member is destroyed.
        ASSERT_EQ(chdir("/tmp"), 0);
    }
    // reset_class alone is not enough: it keeps the displacement choices, the measurement scale
    // and the morphs, which are cleared by hand here. The axis swap and the LWO switch are not
    // members of bc, so they need their own lines.
    static void Fresh() {
        bc.reset_class(&bc);
        bc.ExportDispl = bc.PickSourcePositions = bc.TargetIsLwo = false;
        bc.DisplDepth = bc.DisplExt = bc.DisplNorm = 0;
        bc.MeasurementScale = 0;
        bc.Morphs.reset_class(&bc.Morphs);
        comms::cMeshIO::m_SwapYZ = false;
        UseLwoSubpatch = false;
    }
    static std::string File() {
        std::ifstream in("Export.xml");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// The names of the root's elements, in order.
    static std::vector<std::string> Elements(const std::string& xml) {
        std::vector<std::string> names;
        std::istringstream lines(xml);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() < 3 || line[0] != ' ' || line[1] != '<' || line[2] == '/') continue;
            const size_t end = line.find_first_of(">/ ", 2);
            names.push_back(line.substr(2, end - 2));
        }
        return names;
    }
    /// The text of the first element called `name`.
    static std::string Text(const std::string& xml, const std::string& name) {
        const std::string open = "<" + name + ">";
        const size_t at = xml.find(open);
        if (at == std::string::npos) return "(none)";
        const size_t from = at + open.size();
        return xml.substr(from, xml.find('<', from) - from);
    }

    TempFolder folder{"exportsettings"};
};

} // namespace

// Rows that depend on a choice are left out while that choice is off: ExportDispl is false, so no
// depth, format or norm row appears, and UseLwoSubpatch is absent without an LWO target.
TEST_F(ExportSettings, DefaultsWriteTheMidPolyMembersOnly) {
    SaveExportSettings();
    const std::string xml = File();
    // rfind with position 0 can match only at the very start, so this checks the prefix without
    // scanning the whole text.
    EXPECT_EQ(xml.rfind("<ExportOpt>", 0), 0u) << xml;
    EXPECT_EQ(Elements(xml), (std::vector<std::string>{"ExportResolution", "SwapYZ", "ColorFileExtension",
                                                        "SpecNormExtension", "ExportColor", "ExportSpecular",
                                                        "ExportNormalmap", "ExportDispl", "PickDepthFromLayer0",
                                                        "CoarseMesh", "D", "CreatePadding", "ApplyMeasurementScale",
                                                        "&ExportOpt::AddMorph", "Morphs"}));
    EXPECT_EQ(Text(xml, "ExportResolution"), "MID-POLY");
    EXPECT_EQ(Text(xml, "ColorFileExtension"), "TGA");
    EXPECT_EQ(Text(xml, "SpecNormExtension"), "BMP");
    EXPECT_EQ(Text(xml, "ExportColor"), "true");
    EXPECT_EQ(Text(xml, "ExportDispl"), "false");
}

// The mask selects which rows are shown. Resolution 0 sets bit 1, and bit 2 is dropped when source
// positions are picked there or when the model is per-texel. LWO and scale together add 128 and
// 256. Displacement adds 512 plus 1024, 2048 or 4096 for depth 0, 1 or 2. Depth 2 on a per-texel
// model thus gives 512 + 4096, while a depth outside the table, such as 7, adds only the 512.
TEST_F(ExportSettings, ClassMaskFollowsTheChoices) {
    struct Case {
        unsigned resolution;
        bool source, lwo, scale, displ;
        unsigned depth;
        bool perTexel;
        unsigned mask;
    };
    const Case cases[] = {
        {1, false, false, false, false, 0, false, 2},
        {0, true, false, false, false, 0, false, 1},
        {0, false, false, false, false, 0, false, 3},
        {0, false, false, false, false, 0, true, 1},
        {1, false, true, true, false, 0, false, 2 | 128 | 256},
        {1, false, false, false, true, 0, false, 2 | 512 | 1024},
        {1, false, false, false, true, 1, false, 2 | 512 | 2048},
        {1, false, false, false, true, 2, true, 512 | 4096},
        {1, false, false, false, true, 7, false, 2 | 512},
    };
    for (const Case& c : cases) {
        PMS.Clear(true);
        // A render target whose store is a ModelPointsScope is what makes the model count as
        // per-texel. The Clear at the top of the loop removes it before the next case.
        if (c.perTexel) {
            auto* rt = new MRenderTarget;
            PMS.RenderTargets.Add(rt);
            rt->Store = new ModelPointsScope;
        }
        // Every setting the table varies is assigned in each pass, so no case depends on the one
        // before it.
        bc.ExportResolution = c.resolution;
        bc.PickSourcePositions = c.source;
        bc.TargetIsLwo = c.lwo;
        bc.ApplyMeasurementScale = c.scale;
        bc.ExportDispl = c.displ;
        bc.DisplDepth = c.depth;
        EXPECT_EQ(bc.GetClassMask(), c.mask) << c.resolution << c.source << c.lwo << c.scale << c.displ << c.depth;
    }
}

TEST_F(ExportSettings, DisplacementRowsShowOnlyTheFormatsOfTheChosenDepth) {
    bc.ExportDispl = true;
    bc.DisplDepth = 1;
    SaveExportSettings();
    std::string xml = File();
    EXPECT_EQ(Text(xml, "DisplDepth"), "16 bits");
    EXPECT_EQ(Text(xml, "DisplExt"), "TIF");
    // The formats of each depth have their own table under the same element name, so a second
    // DisplExt would mean that the row of another depth was written too.
    EXPECT_EQ(xml.find("<DisplExt>", xml.find("<DisplExt>") + 1), std::string::npos);
    EXPECT_EQ(Text(xml, "DisplNorm"), "GREYBASED");

    // DisplExt is an index into the table of the current depth, so its meaning changes with
    // DisplDepth: 1 is EXR at depth 2.
    bc.DisplDepth = 2;
    bc.DisplExt = 1;
    bc.TargetIsLwo = true;
    UseLwoSubpatch = true;
    bc.ApplyMeasurementScale = true;
    bc.MeasurementScale = 2.5f;
    // Resolution 0 with source positions leaves bit 1 and drops bit 2 of the mask, so the file has
    // PickSourcePositions in place of PickDepthFromLayer0.
    bc.ExportResolution = 0;
    bc.PickSourcePositions = true;
    bc.AddMorph();
    bc.Morphs[0]->LayerID = 0;
    SaveExportSettings();
    xml = File();
    EXPECT_EQ(Text(xml, "DisplExt"), "EXR");
    EXPECT_EQ(Text(xml, "UseLwoSubpatch"), "true");
    EXPECT_NE(xml.find("<PreserveInitialNodes>"), std::string::npos);
    EXPECT_NE(xml.find("<PickSourcePositions>"), std::string::npos);
    EXPECT_EQ(xml.find("<PickDepthFromLayer0>"), std::string::npos);
    EXPECT_NE(xml.find("<OneMorphInfo>"), std::string::npos);
    EXPECT_NE(xml.find("Morph1"), std::string::npos);

    // Read back into fresh settings: the depth is read before the format, which is then found
    // in the table of that depth; the morph comes back too.
    Fresh();
    // Fresh has switched off both choices on which the LWO and scale rows depend, so they are made
    // again before the file is read.
    bc.TargetIsLwo = true;
    bc.ApplyMeasurementScale = true;
    ASSERT_TRUE(ReadExpportSettings()) << xml;
    EXPECT_TRUE(bc.ExportDispl);
    EXPECT_EQ(bc.DisplDepth, 2u);
    EXPECT_EQ(bc.DisplExt, 1u);
    EXPECT_EQ(bc.ExportResolution, 0u);
    EXPECT_TRUE(bc.PickSourcePositions);
    EXPECT_TRUE(UseLwoSubpatch);
    EXPECT_EQ(bc.MeasurementScale, 2.5f);
    ASSERT_EQ(bc.Morphs.NValues, 1);
    EXPECT_STREQ(bc.Morphs[0]->MrName.GetText(), "Morph1");
}

// The morph list is emptied even when the read fails, so a caller cannot count on it after a false
// result. ExportColor differs from its default here, which shows that the other settings are not
// reset.
TEST_F(ExportSettings, AMissingFileLeavesTheSettingsButEmptiesTheMorphs) {
    bc.ExportColor = false;
    bc.AddMorph();
    EXPECT_FALSE(ReadExpportSettings());
    EXPECT_FALSE(bc.ExportColor);
    EXPECT_EQ(bc.Morphs.NValues, 0);
}

// Every value set here differs from its default, so a member that is reset and one that is kept
// can be told apart. Fresh relies on this split.
TEST_F(ExportSettings, ResetKeepsTheDisplacementAndMorphs) {
    bc.ExportResolution = 0;
    bc.ExportColor = false;
    bc.CoarseMesh = true;
    bc.ExportDispl = true;
    bc.DisplDepth = 2;
    bc.MeasurementScale = 3;
    bc.AddMorph();
    bc.reset_class(&bc);
    EXPECT_EQ(bc.ExportResolution, 1u);
    EXPECT_TRUE(bc.ExportColor);
    EXPECT_FALSE(bc.CoarseMesh);
    EXPECT_TRUE(bc.ExportDispl);
    EXPECT_EQ(bc.DisplDepth, 2u);
    EXPECT_EQ(bc.MeasurementScale, 3.0f);
    EXPECT_EQ(bc.Morphs.NValues, 1);
}

// The first number chooses the table and the field. Names are compared with case, so "jpg" is not
// found, and an unknown name or table number leaves the field at its default. Only the
// displacement format also depends on the depth: "EXR" is entry 1 at depth 2 but does not exist at
// depth 0.
TEST_F(ExportSettings, EnumSetterLooksNamesUpExactlyInItsTable) {
    struct Case {
        unsigned depth;
        int which;
        const char* name;
        unsigned ExportOpt::*field;
        unsigned expected;
    };
    const Case cases[] = {
        {2, 2, "EXR", &ExportOpt::DisplExt, 1},
        {0, 2, "EXR", &ExportOpt::DisplExt, 0},
        {0, 2, "PNG", &ExportOpt::DisplExt, 2},
        {1, 2, "TIF", &ExportOpt::DisplExt, 0},
        {0, 0, "32 bits", &ExportOpt::DisplDepth, 2},
        {0, 1, "ZEROBASED_ABS", &ExportOpt::DisplNorm, 3},
        {0, 3, "JPG", &ExportOpt::ColorFileExtension, 3},
        {0, 3, "jpg", &ExportOpt::ColorFileExtension, 0},
        {0, 4, "PNG", &ExportOpt::SpecNormExtension, 2},
        {0, 5, "LOW-POLY", &ExportOpt::ExportResolution, 0},
        {0, 6, "LOW-POLY", &ExportOpt::ExportResolution, 1},
        {0, -1, "TGA", &ExportOpt::ColorFileExtension, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        // Fresh sets the depth to 0, so it has to be assigned after that call and before the
        // setter looks in the depth's table.
        bc.DisplDepth = c.depth;
        SetExportEnum(c.which, c.name);
        EXPECT_EQ(bc.*c.field, c.expected) << c.which << " " << c.name;
    }
}

TEST_F(ExportSettings, SwitchSettersReachTheirFields) {
    bool* const maps[] = {&bc.ExportColor, &bc.ExportSpecular, &bc.ExportNormalmap, &bc.ExportDispl};
    for (int i = 0; i < 4; ++i) {
        // Two opposite values are written and the field must change between them. A setter that
        // stores a constant or reaches another field would leave it equal to `after`.
        SetExportMap(i, !*maps[i]);
        const bool after = *maps[i];
        SetExportMap(i, !after);
        EXPECT_NE(*maps[i], after) << i;
    }
    bool* const options[] = {&bc.PickSourcePositions, &bc.PickDepthFromLayer0, &bc.CoarseMesh,
                             &comms::cMeshIO::m_SwapYZ, &bc.ApplyMeasurementScale};
    for (int i = 0; i < 5; ++i) {
        SetBoolOpt(i, true);
        EXPECT_TRUE(*options[i]) << i;
    }
    Fresh();
    // Numbers outside the lists must be ignored. The values passed are the opposite of most
    // defaults, so a stray write to a neighbouring field would be seen.
    SetExportMap(4, false);
    SetBoolOpt(5, true);
    SetBoolOpt(-1, true);
    EXPECT_TRUE(bc.ExportColor && bc.ExportSpecular && bc.ExportNormalmap && !bc.ExportDispl);
    EXPECT_FALSE(bc.PickSourcePositions || bc.PickDepthFromLayer0 || bc.CoarseMesh || comms::cMeshIO::m_SwapYZ ||
                 bc.ApplyMeasurementScale);
}

// AddMorph returns the new count and builds the name from it, so names are not unique keys: after
// Morph1 is deleted, the next morph becomes a second "Morph2".
TEST_F(ExportSettings, MorphsAreNumberedByTheNewCount) {
    EXPECT_EQ(bc.AddMorph(), 1);
    EXPECT_EQ(bc.AddMorph(), 2);
    EXPECT_STREQ(bc.Morphs[0]->MrName.GetText(), "Morph1");
    EXPECT_STREQ(bc.Morphs[1]->MrName.GetText(), "Morph2");
    EXPECT_EQ(bc.Morphs[1]->GetParent(), &bc.Morphs);
    // The morph removes itself from its parent list, so index 0 now refers to the former second
    // entry.
    bc.Morphs[0]->DelMorph();
    ASSERT_EQ(bc.Morphs.NValues, 1);
    EXPECT_STREQ(bc.Morphs[0]->MrName.GetText(), "Morph2");
    bc.AddMorph();
    EXPECT_STREQ(bc.Morphs[1]->MrName.GetText(), "Morph2");
    // A morph that belongs to no list has nothing to be removed from, and deleting it must leave
    // the list alone.
    OneMorphInfo loose;
    loose.DelMorph();
    EXPECT_EQ(bc.Morphs.NValues, 2);
}

TEST_F(ExportSettings, NormalMapQuestionStartsWithEverySwitchOff) {
    NM_question q;
    EXPECT_FALSE(q.FlipRedChannel || q.FlipGreenChannel || q.SwapRedGreen);
    // Only one switch is turned on, so the values read back show that the file keeps the switches
    // apart.
    q.SwapRedGreen = true;
    ASSERT_TRUE(q.WriteToFile("nm.xml"));
    NM_question back;
    ASSERT_TRUE(back.ReadFromFile("nm.xml"));
    EXPECT_TRUE(back.SwapRedGreen);
    EXPECT_FALSE(back.FlipRedChannel);
}
