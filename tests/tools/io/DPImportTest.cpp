// The per-pixel import of model files: render targets and texel stores per UV set with the
// sizes the dialog's entries ask, the model's colour map painted in, the mesh moved, turned,
// inverted and subdivided as asked, and the scene left alone by files that cannot be read.
#include "tests/tools/io/DPImportFixture.h"
#include "tests/tools/io/SamplingFixture.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/MeshRings.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/ModelImports.h"
#include "tools/io/ModelReadHooks.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

using importtest::TwoQuads;

namespace {

// The tests write model files into the scratch folder, run `ImportDPMesh` and inspect the mesh,
// the settings in `DPS` and the texel stores. With the dialog skipped, the import uses the sizes
// and the UV mapping it proposes itself, together with the options a test sets in `DPS`
// beforehand.
class DPImport : public importtest::ImportScene {};

// Follows one texture through the whole import: the image size picks the size indices, these give
// the sides of the render target, and the store is allocated with the same sides. Width and height
// are proposed separately, so a 1000 x 300 image gets a 1024 x 512 store.
TEST_F(DPImport, EveryUVSetGetsATexelStoreSizedFromItsTexture) {
    Image("skin.png", 1000, 300, 0xFF204080u);
    Write("m.mtl", "newmtl skin\nmap_Kd skin.png\n");
    const std::string obj = Write("plane.obj", TwoQuads(true, "skin"));
    ASSERT_TRUE(ImportDPMesh(PMS, nullptr, obj.c_str()));

    EXPECT_EQ(LastRecent(), obj + "(dp)");
    ASSERT_EQ(PMS.Faces.NValues, 2);
    ASSERT_EQ(PMS.UVSets.NValues, 1);
    ASSERT_EQ(DPS.UVSets.NValues, 1);
    EXPECT_EQ(DPS.UVSets[0]->TextureSizeX, 5u) << "1000 pixels propose 1024";
    EXPECT_EQ(DPS.UVSets[0]->TextureSizeY, 4u) << "300 pixels propose 512";
    EXPECT_EQ(DPS.Last.TextureSizeX, 5u) << "the template follows the proposal";
    ASSERT_EQ(PMS.RenderTargets.NValues, 1);
    const MRenderTarget& rt = *PMS.RenderTargets[0];
    EXPECT_STREQ(rt.Name.GetText(), PMS.UVSets[0]->Name.GetText());
    EXPECT_EQ(rt.rtSizeX, 1024);
    EXPECT_EQ(rt.rtSizeY, 512);
    EXPECT_TRUE(rt.UseExternalTexture);
    // The material library names the bare file; the target holds the full path, resolved to the
    // model's folder.
    EXPECT_EQ(rt.ExtTextureName.GetText(), Path("skin.png"));
    ASSERT_NE(rt.Store, nullptr);
    EXPECT_EQ(rt.Store->Width, 1024);
    EXPECT_EQ(rt.Store->Height, 512);
    // The target shows the store's own textures, so both must stay the same objects.
    EXPECT_EQ(rt.ColorTexture, rt.Store->ColorRT);
    EXPECT_EQ(rt.NormalTexture, rt.Store->NormalRT);
    EXPECT_EQ(AppOptions::TexSizeX, 1) << "the options keep 1024 as the index of 512 << 1";
    EXPECT_EQ(AppOptions::TexSizeY, 0);

    // The colour map is painted into the store.
    OneLayerPoint2D texel{};
    // Samples away from the centre and the borders; the image has one colour, so the exact place
    // does not matter. The mask drops the top byte and compares only the colour.
    ASSERT_TRUE(rt.Store->GetInterpLayer(0.3f, 0.6f, 0, &texel, false));
    EXPECT_EQ(texel.Color & 0xFFFFFFu, 0x204080u);

    EXPECT_NE(PMS.GetLayer(0), nullptr);
    // The import leaves two layers with the second one current.
    EXPECT_EQ(PMS.Layers.NValues, 2);
    EXPECT_EQ(PMS.CurrLayer, 1);
    // The link is checked from both sides: the shared edge sits in slot 3 of the first quad and in
    // slot 2 of the second.
    EXPECT_EQ(PMS.Faces[0].Neib[3], 1u) << "the quads are linked across the shared edge";
    EXPECT_EQ(PMS.Faces[1].Neib[2], 0u);
}

TEST_F(DPImport, EachUVSetsMapsGoIntoItsOwnStore) {
    // Two materials of their own textures make two UV sets: "a" with a colour map, "b" with
    // nothing but a specular map.
    Image("a.png", 16, 16, 0xFF3060C0u);
    // Only the green byte is set, to 0xC0, so finding 0xC0 as a texel's specular value shows that
    // this map was read.
    Image("spec.png", 16, 16, 0xFF00C000u);
    Write("m.mtl", "newmtl a\nmap_Kd a.png\nnewmtl b\nmap_Ks spec.png\n");
    std::string obj = "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n";
    // The quads share the positions 2 and 3, yet each has its own material, and the render targets
    // follow the order in which the materials are used: "a" first, then "b".
    obj += "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl a\nf 1/1 2/2 3/3 4/4\nusemtl b\nf 2/1 5/2 6/3 3/4\n";
    ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("two.obj", obj).c_str()));
    ASSERT_EQ(PMS.RenderTargets.NValues, 2);
    ModelPointsScope* colour = PMS.RenderTargets[0]->Store;
    ModelPointsScope* specular = PMS.RenderTargets[1]->Store;
    ASSERT_NE(colour, nullptr);
    ASSERT_NE(specular, nullptr);
    EXPECT_STREQ(PMS.RenderTargets[1]->Text1.GetText(), Path("spec.png").c_str());
    OneLayerPoint2D texel{};
    ASSERT_TRUE(colour->GetInterpLayer(0.5f, 0.5f, 0, &texel, false));
    EXPECT_EQ(texel.Color & 0xFFFFFFu, 0x3060C0u);
    EXPECT_NE(texel.Specular, 0xC0) << "the specular map is not the first UV set's";
    ASSERT_TRUE(specular->GetInterpLayer(0.5f, 0.5f, 0, &texel, false));
    EXPECT_EQ(texel.Specular, 0xC0) << "the second UV set's store takes its specular map";
}

