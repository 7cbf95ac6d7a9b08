// The LWO2 reader: layers, points, polygons and their surfaces, UV sets and vertex maps, surface
// fields and texture blocks, and the refusal of damaged files.
#include "LwoChunksBytes.h"
#include "MeshTestFiles.h"

#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshLwo.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lwotest;
using comms::cMeshConatainer;
using comms::cVec3;
using Rec = comms::cVec<int, 3>;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// Calls the LWO codec directly instead of going through cMeshIO, so the tests see what the codec
// itself returns and logs. The folder lives as long as the Reader, and the path of the last
// decoded file is kept so that log lines naming it can be counted.
struct Reader {
    TempDir dir;
    std::string path;
    /// Writes the bytes as "t.lwo" and decodes them.
    std::unique_ptr<cMeshConatainer> Decode(const std::string& bytes, const char* name = "t.lwo") {
        path = dir.File(name);
        meshtest::Write(path, bytes);
        comms::cData data;
        data.SetFilePn(path.c_str(), false);
        comms::cMeshLwo codec;
        // The codec hands over a new mesh or null, and the unique_ptr takes it, so the tests below
        // need no delete.
        return std::unique_ptr<cMeshConatainer>(codec.Decode(data));
    }
};

// Builds a small complete file: one tag, one layer, three points, one polygon, the tag given to
// that polygon, and the surface of the same name. The extra chunks go last, still inside the form.
std::string Triangle(const std::string& extra = "") {
    return Form({Tags({"S"}), Layer("A"), Points({1, 2, 3, 4, 5, 6, 7, 8, 9}), Polygons({{0, 1, 2}}),
                 SurfTags({0}), Surface("S"), extra});
}

std::vector<Rec> RawOf(const cMeshConatainer& m) {
    std::vector<Rec> r;
    for (int i = 0; i < m.Raw.Count(); ++i) r.push_back(m.Raw[i]);
    return r;
}

// (u, v) of corner c of the polygon whose head is at `head`.
std::pair<float, float> CornerUv(const cMeshConatainer& m, int head, int c) {
    // Corners are counted from 1, since the record at the head itself is the polygon's own. A
    // corner without a coordinate holds -1 here and is reported as (-1, -1), a pair that none of
    // these tests use as a real coordinate.
    const int uv = m.Raw[head + c][1];
    if (uv < 0) return {-1.0f, -1.0f};
    return {m.TexCoords[uv].x, m.TexCoords[uv].y};
}

} // namespace

TEST(MeshLwoRead, OneLayerTaggedTriangle) {
    Reader r;
    auto m = r.Decode(Triangle());
    ASSERT_NE(m, nullptr);
    // The head reads as three corners, then texture and material packed together, then object 0.
    // In 0xFFFF0000 the high half is -1 for no texture and the low half is material 0. The corners
    // come out as 2, 1, 0 although the file lists 0, 1, 2.
    EXPECT_EQ(RawOf(*m), (std::vector<Rec>{Rec(3, int(0xFFFF0000), 0), Rec(2, -1, -1), Rec(1, -1, -1), Rec(0, -1, -1)}));
    ASSERT_EQ(m->Positions.Count(), 3);
    // The file gives this point as 1, 2, 3; the reader negates z. Mirroring one axis turns a face
    // over, and the reversed corner order turns it back, so a change to one of the two needs the
    // other.
    EXPECT_EQ(m->Positions[0], cVec3(1, 2, -3));
    EXPECT_EQ(m->Positions[2], cVec3(7, 8, -9));
    ASSERT_EQ(m->Materials.Count(), 1);
    EXPECT_STREQ(m->Materials[0].Name.ToCharPtr(), "S");
    ASSERT_EQ(m->Objects.Count(), 1);
    EXPECT_STREQ(m->Objects[0].Name.ToCharPtr(), "A");
    EXPECT_EQ(m->TexCoords.Count(), 0);
    EXPECT_EQ(m->TextureNames.Count(), 0);
    EXPECT_TRUE(m->Name.IsEmpty());
}

