// The conversion of a mesh container into a paint mesh: which polygons become faces, the corner
// lists, corner sharing, normal merging, the start corner of long polygons, materials,
// sub-objects, UV sets, vertex maps, the import-UV record, and damaged containers.
#include "tools/io/ModelReading.h"

#include "framework/core/DWORDS2.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/MeshConversionCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using comms::cMeshConatainer;
using comms::cVec2;
using comms::cVec3;

namespace {

// Indices of a position, a texture coordinate and a normal in the container's lists, counted from
// 0; -1 in t or n means the corner names none.
struct Corner {
    int p, t, n;
};

// Builds containers polygon by polygon.
struct Model {
    cMeshConatainer c;

    Model& Positions(const std::vector<cVec3>& ps) {
        for (const cVec3& p : ps) c.Positions.Add(p);
        return *this;
    }
    Model& TexCoords(const std::vector<cVec2>& ts) {
        for (const cVec2& t : ts) c.TexCoords.Add(t);
        return *this;
    }
    Model& Normals(const std::vector<cVec3>& ns) {
        for (const cVec3& n : ns) c.Normals.Add(n);
        return *this;
    }
    // Raw is one flat stream of triples: a header with the corner count, the word and the object
    // index, then one triple per corner, so a wrong count shifts how the rest is read. The low
    // half of the word is the material index and the upper half the UV set: 2 | (1 << 16) is
    // material 2 in set 1.
    Model& Polygon(const std::vector<Corner>& corners, int word = 0, int object = 0) {
        c.Raw.Add(comms::cVec<int, 3>(int(corners.size()), word, object));
        for (const Corner& k : corners) c.Raw.Add(comms::cVec<int, 3>(k.p, k.t, k.n));
        return *this;
    }
    // A polygon of the listed positions without texture coordinates or normals.
    Model& Positional(const std::vector<int>& ps, int word = 0, int object = 0) {
        std::vector<Corner> corners;
        for (int p : ps) corners.push_back({p, -1, -1});
        return Polygon(corners, word, object);
    }
    Model& Surface(const char* name) {
        comms::cSurface s;
        s.Name = name;
        c.Materials.Add(s);
        return *this;
    }
    Model& UVSet(const char* name) {
        c.TextureNames.Add(comms::cStr(name));
        return *this;
    }
    Model& Object(const char* name) {
        cMeshConatainer::Object o;
        o.Name = name;
        c.Objects.Add(o);
        return *this;
    }
};

const std::vector<cVec3> kSquare = {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(1, 1, 0), cVec3(0, 1, 0)};

class Conversion : public ::testing::Test {
protected:
    // AcceptWrong is a global switch that outlives the fixture; left on, it would let later tests
    // keep polygons they expect to be dropped.
    void TearDown() override {
        AcceptWrong = false;
        mesh.Clear(true);
    }
    // Marks the end of the log first, so that LogSince returns only what came after this
    // conversion began. The conversion reports through noTexCoords whether the container had no
    // texture coordinates.
    void Convert(Model& model, const char* name = "imported") {
        logStart = LogLength();
        InternalReadObj(mesh, &model.c, name, noTexCoords);
    }
    // The face's working corner list; the base list must hold the same.
    std::vector<unsigned> Ring(int face) {
        // Both tables hold several entries under one face key, and the scan has to return them in
        // corner order, as the tests compare whole rings.
        std::vector<unsigned> working, base;
        for (auto* table : {&mesh.FaceVerts, &mesh.BaseFaceVerts}) {
            hash_context ctx;
            table->start_scan(unsigned(face), ctx);
            while (const unsigned* c = table->next(ctx)) (table == &mesh.FaceVerts ? working : base).push_back(*c);
        }
        EXPECT_EQ(working, base) << "face " << face;
        return working;
    }
    // A ring holds indices of corner records; this follows each to its position, so that rings can
    // be compared however the corners were shared or numbered.
    std::vector<int> RingPositions(int face) {
        std::vector<int> out;
        for (unsigned c : Ring(face)) out.push_back(mesh.UVVerts[int(c)].PosIndex);
        return out;
    }
    static size_t LogLength() {
        const comms::cStr* log = comms::cLog::GetLog();
        return log != nullptr && log->ToCharPtr() != nullptr ? std::string(log->ToCharPtr()).size() : 0;
    }
    std::string LogSince() const {
        const comms::cStr* log = comms::cLog::GetLog();
        const std::string all = log != nullptr && log->ToCharPtr() != nullptr ? log->ToCharPtr() : "";
        return logStart < all.size() ? all.substr(logStart) : std::string();
    }

