// The LWO writer's geometry: the byte-level writes, the chunk order and sizes, points,
// polygons and tags per layer, morph, UV and vertex maps.
#include "LwoWriterFixtures.h"

#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/LwoWriter.h"
#include "framework/platform/cFile.h"

#include <gtest/gtest.h>

#include <memory>

using comms::cFile;
using comms::cMeshConatainer;
using comms::cVec2;
using comms::cVec3;
using namespace lwotest;

namespace {

// Copies by count, not up to a terminator, since the written bytes are full of zeros.
std::string Bytes(const cFile& f) { return std::string(reinterpret_cast<const char*>(f.GetData()), f.GetCount()); }

std::string S(const char* text, size_t n) { return std::string(text, n); }

// The chunk ids and sizes (with their 8-byte headers) of a file.
std::vector<std::pair<std::string, size_t>> Layout(const std::string& file) {
    // Counting the 8-byte headers lets the sizes be added up: together with the 12 bytes before
    // the first chunk they give the file's length.
    std::vector<std::pair<std::string, size_t>> out;
    for (const Chunk& c : FileChunks(file)) out.push_back({c.id, c.body.size() + 8});
    return out;
}

// The (point, u, v) entries of a "VMAP" of type "TXUV" with the name.
size_t UvEntries(const std::string& body, bool split) {
    // The entries start after the 4-byte type, the 2-byte dimension and the padded name. A plain
    // entry is a 2-byte point and two floats, 10 bytes; a split one also names its polygon in 2
    // bytes. This holds for indices below 65280, which are written short.
    const size_t start = 6 + S0Size(body, 6);
    return (body.size() - start) / (split ? 12 : 10);
}

// Objects a and b with a triangle each over points on the x axis: 0, 1, 2 in a with surface 0,
// and `second`, `second` + 1, `second` + 2 in b with the last surface.
void TwoLayers(cMeshConatainer& mesh, int surfaces, int second) {
    // The value of `second` decides whether the objects share a point: 2 makes five positions with
    // position 2 in both triangles, 3 makes six with none shared.
    AddObject(mesh, "a");
    AddObject(mesh, "b");
    for (int i = 0; i < surfaces; ++i) AddSurface(mesh, ("s" + std::to_string(i)).c_str());
    for (int i = 0; i < second + 3; ++i) mesh.Positions.Add(cVec3(static_cast<float>(i), 0, 0));
    Polygon(mesh, 0, 0, 0, {0, 1, 2});
    Polygon(mesh, surfaces - 1, 0, 1, {second, second + 1, second + 2});
}

} // namespace

TEST(LwoWriterBytes, IndicesStringsAndSubChunks) {
    struct Vx {
        uint32_t index;
        std::string bytes;
    };
    // An index below 0xFF00 takes two bytes, and from 65280 on it takes four with 0xFF in front.
    // The limit keeps the forms apart: no short index can begin with 0xFF.
    const Vx vx[] = {{0, S("\0\0", 2)}, {65279, "\xFE\xFF"}, {65280, S("\xFF\0\xFF\0", 4)},
                     {0x123456, "\xFF\x12\x34\x56"}};
    for (const Vx& c : vx) {
        cFile f;
        comms::WriteVX(c.index, f);
        EXPECT_EQ(Bytes(f), c.bytes) << c.index;
    }
    // The terminator is always written and the result is then padded to an even length, so "abc"
    // takes 4 bytes but "abcd" takes 6.
    const std::pair<const char*, std::string> s0[] = {
        {"", S("\0\0", 2)}, {"abc", S("abc\0", 4)}, {"abcd", S("abcd\0\0", 6)}, {"abcde", S("abcde\0", 6)}};
    for (const auto& c : s0) {
        cFile f;
        comms::WriteS0(c.first, f);
        EXPECT_EQ(Bytes(f), c.second) << c.first;
    }
    cFile f;
    // Negative zero must keep its sign bit, because the writer's negated z values rely on it in
    // the byte-exact checks.
    comms::WriteFloat(-0.0f, f);
    comms::WriteFloat(1.0f, f);
    EXPECT_EQ(Bytes(f), S("\x80\0\0\0\x3F\x80\0\0", 8));
}