TEST(MeshLwoRead, CornerOrderByCornerCount) {
    Reader r;
    // Polygons of one and two corners keep the order of the file, so {0, 1} stays 0, 1. From three
    // corners on the order is reversed, and {0, 1, 2, 3} becomes 3, 2, 1, 0.
    auto m = r.Decode(Form({Layer("A"), Points({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), Polygons({{1}, {0, 1}, {0, 1, 2, 3}})}));
    ASSERT_NE(m, nullptr);
    // No surfaces: every head gets material 0 and texture 0.
    EXPECT_EQ(RawOf(*m), (std::vector<Rec>{Rec(1, 0, 0), Rec(1, -1, -1), Rec(2, 0, 0), Rec(0, -1, -1), Rec(1, -1, -1),
                                           Rec(4, 0, 0), Rec(3, -1, -1), Rec(2, -1, -1), Rec(1, -1, -1), Rec(0, -1, -1)}));
}

TEST(MeshLwoRead, LayersOffsetTheirPointsAndNameTheirObjects) {
    Reader r;
    auto m = r.Decode(Form({Points({9, 9, 9}),  // before any layer: skipped
                            Layer("A"), Points({0, 0, 0, 1, 0, 0, 0, 1, 0}), Polygons({{0, 1, 2}}),
                            Layer("", 7), Points({5, 0, 0, 6, 0, 0}), Polygons({{1, 0}})}));
    ASSERT_NE(m, nullptr);
    // Three points from the first layer and two from the second. The point that stands before the
    // first layer must not be counted, or all later indices would be off by one.
    ASSERT_EQ(m->Positions.Count(), 5);
    EXPECT_EQ(m->Positions[3], cVec3(5, 0, 0));
    ASSERT_EQ(m->Objects.Count(), 2);
    // The second layer has an empty name, so its object is named after the layer's number, 7.
    EXPECT_STREQ(m->Objects[1].Name.ToCharPtr(), "Layer 7");
    // The second polygon belongs to object 1. Its points count from the start of its own layer, so
    // {1, 0} is shifted by the three points before it and becomes 4, 3. With two corners the order
    // is kept.
    EXPECT_EQ(m->Raw[4], Rec(2, 0, 1));
    EXPECT_EQ(m->Raw[5], Rec(4, -1, -1));
    EXPECT_EQ(m->Raw[6], Rec(3, -1, -1));
}

TEST(MeshLwoRead, ChunksAfterTheFormAndOddSizesArePadded) {
    Reader r;
    // A form size covering only the tags; the chunks after it are read all the same. The odd
    // "ZZZ" chunk of 3 bytes is skipped with its pad byte.
    std::string tags = Tags({"S"});
    // The three-byte body is followed by one pad byte. A reader that did not step over it would
    // look for the next chunk's id one byte too early, and the layer and everything after it would
    // be lost.
    std::string rest = Chunk("ZZZZ", Bytes().raw("abc")) + Layer("A") + Points({0, 0, 0, 1, 0, 0, 0, 1, 0}) +
                       Polygons({{0, 1, 2}}) + SurfTags({0}) + Surface("S");
    Bytes head;
    // The stated size covers the four bytes of "LWO2" and the tags chunk only, so the remaining
    // chunks lie past the end the form claims.
    head.id("FORM").u4(static_cast<uint32_t>(4 + tags.size())).id("LWO2");
    auto m = r.Decode(head.s + tags + rest);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Positions.Count(), 3);
    EXPECT_EQ(m->Materials.Count(), 1);
    EXPECT_EQ(m->Raw[0][1], int(0xFFFF0000));
}

