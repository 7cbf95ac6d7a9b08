// What the loader makes of older or incomplete files: the conversions that a missing marker
// block selects, the bounds on face indices, the defaults of a missing render size, the render
// targets that faces name, and blocks that nothing claims.
#include "SceneFileFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace scenetest;

// One case of the table. Prepare changes a freshly painted mesh before it is saved, Drop names the
// block tags taken out of the saved bytes, and Check looks at the mesh loaded from what is left.
// With an empty Drop the load sees every block the writer made, so such a case tests the loader's
// bounds or shows that a marker block suppresses its conversion.
struct Conversion {
    const char* Name;
    std::function<void(PolyMesh&)> Prepare;
    std::vector<std::string> Drop;
    std::function<void(PolyMesh&)> Check;
};

// Takes the record by its place k on the face, where GetSomeLayer looks it up by layer id; a case
// that changes the id can still reach the record. The face must already hold more than k records.
OneFaceLayer& FaceLayer(PolyMesh& m, int face, int k) { return m.Faces[face].Layers[k]; }

// Shared by the cases with and without NBLN, so both start from the same numbers and only the
// marker block differs.
void ThreeLayerOps(PolyMesh& m) {
    m.GetLayer(1)->ColorOp = 1;
    m.GetLayer(2)->ColorOp = 6;
    m.GetLayer(3)->ColorOp = 8;
}

const Conversion kConversions[] = {
    {"without SSPC the specular byte is scaled by the opacity",
     [](PolyMesh& m) {
         OneFaceLayer& l = *m.GetSomeLayer(0, 1, false);
         // The top byte is the specular one: 0xC8 is 200, so opacity 0.5 gives 100 (0x64), while
         // opacity 2 gives 400 and is held at 255 (0xFF). The three colour bytes below must not
         // change.
         l.Points[0].Color = 0xC8123456u;
         l.Points[0].Opacity = 0.5f;
         l.Points[1].Color = 0xC8123456u;
         l.Points[1].Opacity = 2.0f;
     },
     {"SSPC"},
     [](PolyMesh& m) {
         const OneFaceLayer* l = m.GetSomeLayer(0, 1, false);
         ASSERT_NE(l, nullptr);
         EXPECT_EQ(l->Points[0].Color, 0x64123456u);
         EXPECT_EQ(l->Points[1].Color, 0xFF123456u);
     }},
    {"with SSPC the specular byte stays",
     [](PolyMesh& m) {
         m.GetSomeLayer(0, 1, false)->Points[0].Color = 0xC8123456u;
         m.GetSomeLayer(0, 1, false)->Points[0].Opacity = 0.5f;
     },
     {},
     [](PolyMesh& m) { EXPECT_EQ(m.GetSomeLayer(0, 1, false)->Points[0].Color, 0xC8123456u); }},
    {"without NBLN the blend numbering is converted once", ThreeLayerOps, {"NBLN"},
     [](PolyMesh& m) {
         // Two numbers move, 1 to 3 and 6 to 2, while 8 is the same in both numberings.
         EXPECT_EQ(m.GetLayer(1)->ColorOp, 3);
         EXPECT_EQ(m.GetLayer(2)->ColorOp, 2);
         EXPECT_EQ(m.GetLayer(3)->ColorOp, 8);
     }},
    {"with NBLN the blend numbering stays", ThreeLayerOps, {},
     [](PolyMesh& m) {
         EXPECT_EQ(m.GetLayer(1)->ColorOp, 1);
         EXPECT_EQ(m.GetLayer(2)->ColorOp, 6);
     }},
    {"without NSYZ y and z are exchanged",
     [](PolyMesh& m) {
         m.Verts[5].x = 1;
         m.Verts[5].y = 2;
         m.Verts[5].z = 3;
         m.Faces[0].Points[2].BaseN = comms::cVec3(0, 0, 1);
         m.GetSomeLayer(1, 1, false)->Points[0].Disp = comms::cVec3(4, 5, 6);
     },
     {"NSYZ"},
     [](PolyMesh& m) {
         EXPECT_FLOAT_EQ(m.Verts[5].y, 3);
         EXPECT_FLOAT_EQ(m.Verts[5].z, 2);
         EXPECT_FLOAT_EQ(m.GetSomeLayer(1, 1, false)->Points[0].Disp.y, 6);
     }},
    {"face layer identifiers are bounded to 0..8192",
     [](PolyMesh& m) {
         FaceLayer(m, 0, 1).LayerID = -5;
         FaceLayer(m, 1, 1).LayerID = 10000;
     },
     {},
     [](PolyMesh& m) {
         // Read by place: face 0 now has two records with id 0, so a lookup by id could not tell
         // them apart.
         EXPECT_EQ(FaceLayer(m, 0, 1).LayerID, 0);
         EXPECT_EQ(FaceLayer(m, 1, 1).LayerID, 8192);
     }},
    {"without RNDR the render size is 2048 x 2048", [](PolyMesh& m) { m.Faces[1].RTIdx = 1; }, {"RNDR"},
     [](PolyMesh& m) {
         EXPECT_EQ(m.TexWidth, 2048);
         EXPECT_EQ(m.TexHeight, 2048);
         // Face 1 names target 1 but only target 0 was saved, so the load adds one, and it takes
         // its size from the default too.
         ASSERT_EQ(m.RenderTargets.NValues, 2);
         EXPECT_EQ(m.RenderTargets[1]->rtSizeX, 2048);
     }},
    {"faces naming render target 3 of two give four targets",
     [](PolyMesh& m) {
         m.RenderTargets.Add(new MRenderTarget);
         // Targets are counted from 0, so index 3 needs 3 + 1 = 4 of them, two more than the file
         // stores.
         m.Faces[1].RTIdx = 3;
     },
     {},
     [](PolyMesh& m) { EXPECT_EQ(m.RenderTargets.NValues, 4); }},
    {"sub-object and material indices past their lists become 0",
     [](PolyMesh& m) {
         // The painted mesh has one sub-object and one material, which makes 1 the first index out
         // of range.
         m.Faces[0].ObjIdx = 1;
         m.Faces[1].MtlIdx = 1;
     },
     {},
     [](PolyMesh& m) {
         EXPECT_EQ(m.Faces[0].ObjIdx, 0);
         EXPECT_EQ(m.Faces[1].MtlIdx, 0);
     }},
    {"a UV set name longer than a name keeps is cut to it, a name of that length kept",
     [](PolyMesh& m) {
         m.UVSets[0]->Name.Assign(std::string(600, 'u').c_str());
         auto* kept = new RTUVSet;
         // Exactly the longest length kept, so a limit that is off by one shows here; as the
         // second set it also shows that reading goes on correctly after the cut name.
         kept->Name.Assign(std::string(kUVSetNameLength, 'k').c_str());
         m.UVSets.Add(kept);
     },
     {},
     [](PolyMesh& m) {
         ASSERT_EQ(m.UVSets.NValues, 2);
         EXPECT_EQ(std::string(m.UVSets[0]->Name.GetText()), std::string(kUVSetNameLength, 'u'));
         EXPECT_EQ(std::string(m.UVSets[1]->Name.GetText()), std::string(kUVSetNameLength, 'k'));
     }},
    {"a file without materials and UV sets gets one of each, named after the file",
     [](PolyMesh& m) {
         // The faces stay, and they are what makes the loader supply replacements; a scene without
         // faces gets none.
         m.UVSets.reset_class(&m.UVSets);
         m.Materials.reset_class(&m.Materials);
     },
     {},
     [](PolyMesh& m) {
         ASSERT_EQ(m.UVSets.NValues, 1);
         // The test's file name, conv.hrb, without folder and extension.
         EXPECT_STREQ(m.UVSets[0]->Name.GetText(), "conv");
         EXPECT_EQ(m.UVSets[0]->MtlsList.NValues, 1);
     }},
};

