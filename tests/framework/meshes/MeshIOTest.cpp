// The mesh codec registry: codec choice by extension, its warnings, the listing, the axis swap.
#include "MeshTestFiles.h"

#include "framework/core/MeshCodecLists.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cMeshCodec.h"
#include "framework/meshes/cMeshIO.h"

#include <gtest/gtest.h>

using comms::cMeshConatainer;
using comms::cMeshIO;
using comms::cVec3;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// The first position has three different coordinates, so a changed axis order shows in it.
const char* kTriangle = "v 1 2 3\nv 0 0 0\nv 0 1 0\nf 1 2 3\n";

} // namespace

TEST(MeshIO, ExtensionInAnyCaseLoadsThroughObj) {
    TempDir dir;
    for (const char* name : {"a.OBJ", "b.obj", "c.Obj"}) {
        meshtest::Write(dir.File(name), kTriangle);
        cMeshConatainer* m = cMeshIO::LoadMesh(dir.File(name).c_str());
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->Positions.Count(), 3);
        delete m;
    }
}

TEST(MeshIO, RefusalsAreLoggedInTheirWords) {
    TempDir dir;
    meshtest::Write(dir.File("empty.obj"), "");
    meshtest::Write(dir.File("x.abc"), kTriangle);
    meshtest::Write(dir.File("a"), kTriangle);
    // Each expected text holds the full path, and each case starts its own log mark, so a message
    // left by an earlier case can't satisfy a later one. The empty file is expected to give the
    // same words as the missing one.
    struct Case {
        std::string path, words;
    } cases[] = {
        {dir.File("a"), "cMeshIO::LoadMesh(): File name \"" + dir.File("a") + "\" has no extension."},
        {dir.File("empty.obj"), "cMeshIO::LoadMesh(): Can't open file \"" + dir.File("empty.obj") + "\"."},
        {dir.File("missing.obj"), "cMeshIO::LoadMesh(): Can't open file \"" + dir.File("missing.obj") + "\"."},
        {dir.File("x.abc"), "cMeshIO::LoadMesh(): No codec for mesh file \"" + dir.File("x.abc") + "\"."},
    };
    for (const Case& c : cases) {
        LogMark mark;
        EXPECT_EQ(cMeshIO::LoadMesh(c.path.c_str()), nullptr) << c.path;
        EXPECT_EQ(mark.Lines(c.words), 1) << mark.Since();
    }
    // The null name is tested apart from the table because the table keeps its paths in
    // std::string, which can't be built from a null pointer.
    LogMark mark;
    EXPECT_EQ(cMeshIO::LoadMesh(nullptr), nullptr);
    EXPECT_EQ(mark.Lines("cMeshIO::LoadMesh(): File name is NULL."), 1);
}

namespace {

// Decodes any file into one triangle whose last corner names a fourth position of three.
class DanglingCornerCodec : public comms::cMeshCodec {
public:
    // The corners name positions 0, 1 and 3 while the mesh holds 0 to 2. Index 3 equals the count,
    // the smallest index that is out of range, so a check written with "greater than" instead of
    // "greater or equal" would let it through. The input bytes are ignored.
    cMeshConatainer* Decode(comms::cData&) override {
        auto* m = new cMeshConatainer;
        for (int i = 0; i < 3; ++i) m->Positions.Add(cVec3(float(i), 0, 0));
        m->Raw.Add(comms::cVec<int, 3>(3, 0, 0));
        for (int p : {0, 1, 3}) m->Raw.Add(comms::cVec<int, 3>(p, -1, -1));
        return m;
    }
    void Encode(cMeshConatainer&, comms::cData*) override {}
};

} // namespace

// Every caller walks the corners' positions, so a decoded mesh naming positions it lacks is
// refused by name instead of handed on.
TEST(MeshIO, AMeshWhoseCornersNameMissingPositionsIsRefused) {
    cMeshIO::Init();
    // The registered STL codec is kept so that it can be put back at the end. The registry is
    // shared by the tests, and the replacement is a local object that is gone once this test
    // returns.
    comms::cMeshCodec* stl = cMeshIO::FindCodec("stl");
    ASSERT_NE(stl, nullptr);
    DanglingCornerCodec dangling;
    ASSERT_TRUE(cMeshIO::SetBuiltInCodec("stl", &dangling));
    TempDir dir;
    // The file needs some content even though the codec ignores it: an empty file is refused
    // earlier, with the "Can't open file" message.
    meshtest::Write(dir.File("a.stl"), "solid a\nendsolid a\n");
    LogMark mark;
    EXPECT_EQ(cMeshIO::LoadMesh(dir.File("a.stl").c_str()), nullptr);
    EXPECT_EQ(mark.Lines("cMeshIO::LoadMesh(): Index out of range in \"" + dir.File("a.stl") + "\"."), 1)
        << mark.Since();
    // The checks between the two swaps are EXPECT, not ASSERT, so a failing one still lets the
    // test reach this line.
    ASSERT_TRUE(cMeshIO::SetBuiltInCodec("stl", stl));
}