    PolyMesh mesh;
    bool noTexCoords = false;
    size_t logStart = 0;
};

TEST_F(Conversion, PolygonsBecomeFacesWithTheFirstCornerRepeated) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        bool acceptWrong;
        std::vector<int> ring;  // empty: dropped
    };
    const Case cases[] = {
        {"quad", {0, 1, 2, 3}, false, {0, 1, 2, 3, 0}},
        {"triangle", {0, 1, 2}, false, {0, 1, 2, 0}},
        {"repeated position", {0, 1, 1, 2}, false, {}},
        {"repeated position accepted", {0, 1, 1, 2}, true, {0, 1, 1, 2, 0}},
        {"two corners", {0, 1}, false, {}},
        {"two corners even when accepting", {0, 1}, true, {}},
        {"one corner", {2}, true, {}},
        {"no corner", {}, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AcceptWrong = k.acceptWrong;
        Model model;
        // A good triangle follows the polygon under test; it would come out wrong if a dropped
        // polygon's corners were not skipped in the stream.
        model.Positions(kSquare).Surface("m").Positional(k.positions).Positional({0, 1, 2});
        Convert(model);
        const int expected = k.ring.empty() ? 1 : 2;
        ASSERT_EQ(mesh.Faces.NValues, expected);
        if (!k.ring.empty()) {
            EXPECT_EQ(RingPositions(0), k.ring);
        }
        // The polygon after a dropped one takes its place.
        EXPECT_EQ(RingPositions(expected - 1), (std::vector<int>{0, 1, 2, 0}));
        // Positions are copied whether used or not: position 3 stays even when the first polygon
        // is dropped and only (0 1 2) is left.
        EXPECT_EQ(mesh.Verts.NValues, 4);
        mesh.Clear(true);
    }
}

TEST_F(Conversion, MissingTextureCoordinatesAndNormalsAreSupplied) {
    Model model;
    model.Positions(kSquare).Surface("m").Positional({0, 1, 2, 3});
    Convert(model);
    EXPECT_TRUE(noTexCoords);
    ASSERT_EQ(mesh.UVVerts.NValues, 4);
    for (int i = 0; i < 4; ++i) {
        const VertexUV& c = mesh.UVVerts[i];
        EXPECT_EQ(c.u, 0);
        EXPECT_EQ(c.v, 0);
        EXPECT_EQ(c.U0, 0);
        EXPECT_EQ(c.V0, 0);
        // Each corner takes the normal slot of its position; the slots are zero until the
        // caller computes them.
        EXPECT_EQ(c.NormalIndex, c.PosIndex);
    }
    ASSERT_EQ(mesh.Normals.NValues, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.Normals[i].LengthSq(), 0);
    // The import record keeps the stream as it came, without the supplied indices.
    EXPECT_EQ(mesh.UVSetStore.TexCoords.NValues, 0);
    // One header and four corners make five entries. Entry 1 is the first corner, with b its
    // texture coordinate index and c its normal index, both still -1 although the mesh itself got
    // supplied ones.
    ASSERT_EQ(mesh.UVSetStore.Polygons.NValues, 5);
    EXPECT_EQ(mesh.UVSetStore.Polygons[1].b, -1);
    EXPECT_EQ(mesh.UVSetStore.Polygons[1].c, -1);
}