TEST_F(SceneFile, TheLoaderConvertsOlderDataAndBoundsIndices) {
    for (const Conversion& c : kConversions) {
        SCOPED_TRACE(c.Name);
        PMS.Clear(false);
        BuildPainted(PMS);
        PMS.GetLayer(2);
        PMS.GetLayer(3);
        c.Prepare(PMS);
        const Bytes file = Saved("conv.hrb");
        // Overwrites the file under the same name, because names the loader makes up come from it.
        WriteFile(Path("conv.hrb"), Without(file, c.Drop));
        // Emptied first, so that Check can find only what the load brought in.
        PMS.Clear(false);
        ASSERT_TRUE(LoadMesh(PMS, Path("conv.hrb").c_str())) << LogSince();
        // A failed ASSERT inside Check leaves only that lambda, and the remaining cases still run;
        // a failed load above ends the whole test.
        c.Check(PMS);
    }
}

TEST_F(SceneFile, AnUnknownBlockIsLoggedAndSkipped) {
    BuildPainted(PMS);
    const Bytes file = Saved("u.hrb");
    // Placed in front of the geometry with an odd payload of 5 bytes: the loader must step over
    // exactly 8 + 5 bytes, or it would not find the faces counted below.
    WriteFile(Path("u.hrb"), Inserted(file, "SAR7", "ZZZZ", Bytes{1, 2, 3, 4, 5}));
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("u.hrb").c_str())) << LogSince();
    EXPECT_EQ(Count(LogSince(), Path("u.hrb") + ": Unknown block found in HDB file: ZZZZ!"), 1) << LogSince();
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_NE(LogSince().find("Loading: done"), std::string::npos);
}

// A loaded scene forgets where it was last saved; a failed save records nothing of its target.
TEST_F(SceneFile, TheLastSavedPathFollowsSavesAndLoads) {
    Saved("s.hrb");
    EXPECT_NE(std::string(LastSavedHRBFile.ToCharPtr()).find("s.hrb"), std::string::npos);
    ASSERT_TRUE(LoadMesh(PMS, Path("s.hrb").c_str()));
    // Cleared even though the file loaded is the one just saved.
    EXPECT_EQ(LastSavedHRBFile.Length(), 0);
}

} // namespace