TEST(LwoWriterBytes, BodiesOf64KiBOrMoreAreWrittenWhole) {
    cFile body;
    const std::string big(70000, 'x');
    body.WriteBytes(big.data(), static_cast<int>(big.size()));
    cFile parent;
    comms::AddSubChunk(parent, comms::LwoId("NODS"), body);
    const std::string out = Bytes(parent);
    ASSERT_EQ(out.size(), 6u + 70000u);
    EXPECT_EQ(out.substr(0, 4), "NODS");
    // The sub-chunk's size field has 2 bytes, so 70000 is stored as 70000 - 65536 = 4464 while the
    // body still goes out in full. AddChunk below has a 4-byte size and stores the number whole.
    EXPECT_EQ(U2(out, 4), 70000u & 0xFFFFu);
    EXPECT_EQ(out.substr(6), big);
    cFile chunk;
    comms::AddChunk(chunk, comms::LwoId("SURF"), body);
    EXPECT_EQ(U4(Bytes(chunk), 4), 70000u);
    cFile bare;
    comms::AddChunk(bare, 0, body);  // a tag of 0 writes the body alone
    EXPECT_EQ(bare.GetCount(), 70000);
}

TEST(LwoWriter, EmptyContainerGivesTheTwentyByteFile) {
    cMeshConatainer mesh;
    // The FORM size of 12 counts LWO2 and the empty TAGS chunk with its header, 4 + 8, but not the
    // first 8 bytes of the file.
    EXPECT_EQ(Encode(mesh), S("FORM\0\0\0\x0CLWO2TAGS\0\0\0\0", 20));
}

TEST(LwoWriter, OneTriangleGivesTheFourHundredByteFile) {
    cMeshConatainer mesh;
    Triangle(mesh);
    const std::string file = Encode(mesh);
    ASSERT_EQ(file.size(), 400u);
    EXPECT_EQ(file.substr(0, 4), "FORM");
    // The FORM size leaves out its own id and size field: 400 - 8 = 392.
    EXPECT_EQ(U4(file, 4), 392u);
    EXPECT_EQ(file.substr(8, 4), "LWO2");
    // The chunk sizes add up to 388, and the 12 bytes in front of them complete the 400.
    const std::vector<std::pair<std::string, size_t>> expected = {
        {"TAGS", 10}, {"LAYR", 26}, {"PNTS", 44}, {"BBOX", 32}, {"POLS", 20}, {"PTAG", 16}, {"SURF", 240}};
    EXPECT_EQ(Layout(file), expected);

    const std::vector<Chunk> chunks = FileChunks(file);
    // A layer's fixed part is 16 zero bytes here, followed by the padded object name.
    EXPECT_EQ(chunks[1].body, S("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0A\0", 18));
    // Points as (x, y, -z); a z of 0 becomes -0.
    const std::string& points = chunks[2].body;
    const float xyz[] = {1, 2, -3, 0, 0, -0.0f, 0, 1, -0.0f};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(F4(points, 4 * i), xyz[i]) << i;
    // A float comparison treats 0 and -0 as equal, so the sign is checked through the bits. Byte
    // 20 is the z of the second point: 12 + 8.
    EXPECT_EQ(U4(points, 20), 0x80000000u);
    // The box of the negated z, its largest z being -0.
    const std::string& box = chunks[3].body;
    const float bounds[] = {0, 0, -3, 1, 2, -0.0f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(F4(box, 4 * i), bounds[i]) << i;
    EXPECT_EQ(U4(box, 20), 0x80000000u);
    // Corners a, b, c written c, b, a.
    EXPECT_EQ(chunks[4].body, S("FACE\0\x03\0\x02\0\x01\0\0", 12));
    // The polygon tag list has its type first, then pairs of polygon and surface index, here 0 and
    // 0.
    EXPECT_EQ(chunks[5].body, S("SURF\0\0\0\0", 8));
    const std::vector<Chunk> parts = SurfaceParts(chunks[6].body);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.back().id, "NODS");
    // The graph's body is the 54 bytes of the standard nodes plus the surface node, 14 for NSRV
    // and 28 for NTAG. That is 96, or 102 with the sub-chunk header.
    EXPECT_EQ(parts.back().body.size() + 6, 102u);
}

