// The reference import of model files: a render target per UV set over the model's colour
// texture or the grey one, the model centred unless Ctrl, Alt and Shift are held, and the scene
// left alone by files that cannot be read.
#include "tests/tools/io/DPImportFixture.h"
#include "tests/tools/io/SamplingFixture.h"

#include "framework/platform/KeyState.h"
#include "paint/mesh/MeshRings.h"
#include "tools/io/ModelImports.h"

#include <gtest/gtest.h>

#include <string>

using importtest::TwoQuads;

namespace {

// Each test writes small OBJ and MTL files, runs ImportRefMesh on them and checks the resulting
// mesh, render targets, recent entry or log. The centring test swaps KeyStateHooks::IsDown, a
// global function pointer through which the import learns about held keys; the fixture saves it
// when constructed and puts it back at tear-down. Texture ids are turned back into names through
// the device's texture list, so the tests can compare file names.
class RefImport : public importtest::ImportScene {
protected:
    void TearDown() override {
        // The hook outlives the test: the centring test ends with all keys reported as held, and a
        // later import would then skip the centring.
        KeyStateHooks::IsDown = savedKeys;
        importtest::ImportScene::TearDown();
    }
    std::string TextureOf(int id) const {
        // An id outside the device's list gives an empty name, so a target without a texture fails
        // the comparison instead of reading out of bounds.
        return id >= 0 && size_t(id) < device->Textures.size() ? device->Textures[size_t(id)].Name : "";
    }
    bool (*savedKeys)(int) = KeyStateHooks::IsDown;
};

TEST_F(RefImport, TargetsShowTheColourTextureOfTheirSetOrGrey) {
    // Materials that share a texture share a UV set named after it: "b" and "c" make the set
    // "shared", "a" without a texture a set of its own.
    Write("m.mtl", "newmtl a\nKd 1 1 1\nnewmtl b\nmap_Kd shared.png\nnewmtl c\nmap_Kd shared.png\n");
    Image("shared.png", 8, 8, 0xFFFFFFFFu);
    std::string obj = "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n";
    obj += "usemtl a\nf 1 2 3 4\nusemtl b\nf 2 5 6 3\n";
    ImportRefMesh(PMS, nullptr, Write("two.obj", obj).c_str());
    ASSERT_EQ(PMS.UVSets.NValues, 2);
    ASSERT_EQ(PMS.RenderTargets.NValues, 2);
    const std::string expected[2] = {"Textures\\grey.dds", Path("shared.png")};
    for (int k = 0; k < 2; ++k) {
        const MRenderTarget& rt = *PMS.RenderTargets[k];
        EXPECT_STREQ(rt.Name.GetText(), PMS.UVSets[k]->Name.GetText());
        EXPECT_TRUE(rt.UseExternalTexture);
        EXPECT_EQ(rt.rtSizeX, 0);
        EXPECT_EQ(rt.Store, nullptr) << "a reference target holds no paint";
        EXPECT_EQ(rt.ExtTextureName.GetText(), expected[k]);
        EXPECT_EQ(TextureOf(rt.ColorTexture), expected[k]);
        EXPECT_EQ(TextureOf(rt.NormalTexture), "Textures\\whitet.dds");
    }
}

TEST_F(RefImport, AMissingTextureShowsGrey) {
    Write("m.mtl", "newmtl skin\nmap_Kd gone.png\n");
    device->MissingTextures.insert(Path("gone.png"));
    ImportRefMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true, "skin")).c_str());
    ASSERT_EQ(PMS.RenderTargets.NValues, 1);
    EXPECT_STREQ(PMS.RenderTargets[0]->ExtTextureName.GetText(), "Textures\\grey.dds");
    EXPECT_EQ(TextureOf(PMS.RenderTargets[0]->ColorTexture), "Textures\\grey.dds");
}

TEST_F(RefImport, TheModelIsCentredUnlessCtrlAltAndShiftAreHeld) {
    // The corners (2, 0, 1) and (4, 1, 1) lie sqrt(5) apart, so the centred scale is 1024 / 2.236,
    // about 458. With the keys held the file's own coordinates stay, with shift 0 and scale 1.
    struct Case {
        bool held;
        comms::cVec3 shift;
        float scale;
    } cases[] = {{false, comms::cVec3(3, 0, 1), 1024.0f / std::sqrt(5.0f)}, {true, comms::cVec3(0, 0, 0), 1}};
    // Static, so that the lambda reads it without a capture; a capturing lambda would not convert
    // to the hook's plain function pointer.
    static bool held = false;
    KeyStateHooks::IsDown = [](int) { return held; };
    for (const Case& c : cases) {
        held = c.held;
        // Both cases import into the same mesh, so the second also shows that the first one's
        // shift and scale do not linger.
        ImportRefMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true)).c_str());
        iotest::ExpectVec(PMS.Shift, c.shift);
        iotest::ExpectVec(PosOf(PMS.Verts[5]), comms::cVec3(4, 1, 1) - c.shift);
        EXPECT_NEAR(PMS.Scale, c.scale, 1e-3f) << c.held;
        EXPECT_EQ(PMS.Pos0.NValues, 0) << "a reference import records no import positions";
        EXPECT_EQ(PMS.Faces[0].TexW, 0);
        EXPECT_EQ(PMS.Faces[0].Neib[3], 1u);
    }
}

TEST_F(RefImport, TheRecentEntryIsMarkedAndAnUnreadableFileChangesNothing) {
    ImportRefMesh(PMS, nullptr, Write("plane.obj", TwoQuads(true)).c_str());
    EXPECT_EQ(LastRecent(), Path("plane.obj") + "(ref)");
    ASSERT_EQ(PMS.Faces.NValues, 2);
    ImportRefMesh(PMS, nullptr, Path("models/cup.obj").c_str());
    // The recent entry changes even though nothing was loaded.
    EXPECT_EQ(LastRecent(), Path("models/cup.obj") + "(ref)");
    EXPECT_EQ(PMS.Faces.NValues, 2) << "the scene keeps its model";
    // OBJ indices count from 1, so with four vertices the 9 points past the end.
    const std::string beyond = Write("beyond.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 9\n");
    ImportRefMesh(PMS, nullptr, beyond.c_str());
    EXPECT_EQ(PMS.Faces.NValues, 2) << "nor does a damaged model take its place";
    EXPECT_EQ(Count(LogSince(), "Can't import " + beyond + ":"), 1);
}

TEST_F(RefImport, AReferenceMeshLendsShiftScaleAndCells) {
    PolyMesh reference;
    reference.Shift = comms::cVec3(1, 1, 1);
    reference.Scale = 3;
    PolyMesh added;
    ImportRefMesh(added, &reference, Write("plane.obj", TwoQuads(true)).c_str());
    iotest::ExpectVec(added.Shift, comms::cVec3(1, 1, 1));
    // The file's (2, 0, 1) less the borrowed shift (1, 1, 1); centring would have given (-1, 0,
    // 0).
    iotest::ExpectVec(PosOf(added.Verts[0]), comms::cVec3(1, -1, 0));
    EXPECT_EQ(added.Scale, 3);
    added.Clear(true);
}

} // namespace