TEST_F(Conversion, ACornerWithoutTextureCoordinateTakesTheFirstOneOfTheFile) {
    Model model;
    model.Positions(kSquare).TexCoords({cVec2(0.25f, 0.75f), cVec2(1, 0), cVec2(1, 1)}).Surface("m");
    // Position 0 names no coordinate. Since the file does have some, noTexCoords stays false and
    // the corner gets the one at index 0, (0.25, 0.75).
    model.Polygon({{0, -1, -1}, {1, 1, -1}, {2, 2, -1}});
    Convert(model);
    EXPECT_FALSE(noTexCoords);
    const VertexUV& first = mesh.UVVerts[int(Ring(0)[0])];
    EXPECT_EQ(first.u, 0.25f);
    EXPECT_EQ(first.v, 0.75f);
    EXPECT_EQ(mesh.UVSetStore.TexCoords.NValues, 3);
}

TEST_F(Conversion, NormalsOfOnePositionMergeWhenCloserThanAThousandth) {
    struct Case {
        float apart;
        bool merged;
    };
    // The distance counts before the normals are made unit length: at length 2, the 0.0011 pair
    // would be only about 0.00055 apart afterwards and would merge.
    for (const Case& k : {Case{0.0009f, true}, Case{0.0011f, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(k.apart);
        Model model;
        // Two triangles meet at position 0 with normals 0 and 1; the normals are not unit length.
        model.Positions(kSquare).Surface("m").Normals({cVec3(0, 0, 2), cVec3(k.apart, 0, 2), cVec3(0, 0, 1)});
        model.Polygon({{0, -1, 0}, {1, -1, 2}, {2, -1, 2}});
        model.Polygon({{0, -1, 1}, {2, -1, 2}, {3, -1, 2}});
        Convert(model);
        const int a = mesh.UVVerts[int(Ring(0)[0])].NormalIndex, b = mesh.UVVerts[int(Ring(1)[0])].NormalIndex;
        // The earlier slot wins: the corner with normal 1 is redirected to slot 0 when merged, and
        // keeps its own slot otherwise.
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, k.merged ? 0 : 1);
        // Merged corners are one corner record.
        EXPECT_EQ(Ring(0)[0] == Ring(1)[0], k.merged);
        // Every normal slot stays, made unit length.
        ASSERT_EQ(mesh.Normals.NValues, 3);
        // Slot 1 is normalized even when no corner refers to it any more, as in the first case.
        EXPECT_NEAR(mesh.Normals[1].Length(), 1, 1e-6f);
        mesh.Clear(true);
    }
}

TEST_F(Conversion, CornersAreSharedUnlessUVOrientationOrMaterialDiffer) {
    struct Case {
        const char* what;
        std::vector<cVec2> uv;  // of positions 0 .. 3
        int secondWord;
        int records;
    };
    const Case cases[] = {
        // Triangles (0 1 2) and (0 2 3) share the corners of positions 0 and 2.
        {"one orientation", {cVec2(0, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0, 1)}, 0, 4},
        // Position 3 mirrored across the diagonal turns the second triangle around in UV space.
        {"mirrored", {cVec2(0, 0), cVec2(1, 0), cVec2(1, 1), cVec2(1, 0)}, 0, 6},
        {"other material", {cVec2(0, 0), cVec2(1, 0), cVec2(1, 1), cVec2(0, 1)}, 1, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Model model;
        model.Positions(kSquare).TexCoords(k.uv).Normals({cVec3(0, 0, 1)}).Surface("a").Surface("b");
        model.Polygon({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
        // Both triangles name the same position, UV and normal indices at corners 0 and 2, so only
        // orientation or material can split them. Shared, they need 3 + 3 - 2 = 4 records; split,
        // 6. In the mirrored case the UV cross product is 1 for the first triangle and -1 for the
        // second.
        model.Polygon({{0, 0, 0}, {2, 2, 0}, {3, 3, 0}}, k.secondWord);
        Convert(model);
        EXPECT_EQ(mesh.UVVerts.NValues, k.records);
        mesh.Clear(true);
    }
}

TEST_F(Conversion, LongPolygonsStartAtTheirMostConcaveCorner) {
    // An L-shaped hexagon whose reflex corner is the fourth in the stream, and a convex one.
    const std::vector<cVec3> lShape = {cVec3(0, 0, 0), cVec3(2, 0, 0), cVec3(2, 1, 0),
                                       cVec3(1, 1, 0), cVec3(1, 2, 0), cVec3(0, 2, 0)};
    const std::vector<cVec3> convex = {cVec3(2, 0, 0), cVec3(1, 1.7f, 0), cVec3(-1, 1.7f, 0),
                                       cVec3(-2, 0, 0), cVec3(-1, -1.7f, 0), cVec3(1, -1.7f, 0)};
    // A convex hexagon with a straight corner (no turn), and a U with two equal notch corners.
    const std::vector<cVec3> straight = {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(2, 0, 0),
                                         cVec3(2, 1, 0), cVec3(1, 2, 0), cVec3(0, 1, 0)};
    const std::vector<cVec3> u = {cVec3(0, 0, 0), cVec3(3, 0, 0), cVec3(3, 2, 0), cVec3(2, 2, 0),
                                  cVec3(2, 1, 0), cVec3(1, 1, 0), cVec3(1, 2, 0), cVec3(0, 2, 0)};
    struct Case {
        const std::vector<cVec3>* positions;
        std::vector<int> ring;
    };
    // In the L, corner 3 is the only right turn of a counter-clockwise outline, so the ring runs 3
    // 4 5 0 1 2 and closes with 3. In the U, corners 4 and 5 turn equally sharply and the first
    // wins. Without a concave corner the start stays at 0; the straight corner 1 doesn't count as
    // one.
    for (const Case& k : {Case{&lShape, {3, 4, 5, 0, 1, 2, 3}}, Case{&convex, {0, 1, 2, 3, 4, 5, 0}},
                          Case{&straight, {0, 1, 2, 3, 4, 5, 0}}, Case{&u, {4, 5, 6, 7, 0, 1, 2, 3, 4}}}) {
        Model model;
        std::vector<int> corners;
        for (int i = 0; i < int(k.positions->size()); ++i) corners.push_back(i);
        model.Positions(*k.positions).Surface("m").Positional(corners);
        Convert(model);
        EXPECT_EQ(RingPositions(0), k.ring);
        mesh.Clear(true);
    }
}

TEST_F(Conversion, PolygonsWithoutMaterialOrObjectTakeTheFirstOneMadeUnderTheImportName) {
    Model bare;
    // A word and an object index of -1 mean that the polygon names neither, and both lists of the
    // container are empty here.
    bare.Positions(kSquare).Positional({0, 1, 2}, -1, -1);
    Convert(bare, "crate");
    ASSERT_EQ(mesh.Materials.NValues, 1);
    EXPECT_STREQ(mesh.Materials[0]->Name.GetText(), "crate");
    ASSERT_EQ(mesh.SubObjects.NValues, 1);
    EXPECT_STREQ(mesh.SubObjects[0]->Name.GetText(), "crate");
    EXPECT_EQ(mesh.Faces[0].MtlIdx, 0);
    // RTIdx is the upper half of the word taken with its sign, so a word of -1 gives -1.
    EXPECT_EQ(mesh.Faces[0].RTIdx, -1);
    mesh.Clear(true);

    Model named;
    named.Positions(kSquare).Surface("paint").Surface("metal").Object("body");
    // As the container has lists of its own, nothing is made under the name "crate": the first
    // polygon falls back to "paint" and "body", already at index 0.
    named.Positional({0, 1, 2}, -1, -1).Positional({0, 2, 3}, 1, 0);
    Convert(named, "crate");
    ASSERT_EQ(mesh.Materials.NValues, 2);
    EXPECT_STREQ(mesh.Materials[0]->Name.GetText(), "paint");
    ASSERT_EQ(mesh.SubObjects.NValues, 1);
    EXPECT_EQ(mesh.Faces[0].MtlIdx, 0);
    EXPECT_EQ(mesh.Faces[0].ObjIdx, 0);
    EXPECT_EQ(mesh.Faces[1].MtlIdx, 1);
}

TEST_F(Conversion, MaterialsKeepTheSurfaceAndAFaceGivesThemATextureSize) {
    Model model;
    model.Positions(kSquare).Surface("used").Surface("unused");
    comms::cSurface& s = model.c.Materials[0];
    const char* files[4] = {"colour.png", "gloss.png", "depth.png", "normal.png"};
    // The four maps go by their place in the array: Maps[0] becomes TexName and the next three
    // Map2 to Map4.
    for (int k = 0; k < 4; ++k) s.Maps[k].File = files[k];
    s.Smoothing = true;
    // The surface holds the angle in radians and the material in degrees, so pi / 4 comes out as
    // 45.
    s.SmoothingAngle = float(M_PI / 4);
    s.Shininess = 7;
    // This polygon's word is 0, so only material 0 gets a face; material 1 keeps a texture size of
    // 0.
    model.Positional({0, 1, 2});
    Convert(model);
    ASSERT_EQ(mesh.Materials.NValues, 2);
    const OneMaterial& m = *mesh.Materials[0];
    EXPECT_STREQ(m.TexName.GetText(), "colour.png");
    EXPECT_STREQ(m.Map2.GetText(), "gloss.png");
    EXPECT_STREQ(m.Map3.GetText(), "depth.png");
    EXPECT_STREQ(m.Map4.GetText(), "normal.png");
    EXPECT_TRUE(m.UseLimitAngle);
    EXPECT_NEAR(m.LimitAngle, 45, 1e-4f);
    EXPECT_EQ(m.Surface.Shininess, 7);
    EXPECT_STREQ(m.Surface.Maps[3].File.ToCharPtr(), "normal.png");
    EXPECT_EQ(m.TexSizeX, 2048);
    EXPECT_EQ(m.TexSizeY, 2048);
    EXPECT_EQ(mesh.Materials[1]->TexSizeX, 0);
}

TEST_F(Conversion, UVSetsListTheMaterialsTheirFacesUse) {
    Model model;
    model.Positions(kSquare).Surface("a").Surface("b").Surface("c").UVSet("front").UVSet("back");
    // Material 2 in set 0, materials 0 and 2 in set 1; a face naming set 5 marks nothing.
    model.Positional({0, 1, 2}, 2 | (0 << 16)).Positional({0, 2, 3}, 2 | (1 << 16));
    // The last word names set 5 where there are two: material 1 is then listed by neither set,
    // while the face still keeps 5 in RTIdx.
    model.Positional({1, 2, 3}, 0 | (1 << 16)).Positional({0, 1, 3}, 1 | (5 << 16));
    Convert(model);
    ASSERT_EQ(mesh.UVSets.NValues, 2);
    EXPECT_STREQ(mesh.UVSets[0]->Name.GetText(), "front");
    const auto listed = [&](int set) {
        std::vector<int> out;
        for (int k = 0; k < mesh.UVSets[set]->MtlsList.NValues; ++k) out.push_back(mesh.UVSets[set]->MtlsList[k]->MtlIndex);
        return out;
    };
    EXPECT_EQ(listed(0), (std::vector<int>{2}));
    // The list runs by material index, not by face: the faces of set 1 come in the order material
    // 2, then 0.
    EXPECT_EQ(listed(1), (std::vector<int>{0, 2}));
    EXPECT_EQ(mesh.Faces[1].RTIdx, 1);
    EXPECT_EQ(mesh.Faces[3].RTIdx, 5);
    // Material 2 is listed by both sets: its faces keep the set their polygon named.
    EXPECT_EQ(mesh.Faces[0].UVSetIdx, 0);
    EXPECT_EQ(mesh.Faces[1].UVSetIdx, 1);
}

TEST_F(Conversion, VertexMapsAreCopied) {
    Model model;
    model.Positions(kSquare).Surface("m").Positional({0, 1, 2});
    model.c.VertexMaps.Add(cMeshConatainer::VertexMap{comms::cStr("weight"), 0x57474854});
    for (int v : {2, 2, 3}) {
        cMeshConatainer::VertexMapValue value;
        value.Vertex = v;
        value.Map = 0;
        value.Dimension = 1;
        // Count() is read before the value is added, so the values are 0.5, 1.5 and 2.5 and tell
        // their place in the stream.
        value.Values[0] = float(model.c.VertexMapValues.Count()) + 0.5f;
        model.c.VertexMapValues.Add(value);
    }
    Convert(model);
    ASSERT_EQ(mesh.VMapTypes.NValues, 1);
    EXPECT_STREQ(mesh.VMapTypes[0]->Name.GetText(), "weight");
    EXPECT_EQ(mesh.VMapTypes[0]->Type, 0x57474854);
    std::vector<float> atTwo;
    hash_context ctx;
    mesh.VMapHash.start_scan(2u, ctx);
    while (const VMapElm* e = mesh.VMapHash.next(ctx)) atTwo.push_back(e->Value[0]);
    // Both values of vertex 2 survive, in stream order; the second doesn't replace the first.
    EXPECT_EQ(atTwo, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(mesh.VMapHash.size(3u), 1);
}

TEST_F(Conversion, FacesAreInTheEdgeTable) {
    Model model;
    // The triangles run the diagonal in opposite directions, 2 to 0 in the first and 0 to 2 in the
    // second, yet both have to be found under the key {0, 2}.
    model.Positions(kSquare).Surface("m").Positional({0, 1, 2}).Positional({0, 2, 3});
    Convert(model);
    // The diagonal 0-2 is shared by both faces.
    EXPECT_EQ(mesh.EdgeFaces.size(DWORDS2{0, 2}), 2);
    EXPECT_EQ(mesh.EdgeFaces.size(DWORDS2{0, 1}), 1);
}

TEST_F(Conversion, MaterialOrObjectIndicesBeyondTheirListsTakeTheFirst) {
    Model model;
    // Material 40 and object 9, where each list has one entry. Unlike a bad position index, these
    // don't make the conversion refuse the container: they fall back to 0 and the face stays.
    model.Positions(kSquare).Surface("m").Object("o").Positional({0, 1, 2}, 40, 9);
    Convert(model);
    ASSERT_EQ(mesh.Faces.NValues, 1);
    EXPECT_EQ(mesh.Faces[0].MtlIdx, 0);
    EXPECT_EQ(mesh.Faces[0].ObjIdx, 0);
    EXPECT_EQ(mesh.Materials.NValues, 1);
}

TEST_F(Conversion, DamagedContainersLeaveTheMeshEmptyWithAWarningNamingTheModel) {
    struct Case {
        const char* what;
        std::vector<comms::cVec<int, 3>> raw;
    };
    // The names count from 1 and the triples from 0, so position 9 is index 8. In the cut stream
    // the header promises three corners and only two follow.
    const Case cases[] = {
        {"position 9 of 4", {{3, 0, 0}, {0, -1, -1}, {8, -1, -1}, {2, -1, -1}}},
        {"negative position", {{3, 0, 0}, {0, -1, -1}, {-1, -1, -1}, {2, -1, -1}}},
        {"texture coordinate 2 of 1", {{3, 0, 0}, {0, 1, -1}, {1, -1, -1}, {2, -1, -1}}},
        {"normal 2000000 of 1", {{3, 0, 0}, {0, -1, 1999999}, {1, -1, -1}, {2, -1, -1}}},
        {"cut short", {{3, 0, 0}, {0, -1, -1}, {1, -1, -1}}},
        {"negative corner count", {{-2, 0, 0}, {0, -1, -1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Model model;
        model.Positions(kSquare).TexCoords({cVec2(0, 0)}).Normals({cVec3(0, 0, 1)}).Surface("m");
        model.c.Name = "/models/broken.obj";
        for (const auto& r : k.raw) model.c.Raw.Add(r);
        EXPECT_NE(ContainerDamage(model.c), "");
        Convert(model);
        EXPECT_EQ(mesh.Faces.NValues, 0);
        EXPECT_EQ(mesh.Verts.NValues, 0);
        // The container does have a surface, so a count of 0 shows that nothing of a damaged
        // container stays in the mesh, not even the parts that were in order.
        EXPECT_EQ(mesh.Materials.NValues, 0);
        EXPECT_NE(LogSince().find("/models/broken.obj"), std::string::npos) << LogSince();
    }
    Model nan;
    // The indices are fine here; the NaN coordinate alone makes the container count as damaged.
    nan.Positions({cVec3(0, 0, 0), cVec3(NAN, 0, 0), cVec3(0, 1, 0)}).Positional({0, 1, 2});
    EXPECT_NE(ContainerDamage(nan.c), "");
}

} // namespace