// The displacement is measured from the middle of the map's range: full white lies above it and
// raises the surface, grey 0x80 lies at it.
TEST_F(DPImport, TheDisplacementMapRaisesTheTexels) {
    // A white 8-bit map lifts every texel; a mid-grey one leaves the surface where it is.
    const struct {
        unsigned grey;
        bool raised;
    } cases[] = {{0xFFFFFFFFu, true}, {0xFF808080u, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grey);
        // Each case starts from an emptied scene, so the single render target found below belongs
        // to this import.
        PMS.Clear(false);
        // The smallest texture the settings offer, so the map fits the texel store.
        Image("a.png", 64, 64, 0xFF3060C0u);
        Image("d.png", 64, 64, c.grey);
        Write("m.mtl", "newmtl a\nmap_Kd a.png\ndisp d.png\n");
        const std::string obj = "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl a\nf 1/1 2/2 3/3 4/4\n";
        ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("d.obj", obj).c_str()));
        ASSERT_EQ(PMS.RenderTargets.NValues, 1);
        ModelPointsScope* store = PMS.RenderTargets[0]->Store;
        ASSERT_NE(store, nullptr);
        OneLayerPoint2D texel{};
        ASSERT_TRUE(store->GetInterpLayer(0.5f, 0.5f, 0, &texel, false));
        // Grey 128 of 255 is not exactly the middle, so the depth is compared with a tolerance
        // instead of with zero.
        if (c.raised) EXPECT_GT(texel.Depth, 0.001f);
        else EXPECT_NEAR(texel.Depth, 0, 0.01f);
    }
}

// The mesh is moved by its shift while `Pos0` keeps the positions of the file. Centred, the third
// vertex (4, 0, 1) less (3, 0, 1) ends at (1, 0, 0); with `Global_DontCentrify` the shift is zero
// and the vertex stays.
TEST_F(DPImport, TheModelIsCentredAndItsFilePositionsKept) {
    struct Case {
        bool dontCentrify;
        comms::cVec3 shift;
    } cases[] = {{false, comms::cVec3(3, 0, 1)}, {true, comms::cVec3(0, 0, 0)}};
    for (const Case& c : cases) {
        Global_DontCentrify = c.dontCentrify;
        ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true)).c_str()));
        // x runs from 2 to 4 and is centred; y starts at exactly 0 and keeps 0; z is flat at 1.
        iotest::ExpectVec(PMS.Shift, c.shift);
        ASSERT_EQ(PMS.Pos0.NValues, 6);
        iotest::ExpectVec(PMS.Pos0[2], comms::cVec3(4, 0, 1));
        iotest::ExpectVec(PosOf(PMS.Verts[2]), comms::cVec3(4, 0, 1) - c.shift);
        // The model measures 2 x 1 x 0, a diagonal of sqrt(5). Moving it does not change the
        // scale, so both cases expect the same value.
        EXPECT_NEAR(PMS.Scale, 1024.0f / std::sqrt(5.0f), 1e-3f);
    }
}

// With a reference the model's own centre (3, 0, 1) and its own scale are not used, so an added
// mesh lines up with the one already open. The first vertex (2, 0, 1) less the shift (1, 2, 3)
// gives (1, -2, -2).
TEST_F(DPImport, AReferenceMeshLendsItsFrame) {
    PolyMesh reference;
    reference.Shift = comms::cVec3(1, 2, 3);
    reference.Scale = 7;
    reference.CellSize = 0.5f;
    PolyMesh added;
    ASSERT_TRUE(ImportDPMesh(added, &reference, Write("plane.obj", TwoQuads(true)).c_str()));
    iotest::ExpectVec(added.Shift, comms::cVec3(1, 2, 3));
    iotest::ExpectVec(PosOf(added.Verts[0]), comms::cVec3(1, -2, -2));
    EXPECT_EQ(added.Scale, 7);
    added.Clear(true);
}