TEST(MeshLwoRead, UnclaimedTagsEndWithMaterialZero) {
    Reader r;
    // The surface tags are given as {1, 0}: polygon 0 gets tag "T", which has no surface, and
    // polygon 1 gets tag "S", which has one.
    auto m = r.Decode(Form({Tags({"S", "T"}), Layer("A"), Points({0, 0, 0, 1, 0, 0, 0, 1, 0}), Polygons({{0, 1, 2}, {0, 1, 2}}),
                            SurfTags({1, 0}), Surface("S")}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Raw[0][1], int(0xFFFF0000));  // tag T: no surface, material 0 (below the count)
    EXPECT_EQ(m->Raw[4][1], int(0xFFFF0000));  // tag S: surface 0
    auto none = r.Decode(Form({Tags({"S"}), Layer("A"), Points({0, 0, 0, 1, 0, 0, 0, 1, 0}), Polygons({{0, 1, 2}}), SurfTags({0})}));
    ASSERT_NE(none, nullptr);
    // Without surfaces the whole field is 0, so the texture half reads 0 and not -1 as in the
    // heads above. Code that tests for "no texture" sees the two cases differently.
    EXPECT_EQ(none->Raw[0][1], 0);  // no surface read at all
}

TEST(MeshLwoRead, PerPolygonUvsWinOverPointUvs) {
    Reader r;
    Bytes vmap, vmad;
    vmap.id("TXUV").u2(2).s0("A");
    // Point p gets the coordinate (0.1 * p, 0.5), so each corner can be told apart by its u.
    for (unsigned p = 0; p < 3; ++p) vmap.vx(p).f4(0.1f * p).f4(0.5f);
    // An entry names the point first and the polygon second: point 1 as used by polygon 0.
    vmad.id("TXUV").u2(2).s0("A").vx(1).vx(0).f4(0.9f).f4(0.8f);
    auto m = r.Decode(Form({Tags({"S"}), Layer("A"), Points({0, 0, 0, 1, 0, 0, 0, 1, 0}), Chunk("VMAP", vmap),
                            Polygons({{0, 1, 2}}), Chunk("VMAD", vmad), SurfTags({0}), Surface("S")}));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->TextureNames.Count(), 1);
    EXPECT_STREQ(m->TextureNames[0].ToCharPtr(), "A");
    EXPECT_EQ(m->Raw[0][1], 0);  // material 0, UV set 0
    // Corners are stored reversed: points 2, 1, 0.
    EXPECT_EQ(CornerUv(*m, 0, 1), std::make_pair(0.2f, 0.5f));
    // The second corner is point 1. Its point value would be (0.1, 0.5), and the per-polygon entry
    // replaces it; the corners on either side keep their point values.
    EXPECT_EQ(CornerUv(*m, 0, 2), std::make_pair(0.9f, 0.8f));
    EXPECT_EQ(CornerUv(*m, 0, 3), std::make_pair(0.0f, 0.5f));
}

TEST(MeshLwoRead, TheFirstSetCoveringEveryCornerIsChosen) {
    Reader r;
    Bytes a, b;
    a.id("TXUV").u2(2).s0("A").vx(0).f4(0).f4(0).vx(1).f4(1).f4(0);  // point 2 missing
    b.id("TXUV").u2(2).s0("B");
    for (unsigned p = 0; p < 3; ++p) b.vx(p).f4(0.25f).f4(0.25f * p);
    auto m = r.Decode(Form({Tags({"S"}), Layer("A"), Points({0, 0, 0, 1, 0, 0, 0, 1, 0}), Chunk("VMAP", a), Chunk("VMAP", b),
                            Polygons({{0, 1, 2}}), SurfTags({0}), Surface("S")}));
    ASSERT_NE(m, nullptr);
    // Both sets keep their place in the texture list although only "B" is used, so the index 1 in
    // the head below stays a valid index into that list.
    ASSERT_EQ(m->TextureNames.Count(), 2);
    EXPECT_EQ(comms::cMeshConatainer::TextureOf(m->Raw[0][1]), 1);
    // The first stored corner is point 2, with v = 0.25 * 2 = 0.5. Set "A" has no value for this
    // point, which is why it is passed over although it comes first.
    EXPECT_EQ(CornerUv(*m, 0, 1), std::make_pair(0.25f, 0.5f));
    EXPECT_EQ(CornerUv(*m, 0, 3), std::make_pair(0.25f, 0.0f));
}