TEST(LwoWriter, SubpatchSwitchSelectsThePolygonType) {
    cMeshConatainer mesh;
    Triangle(mesh);
    // This switch is global as well, so it is reset before any check runs and the other tests go
    // on writing FACE.
    UseLwoSubpatch = true;
    const std::string file = Encode(mesh);
    UseLwoSubpatch = false;
    EXPECT_EQ(Bodies(FileChunks(file), "POLS")[0].substr(0, 4), "PTCH");
}

TEST(LwoWriter, ObjectWithoutPositionsGetsEmptyChunks) {
    cMeshConatainer mesh;
    AddObject(mesh, "empty");
    auto* target = new cMeshConatainer::MorphTarget;
    target->Name = "smile";
    mesh.MorphTargets.Add(target);
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    // Without points there is no bounding box, and without polygons no PTAG, yet the morph map and
    // the polygon chunk are still written with their headers alone.
    EXPECT_EQ(Ids(chunks), "TAGS LAYR PNTS VMPA VMAP POLS");
    EXPECT_EQ(chunks[2].body, "");
    EXPECT_EQ(chunks[3].body, S("\0\0\0\0\0\0\0\x06", 8));
    // The type, a dimension of 3 and the name padded to 6 bytes make 12, with no entries after
    // them.
    EXPECT_EQ(chunks[4].body, S("MORF\0\x03smile\0", 12));
    EXPECT_EQ(chunks[5].body, "FACE");
}

TEST(LwoWriter, MorphOffsetsArePerPointWithNegatedZ) {
    cMeshConatainer mesh;
    Triangle(mesh);
    auto* target = new cMeshConatainer::MorphTarget;
    target->Name = "m";
    target->Offsets.Add(cVec3(1, 2, 3));
    target->Offsets.Add(cVec3(4, 5, 6));  // the third offset is missing: no movement
    mesh.MorphTargets.Add(target);
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    // Morph maps come right after the points and before BBOX, whereas UV maps come after it.
    EXPECT_EQ(Ids(chunks), "TAGS LAYR PNTS VMPA VMAP BBOX POLS PTAG SURF");
    const std::string& morph = chunks[4].body;
    // The header is 4 + 2 + 2 bytes for type, dimension and the name "m", and an entry is a 2-byte
    // point with three floats, 14 bytes. A point that does not move still gets its entry.
    ASSERT_EQ(morph.size(), 8u + 3 * 14);
    const float offsets[] = {1, 2, -3, 4, 5, -6, 0, 0, -0.0f};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(U2(morph, 8 + 14 * p), static_cast<uint32_t>(p));
        for (int k = 0; k < 3; ++k) EXPECT_EQ(F4(morph, 10 + 14 * p + 4 * k), offsets[3 * p + k]);
    }
}

