// The OBJ codec: statements, faces, materials from MTL, writing, morph targets.
#include "MeshTestFiles.h"

#include "framework/meshes/MeshFloatText.h"
#include "framework/meshes/cMeshIO.h"

#include <gtest/gtest.h>

using comms::cMeshConatainer;
using comms::cMeshIO;
using comms::cVec3;
using meshtest::LogMark;
using meshtest::TempDir;
using Rec = comms::cVec<int, 3>;

namespace {

// Loads through cMeshIO, so its checks and log messages apply as well as the codec's. The caller
// owns the returned mesh and must delete it. Calls with the same name overwrite the file, and a
// folder in the name must already exist.
cMeshConatainer* LoadText(const TempDir& dir, const std::string& text, const char* name = "m.obj") {
    meshtest::Write(dir.File(name), text);
    return cMeshIO::LoadMesh(dir.File(name).c_str());
}

} // namespace

TEST(MeshObj, PlainTriangleGetsDefaultObjectAndMaterial) {
    TempDir dir;
    cMeshConatainer* m = LoadText(dir, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Raw.Count(), 4);
    // The head has three corners, material 0 with texture 0 packed into one field, and object 0.
    // The corner records count from 0 where the file counts from 1, and -1 stands for a missing
    // texture coordinate or normal.
    EXPECT_EQ(m->Raw[0], Rec(3, 0, 0));
    EXPECT_EQ(m->Raw[1], Rec(0, -1, -1));
    EXPECT_EQ(m->Raw[3], Rec(2, -1, -1));
    ASSERT_EQ(m->Objects.Count(), 1);
    EXPECT_STREQ(m->Objects[0].Name.ToCharPtr(), "default");
    ASSERT_EQ(m->Materials.Count(), 1);
    EXPECT_STREQ(m->Materials[0].Name.ToCharPtr(), "default");
    delete m;
}

TEST(MeshObj, FailuresNameTheLineOrTheFile) {
    TempDir dir;
    const std::string file = dir.File("m.obj");
    // The first four cases fail on a single line, and the message quotes it. In the last three
    // each line reads well and only the index is wrong, so the message names the file. With three
    // positions, -4 counts back to 3 - 4 = -1, one before the first; -3 would be the lowest that
    // fits.
    struct Case {
        const char* text;
        std::string words;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "cMeshObj: Zero indices not allowed: \"f 0 1 2\"."},
        {"v 0 0\n", "cMeshObj::DecodeObj(): Too few position coordinates: \"v 0 0\"."},
        {"vt 0\n", "cMeshObj::DecodeObj(): Too few texture coordinates: \"vt 0\"."},
        {"vn 0 1\n", "cMeshObj::DecodeObj(): Too few normal coordinates: \"vn 0 1\"."},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 10\n", "Index out of range in \"" + file + "\""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "Index out of range in \"" + file + "\""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2/5 3/5\n", "Index out of range in \"" + file + "\""},
    };
    for (const Case& c : cases) {
        LogMark mark;
        EXPECT_EQ(LoadText(dir, c.text), nullptr) << c.text;
        EXPECT_EQ(mark.Lines(c.words), 1) << mark.Since();
    }
}

TEST(MeshObj, LongFaceKeepsEveryCorner) {
    TempDir dir;
    // A face of 300 corners is far longer than usual, so a reader with a fixed number of corners
    // or a short line buffer would lose some of them.
    std::string text, face = "f";
    for (int i = 0; i < 300; ++i) {
        text += "v " + std::to_string(i) + " 0 0\n";
        face += " " + std::to_string(i + 1);
    }
    cMeshConatainer* m = LoadText(dir, text + face + "\n");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Raw[0][0], 300);
    // One head and 300 corners. The last corner, written as 300 in the file, must be stored as
    // 299.
    EXPECT_EQ(m->Raw.Count(), 301);
    EXPECT_EQ(m->Raw[300][0], 299);
    delete m;
}