TEST(MeshLwoRead, EqualPerPolygonUvsShareOneEntry) {
    Reader r;
    Bytes vmad;
    // Three entries, all for point 0: one for polygon 0 and two for polygon 1. The second differs
    // from the first by about 1e-6 in v, which is 1e-12 when squared, while the third has another
    // u.
    vmad.id("TXUV").u2(2).s0("A").vx(0).vx(0).f4(0.5f).f4(0.5f).vx(0).vx(1).f4(0.5f).f4(0.5f + 1e-6f)
        .vx(0).vx(1).f4(0.7f).f4(0.5f);
    auto m = r.Decode(Form({Layer("A"), Points({0, 0, 0, 1, 0, 0, 0, 1, 0}), Polygons({{0, 1, 2}, {0, 2, 1}}), Chunk("VMAD", vmad)}));
    ASSERT_NE(m, nullptr);
    // The second entry lies within 1e-10 squared of the first: shared; the third is new.
    EXPECT_EQ(m->TexCoords.Count(), 2);
    EXPECT_EQ(m->Raw[3][1], 0);  // polygon 0, point 0 (last corner)
    // Two triangles take four records each, so record 7 is the last corner of polygon 1. Its
    // points {0, 2, 1} are stored as 1, 2, 0, which puts point 0 there.
    ASSERT_EQ(m->Raw.Count(), 8);
    EXPECT_EQ(m->Raw[7][1], 1);  // polygon 1, point 0: the later entry for it
}

TEST(MeshLwoRead, VertexMapsOfOtherTypes) {
    Reader r;
    Bytes weight, uv3;
    weight.id("WGHT").u2(1).s0("w").vx(1).f4(0.75f).vx(0).f4(0.25f);
    uv3.id("TXUV").u2(3).s0("deep").vx(0).f4(1).f4(2).f4(3);
    // The maps follow the second layer, whose points begin at index 2. A weight read with that
    // shift would name vertex 3, while the check below expects 1.
    auto m = r.Decode(Form({Layer("A"), Points({0, 0, 0, 1, 0, 0}), Layer("B"), Points({0, 0, 0, 1, 0, 0}),
                            Chunk("VMAP", weight), Chunk("VMAP", uv3)}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->TextureNames.Count(), 0);  // the 3-dimensional UV map is ignored
    EXPECT_EQ(m->TexCoords.Count(), 0);
    ASSERT_EQ(m->VertexMaps.Count(), 1);
    EXPECT_STREQ(m->VertexMaps[0].Name.ToCharPtr(), "w");
    EXPECT_EQ(static_cast<unsigned>(m->VertexMaps[0].Type), comms::LwoId("WGHT"));
    ASSERT_EQ(m->VertexMapValues.Count(), 2);
    const auto& v = m->VertexMapValues[0];
    EXPECT_EQ(v.Vertex, 1);  // as read, not offset by the layer's first point
    EXPECT_EQ(v.Map, 0);
    EXPECT_EQ(v.Dimension, 1);
    EXPECT_EQ(v.Values[0], 0.75f);
    // The map has one dimension, so only the first value comes from the file and the next one must
    // be zero, not left unset.
    EXPECT_EQ(v.Values[1], 0.0f);
}

TEST(MeshLwoRead, SurfaceFields) {
    Reader r;
    // Seven bytes, an odd length on purpose: the field after this body is found only if the pad
    // byte is skipped.
    const std::string nodes(7, '\x5A');
    std::string subs = Sub("COLR", Bytes().f4(0.1f).f4(0.2f).f4(0.3f)) + Sub("DIFF", Bytes().f4(0.5f)) +
                       Sub("SPEC", Bytes().f4(0.25f)) + Sub("GLOS", Bytes().f4(0.4f)) + Sub("LUMI", Bytes().f4(0.6f)) +
                       Sub("REFL", Bytes().f4(0.7f)) + Sub("TRAN", Bytes().f4(0.8f)) + Sub("TRNL", Bytes().f4(0.9f)) +
                       Sub("NODS", Bytes().raw(nodes)) + Sub("SMAN", Bytes().f4(0.0f));
    // The form holds nothing but a surface, and the result is still a mesh: missing layers and
    // points are no reason for a refusal.
    auto m = r.Decode(Form({Surface("S", subs)}));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Materials.Count(), 1);
    const comms::cSurface& s = m->Materials[0];
    // A surface straight from its constructor supplies the expected values for what the file does
    // not set, such as the ambient colour, or the alpha that the three floats of "COLR" leave
    // alone.
    const comms::cSurface fresh;
    EXPECT_EQ(s.Color.r, 0.1f);
    EXPECT_EQ(s.Color.b, 0.3f);
    EXPECT_EQ(s.Color.a, fresh.Color.a);
    EXPECT_EQ(s.Diffuse.g, 0.5f);
    EXPECT_EQ(s.Specular.b, 0.25f);
    EXPECT_EQ(s.Gloss.r, 0.4f);
    EXPECT_EQ(s.Luminosity, 0.6f);
    EXPECT_EQ(s.Reflection, 0.7f);
    EXPECT_EQ(s.Transparency, 0.8f);
    EXPECT_EQ(s.Translucency, 0.9f);
    EXPECT_TRUE(s.Smoothing);  // read after the odd "NODS" body: its size was rounded up
    // The file gives an angle of 0, yet smoothing is on and the angle is expected to be 3.1415926.
    EXPECT_EQ(s.SmoothingAngle, 3.1415926f);
    EXPECT_EQ(s.Ambient.r, fresh.Ambient.r);
    // Of all the fields given, only "NODS" ends up among the raw chunks. Its bytes are kept as
    // they were, seven of them, without the pad byte.
    ASSERT_EQ(s.Chunks.Count(), 1);
    EXPECT_EQ(static_cast<unsigned>(s.Chunks[0].Tag), comms::LwoId("NODS"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s.Chunks[0].Data[0]), s.Chunks[0].Data.Count()), nodes);
}