TEST(LwoWriter, ObjectsSharingPositionsKeepEveryPolygon) {
    // Position 2 is used by a triangle of each object; both triangles are written, each layer
    // with its own copy of the point.
    cMeshConatainer mesh;
    // Object b gets positions 2, 3 and 4 and the second surface.
    TwoLayers(mesh, 2, 2);
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    const std::vector<std::string> points = Bodies(chunks, "PNTS");
    const std::vector<std::string> polygons = Bodies(chunks, "POLS");
    const std::vector<std::string> tags = Bodies(chunks, "PTAG");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].size(), 36u);
    EXPECT_EQ(points[1].size(), 36u);
    EXPECT_EQ(F4(points[1], 0), 2.0f);  // the shared point opens layer 1
    EXPECT_EQ(polygons[0], S("FACE\0\x03\0\x02\0\x01\0\0", 12));
    // Point numbers start again at 0 in each layer, so positions 2, 3 and 4 become points 0, 1 and
    // 2, and the polygon bytes equal those of the first layer.
    EXPECT_EQ(polygons[1], S("FACE\0\x03\0\x02\0\x01\0\0", 12));
    ASSERT_EQ(tags.size(), 2u);
    // Polygon numbers restart too: this is polygon 0 of its layer, with surface 1.
    EXPECT_EQ(tags[1], S("SURF\0\0\0\x01", 8));
}

TEST(LwoWriter, PolygonTagsNameTheSurfaceIndex) {
    cMeshConatainer mesh;
    Triangle(mesh);
    for (const char* name : {"b", "c", "dddd"}) AddSurface(mesh, name);
    // The first record is the polygon's header, whose second field keeps the surface in its low 16
    // bits and the texture above them. Writing 3 selects "dddd" and leaves the texture at 0.
    mesh.Raw[0][1] = 3;
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    EXPECT_EQ(chunks[0].body, S("S\0b\0c\0dddd\0\0", 12));
    EXPECT_EQ(Bodies(chunks, "PTAG")[0], S("SURF\0\0\0\x03", 8));
    // Surfaces that no polygon uses are written as well.
    EXPECT_EQ(Bodies(chunks, "SURF").size(), 4u);
}

TEST(LwoWriter, SharedCoordinatesArePlainAndDifferentOnesSplit) {
    // Two triangles over a quad; point 0 carries two coordinates, the others one each.
    cMeshConatainer mesh;
    AddObject(mesh, "q");
    AddSurface(mesh, "s");
    mesh.TextureNames.Add(comms::cStr("uv"));
    for (int i = 0; i < 4; ++i) mesh.Positions.Add(cVec3(static_cast<float>(i & 1), static_cast<float>(i >> 1), 0));
    for (int i = 0; i < 5; ++i) mesh.TexCoords.Add(cVec2(0.25f * static_cast<float>(i), 0.5f));
    // Corner 0 takes coordinate 0 here and coordinate 4 in the next polygon, u 0 against u 1.
    // Point 2 takes coordinate 2 both times, so it needs no split.
    Polygon(mesh, 0, 0, 0, {0, 1, 2}, {0, 1, 2});
    Polygon(mesh, 0, 0, 0, {0, 2, 3}, {4, 2, 3});
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    // The plain map precedes POLS, while the split map follows it and PTAG, since its entries
    // refer to polygons by number.
    EXPECT_EQ(Ids(chunks), "TAGS LAYR PNTS BBOX VMPA VMAP POLS PTAG VMAD SURF");
    const std::string plain = Bodies(chunks, "VMAP")[0];
    EXPECT_EQ(plain.substr(0, 10), S("TXUV\0\x02uv\0\0", 10));
    EXPECT_EQ(UvEntries(plain, false), 3u);
    EXPECT_EQ(U2(plain, 10), 1u);  // point 0 has no plain entry
    const std::string split = Bodies(chunks, "VMAD")[0];
    ASSERT_EQ(UvEntries(split, true), 2u);
    // One entry per corner on point 0: (point 0, polygon 0, u 0) and (point 0, polygon 1, u 1).
    EXPECT_EQ(U2(split, 10), 0u);
    EXPECT_EQ(U2(split, 12), 0u);
    EXPECT_EQ(F4(split, 14), 0.0f);
    // The second entry starts at 10 + 12 = 22, which puts its point at 22, its polygon at 24 and
    // its u at 26.
    EXPECT_EQ(U2(split, 24), 1u);
    EXPECT_EQ(F4(split, 26), 1.0f);
}

