// The md5mesh reader: tokens, winding, texture coordinates, the four strongest influences, the
// conversion into the framework's frame, and the files it refuses.
#include "MeshTestFiles.h"

#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cCodecMd5.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"

#include <gtest/gtest.h>

#include <string>

using comms::cModel;
using comms::cQuat;
using comms::cVec3;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// A vert line holds its index, ( u v ), its first weight and its weight count; a weight line holds
// its index, joint, bias and ( offset ). So "vert 2 ( 1 1 ) 3 5" takes weights 3 to 7, five
// influences whose biases 0.1, 0.3, 0.2, 0.25 and 0.15 add up to 1. The damage cases below search
// for exact pieces of this text, tabs included, so an edit here must be matched there.
const char* const kMesh = R"(MD5Version 11
commandline "any"

numJoints 3
numMeshes 1

joints {
	"root"	-1 ( 0 0 10 ) ( 0 0 0 )		// the root
	"arm"	0 ( 2 0 0 ) ( 0 0 0.70710678 )
	"hand"	1 ( 4 0 0 ) ( 0 0 0 )
}

mesh {
	shader "Metal/Iron"
	numverts 4
	vert 0 ( 0 0.25 ) 0 1
	vert 1 ( 1 0 ) 1 2
	vert 2 ( 1 1 ) 3 5
	vert 3 ( 0 1 ) 8 1

	numtris 2
	tri 0 0 1 2
	tri 1 0 2 3

	numweights 9
	weight 0 0 1 ( 1 0 0 )
	weight 1 1 0.75 ( 1 0 0 )
	weight 2 2 0.25 ( 0 0 0 )
	weight 3 0 0.1 ( 0 0 0 )
	weight 4 1 0.3 ( 0 0 0 )
	weight 5 2 0.2 ( 0 0 0 )
	weight 6 0 0.25 ( 0 0 0 )
	weight 7 1 0.15 ( 0 0 0 )
	weight 8 2 1 ( 0 1 0 )
}
)";

// Feeds the text to the codec from memory, without a file on disk or the cIO lookup; the refusal
// tests go through cIO::LoadModel instead.
bool Decode(const std::string& text, cModel* model) {
    comms::cFile file;
    file.Copy(text.data(), static_cast<int>(text.size()), "test.md5mesh");
    return comms::cCodecMd5Model().Decode(file, model);
}

// Changes the first occurrence alone. A pattern that is not found fails the test, since the case
// would otherwise run on the undamaged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void ExpectNear(const cVec3& a, const cVec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST(Md5Mesh, QuaternionsCompleteWithANonPositiveW) {
    // The reader derives w as -sqrt(1 - x*x - y*y - z*z), so x = 0.6 gives -0.8. For x = 0.99999
    // the remainder is about 0.00002 and its root about 0.0045, yet 0 is expected: so small a
    // remainder counts as none.
    const struct {
        float x, w;
    } cases[] = {{0, -1}, {0.6f, -0.8f}, {1, 0}, {0.99999f, 0}};
    for (const auto& c : cases) EXPECT_NEAR(comms::cCodecMd5_Complete(c.x, 0, 0).w, c.w, 1e-6f) << c.x;
}