TEST(MeshObj, ModellerFileWithGroupsMaterialsAndRelativeIndices) {
    TempDir dir;
    // The material "skin2" stands before "skin" so that a search which matches only the start of a
    // name would pick up other.png.
    meshtest::Write(dir.File("lib.mtl"),
                    "newmtl skin2\nmap_Kd other.png\n\nnewmtl skin\nKd 1 1 1\nmap_Kd skin.png\n"
                    "map_bump -bm 0.5 nothere.png\n\nnewmtl cloth\nmap_Kd tex/cloth.jpg\ndisp d.png\n");
    // The text mixes what other programs write: CRLF line ends, a comment after the numbers, a
    // position continued on the next line by a backslash, and indices that count back from the
    // latest element. With four positions, -4 is the first of them.
    const char* text =
        "# made elsewhere\r\nmtllib lib.mtl\r\no body\r\nv 0 0 0\r\nv 1 0 0 # comment\r\nv 1 1 0\r\n"
        "v 0 1 \\\r\n 0\r\nvt 0 0\r\nvt 1 0\r\nvt 1 1\r\nvt 0 1\r\nvn 0 0 1\r\ng part\r\nusemtl skin\r\n"
        "s 1\r\nf -4/-4/-1 -3/-3/-1 -2/-2/-1 -1/-1/-1\r\nusemtl cloth\r\nf 1//1 2//1 3//1\r\n"
        "o body\r\nusemtl skin\r\nf 1/1 3/3 4/4\r\nf 1 2\r\n";
    cMeshConatainer* m = LoadText(dir, text);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Positions.Count(), 4);
    EXPECT_EQ(m->Positions[3], cVec3(0, 1, 0));
    EXPECT_EQ(m->TexCoords.Count(), 4);
    EXPECT_EQ(m->GetPolyCount(), 3);  // the two-corner face is ignored
    ASSERT_EQ(m->Objects.Count(), 2);
    EXPECT_STREQ(m->Objects[0].Name.ToCharPtr(), "body");
    EXPECT_STREQ(m->Objects[1].Name.ToCharPtr(), "part");
    // The quad follows "g part", so its object is 1; object 0 is "body", made by the earlier "o"
    // line.
    EXPECT_EQ(m->Raw[0], Rec(4, 0 | (0 << 16), 1));
    EXPECT_EQ(m->Raw[1], Rec(0, 0, 0));
    // The quad takes records 0 to 4, so record 5 is the head of the next face. It uses the second
    // material and the second texture name.
    EXPECT_EQ(m->Raw[5], Rec(3, 1 | (1 << 16), 1));
    EXPECT_EQ(m->Raw[6], Rec(0, -1, 0));  // position//normal: no texture coordinate
    EXPECT_EQ(m->Raw[9][2], 0);            // "o body" again selects object 0
    ASSERT_EQ(m->Materials.Count(), 2);
    const std::string folder = dir.path + "/";
    EXPECT_EQ(std::string(m->Materials[0].Maps[0].File.ToCharPtr()), folder + "skin.png");
    // The options of the line are kept as part of the name, and no folder is put in front of it.
    EXPECT_STREQ(m->Materials[0].Maps[3].File.ToCharPtr(), "-bm 0.5 nothere.png");
    EXPECT_TRUE(m->Materials[0].Maps[2].File.IsEmpty());  // only "bump " inside "map_bump " was there
    // The MTL file says "tex/cloth.jpg"; the folder part is dropped and the bare name is joined to
    // the folder of the model.
    EXPECT_EQ(std::string(m->Materials[1].Maps[0].File.ToCharPtr()), folder + "cloth.jpg");
    EXPECT_EQ(std::string(m->Materials[1].Maps[2].File.ToCharPtr()), folder + "d.png");
    delete m;
}

TEST(MeshObj, SharedDiffuseTextureIsOneName) {
    TempDir dir;
    meshtest::Write(dir.File("m.mtl"), "newmtl a\nmap_Kd x/a.png\nnewmtl b\nmap_Kd y/a.jpg\n");
    cMeshConatainer* m =
        LoadText(dir, "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\nusemtl b\nf 1 3 2\n");
    ASSERT_NE(m, nullptr);
    // Both "x/a.png" and "y/a.jpg" come down to "a" once folder and extension are gone, so the two
    // materials share one entry.
    ASSERT_EQ(m->TextureNames.Count(), 1);
    EXPECT_STREQ(m->TextureNames[0].ToCharPtr(), "a");
    EXPECT_EQ(m->Raw[0][1], 0);
    // Material 1 in the low half and texture 0 in the high half. The materials stay separate
    // although their texture name is shared.
    EXPECT_EQ(m->Raw[4][1], 1);
    delete m;
}