TEST(LwoWriter, CoordinatesOfTwoUvSetsSplitInBoth) {
    cMeshConatainer mesh;
    AddObject(mesh, "o");
    AddSurface(mesh, "s");
    mesh.TextureNames.Add(comms::cStr("first"));
    mesh.TextureNames.Add(comms::cStr("second"));
    for (int i = 0; i < 4; ++i) mesh.Positions.Add(cVec3(static_cast<float>(i), 0, 0));
    mesh.TexCoords.Add(cVec2(0, 0));
    mesh.TexCoords.Add(cVec2(1, 0));
    mesh.TexCoords.Add(cVec2(0, 1));
    mesh.TexCoords.Add(cVec2(1, 1));
    Polygon(mesh, 0, 0, 0, {0, 1, 2}, {0, 1, 2});
    // Coordinate 3 serves both point 0 and point 3 in the second set. Point 0 had coordinate 0 in
    // the first set, so its value differs between the two.
    Polygon(mesh, 0, 1, 0, {0, 2, 3}, {3, 2, 3});
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    const std::vector<std::string> plain = Bodies(chunks, "VMAP");
    const std::vector<std::string> split = Bodies(chunks, "VMAD");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(UvEntries(plain[0], false), 3u);  // point 0 keeps its entry in the first set
    // Point 2 carries the same coordinate in both sets, so it is plain in both; point 3 is new.
    EXPECT_EQ(UvEntries(plain[1], false), 2u);
    // The header is 6 bytes plus "second" padded to 8, so the first entry begins at byte 14. It
    // names point 2, which means point 0 has no plain entry in this set.
    EXPECT_EQ(U2(plain[1], 14), 2u);
    ASSERT_EQ(split.size(), 2u);
    // Point 0 is the one whose coordinate differs, and it accounts for the single split entry in
    // each set.
    EXPECT_EQ(UvEntries(split[0], true), 1u);
    EXPECT_EQ(UvEntries(split[1], true), 1u);
}

TEST(LwoWriter, VertexMapsOfLaterLayersNameTheirOwnPoints) {
    cMeshConatainer mesh;
    TwoLayers(mesh, 1, 3);
    cMeshConatainer::VertexMap map;
    map.Name = "weight";
    map.Type = static_cast<int>(comms::LwoId("WGHT"));
    mesh.VertexMaps.Add(map);
    cMeshConatainer::VertexMapValue value;
    // The value refers to a position of the whole mesh. Object b owns positions 3, 4 and 5, so
    // position 4 must appear as point 1 of its layer.
    value.Vertex = 4;
    value.Dimension = 1;
    value.Values[0] = 0.5f;
    mesh.VertexMapValues.Add(value);
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    // The weight map is found just in the second layer; the first has no weighted point and so
    // gets neither VMPA nor VMAP.
    EXPECT_EQ(Ids(chunks),
              "TAGS LAYR PNTS BBOX POLS PTAG LAYR PNTS BBOX VMPA VMAP POLS PTAG SURF");
    const std::string body = Bodies(chunks, "VMAP")[0];
    EXPECT_EQ(body, S("WGHT\0\x01weight\0\0\0\x01\x3F\0\0\0", 20));
}

TEST(LwoWriter, PolygonStreamThatRunsPastItsEndKeepsWhatCameBefore) {
    cMeshConatainer mesh;
    Triangle(mesh);
    mesh.Raw.Add(Rec(7, 0, 0));  // seven corners announced, none there
    // This single record leaves the announced polygon six corners short. It must be dropped whole,
    // without harming the triangle before it.
    mesh.Raw.Add(Rec(0, -1, -1));
    const std::vector<Chunk> chunks = FileChunks(Encode(mesh));
    EXPECT_EQ(Bodies(chunks, "POLS")[0], S("FACE\0\x03\0\x02\0\x01\0\0", 12));
}