TEST_F(DPImport, InvertedNormalsReverseBothCornerRings) {
    DPS.InvertNormals = true;
    ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true)).c_str()));
    // Both corner tables have to be turned; reversing only one would leave them disagreeing about
    // the direction of the face.
    for (auto* table : {&PMS.FaceVerts, &PMS.BaseFaceVerts}) {
        const std::vector<unsigned> ring = RingOf(*table, 0);
        // A ring is closed: four corners and the first one again. The entries are UV vertices, so
        // they are mapped to positions before being compared.
        ASSERT_EQ(ring.size(), 5u);
        std::vector<int> positions;
        for (unsigned c : ring) positions.push_back(PMS.UVVerts[int(c)].PosIndex);
        EXPECT_EQ(positions, (std::vector<int>{0, 3, 4, 1, 0})) << "the file's 0 1 4 3 backwards from its first";
    }
}

// Two faces become 2 * 4 = 8 after one level and 2 * 16 = 32 after two. `Pos0` keeps its six
// entries, since subdivision adds no positions to those of the file.
TEST_F(DPImport, EachSubdivisionLevelDividesEveryFaceIntoFour) {
    struct Case {
        unsigned levels;
        int faces;
    } cases[] = {{0, 2}, {1, 8}, {2, 32}};
    for (const Case& c : cases) {
        DPS.InitialSubdivision = c.levels;
        ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true)).c_str()));
        EXPECT_EQ(PMS.Faces.NValues, c.faces) << c.levels << " levels";
        EXPECT_EQ(PMS.Pos0.NValues, 6) << "the import positions are those of the file";
    }
    Enumerator* levels = ENUM.Get("INSUBD");
    // The list is built from the two faces of the file, not from the subdivided count. Ten levels
    // are needed to pass a million, 2 * 4^9 = 524288 being still below it, and "NOSUBD" makes the
    // eleventh entry.
    ASSERT_EQ(levels->GetAmount(), 11) << "8, 32 ... 2097152";
    EXPECT_STREQ(levels->GetStr(1), "#8");
}

TEST_F(DPImport, AModelWithoutTextureCoordinatesIsUnwrappedWhole) {
    // Static, so that the lambda below can write to them without a capture; they are reset at the
    // start because they outlive a single run of the test.
    static int unwraps = 0;
    static float aspect = 0;
    unwraps = 0;
    const auto saved = ModelReadHooks::PerformFullUnwrap;
    // Replaces the unwrapper by a counter that also notes the aspect it is given, so the test sees
    // the call without unwrapping anything.
    ModelReadHooks::PerformFullUnwrap = [](PolyMesh*, bool, float a) {
        ++unwraps;
        aspect = a;
    };
    ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("bare.obj", TwoQuads(false)).c_str()));
    ModelReadHooks::PerformFullUnwrap = saved;
    EXPECT_EQ(DPS.UVMapping, 1u) << "\"FULL_UNWRAP\" is proposed";
    EXPECT_EQ(unwraps, 1);
    EXPECT_FLOAT_EQ(aspect, 1.0f);
    // Without UV sets of their own, all faces have to point at the first render target.
    for (int f = 0; f < PMS.Faces.NValues; ++f) EXPECT_EQ(PMS.Faces[f].RTIdx, 0);

    // The proposal is made anew for each model, so the full unwrap chosen for the previous one
    // does not carry over.
    ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true)).c_str()));
    EXPECT_EQ(DPS.UVMapping, 0u) << "\"REMAIN_UV\" for a model with its own UVs";
}

// A good import comes first, so that there is a scene to lose; each failing model must then leave
// its faces and render targets untouched.
TEST_F(DPImport, AModelThatGivesNoFaceLeavesTheSceneAsItWas) {
    ASSERT_TRUE(ImportDPMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true)).c_str()));
    const int faces = PMS.Faces.NValues, targets = PMS.RenderTargets.NValues;
    // The names cover a missing file, bytes that are no OBJ text, the bare folder path, vertices
    // without a face, faces with fewer than three distinct corners, and a face naming vertex 9 of
    // 4. "beyond.obj" has to stay last, because the recent entry is checked against it after the
    // loop.
    const std::string models[] = {Path("missing.obj"), Write("noise.obj", "\x01\x02 garbage\n"), Path(""),
                                  Write("points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n"),
                                  Write("lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\nf 3 3 1\n"),
                                  Write("beyond.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 9\n")};
    for (const std::string& name : models) {
        // The log keeps growing over the loop, so only the part added by this import is searched
        // for its one warning.
        const size_t before = LogSince().size();
        EXPECT_FALSE(ImportDPMesh(PMS, nullptr, name.c_str())) << name;
        EXPECT_EQ(Count(LogSince().substr(before), "Can't import " + name + ":"), 1) << "one warning names " << name;
        EXPECT_EQ(PMS.Faces.NValues, faces) << name;
        EXPECT_EQ(PMS.RenderTargets.NValues, targets) << name;
    }
    EXPECT_EQ(LastRecent(), Path("beyond.obj") + "(dp)") << "the entry is made before the file is read";
}


} // namespace