TEST(MeshLwoRead, TextureBlocksFillTheirChannels) {
    Reader r;
    // This file has to exist before decoding, because the reader checks whether a clip's file can
    // be found under the name it is given.
    meshtest::Write(r.dir.File("found.png"), "x");
    // Builds one texture block that points at a clip by its number. A null channel leaves "CHAN"
    // out altogether, which is a different case from a channel the reader has no slot for.
    auto block = [](const char* channel, unsigned clip) {
        Bytes imap;
        imap.s0("\x80");
        if (channel != nullptr) imap.raw(Sub("CHAN", Bytes().id(channel)));
        return Sub("BLOK", Bytes().raw(Sub("IMAP", imap)).raw(Sub("TMAP", Bytes().u2(0))).raw(Sub("IMAG", Bytes().vx(clip))));
    };
    const std::string found = r.dir.File("found.png");
    // Clip 1 is a bare name that does not exist; clip 2 is the full path of the file written
    // above. The blocks choose between them by the number at the start of each chunk.
    std::string clips = Chunk("CLIP", Bytes().u4(1).raw(Sub("STIL", Bytes().s0("missing.png")))) +
                        Chunk("CLIP", Bytes().u4(2).raw(Sub("STIL", Bytes().s0(found))));
    // Slot -1 matches no slot, so those cases expect all of them to be empty. Both "COLR" and
    // "DIFF" fill slot 0.
    struct Case {
        const char* channel;
        unsigned clip;
        int slot;
        std::string file;
    } cases[] = {
        {"COLR", 1, 0, r.dir.File("missing.png")},  // not found as named: joined to the file's folder
        {"DIFF", 2, 0, found},
        {"SPEC", 2, 1, found},
        {"BUMP", 2, -1, ""},
        {nullptr, 2, -1, ""},
    };
    for (const Case& c : cases) {
        auto m = r.Decode(Form({clips, Surface("S", block(c.channel, c.clip))}));
        ASSERT_NE(m, nullptr);
        // Going through all the slots also catches a file name that was put in the right place and
        // in a wrong one as well.
        for (int slot = 0; slot < comms::cSurface::MapCount; ++slot)
            EXPECT_STREQ(m->Materials[0].Maps[slot].File.ToCharPtr(), slot == c.slot ? c.file.c_str() : "")
                << (c.channel ? c.channel : "none") << " slot " << slot;
    }
}

TEST(MeshLwoRead, OldFormatWarnsAndReadsNothing) {
    Reader r;
    LogMark mark;
    auto m = r.Decode(Form({Layer("A"), Points({1, 2, 3})}, "LWOB"));
    // The old format yields an empty mesh and not null, unlike an unknown form type, which is
    // refused in the next test. A caller that checks only for null takes this as a successful
    // load.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Positions.Count(), 0);
    EXPECT_EQ(mark.Lines("Warning"), 1) << mark.Since();
}