TEST(LwoWriter, WrittenFileReadsBackThroughTheReader) {
    // Two layers sharing a position, a quad with one split coordinate, two surfaces.
    cMeshConatainer mesh;
    AddObject(mesh, "a");
    AddObject(mesh, "b");
    AddSurface(mesh, "wood");
    AddSurface(mesh, "iron");
    mesh.TextureNames.Add(comms::cStr("uv"));
    // Each position has its own x, and some have a z other than 0, so a mixed-up point or a z
    // negated just once would show in the comparison.
    for (int i = 0; i < 6; ++i)
        mesh.Positions.Add(cVec3(static_cast<float>(i), static_cast<float>(i % 2), static_cast<float>(i % 3)));
    for (int i = 0; i < 5; ++i) mesh.TexCoords.Add(cVec2(0.125f * static_cast<float>(i), 0.25f));
    Polygon(mesh, 0, 0, 0, {0, 1, 2}, {0, 1, 2});
    Polygon(mesh, 0, 0, 0, {0, 2, 3}, {4, 2, 3});
    Polygon(mesh, 1, 0, 1, {3, 4, 5});
    meshtest::TempDir dir;
    const std::string path = dir.File("back.lwo");
    meshtest::Write(path, Encode(mesh));
    comms::cData data;
    data.SetFilePn(path.c_str(), false);
    std::unique_ptr<cMeshConatainer> back(comms::cMeshLwo().Decode(data));
    ASSERT_NE(back, nullptr);
    // Points are stored per layer, so the six positions come back as seven.
    EXPECT_EQ(back->Positions.Count(), 4 + 3);  // point 3 is in both layers
    ASSERT_EQ(back->Materials.Count(), 2);
    EXPECT_STREQ(back->Materials[1].Name.ToCharPtr(), "iron");
    // The polygons come back in order with their layers, surfaces, positions and coordinates.
    struct Corner {
        cVec3 position;
        int uv;  // index into the written coordinates, -1 for none
    };
    // The corners are described by position and coordinate values, because the reader numbers its
    // points anew and the indices need not match those of the mesh.
    const std::vector<std::vector<Corner>> expected = {
        {{mesh.Positions[0], 0}, {mesh.Positions[1], 1}, {mesh.Positions[2], 2}},
        {{mesh.Positions[0], 4}, {mesh.Positions[2], 2}, {mesh.Positions[3], 3}},
        {{mesh.Positions[3], -1}, {mesh.Positions[4], -1}, {mesh.Positions[5], -1}}};
    const int objects[] = {0, 0, 1};
    const int materials[] = {0, 0, 1};
    int head = 0;
    for (size_t p = 0; p < expected.size(); ++p) {
        ASSERT_LT(head, back->Raw.Count());
        // The step of four records at the end of the loop depends on each polygon having three
        // corners, so any other count has to stop the test.
        ASSERT_EQ(back->Raw[head][0], 3);
        // The mask removes the texture number held in the upper half.
        EXPECT_EQ(back->Raw[head][1] & 0xFFFF, materials[p]) << p;
        EXPECT_EQ(back->Raw[head][2], objects[p]) << p;
        for (int c = 0; c < 3; ++c) {
            const Rec& corner = back->Raw[head + 1 + c];
            const cVec3& at = back->Positions[corner[0]];
            EXPECT_EQ(at.x, expected[p][c].position.x) << p << c;
            EXPECT_EQ(at.y, expected[p][c].position.y) << p << c;
            // Exact equality is right for z: it is negated on writing and again on reading, and a
            // change of sign loses no bits.
            EXPECT_EQ(at.z, expected[p][c].position.z) << p << c;
            if (expected[p][c].uv < 0) continue;
            // This has to stop the test, because the next line uses the value as an index.
            // Comparing u is enough to tell the coordinates apart, as v is 0.25 in all of them.
            ASSERT_GE(corner[1], 0) << p << c;
            EXPECT_EQ(back->TexCoords[corner[1]].x, mesh.TexCoords[expected[p][c].uv].x) << p << c;
        }
        // One header record and three corner records lead to the next polygon.
        head += 4;
    }
}
