// The subdivided OBJ writer: the material file's text, the texture list, the grid points and
// their sharing at each level, the faces, the groups, and the scene's own vertices.
#include "tests/tools/io/ExportFixture.h"
#include "tools/io/SubdividedObj.h"

#include <filesystem>

namespace {

using exporttest::LinesStarting;
using exporttest::ReadFile;

// The name fills both %s places, once as the material and once inside the texture file name. The
// "model_" prefix is fixed, so the text matches only exports saved as model.obj.
const char* const kMtlBlock =
    "newmtl %s\nNs 100.000\nd 1.00000\nillum 2\nKd 1.00000 1.00000 1.00000\nKa 1.00000 1.00000 1.00000\n"
    "Ks 1.00000 1.00000 1.00000\nKe 0.00000e+0 0.00000e+0 0.00000e+0\nmap_Kd model_%s.tga\n\n";

// Sets the expected text for one UV set. The buffer of 1024 holds the fixed part with plenty left
// for a short name; snprintf would cut a longer one.
std::string Block(const std::string& name) {
    char text[1024];
    std::snprintf(text, sizeof text, kMtlBlock, name.c_str(), name.c_str());
    return text;
}

class HiPolyObj : public exporttest::SceneMeshExport {};

TEST_F(HiPolyObj, MaterialFileHoldsOneBlockPerUVSetByteForByte) {
    BuildScene(2, 1, 4, 0.0f, 0, "skin");
    AddUVSet("eyes", 0, {});
    std::string name;
    ASSERT_TRUE(SaveMtlFile(PMS, Path("model.obj").c_str(), name, true));
    EXPECT_EQ(name, "model.mtl");
    // The blocks follow in the order of the UV sets with nothing before, between or after them:
    // the blank line between two materials is the end of the first block.
    EXPECT_EQ(ReadFile(Path("model.mtl")), Block("skin") + Block("eyes"));
    // Texture width 0: the blocks stand, no texture is written.
    EXPECT_FALSE(std::filesystem::exists(Path("model_skin.tga")));
    EXPECT_FALSE(std::filesystem::exists(Path("model_eyes.tga")));
}

TEST_F(HiPolyObj, MaterialFileSavesTheTextureOfAUVSetWithASize) {
    // The 16 gives the set a texture size, where the test above passes 0.
    BuildScene(2, 1, 4, 0.0f, 16, "skin");
    std::string name;
    ASSERT_TRUE(SaveMtlFile(PMS, Path("model.obj").c_str(), name, true));
    EXPECT_TRUE(std::filesystem::exists(Path("model_skin.tga")));
    // The texture size in use before is back.
    EXPECT_EQ(PMS.TexWidth, 0);
}

TEST_F(HiPolyObj, TextureListNamesEachUVSetBesideTheModel) {
    BuildScene(1, 1, 2, 0.0f, 0, "skin");
    AddUVSet("teeth", 0, {});
    AddUVSet("eyes", 0, {});
    struct Case {
        const char* path;
        const char* extension;
        const char* first;
        const char* third;
    } cases[] = {
        {"/maps/body.tga", nullptr, "/maps/body_skin.tga", "/maps/body_eyes.tga"},
        {"/maps/body.tga", ".png", "/maps/body_skin.png", "/maps/body_eyes.png"},
    };
    // A null extension keeps the one in the path, while ".png" replaces it. The set's name goes
    // between the file's stem and the extension, joined by an underscore.
    for (const Case& c : cases) {
        // The list is new for each case, so the count of 3 comes from one call alone.
        ClassArray<OneMtl> list;
        CreateTexList(c.path, c.extension, list);
        ASSERT_EQ(list.NValues, 3) << c.path;
        EXPECT_EQ(list[0]->UVSet, 0);
        EXPECT_STREQ(list[0]->Path.ToCharPtr(), c.first);
        EXPECT_EQ(list[2]->UVSet, 2);
        EXPECT_STREQ(list[2]->Path.ToCharPtr(), c.third);
    }
}

TEST_F(HiPolyObj, TextureListStaysInTheModelsFolderAndIsEmptyWithoutUVSets) {
    ClassArray<OneMtl> none;
    // No scene is built yet, so there is no UV set to list.
    CreateTexList("/maps/body.tga", nullptr, none);
    EXPECT_EQ(none.NValues, 0);
    BuildScene(1, 1, 2, 0.0f, 0, "../../etc/x");
    ClassArray<OneMtl> list;
    CreateTexList("/maps/body.tga", nullptr, list);
    ASSERT_EQ(list.NValues, 1);
    // Each slash in the set's name becomes an underscore and the dots stay, so the name adds no
    // folder to the path: "../../etc/x" ends up as ".._.._etc_x".
    EXPECT_STREQ(list[0]->Path.ToCharPtr(), "/maps/body_.._.._etc_x.tga");
}

// Counts of one export: points ("v"), texture coordinates ("vt"), normals ("vn"), faces ("f").
struct Counts {
    // CountLines fills these by position, so the order here and there must agree.
    size_t v, vt, vn, f;
};
// The space in each prefix keeps the kinds apart: "v" without it would also count the "vt" and
// "vn" lines.
Counts CountLines(const std::string& obj) {
    return {LinesStarting(obj, "v ").size(), LinesStarting(obj, "vt ").size(), LinesStarting(obj, "vn ").size(),
            LinesStarting(obj, "f ").size()};
}

TEST_F(HiPolyObj, EachLevelWritesItsGridAndSharesSidePoints) {
    // Two quads side by side: 6 vertices, 6 corners, one shared side.
    struct Case {
        int level;
        // A side is cut into k = 8 >> level parts, which leaves (k - 1) * (k - 1) points inside a
        // face and k - 1 within each side. Level 1 gives k = 4, so 9 and 3.
        size_t inner, side;  // per face, per side
    } cases[] = {{3, 0, 0}, {2, 1, 1}, {1, 9, 3}, {0, 49, 7}};
    for (const Case& c : cases) {
        // The scene is shared by all cases, so the mesh of the last one goes before the next is
        // built.
        PMS.Clear(true);
        BuildScene(2, 1, 4, 0.5f);
        ASSERT_TRUE(SaveHiPolyObjFile(PMS, Path("model.obj").c_str(), c.level, true));
        const Counts n = CountLines(ReadFile(Path("model.obj")));
        const size_t k = size_t(8 >> c.level);
        // Two quads have eight sides and share one, which leaves seven. Level 1 gives 6 + 2 * 9 +
        // 7 * 3 = 45 points and 2 * 4 * 4 = 32 faces.
        EXPECT_EQ(n.v, 6 + 2 * c.inner + 7 * c.side) << "level " << c.level;
        EXPECT_EQ(n.vn, n.v) << "level " << c.level;
        // The corners do not share the side in texture space either: they are one record.
        EXPECT_EQ(n.vt, 6 + 2 * c.inner + 7 * c.side) << "level " << c.level;
        EXPECT_EQ(n.f, 2 * k * k) << "level " << c.level;
    }
}

TEST_F(HiPolyObj, LevelThreeWritesTheFaceCornersInOrder) {
    BuildScene(1, 1, 4, 0.0f);
    ASSERT_TRUE(SaveHiPolyObjFile(PMS, Path("model.obj").c_str(), 3, true));
    const std::string obj = ReadFile(Path("model.obj"));
    EXPECT_EQ(obj.compare(0, 17, "mtllib model.mtl\n"), 0);
    // At level 3 a face is a single quad. The vertices are numbered row by row but the face runs
    // around its border, hence 4 before 3. The line ends with a space.
    EXPECT_EQ(LinesStarting(obj, "f "), std::vector<std::string>{"f 1/1/1 2/2/2 4/4/4 3/3/3 "});
}

TEST_F(HiPolyObj, ASeamInTextureSpaceSplitsTheSidesCoordinatesOnly) {
    BuildScene(2, 1, 4, 0.0f);
    // Face 1 gets corner records of its own on the shared side (vertices 1 and 4).
    std::vector<unsigned> ring = meshtest::EntriesOf(PMS.FaceVerts, 1u);
    // Four corners and the first one again, which closes the ring.
    ASSERT_EQ(ring.size(), 5u);
    // The old ring goes before the edited one is added, or the face would hold both.
    PMS.FaceVerts.del(1u, -1);
    for (size_t k = 0; k + 1 < ring.size(); ++k) {
        unsigned& c = ring[k];
        if (PMS.UVVerts[int(c)].PosIndex != 1 && PMS.UVVerts[int(c)].PosIndex != 4) continue;
        // A copy by value, because AddVertexUV appends to the array this record lives in. It keeps
        // its position and normal index, so only the texture coordinate becomes a new one.
        VertexUV copy = PMS.UVVerts[int(c)];
        copy.u = copy.U0 = copy.u + 0.25f;
        c = PMS.AddVertexUV(&copy);
    }
    // The loop leaves out the closing entry. Vertex 1 is the ring's first corner and has just been
    // replaced, so the ring would no longer close without this.
    ring.back() = ring.front();
    for (unsigned c : ring) PMS.FaceVerts.add(1u, c);
    ASSERT_TRUE(SaveHiPolyObjFile(PMS, Path("model.obj").c_str(), 0, true));
    const Counts n = CountLines(ReadFile(Path("model.obj")));
    EXPECT_EQ(n.v, 6u + 98u + 49u);
    // Two more corners than the 6 vertices, and the shared side is written once per face: 8 sides
    // of 7 points make 56 where the positions have 49.
    EXPECT_EQ(n.vt, 8u + 98u + 56u);
}

TEST_F(HiPolyObj, A3000FaceMeshAtTimesFourGives12000FacesAndKeepsTheScenesVertices) {
    BuildScene(60, 50, 2, 1.0f);
    ASSERT_EQ(PMS.Faces.NValues, 3000);
    // Taken before the export, which moves vertices for the file and must leave the scene's own
    // exactly as they were.
    const std::vector<VertexPos> before = Vertices();
    ASSERT_TRUE(SaveHiPolyObjFile(PMS, Path("model.obj").c_str(), 2, true));
    const std::string obj = ReadFile(Path("model.obj"));
    const Counts n = CountLines(obj);
    // Level 2 cuts each side in 2, so a face becomes 4.
    EXPECT_EQ(n.f, 12000u);
    // Vertices, one inner point per face, one point per edge of the grid (shared).
    EXPECT_EQ(n.v, 61u * 51u + 3000u + (60u * 51u + 61u * 50u));
    const std::vector<VertexPos> after = Vertices();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
        EXPECT_EQ(after[i].z, before[i].z);
    }
    // The written vertices were pulled onto the painted surface, lifted to z = 1 (an inner
    // vertex: at the border the surface falls back to the corners).
    const std::string first = LinesStarting(obj, "v ").at(62);
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(first.c_str(), "v %f %f %f", &x, &y, &z), 3);
    // A row has 61 vertices, so entry 62, counted from 0, is the second vertex of the second row,
    // the first one off the border.
    EXPECT_GT(z, 0.9f);
}