TEST(Md5Mesh, ReadsASkinnedModelInTheFrameworksFrame) {
    cModel model;
    ASSERT_TRUE(Decode(kMesh, &model));
    EXPECT_FALSE(model.IsStatic);
    ASSERT_EQ(model.Joints.Count(), 3);
    EXPECT_EQ(model.Joints[1].Name, "arm");
    EXPECT_EQ(model.Joints[2].Parent, 1);
    // The conversion halves lengths and maps (x, y, z) to (x, z, -y): the root at (0, 0, 10) lands
    // at (0, 5, 0).
    ExpectNear(model.Joints[0].Position, cVec3(0, 5, 0));
    // The file's (0, 0, 0) completes to w = -1. The quarter turn about x that brings z to y is
    // then multiplied in, which leaves x positive and w negative.
    const cQuat root = model.Joints[0].Orient;
    EXPECT_NEAR(root.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(root.w, -0.70710678f, 1e-6f);
    EXPECT_EQ(model.InvBindMatrices.Count(), 0);

    ASSERT_EQ(model.Meshes.Count(), 1);
    const cModel::Mesh& mesh = model.Meshes[0];
    EXPECT_EQ(mesh.MaterialName, "Metal/Iron");
    EXPECT_TRUE(mesh.Name.IsEmpty());
    ASSERT_EQ(mesh.Indices.Count(), 6);
    // Corners two and three of each triangle trade places: 0 1 2 becomes 0 2 1, and 0 2 3 becomes
    // 0 3 2.
    const int winding[6] = {0, 2, 1, 0, 3, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh.Indices[i], winding[i]) << i;
    ASSERT_EQ(mesh.AnimVertices.Count(), 4);
    EXPECT_EQ(mesh.StaticVertices.Count(), 0);
    const auto& v = mesh.AnimVertices;
    // v is flipped: 1 - 0.25 = 0.75.
    EXPECT_NEAR(v[0].TexCoord.y, 0.75f, 1e-6f);
    // Weighted sums of joint position plus the offset turned by the joint, then converted.
    ExpectNear(v[0].Pos, cVec3(0.5f, 5, 0));
    // The arm's completed w is negative, so it turns (1, 0, 0) to (0, -1, 0). 0.75 * (2, -1, 0) +
    // 0.25 * (4, 0, 0) = (2.5, -0.75, 0), which converts to (1.25, 0, 0.375).
    ExpectNear(v[1].Pos, cVec3(1.25f, 0, 0.375f));
    // The position uses all five weights, even the one dropped from the stored influences: x = 0.6
    // + 0.8 + 0.3 = 1.7 and z = 1 + 2.5 = 3.5 before conversion.
    ExpectNear(v[2].Pos, cVec3(0.85f, 1.75f, 0));
    ExpectNear(v[3].Pos, cVec3(2, 0, -0.5f));
    // Two influences stay as read; five keep the strongest four, the first taking the rest.
    EXPECT_EQ(v[1].Indices, comms::cVec4(1, 2, 0, 0));
    EXPECT_EQ(v[1].Weights, comms::cVec4(0.75f, 0.25f, 0, 0));
    // Order is by falling weight: 0.3 on joint 1, 0.25 on 0, 0.2 on 2, 0.15 on 1. A joint named by
    // two weights keeps two slots. The dropped 0.1 goes to the first, which becomes 1 - 0.25 - 0.2
    // - 0.15 = 0.4.
    EXPECT_EQ(v[2].Indices, comms::cVec4(1, 0, 2, 1));
    EXPECT_NEAR(v[2].Weights.x, 0.4f, 1e-6f);
    EXPECT_NEAR(v[2].Weights.x + v[2].Weights.y + v[2].Weights.z + v[2].Weights.w, 1, 1e-6f);
    EXPECT_NEAR(v[2].Weights.w, 0.15f, 1e-6f);
    // Normals come from the converted triangles; the bounds from the bind pose.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i].Normal.Length(), 1, 1e-5f);
    ExpectNear(model.Bounds.minimum, cVec3(0.5f, 0, -0.5f));
    ExpectNear(model.Bounds.maximum, cVec3(2, 5, 0.375f));
}

TEST(Md5Mesh, DamagedFilesAreRefusedWithOneWarningAndLeaveTheModelEmpty) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a joint line missing", Replaced(kMesh, "\t\"hand\"\t1 ( 4 0 0 ) ( 0 0 0 )\n", "")},
        {"a joint line too many", Replaced(kMesh, "numJoints 3", "numJoints 2")},
        {"a parent past the joints", Replaced(kMesh, "\"hand\"\t1", "\"hand\"\t3")},
        {"a weight naming joint 99 of 3", Replaced(kMesh, "weight 8 2 1", "weight 8 99 1")},
        {"a triangle naming vertex 5 of 4", Replaced(kMesh, "tri 1 0 2 3", "tri 1 0 2 5")},
        {"weights past the list", Replaced(kMesh, "vert 3 ( 0 1 ) 8 1", "vert 3 ( 0 1 ) 8 2")},
        {"a negative first weight", Replaced(kMesh, "vert 3 ( 0 1 ) 8 1", "vert 3 ( 0 1 ) -1 1")},
        {"a vertex past the count", Replaced(kMesh, "vert 3 ( 0 1 )", "vert 4 ( 0 1 )")},
        {"a short weight line", Replaced(kMesh, "weight 8 2 1 ( 0 1 0 )", "weight 8 2 1 ( 0 1 )")},
        {"a mesh beyond the declared count", Replaced(kMesh, "numMeshes 1", "numMeshes 0")},
        {"a count that does not parse", Replaced(kMesh, "numJoints 3", "numJoints three")},
        {"a count beyond the file", Replaced(kMesh, "numweights 9", "numweights 2000000000")},
        {"a value that does not parse", Replaced(kMesh, "( 2 0 0 )", "( 2 x 0 )")},
        {"fewer joints declared after their block", std::string(kMesh) + "numJoints 1\n"},
        {"a block without its end", Replaced(kMesh, "\t\"hand\"\t1 ( 4 0 0 ) ( 0 0 0 )\n}", "")},
    };
    TempDir dir;
    comms::InstallMeshCodecs();
    const std::string path = dir.File("bad.md5mesh");
    for (const auto& c : cases) {
        meshtest::Write(path, c.text);
        cModel model;
        // The model starts out filled with a sphere, so the emptiness checked below has to come
        // from the failed load.
        model.GenSphere(cVec3(0, 0, 0), 1, 4, 4);
        LogMark mark;
        EXPECT_FALSE(comms::cIO::LoadModel(path.c_str(), &model)) << c.what;
        // The quoted path is counted, so a second warning about the same file fails the case too.
        EXPECT_EQ(mark.Lines("\"" + path + "\""), 1) << c.what;
        EXPECT_TRUE(model.IsStatic && model.Meshes.Count() == 0 && model.Joints.Count() == 0) << c.what;
    }
}

TEST(Md5Mesh, CutFilesFailWithOneWarningNamingThem) {
    TempDir dir;
    comms::InstallMeshCodecs();
    const std::string whole(kMesh);
    const std::string cut = dir.File("cut.md5mesh");
    // Sixteen cuts, from the empty file at k = 0 to fifteen sixteenths of the text; the last still
    // loses weight lines that numweights promises.
    for (int k = 0; k < 16; ++k) {
        meshtest::Write(cut, whole.substr(0, whole.size() * k / 16));
        cModel model;
        LogMark mark;
        EXPECT_FALSE(comms::cIO::LoadModel(cut.c_str(), &model)) << k;
        EXPECT_EQ(mark.Lines("\"" + cut + "\""), 1) << k;
        EXPECT_EQ(model.Meshes.Count(), 0) << k;
    }
    // The whole text under the same name must load, which shows that the cuts caused the failures.
    meshtest::Write(cut, whole);
    cModel model;
    EXPECT_TRUE(comms::cIO::LoadModel(cut.c_str(), &model));
}
