// The OBJ model codec: reading faces, corners and materials into meshes, the warnings of bad
// lines, the text it writes, an independent reader of that text, and loading through the file
// service into a collision mesh.
#include "tests/framework/meshes/MeshTestFiles.h"

#include "framework/core/cCollisionMesh.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/scene/cCodecObj.h"
#include "framework/scene/cSceneCodecs.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using comms::cModel;
using comms::cVec3;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// Runs the codec directly on text held in memory, so no file, installed codec or log is involved.
// The length is passed along with the data, and the result is the codec's own verdict.
bool Decode(const std::string& text, cModel* model) {
    comms::cFile file;
    file.Copy(text.data(), static_cast<int>(text.size()), "test.obj");
    return comms::cCodecObj().Decode(file, model);
}

std::string Encode(const cModel& model) {
    // The check is EXPECT_TRUE because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns a string. A failed encode is recorded and the test runs
    // on.
    comms::cFile file;
    EXPECT_TRUE(comms::cCodecObj().Encode(model, &file));
    // The count bounds the copy, so the file's bytes need no terminating zero.
    return std::string(reinterpret_cast<const char*>(file.Data), file.Count);
}

// The triangles of a mesh as the x coordinates of their corners, which the fixtures make the
// position numbers of the file.
std::vector<std::vector<int>> Triangles(const cModel::Mesh& mesh) {
    std::vector<std::vector<int>> out;
    // Stops before an incomplete last triple, so a stray index or two at the end is left out
    // instead of being read past.
    for (int k = 0; k + 2 < mesh.Indices.Count(); k += 3) {
        std::vector<int> t;
        // Going through the index list makes the result independent of how the decoder orders or
        // shares vertices. The cast drops fractions, so fixtures compared this way need whole x
        // coordinates.
        for (int j = 0; j < 3; ++j) t.push_back(static_cast<int>(mesh.StaticVertices[mesh.Indices[k + j]].Pos.x));
        out.push_back(t);
    }
    return out;
}

// Positions 1 .. 4 at x = 1 .. 4 around a square in the plane z = 0.
const char* const kSquare = "v 1 0 0\nv 2 0 0\nv 3 1 0\nv 4 1 0\n";

// Builds a right triangle with corners at (x, 0), (x + 1, 0) and (x, 1). The first and third
// corner share their x, so for x = 5 `Triangles` gives 5, 6, 5.
cModel::Mesh TriangleMesh(const char* material, float x) {
    cModel::Mesh mesh;
    mesh.MaterialName = material;
    for (const cVec3& p : {cVec3(x, 0, 0), cVec3(x + 1, 0, 0), cVec3(x, 1, 0)}) {
        comms::cVertex::Bump v{};
        v.Pos = p;
        v.Normal = cVec3(0, 0, 1);
        v.TexCoord = comms::cVec2(p.x, p.y);
        // The count is read before the vertex is added, so it is the index that vertex is about to
        // get: 0, 1, 2.
        mesh.Indices.Add(mesh.StaticVertices.Count());
        mesh.StaticVertices.Add(v);
    }
    return mesh;
}

} // namespace