TEST_F(HiPolyObj, GroupsAndMaterialsFollowTheImportedCoordinatesSwitch) {
    BuildScene(2, 1, 4, 0.0f, 0, "skin", "body");
    PMS.SetupUVIds();
    // The switch belongs to the class and not to the scene, so it is set before each save, and one
    // scene gives both files.
    PolyMesh::UseOriginalUVforExport = false;
    ASSERT_TRUE(SaveHiPolyObjFile(PMS, Path("plain.obj").c_str(), 2, true));
    const std::string plain = ReadFile(Path("plain.obj"));
    EXPECT_TRUE(LinesStarting(plain, "usemtl").empty());
    EXPECT_TRUE(LinesStarting(plain, "g ").empty());
    PolyMesh::UseOriginalUVforExport = true;
    ASSERT_TRUE(SaveHiPolyObjFile(PMS, Path("grouped.obj").c_str(), 2, true));
    const std::string grouped = ReadFile(Path("grouped.obj"));
    // Both faces have the same material and object, so each name is written once and not per face.
    EXPECT_EQ(LinesStarting(grouped, "usemtl"), std::vector<std::string>{"usemtl skin"});
    EXPECT_EQ(LinesStarting(grouped, "g "), std::vector<std::string>{"g body"});
}

TEST_F(HiPolyObj, AFileThatCannotBeWrittenIsReportedAndKeepsTheOldOne) {
    BuildScene(1, 1, 2, 0.0f);
    // The folder does not exist, and the log must name the path that failed.
    EXPECT_FALSE(SaveHiPolyObjFile(PMS, Path("missing/model.obj").c_str(), 2, true));
    EXPECT_NE(LogSince().find("missing/model.obj"), std::string::npos);
    {
        std::ofstream old(Path("model.obj"));
        old << "old";
    }
    // Level 4 would cut a side into 8 >> 4 = 0 parts; it is refused and the file stays.
    EXPECT_FALSE(SaveHiPolyObjFile(PMS, Path("model.obj").c_str(), 4, true));
    EXPECT_EQ(ReadFile(Path("model.obj")), "old");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) names.push_back(e.path().filename());
    // Neither a partial file nor a material file is left behind by the two refused saves.
    EXPECT_EQ(names, std::vector<std::string>{"model.obj"});
}

} // namespace