TEST(MeshLwoRead, DamagedFilesAreRefusedWithOneWarning) {
    const std::string pts = Points({0, 0, 0, 1, 0, 0, 0, 1, 0});
    Bytes vmapBad;
    // The file has points 0 to 2, and this entry names point 5.
    vmapBad.id("TXUV").u2(2).s0("A").vx(5).f4(0).f4(0);
    Bytes vmadBad;
    // Point 0 is there, but polygon 3 is not: the file that uses this has a single polygon.
    vmadBad.id("TXUV").u2(2).s0("A").vx(0).vx(3).f4(0).f4(0);
    Bytes ptagBad;
    ptagBad.id("SURF").vx(2).u2(0);
    Bytes longSub;
    // The sub-chunk claims 40 bytes and holds one float of 4, so its end lies beyond the end of
    // the "SURF" chunk around it.
    longSub.s0("S").s0("").id("COLR").u2(40).f4(1);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"polygon naming point 9 of 3", Form({Layer("A"), pts, Polygons({{0, 1, 9}})})},
        {"map naming a missing point", Form({Layer("A"), pts, Chunk("VMAP", vmapBad)})},
        {"per-polygon UV naming a missing polygon", Form({Layer("A"), pts, Polygons({{0, 1, 2}}), Chunk("VMAD", vmadBad)})},
        {"tag for a missing polygon", Form({Tags({"S"}), Layer("A"), pts, Polygons({{0, 1, 2}}), Chunk("PTAG", ptagBad)})},
        {"polygon naming a missing tag", Form({Tags({"S"}), Layer("A"), pts, Polygons({{0, 1, 2}}), SurfTags({4})})},
        {"polygons before any layer", Form({pts, Polygons({{0}})})},
        {"texture naming a missing clip",
         Form({Surface("S", Sub("BLOK", Bytes().raw(Sub("IMAG", Bytes().vx(3)))))})},
        {"sub-chunk passing its chunk", Form({Chunk("SURF", longSub)})},
        {"name without its zero", Form({Chunk("TAGS", Bytes().raw("abc"))})},
        {"chunk passing the file", Form({Layer("A")}) + Bytes().id("PNTS").u4(1200).s},
        {"not an IFF file", "ABCD0000LWO2"},
        {"another form type", Form({}, "ILBM")},
        {"empty file", ""},
    };
    // A new Reader for each case gives it its own folder, and the warning is counted by the path.
    // Exactly one line is wanted: none would leave the user without a reason, and two would report
    // the same damage twice.
    for (const Case& c : cases) {
        Reader r;
        LogMark mark;
        EXPECT_EQ(r.Decode(c.bytes), nullptr) << c.what;
        EXPECT_EQ(mark.Lines("cMeshLwo: \"" + r.path + "\""), 1) << c.what << "\n" << mark.Since();
    }
}

TEST(MeshLwoRead, CutFilesAreRefusedWithOneWarning) {
    Bytes vmad;
    vmad.id("TXUV").u2(2).s0("A").vx(0).vx(0).f4(0.5f).f4(0.5f);
    const std::string whole = Triangle(Chunk("CLIP", Bytes().u4(1).raw(Sub("STIL", Bytes().s0("a.png")))) + Chunk("VMAD", vmad));
    Reader full;
    // The uncut file must decode first; otherwise the refusals below could come from a mistake in
    // the test data and would prove nothing about cutting.
    ASSERT_NE(full.Decode(whole), nullptr);
    // The lengths go from 0, the empty file, up to 15/16 of the whole. Each one must be refused,
    // even if the cut happens to fall between two chunks, whereas a cut OBJ file may still load as
    // a smaller mesh.
    for (int k = 0; k < 16; ++k) {
        const size_t length = whole.size() * k / 16;
        Reader r;
        LogMark mark;
        EXPECT_EQ(r.Decode(whole.substr(0, length)), nullptr) << length;
        EXPECT_EQ(mark.Lines("cMeshLwo: \"" + r.path + "\""), 1) << length << "\n" << mark.Since();
    }
}