TEST(MeshIO, FiveCodecsAndTheListing) {
    cMeshIO::Init();
    ASSERT_EQ(cMeshIO::GetCodecsNum(), 5);
    const char* order[] = {"Obj", "Lwo", "Fbx", "Stl", "Ply"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(cMeshIO::GetCodecExt(i), order[i]);
    struct Dummy : comms::cMeshCodec {
        cMeshConatainer* Decode(comms::cData&) override { return nullptr; }
        void Encode(cMeshConatainer&, comms::cData*) override {}
    } dummy;
    // The registry already lists "Obj", so adding "obj" shows that the extension is compared
    // without regard to case. The refused codec must leave the count at five.
    EXPECT_FALSE(cMeshIO::AddCodec("obj", &dummy));
    EXPECT_EQ(cMeshIO::GetCodecsNum(), 5);

    // After this call the free functions below answer from the mesh registry. Lwo, at index 1, is
    // missing from both strings and can be neither imported nor exported through them, yet it
    // still counts among the five codecs.
    comms::InstallMeshCodecs();
    char text[256] = "";
    AddCodecsStringExport(text, 256, "*.", ";");
    EXPECT_STREQ(text, "*.Obj;*.Fbx;*.Stl;*.Ply");
    char import[256] = "";
    AddCodecsStringImport(import, 256, "*.", ";");
    EXPECT_STREQ(import, "*.Obj;*.Fbx;*.Stl;*.Ply");
    EXPECT_EQ(GetCodecsNum(), 5);
    EXPECT_FALSE(CodecCanImport(1));
    EXPECT_TRUE(CodecCanExport(2));
    EXPECT_FALSE(CodecCanExport(1));
    // Clears the installed registry, which is static, so that this test does not leave it set for
    // those that run after it.
    cMeshCodecRegistry::Installed = nullptr;
}

TEST(MeshIO, SwapYZRotatesLoadsAndSavesButNotPresets) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("ToolsPresets"));
    meshtest::Write(dir.File("s.obj"), kTriangle);
    meshtest::Write(dir.File("ToolsPresets/p.obj"), kTriangle);
    // The flag is static and affects each load and save until it is cleared below. With it on, (1,
    // 2, 3) is loaded as (2, 3, 1): the first coordinate moves to the end. The preset holds the
    // same text but lies in a "ToolsPresets" folder, and it keeps its order.
    cMeshIO::m_SwapYZ = true;
    cMeshConatainer* m = cMeshIO::LoadMesh(dir.File("s.obj").c_str());
    cMeshConatainer* preset = cMeshIO::LoadMesh(dir.File("ToolsPresets/p.obj").c_str());
    ASSERT_NE(m, nullptr);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(m->Positions[0], cVec3(2, 3, 1));
    EXPECT_EQ(preset->Positions[0], cVec3(1, 2, 3));
    ASSERT_TRUE(cMeshIO::SaveMesh(*m, dir.File("out.obj").c_str()));
    // Saving turns the axes back for the file only; the mesh in memory must look the same after
    // the save as before.
    EXPECT_EQ(m->Positions[0], cVec3(2, 3, 1));
    // With the flag off the next load shows the coordinates as they stand in the file. They are 1
    // 2 3 again, so the turn made by the save undoes the one made by the load.
    cMeshIO::m_SwapYZ = false;
    cMeshConatainer* back = cMeshIO::LoadMesh(dir.File("out.obj").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Positions[0], cVec3(1, 2, 3));
    delete m;
    delete preset;
    delete back;
}

TEST(MeshIO, TextureNamesComeFromMaterials) {
    TempDir dir;
    // No MTL file is named here, so the texture names can only come from the "usemtl" lines.
    meshtest::Write(dir.File("t.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\nusemtl blue\nf 1 3 2\n");
    cMeshConatainer* m = cMeshIO::LoadMesh(dir.File("t.obj").c_str());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->TextureNames.Count(), 2);
    EXPECT_STREQ(m->TextureNames[0].ToCharPtr(), "red");
    EXPECT_STREQ(m->TextureNames[1].ToCharPtr(), "blue");
    // The first triangle takes records 0 to 3, one head and three corners, so record 4 is the head
    // of the second. Its middle field packs the material in the low 16 bits and the texture in the
    // high ones: material 1 and texture 1 give 65537.
    EXPECT_EQ(m->Raw[4][1], 1 | (1 << 16));
    delete m;
}

TEST(MeshIO, SaveRefusesWhatItCannotWrite) {
    TempDir dir;
    // A plain file stands where the last case needs a folder, so "plain/x.obj" can't be created
    // although its extension is a good one.
    meshtest::Write(dir.File("plain"), "a file where a folder should be");
    cMeshConatainer* m = meshtest::TwoObjectMesh();
    // The "x.lwo" case matters most: a codec with that extension is registered, but it does not
    // export, so saving is refused in the same words as for an unknown extension.
    struct Case {
        std::string path, words;
    } cases[] = {
        {dir.File("noext"), "has no extension."},
        {dir.File("x.abc"), "No codec for mesh file"},
        {dir.File("x.lwo"), "No codec for mesh file"},
        {dir.File("plain/x.obj"), "cMeshIO::SaveMesh(): Can't write file \"" + dir.File("plain/x.obj")},
    };
    for (const Case& c : cases) {
        LogMark mark;
        EXPECT_FALSE(cMeshIO::SaveMesh(*m, c.path.c_str())) << c.path;
        EXPECT_EQ(mark.Lines(c.words), 1) << mark.Since();
    }
    delete m;
}