namespace {

TEST_F(HiPolyObj, ThePlainWriterWritesTheMeshAsItStands) {
    BuildScene(2, 1, 2, 0.0f);
    PMS.SetupUVIds();
    ASSERT_TRUE(SaveObjFile(PMS, Path("plain.obj").c_str(), PMS.FaceVerts, true, false));
    const std::string obj = ReadFile(Path("plain.obj"));
    const std::string head = "# 6 position verts, 6 normal verts, 6 uv-verts 2 faces\nmtllib plain.mtl\n";
    EXPECT_EQ(obj.compare(0, head.size(), head), 0) << obj.substr(0, 80);
    EXPECT_EQ(LinesStarting(obj, "v ").size(), 6u);
    EXPECT_EQ(LinesStarting(obj, "usemtl"), std::vector<std::string>{"usemtl mat0"});
    EXPECT_EQ(LinesStarting(obj, "g "), std::vector<std::string>{"g body"});
    // The faces keep their four corners, and these lines end without the space the subdivided
    // writer leaves. With three vertices in a row, the first quad is 1, 2, 5, 4.
    EXPECT_EQ(LinesStarting(obj, "f"), (std::vector<std::string>{"f 1/1/1 2/2/2 5/5/5 4/4/4", "f 2/2/2 3/3/3 6/6/6 5/5/5"}));
}

} // namespace