TEST(MeshObj, FloatWriters) {
    EXPECT_STREQ(Write3Floats(1, -0.5f, 0), "1.000000 -0.500000 0.000000");
    EXPECT_STREQ(Write2Floats(2, 3), "2.000000 3.000000");
    // A value close to the largest float is written out in full, 39 digits before the point and 47
    // characters with the sign and decimals. The writer's buffer has to hold that, and three such
    // numbers for a position.
    EXPECT_STREQ(WriteFloat(-3.4e38f), "-339999995214436424907732413799364296704.000000");
    // Infinity and NaN have no number form in the file, so they are turned into 0; ordinary values
    // such as -2 pass unchanged.
    EXPECT_EQ(comms::sfloat(INFINITY), 0.0f);
    EXPECT_EQ(comms::sfloat(std::nanf("")), 0.0f);
    EXPECT_EQ(comms::sfloat(-2.0f), -2.0f);
}

TEST(MeshObj, WritesObjectsMaterialsAndFaceForms) {
    TempDir dir;
    cMeshConatainer* m = meshtest::TwoObjectMesh();
    m->Materials[0].Maps[0].File = "skin.png";
    // Record 0 is the head of the first face, so record 2 is its second corner.
    m->Raw[2][1] = -1;  // one corner without a texture coordinate
    ASSERT_TRUE(cMeshIO::SaveMesh(*m, dir.File("w.obj").c_str()));
    const std::string obj = meshtest::Read(dir.File("w.obj"));
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the file begins with the text. The OBJ file ends its lines with CRLF, while the MTL file
    // below uses a plain line feed.
    EXPECT_EQ(obj.rfind("# Wavefront Obj file\r\n# two\r\n# verts: 8 uv-s: 8\r\nmtllib w.mtl\r\n", 0), 0u);
    EXPECT_NE(obj.find("\r\ng first\r\n"), std::string::npos);
    EXPECT_NE(obj.find("\r\nusemtl second\r\n"), std::string::npos);
    // The corner without a coordinate is written as "2//2". An empty place between the slashes
    // keeps the normal from being read as a texture index. The corner after it takes texture
    // coordinate 2, so the gap uses up no number.
    EXPECT_NE(obj.find("f 1/1/1 2//2 3/2/3 4/3/4\r\n"), std::string::npos);
    EXPECT_NE(obj.find("\r\n# 3 faces\r\n"), std::string::npos);
    const std::string mtl = meshtest::Read(dir.File("w.mtl"));
    EXPECT_EQ(mtl.rfind("newmtl first\nNs 100.000\n", 0), 0u);
    EXPECT_NE(mtl.find("map_Kd skin.png\n"), std::string::npos);
    cMeshConatainer* back = cMeshIO::LoadMesh(dir.File("w.obj").c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Positions.Count(), 8);
    EXPECT_EQ(back->GetPolyCount(), 3);
    EXPECT_EQ(back->Objects.Count(), 2);
    EXPECT_EQ(back->Materials.Count(), 2);
    delete back;
    delete m;
}

TEST(MeshObj, PositionGoesToTheFirstObjectUsingIt) {
    TempDir dir;
    cMeshConatainer m;
    // The x of each position equals its index, so the text "3.000000 0.000000 0.000000" can only
    // come from position 3, which no face uses.
    for (int i = 0; i < 4; ++i) m.Positions.Add(cVec3(float(i), 0, 0));
    for (const char* name : {"a", "b"}) {
        cMeshConatainer::Object o;
        o.Name = name;
        m.Objects.Add(o);
    }
    // The only face belongs to object 1, named "b". So "a" is written with 0 positions and "b"
    // with the 3 it uses.
    m.Raw.Add(Rec(3, 0, 1));
    for (int c : {0, 1, 2}) m.Raw.Add(Rec(c, -1, -1));
    ASSERT_TRUE(cMeshIO::SaveMesh(m, dir.File("o.obj").c_str()));
    const std::string obj = meshtest::Read(dir.File("o.obj"));
    EXPECT_NE(obj.find("\r\ng a\r\n\r\n# 0 positions"), std::string::npos);
    EXPECT_NE(obj.find("\r\n# 3 positions"), std::string::npos);
    EXPECT_EQ(obj.find("3.000000 0.000000 0.000000"), std::string::npos);  // unused position
    EXPECT_NE(obj.find("f 1 2 3\r\n"), std::string::npos);
}