TEST(ObjModel, FacesCornersAndMaterialsBecomeMeshes) {
    using Tris = std::vector<std::vector<int>>;
    // Expected triangles are listed per mesh, then per triangle, then per corner. Negative corners
    // count back from the last position read: with four positions, -3 is 4 + 1 - 3 = 2. Returning
    // to `usemtl A` after B continues the first mesh, so three runs of faces give two meshes.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> materials;
        std::vector<Tris> triangles;
    } cases[] = {
        {"negative corners", std::string(kSquare) + "f -3 -2 -1\n", {"default"}, {{{2, 3, 4}}}},
        {"a quad is a fan", std::string(kSquare) + "f 1 2 3 4\n", {"default"}, {{{1, 2, 3}, {1, 3, 4}}}},
        {"corner forms", std::string(kSquare) + "vt 0 0\nvn 0 0 1\nf 1/1 2//1 3/1/1\n", {"default"}, {{{1, 2, 3}}}},
        {"usemtl before the first face replaces default",
         std::string(kSquare) + "usemtl A\nf 1 2 3\nusemtl B\nf 1 3 4\nusemtl A\nf 2 3 4\n",
         {"A", "B"},
         {{{1, 2, 3}, {2, 3, 4}}, {{1, 3, 4}}}},
        {"faces before usemtl keep default", std::string(kSquare) + "f 1 2 3\nusemtl A\nf 1 3 4\n", {"default", "A"},
         {{{1, 2, 3}}, {{1, 3, 4}}}},
        {"a library prefix is dropped", std::string(kSquare) + "usemtl lib:red\nf 1 2 3\n", {"red"}, {{{1, 2, 3}}}},
        {"comments, blank lines and other lines",
         "# a file\r\n\r\nv 1 0 0 # one\r\nv 2 0 0\r\n\tv 3 1 0\r\nmtllib x.mtl\r\ng x\r\ns 1\r\nf 1 2 3\r\n",
         {"default"},
         {{{1, 2, 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cModel model;
        ASSERT_TRUE(Decode(c.text, &model));
        EXPECT_TRUE(model.IsStatic);
        // This must stop the case on a mismatch, because the loop below uses the mesh number to
        // index both expected lists.
        ASSERT_EQ(model.Meshes.Count(), static_cast<int>(c.materials.size()));
        for (int m = 0; m < model.Meshes.Count(); ++m) {
            EXPECT_EQ(model.Meshes[m].MaterialName.ToCharPtr(), c.materials[m]);
            // The last case has a `g x` line, so this also shows that a group line does not name
            // the mesh.
            EXPECT_TRUE(model.Meshes[m].Name.IsEmpty());
            EXPECT_EQ(Triangles(model.Meshes[m]), c.triangles[m]);
        }
    }
}

TEST(ObjModel, MissingNormalsAreComputedAndNumbersReadWithEitherSeparator) {
    cModel model;
    // One text mixes a decimal comma and a decimal point. The corners (1.5, 0), (2.5, 0), (1.5, 1)
    // run counterclockwise seen from +z, which makes the computed normal (0, 0, 1).
    ASSERT_TRUE(Decode("v 1,5 0 0\nv 2.5 0 0\nv 1,5 1 0\nf 1 2 3\n", &model));
    const auto& v = model.Meshes[0].StaticVertices;
    ASSERT_EQ(v.Count(), 3);
    EXPECT_EQ(v[0].Pos.x, 1.5f);
    EXPECT_EQ(v[0].Normal, cVec3(0, 0, 1));
    // Without any `vt` line the texture coordinates are zero.
    EXPECT_EQ(v[1].TexCoord.x, 0);
    EXPECT_EQ(model.Bounds.maximum.x, 2.5f);
}

TEST(ObjModel, BadLinesFailWithTheirWarningAndLeaveTheModelEmpty) {
    // Each warning quotes the offending line without its line break. With three positions -4
    // resolves to 3 + 1 - 4 = 0, which lies before the first one. The last case has enough
    // positions in the file, but they come after the face, and a face can use only those already
    // read.
    const struct {
        std::string text, warning;
    } cases[] = {
        {"v 1 0 0\nv 2 0 0\nv 3 0 0\nf 0 1 2\n", "cCodecObj: Zero indices not allowed: \"f 0 1 2\"."},
        {"v 1 2\n", "cCodecObj: Too few position coordinates: \"v 1 2\"."},
        {"vt 1\n", "cCodecObj: Too few texture coordinates: \"vt 1\"."},
        {"vn 0 1\n", "cCodecObj: Too few normal coordinates: \"vn 0 1\"."},
        {std::string(kSquare) + "f 1 2\n", "cCodecObj: Too few face indices: \"f 1 2\"."},
        {"v 1 0 0\nv 2 0 0\nv 3 0 0\nf 1 2 5\n", "cCodecObj: Position index out of range: \"f 1 2 5\"."},
        {"v 1 0 0\nv 2 0 0\nv 3 0 0\nf -4 1 2\n", "cCodecObj: Position index out of range: \"f -4 1 2\"."},
        {"f 1 2 3\nv 1 0 0\nv 2 0 0\nv 3 0 0\n", "cCodecObj: Position index out of range: \"f 1 2 3\"."},
    };
    TempDir dir;
    // These cases load through cIO instead of the `Decode` helper, so the codecs have to be
    // installed first.
    comms::cSceneCodecs::InstallCodecs();
    const std::string path = dir.File("bad.obj");
    for (const auto& c : cases) {
        meshtest::Write(path, c.text);
        cModel model;
        // The model starts with a sphere, so finding no meshes afterwards shows that a failed load
        // clears the old content and does not just add nothing.
        model.GenSphere(cVec3(0, 0, 0), 1, 4, 4);
        // Taken right before the load, so the counts below cover this case alone.
        LogMark mark;
        EXPECT_FALSE(comms::cIO::LoadModel(path.c_str(), &model)) << c.warning;
        EXPECT_EQ(mark.Lines(c.warning), 1) << mark.Since();
        // The log must also give the quoted path once, since the codec's warning has only the text
        // of the line.
        EXPECT_EQ(mark.Lines("\"" + path + "\""), 1) << c.warning;
        EXPECT_EQ(model.Meshes.Count(), 0) << c.warning;
    }
}

TEST(ObjModel, WritesGroupsWithTheirMaterialsAndNumbersAcrossMeshes) {
    cModel model;
    // The space becomes an underscore in both written names, but the slash is replaced only in the
    // group name: `g My_mat_x` beside `usemtl My_mat/x`.
    model.Meshes.Add(TriangleMesh("My mat/x", 0));
    model.Meshes.Add(TriangleMesh("Import/Uv", 5));
    const std::string text = Encode(model);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(text.rfind("# Wavefront Obj file\r\n# 6 vertices\r\n# Position\r\nv 0.000000 0.000000 0.000000\r\n", 0), 0u);
    EXPECT_NE(text.find("# TexCoord\r\nvt 0.000000 0.000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("# Normal\r\nvn 0.000000 0.000000 1.000000\r\n"), std::string::npos);
    // The triangle count covers both meshes, and corners are numbered from 1.
    EXPECT_NE(text.find("\r\n\r\n# 2 tris\r\ng My_mat_x\r\nusemtl My_mat/x\r\nf 1/1/1 2/2/2 3/3/3\r\n"), std::string::npos);
    // Numbering runs on across meshes: three vertices came before, so the second mesh starts at 4.
    EXPECT_NE(text.find("g Import_Uv\r\nusemtl Import/Uv\r\nf 4/4/4 5/5/5 6/6/6\r\n"), std::string::npos);
    cModel read;
    ASSERT_TRUE(Decode(text, &read));
    ASSERT_EQ(read.Meshes.Count(), 2);
    // The name comes back as it was written, with the underscore, not as the model first had it.
    EXPECT_EQ(read.Meshes[0].MaterialName, "My_mat/x");
    EXPECT_EQ(read.Meshes[1].MaterialName, "Import/Uv");
    EXPECT_EQ(Triangles(read.Meshes[1]), (std::vector<std::vector<int>>{{5, 6, 5}}));
    EXPECT_EQ(read.GetTriangleCount(), 2);
}

TEST(ObjModel, AnIndependentReaderCountsTheSame) {
    if (!meshtest::HasTool("assimp")) GTEST_SKIP() << "assimp (assimp-utils) is not installed";
    TempDir dir;
    comms::cSceneCodecs::InstallCodecs();
    cModel model;
    model.Meshes.Add(TriangleMesh("Metal/Iron", 0));
    cModel::Mesh two = TriangleMesh("Wood", 5);
    // Adds a second triangle over the same three vertices, so the face count, 1 + 2 = 3, differs
    // from the mesh count and the two fields cannot be mixed up unnoticed.
    for (int i : {1, 2, 0}) two.Indices.Add(i);
    model.Meshes.Add(two);
    const std::string path = dir.File("two.obj");
    ASSERT_TRUE(comms::cIO::SaveModel(path.c_str(), model));
    int status = 0;
    const std::string info = meshtest::Run("assimp info " + path, &status);
    ASSERT_EQ(status, 0) << info;
    // Picks the whole number after a field's name and colon from the tool's output. A field that
    // is not found gives -1, which fails the comparison and prints the output.
    const auto field = [&](const char* name) {
        std::smatch m;
        return std::regex_search(info, m, std::regex(std::string(name) + ":\\s*([0-9]+)")) ? std::stoi(m[1]) : -1;
    };
    EXPECT_EQ(field("Meshes"), 2) << info;
    EXPECT_EQ(field("Faces"), 3) << info;
}

TEST(ObjModel, LoadsThroughTheFileServiceIntoACollisionMesh) {
    TempDir dir;
    comms::cSceneCodecs::InstallCodecs();
    const std::string path = dir.File("m.obj");
    // A near triangle at z = 1 and a far one at z = 4 under the ray along +z.
    meshtest::Write(path, "v -1 -1 4\nv 1 -1 4\nv 0 1 4\nv -1 -1 1\nv 0 1 1\nv 1 -1 1\n"
                          "usemtl far\nf 1 2 3\nusemtl near\nf 4 5 6\n");
    cModel model;
    LogMark mark;
    ASSERT_TRUE(comms::cIO::LoadModel(path.c_str(), &model));
    EXPECT_EQ(mark.Lines("Loaded model file \"" + path + "\""), 1);
    ASSERT_EQ(model.Meshes.Count(), 2);
    comms::cCollisionMesh collision;
    // The 7 is a tag that the hit triangle must still carry after the tree is built.
    collision.AddModel(model, comms::cMat4::Identity, 7);
    ASSERT_EQ(collision.triangles.Count(), 2);
    // The tree is built after the model's triangles are added and before the query that uses it.
    collision.BuildBsp();
    cVec3 hit;
    const comms::cBsp::Triangle* triangle = nullptr;
    // The segment from z = -5 to z = 10 crosses both triangles, which wind in opposite directions.
    // The nearer hit must win although the far triangle comes first in the file.
    ASSERT_TRUE(collision.bsp.Intersects(cVec3(0, -0.2f, -5), cVec3(0, -0.2f, 10), &hit, &triangle));
    EXPECT_NEAR(hit.z, 1, 1e-5f);
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->tag, 7);
    float t = 0;
    // This call takes a direction instead of an end point, and t is the distance along it: from z
    // = -5 to z = 1 is 6.
    ASSERT_TRUE(model.RayIntersection(cVec3(0, -0.2f, -5), cVec3(0, 0, 1), &t));
    EXPECT_NEAR(t, 6, 1e-5f);
}

TEST(ObjModel, CutFilesLoadNothingHalfWay) {
    TempDir dir;
    comms::cSceneCodecs::InstallCodecs();
    cModel model;
    model.Meshes.Add(TriangleMesh("A", 0));
    model.Meshes.Add(TriangleMesh("B", 5));
    const std::string whole = Encode(model);
    const std::string cut = dir.File("cut.obj");
    int refused = 0;
    for (int k = 0; k < 16; ++k) {
        // Keeps k sixteenths of the text, from an empty file at k = 0 to fifteen sixteenths. The
        // product comes before the division so that the fraction is not lost.
        meshtest::Write(cut, whole.substr(0, whole.size() * k / 16));
        cModel read;
        LogMark mark;
        // Both outcomes are allowed, depending on where the cut falls. A loaded model must have
        // indices within its vertices, and a refused one must be logged once and stay empty.
        if (comms::cIO::LoadModel(cut.c_str(), &read)) {
            // A text cut between statements is a smaller, sound model.
            for (int m = 0; m < read.Meshes.Count(); ++m) {
                for (int i = 0; i < read.Meshes[m].Indices.Count(); ++i) {
                    EXPECT_LT(read.Meshes[m].Indices[i], read.Meshes[m].StaticVertices.Count());
                }
            }
        } else {
            ++refused;
            EXPECT_EQ(mark.Lines("\"" + cut + "\""), 1) << k;
            EXPECT_EQ(read.Meshes.Count(), 0) << k;
        }
    }
    // Makes sure that at least one cut was refused, so the checks of the failure branch have
    // really run.
    EXPECT_GT(refused, 0);
}