namespace {

TEST_F(HiPolyObj, TrianglesMeetingAtAVertexKeepTheirClosingSidesApart) {
    // Two triangles around vertex 0; each one's closing side runs from vertex 0 to vertex 0.
    const comms::cVec3 at[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 0, 0}, {-1, 1, 0}};
    for (const comms::cVec3& p : at) {
        VertexUV c{};
        // One index serves both tables because the scene starts empty and each round adds one
        // position, one normal and one coordinate.
        c.PosIndex = c.NormalIndex = int(PMS.AddVertexPos(p));
        PMS.AddVertexN(comms::cVec3(0, 0, 1));
        c.u = c.U0 = p.x;
        c.v = c.V0 = p.y;
        PMS.AddVertexUV(&c);
    }
    // Each ring has four entries, so the last side of the four runs from vertex 0 to itself.
    const unsigned rings[2][4] = {{0, 1, 2, 0}, {0, 3, 4, 0}};
    for (unsigned f = 0; f < 2; ++f) {
        for (unsigned c : rings[f]) PMS.AddFaceVertex(f, c);
        PMS.Faces[int(f)].MtlIdx = PMS.Faces[int(f)].ObjIdx = 0;
    }
    ASSERT_TRUE(SaveHiPolyObjFile(PMS, Path("tris.obj").c_str(), 0, true));
    const Counts n = CountLines(ReadFile(Path("tris.obj")));
    // Four sides per triangle make 8, none shared, so 5 + 98 + 56 = 159 points. Both closing sides
    // have the same two ends; matched by their ends alone they would merge and 7 points would be
    // lost.
    EXPECT_EQ(n.v, 5u + 2u * 49u + 8u * 7u);
    EXPECT_EQ(n.f, 128u);
}

} // namespace