TEST(MeshObj, MorphTargetsGetTheirOwnFileAndStay) {
    TempDir dir;
    cMeshConatainer* m = meshtest::TwoObjectMesh();
    auto* target = new cMeshConatainer::MorphTarget;
    target->Name = "smile";
    // Adds the same offset once for each position, so the whole target is the mesh moved by 0.1
    // along z.
    target->Offsets.Add(cVec3(0, 0, 0.1f), m->Positions.Count());
    m->MorphTargets.Add(target);
    const cVec3 before = m->Positions[5];
    ASSERT_TRUE(cMeshIO::SaveMesh(*m, dir.File("f.obj").c_str()));
    EXPECT_EQ(m->MorphTargets.Count(), 1);
    // The target goes to a file of its own, named from the mesh file and the target. The offsets
    // must be gone from the positions afterwards, or a second save would start from a moved mesh.
    EXPECT_EQ(m->Positions[5], before);
    EXPECT_TRUE(std::filesystem::exists(dir.File("f_smile.mtl")));
    cMeshConatainer* morph = cMeshIO::LoadMesh(dir.File("f_smile.obj").c_str());
    ASSERT_NE(morph, nullptr);
    // The value went through text with six decimals, so it is compared with a tolerance.
    EXPECT_NEAR(morph->Positions[0].z, 0.1f, 1e-6f);
    delete morph;
    delete m;
}

TEST(MeshObj, InstanceMatrixLineMakesANewObject) {
    TempDir dir;
    std::string line = "# matrix4x4 \"tree\" x \"oak\"";
    // Elements 0, 5, 10 and 15 are 1, which makes the diagonal of an identity matrix, and element
    // 12 is 5. A matrix read in transposed order would put that 5 at element 3.
    for (int e = 0; e < 16; ++e) line += e % 5 == 0 ? " 1" : (e == 12 ? " 5" : " 0");
    cMeshConatainer* m =
        LoadText(dir, "v 0 0 0\nv 1 0 0\nv 0 1 0\n" + line + "\nf 1 2 3\n" + line + "\nf 1 2 3\n");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Objects.Count(), 2);  // an instance object is never reused
    // The name is put together from both quoted names in the opposite order to the line, where
    // "tree" stands first.
    EXPECT_STREQ(m->Objects[0].Name.ToCharPtr(), "NewInstance|oak|tree");
    EXPECT_EQ(m->Objects[0].Transform.m[12], 5.0f);
    EXPECT_EQ(m->Objects[0].Transform.m[5], 1.0f);
    // Record 4 is the head of the second face. The same matrix line came again before it, so it
    // belongs to a second object and not to the first.
    EXPECT_EQ(m->Raw[4][2], 1);
    delete m;
}

TEST(MeshObj, MtlNamesMatchWholeAndStayInTheirFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("sub"));
    // "red2" comes first in the library, so matching only the start of the name would give
    // two.png. The library lies beside the model in "sub", and the texture is joined to that same
    // folder.
    meshtest::Write(dir.File("sub/m.mtl"), "newmtl red2\nmap_Kd two.png\nnewmtl red\nmap_Kd one.png\n");
    meshtest::Write(dir.File("evil.mtl"), "newmtl red\nmap_Kd evil.png\n");
    cMeshConatainer* m = LoadText(dir, "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n", "sub/a.obj");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(std::string(m->Materials[0].Maps[0].File.ToCharPtr()), dir.File("sub/one.png"));
    delete m;
    // The library exists one folder up and has a matching material, so an empty map means that the
    // "../" path was not followed there. The model itself still loads, only without the texture.
    cMeshConatainer* up = LoadText(dir, "mtllib ../evil.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n", "sub/b.obj");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->Materials[0].Maps[0].File.IsEmpty());
    delete up;
}
