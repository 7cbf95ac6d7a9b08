// The volume record, the layer tree record, the layer cache chunk and the stand-alone layer file.
#include "LayerTreeFixture.h"

#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/VoxSceneFile.h"
#include "tests/support/ResidentBytes.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

// The result is a copy of its own, so it stays usable after the stream is gone; Saved() depends on
// that because its stream is a local.
std::vector<unsigned char> Bytes(MemoryBinStream& s) {
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

// Waits for the background writer, which renames finished files into place.
std::vector<unsigned char> FileBytes(const std::string& path) {
    // Without this wait the file may not yet carry its final name, and opening it would fail. A
    // file that cannot be opened gives an empty vector rather than an error, so callers check the
    // size.
    MT_ChunksWriter::EndAll();
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads low byte first, so 48 53 45 4D gives 0x4D455348. The top byte is made unsigned before its
// shift because 0x80 or more would reach the sign bit of an int. There is no range check: at + 3
// must lie inside b.
unsigned U32At(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<unsigned>(b[at + 3]) << 24);
}

// Byte offset of the first cell section of a record with one unnamed-shader volume named `name`.
std::size_t FirstCellOffset(const char* name) {
    // For a one-character name the sum is 107. The name length sits at 76, its text at 80 with one
    // byte beyond strlen, and the last two terms are the cell count at 99 and the value width at
    // 103. Tests reach those two as the returned offset minus 8 and minus 4.
    return 4 + 4 + 4 + 64 + 4 + std::strlen(name) + 1 + 4 + 4 + 4 + 4 + 1 + 4 + 4;
}

class SceneFile : public VoxelScene {
protected:
    // Two volumes: a master with one instance and a child layer.
    void MakeScene() {
        VolumeObject* a = NewVolume("Alpha");
        VolumeObject* b = NewVolume("Beta");
        comms::cMat4 m = comms::cMat4::Identity;
        // Gives Alpha a transform other than identity, so a record that lost it would be noticed.
        // The test that drops the tree record looks for this 3 again in Tr[12] of the rebuilt
        // layer.
        m.m[12] = 3;
        a->SetTransform(m);
        // The three cells mix stored blocks with a uniform one, negative with positive
        // coordinates, and include 65535, the largest value that fits two bytes.
        BlockCell(*a, 0, 0, 0, 1);
        UniformCell(*a, 1, 0, -2, 65535);
        BlockCell(*b, -3, 4, 5, 2);
        la = NewLayer(&RootVTree, a);
        lb = NewLayer(la, b);
        li = NewLayer(&RootVTree, a, true);
        li->SetMatrix(comms::cMat4::Identity);
        // Makes a volume current before saving, so that the round trip can check that CurVObj
        // comes back as the first volume.
        CurVObj = a;
    }
    // Store is called on the first volume, yet the record it writes covers the whole volume list
    // and the layer tree: one call here carries all hundred volumes of the memory test. VTree must
    // therefore hold at least one volume.
    std::vector<unsigned char> Saved() {
        MemoryBinStream s;
        VTree[0]->Store(s, nullptr, false);
        return Bytes(s);
    }
    // These three stay null until MakeScene runs: la is Alpha's master layer, lb is Beta's layer
    // below it, and li is the instance that shows Alpha a second time. Tests that build their own
    // scene can't use them.
    VoxTreeBranch* la = nullptr;
    VoxTreeBranch* lb = nullptr;
    VoxTreeBranch* li = nullptr;
};

// M is 0x4D and lands in the top byte, making MESH 0x4D455348; WriteDWORD puts the low byte first,
// hence 48 53 45 4D in the file. A tag shorter than four characters leaves the low bytes zero, as
// AB shows.
TEST(ChunkTags, PackFirstCharacterHighAndStandReversedInFiles) {
    struct Case {
        const char* tag;
        unsigned word;
        unsigned char bytes[4];
    };
    const Case cases[] = {{"MESH", 0x4D455348, {0x48, 0x53, 0x45, 0x4D}},
                          {"MSSK", 0x4D53534B, {0x4B, 0x53, 0x53, 0x4D}},
                          {"VCSH", 0x56435348, {0x48, 0x53, 0x43, 0x56}},
                          {"VOL3", 0x564F4C33, {0x33, 0x4C, 0x4F, 0x56}},
                          {"MVSV", 0x4D565356, {0x56, 0x53, 0x56, 0x4D}},
                          {"AB", 0x41420000, {0, 0, 0x42, 0x41}}};
    for (const Case& c : cases) {
        EXPECT_EQ(TagWord(c.tag), c.word) << c.tag;
        MemoryBinStream s;
        s.WriteDWORD(TagWord(c.tag));
        EXPECT_EQ(std::memcmp(s.GetData(), c.bytes, 4), 0) << c.tag;
    }
}

TEST_F(SceneFile, UniformCellWithoutBlockOrMeshTakesElevenBytes) {
    VolumeObject* v = NewVolume("U");
    UniformCell(*v, -1, 2, -3, 40000);
    NewLayer(&RootVTree, v);
    const std::vector<unsigned char> b = Saved();
    const std::size_t at = FirstCellOffset("U");
    ASSERT_EQ(U32At(b, at - 8), 1u);  // cell count
    ASSERT_EQ(U32At(b, at - 4), 2u);  // value width
    // Coordinates are signed 16-bit values, low byte first: FF FF is -1, 02 00 is 2 and FD FF is
    // -3. The last two bytes are the value, 40000 = 0x9C40, stored as 40 9C. Negative coordinates
    // are used so that a lost sign would show.
    const unsigned char cell[11] = {0xFF, 0xFF, 2, 0, 0xFD, 0xFF, 9, 2, 0, 0x40, 0x9C};
    EXPECT_EQ(std::memcmp(b.data() + at, cell, 11), 0);
    // The tree record follows right after the 11 bytes.
    EXPECT_EQ(U32At(b, at + 11) + at + 15, b.size());
}

TEST_F(SceneFile, EmptyVolumeSectionEndsWithCountZeroAndWidthTwo) {
    VolumeObject* v = NewVolume("E");
    NewLayer(&RootVTree, v);
    const std::vector<unsigned char> b = Saved();
    const std::size_t at = FirstCellOffset("E");
    EXPECT_EQ(U32At(b, 0), 5u);
    EXPECT_EQ(U32At(b, 4), 1u);
    EXPECT_EQ(U32At(b, at - 8), 0u);
    // The width is written even though no cell follows. The reader checks this field and refuses
    // an odd width such as 7, so an empty volume still needs a valid one.
    EXPECT_EQ(U32At(b, at - 4), 2u);
}

TEST_F(SceneFile, SurfaceModeVolumeIsWrittenWithFlags256AndEveryCellMesh) {
    VolumeObject* v = NewVolume("S");
    v->SurfMode = true;
    VolumeCell* c = UniformCell(*v, 0, 0, 0, 100);
    c->AllocAttributes();
    c->Attrib->Vertices.Add(MCVertex{comms::cVec3(1, 2, 3), comms::cVec3(0, 0, 1), 7});
    // Three indices to the same vertex are enough here, because the test looks at how the mesh is
    // laid out and not at its shape.
    c->Attrib->Indices.Add(0);
    c->Attrib->Indices.Add(0);
    c->Attrib->Indices.Add(0);
    NewLayer(&RootVTree, v);
    const std::vector<unsigned char> b = Saved();
    // The 2 is the name text, one character and one byte more, which puts the flags at 86.
    const std::size_t flagsAt = 4 + 4 + 4 + 64 + 4 + 2 + 4;
    EXPECT_EQ(U32At(b, flagsAt), 256u);
    const std::size_t at = FirstCellOffset("S");
    EXPECT_EQ(b[at + 7], 1 | 8);  // outside, mesh follows
    // The mesh starts after the 11 bytes a cell takes without one. Its vertex count is at 11, the
    // single vertex fills 28 bytes from 15 (two vectors and a four-byte field), the index count 3
    // is at 43, and three two-byte indices end at 53, where a zero word follows.
    EXPECT_EQ(U32At(b, at + 11), 1u);
    EXPECT_EQ(U32At(b, at + 15 + 28), 3u);
    EXPECT_EQ(U32At(b, at + 15 + 28 + 4 + 6), 0u);
}

TEST_F(SceneFile, SavedLoadedAndSavedAgainIsByteIdentical) {
    MakeScene();
    const std::vector<unsigned char> first = Saved();
    MemoryBinStream in;
    in.Write(first.data(), static_cast<long long>(first.size()));
    // Emptying the scene first means that whatever the checks below find was built from the
    // record.
    ClearScene();
    ASSERT_TRUE(VolumeObject::Restore(in, "scene.hrb"));
    ASSERT_EQ(VTree.NValues, 2);
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 2);
    // Links are checked by pointer as well as by bytes, since anything the writer leaves out would
    // be absent from both saves and the byte comparison would still pass.
    EXPECT_EQ(RootVTree.ChildObjects[0]->ChildObjects[0]->Volume, VTree[1]);
    EXPECT_EQ(RootVTree.ChildObjects[0]->ChildObjects[0]->Parent, RootVTree.ChildObjects[0]);
    EXPECT_TRUE(RootVTree.ChildObjects[1]->Instance);
    EXPECT_EQ(CurVObj, VTree[0]);
    const std::vector<unsigned char> again = Saved();
    // The sizes must agree before the loop, which indexes the second save up to the length of the
    // first.
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(again[i], first[i]) << "byte " << i << " " << std::string(first.begin() + (i > 40 ? i - 40 : 0), first.begin() + i + 20);
}

TEST_F(SceneFile, VersionZeroOrAboveFiveStopsTheReaderTouchingNothing) {
    MakeScene();
    // 0 and 6 lie just outside the accepted range of 1 to 5, and 0xFFFFFFFF would pass an upper
    // limit if it were compared as a signed -1.
    for (unsigned version : {0u, 6u, 0xFFFFFFFFu}) {
        MemoryBinStream in;
        in.WriteDWORD(version);
        in.WriteDWORD(1);
        // An unknown version counts as nothing to load and not as a failure, so the result is
        // true. The read position of 4 shows that the reader stopped after the version and left
        // the volume count unread.
        EXPECT_TRUE(VolumeObject::Restore(in, "v.hrb"));
        EXPECT_EQ(VTree.NValues, 2) << version;
        EXPECT_EQ(RootVTree.ChildObjects.NValues, 2) << version;
        EXPECT_EQ(in.GetReadPos(), 4) << version;
    }
}

TEST_F(SceneFile, RecordTruncatedAtAnyByteIsReportedAndLoadsNothing) {
    MakeScene();
    const std::vector<unsigned char> full = Saved();
    MemoryBinStream tree;
    // The tree is the last part of the record, so storing it alone gives its length, and
    // subtracting that from the full size gives its start. This has to happen before ClearScene,
    // while the tree still exists.
    StoreVOTree(&RootVTree, tree);
    const std::size_t treeStart = full.size() - static_cast<std::size_t>(tree.Size());
    ClearScene();
    for (std::size_t cut = 4; cut < full.size(); ++cut) {
        MemoryBinStream in;
        in.Write(full.data(), static_cast<long long>(cut));
        // Messages are cleared for each cut; otherwise the text from an earlier failure would
        // satisfy Told for a later one that reported nothing.
        Messages().clear();
        const bool loaded = VolumeObject::Restore(in, "cut.hrb");
        // A cut right before the tree leaves a complete record without a tree part.
        EXPECT_EQ(loaded, cut == treeStart) << cut;
        if (!loaded) {
            EXPECT_TRUE(Told("Can't load cut.hrb")) << cut;
            EXPECT_EQ(VTree.NValues, 0) << cut;
            EXPECT_EQ(RootVTree.ChildObjects.NValues, 0) << cut;
        }
        // The cut at treeStart loads successfully and leaves volumes behind. Without this call the
        // next cut would find them and fail its check for zero volumes.
        ClearScene();
    }
}

// Each volume's cell table has 1,262,144 buckets (10 MB): only the pages its cells use may count.
TEST_F(SceneFile, HundredEmptyLayersStayUnder100MBResident) {
    // This is 104,857,600 bytes. A hundred tables of 10 MB with all their pages in use would take
    // about ten times as much.
    constexpr long long kLimit = 100ll << 20;
    const long long before = testsupport::ResidentBytes();
    for (int i = 0; i < 100; ++i) {
        VoxTreeBranch* l = RootVTree.Add();
        ASSERT_NE(l, nullptr);
        ASSERT_NE(l->Volume, nullptr);
        // The first lookup makes the table.
        EXPECT_EQ(l->Volume->FindCell(i, -i, 3 * i), nullptr);
    }
    EXPECT_LT(testsupport::ResidentBytes() - before, kLimit);
    const std::vector<unsigned char> saved = Saved();
    ClearScene();
    MemoryBinStream in;
    in.Write(saved.data(), static_cast<long long>(saved.size()));
    ASSERT_TRUE(VolumeObject::Restore(in, "empty.hrb"));
    ASSERT_EQ(VTree.NValues, 100);
    // The lookups come before the second measurement so that the restored volumes have their
    // tables by then. That measurement uses the same starting point as the first, so saving and
    // loading count against the same limit.
    for (int i = 0; i < VTree.NValues; ++i) EXPECT_EQ(VTree[i]->FindCell(0, 0, 0), nullptr) << i;
    EXPECT_LT(testsupport::ResidentBytes() - before, kLimit);
}

TEST_F(SceneFile, DamagedCountsAndSidesAreRefused) {
    VolumeObject* v = NewVolume("D");
    BlockCell(*v, 0, 0, 0, 3);
    NewLayer(&RootVTree, v);
    const std::vector<unsigned char> good = Saved();
    const std::size_t cellAt = FirstCellOffset("D");
    struct Case {
        const char* what;
        std::size_t at;
        unsigned value;
    };
    // 0x7FFFFFFF is the largest signed count, 0xFFFFFF00 is -256 if read as signed, and 100000
    // cells would need at least 1.1 million bytes at 11 bytes each, far more than this record has.
    // A reader that trusted them would allocate or read far too much.
    const Case cases[] = {{"volume count", 4, 0x7FFFFFFF},
                          {"name length", 4 + 4 + 4 + 64, 0xFFFFFF00},
                          {"cell count", cellAt - 8, 100000},
                          {"value width", cellAt - 4, 7}};
    for (const Case& c : cases) {
        // Starting from the good bytes each time keeps the damage to one field, so a refusal can
        // be put down to that field.
        std::vector<unsigned char> bad = good;
        for (int k = 0; k < 4; ++k) bad[c.at + k] = static_cast<unsigned char>(c.value >> (8 * k));
        ClearScene();
        MemoryBinStream in;
        in.Write(bad.data(), static_cast<long long>(bad.size()));
        Messages().clear();
        EXPECT_FALSE(VolumeObject::Restore(in, "bad.hrb")) << c.what;
        EXPECT_TRUE(Told("Can't load bad.hrb")) << c.what;
        EXPECT_EQ(VTree.NValues, 0) << c.what;
    }
}

TEST_F(SceneFile, RecordWithoutTreeGivesOneTopLevelLayerPerVolume) {
    MakeScene();
    std::vector<unsigned char> b = Saved();
    // Cut the tree record off: it is the last u32 length and text.
    MemoryBinStream probe;
    StoreVOTree(&RootVTree, probe);
    b.resize(b.size() - static_cast<std::size_t>(probe.Size()));
    ClearScene();
    MemoryBinStream in;
    in.Write(b.data(), static_cast<long long>(b.size()));
    ASSERT_TRUE(VolumeObject::Restore(in, "flat.hrb"));
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 2);
    // Without the tree, nesting and the instance are lost: Beta moves up from level 2 to level 1
    // and Alpha gets one layer instead of two. Name and VobID are taken from the volume itself.
    for (int i = 0; i < 2; ++i) {
        VoxTreeBranch* l = RootVTree.ChildObjects[i];
        EXPECT_EQ(l->Volume, VTree[i]);
        EXPECT_STREQ(l->Name.GetText(), VTree[i]->Name.GetText());
        EXPECT_EQ(l->Level, 1);
        EXPECT_EQ(l->VobID, static_cast<int>(VTree[i]->ID));
    }
    EXPECT_FLOAT_EQ(RootVTree.ChildObjects[0]->Tr[12], 3);
}

TEST_F(SceneFile, SaveHrbOfOneLayerHoldsItAloneAtLevelOneAndLeavesTheTreeAsItWas) {
    MakeScene();
    // Gives the saved layer a child, which the false argument must keep out of the file while the
    // live tree keeps it.
    VoxTreeBranch* deep = NewLayer(lb, NewVolume("Gamma"));
    ASSERT_EQ(deep->Level, 3);
    std::vector<VoxTreeBranch*> before;
    for (int i = 0; i < RootVTree.ChildObjects.NValues; ++i) before.push_back(RootVTree.ChildObjects[i]);
    lb->SaveHRB(false, (folder + "/layer.hrb").c_str());
    ASSERT_EQ(RootVTree.ChildObjects.NValues, static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(RootVTree.ChildObjects[static_cast<int>(i)], before[i]);
    EXPECT_EQ(lb->Parent, la);
    EXPECT_EQ(lb->Level, 2);
    ASSERT_EQ(lb->ChildObjects.NValues, 1);
    EXPECT_EQ(lb->ChildObjects[0], deep);
    EXPECT_EQ(deep->Level, 3);

    const std::vector<unsigned char> f = FileBytes(folder + "/layer.hrb");
    ASSERT_GT(f.size(), 44u);
    // The chunks follow one another: MESH with a 1 fills bytes 0 to 7, the MSSK header is at 8
    // with 20 bytes of data from 16, VCSH is at 36 with one word of data at 44, and VOL3 is at 48.
    // Its data starts at 56 and runs to the end of the file.
    EXPECT_EQ(U32At(f, 0), TagWord("MESH"));
    EXPECT_EQ(U32At(f, 4), 1u);
    EXPECT_EQ(U32At(f, 8), TagWord("MSSK"));
    EXPECT_EQ(U32At(f, 12), 20u);
    EXPECT_EQ(U32At(f, 36), TagWord("VCSH"));
    EXPECT_EQ(U32At(f, 40), 4u);
    // Zero cache files, since no volume of this scene is in the cache.
    EXPECT_EQ(U32At(f, 44), 0u);
    EXPECT_EQ(U32At(f, 48), TagWord("VOL3"));
    EXPECT_EQ(U32At(f, 52) + 56, f.size());
    EXPECT_EQ(U32At(f, 60), 1u);  // one volume

    ClearScene();
    MemoryBinStream in;
    in.Write(f.data() + 56, static_cast<long long>(f.size() - 56));
    ASSERT_TRUE(VolumeObject::Restore(in, "layer.hrb"));
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    // Beta was at level 2 in the scene it was saved from; in its own file it becomes a top-level
    // layer.
    EXPECT_EQ(RootVTree.ChildObjects[0]->Level, 1);
    EXPECT_EQ(RootVTree.ChildObjects[0]->ChildObjects.NValues, 0);
    EXPECT_STREQ(RootVTree.ChildObjects[0]->Volume->Name.GetText(), "Beta");
}

TEST_F(SceneFile, SaveHrbWithSubtreeWritesTheChildVolumesToo) {
    MakeScene();
    la->SaveHRB(true, (folder + "/sub.hrb").c_str());
    const std::vector<unsigned char> f = FileBytes(folder + "/sub.hrb");
    ASSERT_GT(f.size(), 64u);
    // Offset 60 is the volume count: the record starts at 56 and its version takes four bytes.
    // Alpha and Beta make two.
    EXPECT_EQ(U32At(f, 60), 2u);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 2);
    EXPECT_EQ(la->ChildObjects.NValues, 1);
}

TEST_F(SceneFile, MergingKeepsExistingLayersOnTheirOwnVolumes) {
    MakeScene();
    const std::vector<unsigned char> record = Saved();
    // The file written below is a bare record without the chunk headers of a layer file, so the
    // hook can pass its bytes straight to Restore.
    LayerTreeHooks::LoadSceneFile = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        MemoryBinStream s;
        s.Write(b.data(), static_cast<long long>(b.size()));
        return VolumeObject::Restore(s, path);
    };
    {
        // The inner block closes the stream, so the data has reached the file before MergeHRB
        // reads it.
        std::ofstream out(folder + "/same.rec", std::ios::binary);
        out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    VolumeObject* a = VTree[0];
    VolumeObject* b = VTree[1];
    la->MergeHRB((folder + "/same.rec").c_str());
    LayerTreeHooks::LoadSceneFile = nullptr;
    EXPECT_FALSE(SkipVoxelClear);
    EXPECT_FALSE(SwizzleVobID);
    ASSERT_EQ(VTree.NValues, 4);
    EXPECT_EQ(la->Volume, a);
    EXPECT_EQ(lb->Volume, b);
    // The scene is merged with its own saved record, so the incoming volume IDs clash with those
    // in use. Existing layers keep places 0 and 1 and the loaded ones follow at 2 and 3, with IDs
    // that must differ from all the others.
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 4);
    EXPECT_EQ(RootVTree.ChildObjects[2]->Volume, VTree[2]);
    EXPECT_EQ(RootVTree.ChildObjects[2]->ChildObjects[0]->Volume, VTree[3]);
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(VTree[i]->ID, VTree[j]->ID);
    }
}

TEST_F(SceneFile, CacheNamesAreConfinedToTheCacheFolder) {
    ASSERT_EQ(mkdir("outside", 0755), 0);
    // The cache folder lies in the work folder the process settled on first.
    std::string cache = ConfinedCachePath("Cache/probe");
    ASSERT_FALSE(cache.empty());
    // Removes the five letters of "probe" and keeps the slash before them, leaving the cache
    // folder's path.
    cache.resize(cache.size() - 5);
    ASSERT_EQ(std::system(("mkdir -p '" + cache + "'").c_str()), 0);
    // A link left by an earlier run would make symlink fail, because it doesn't replace an
    // existing name.
    std::remove((cache + "link").c_str());
    ASSERT_EQ(symlink((folder + "/outside").c_str(), (cache + "link").c_str()), 0);
    struct Case {
        const char* name;
        bool accepted;
    };
    // A backslash separates folders like a slash does, and the folder name is case-sensitive.
    // Cache/link/x.volume looks harmless as text but leads outside through the link made above, so
    // the check has to resolve links and not just compare names.
    const Case cases[] = {{"Cache/a_1.volume", true},   {"Cache\\b_2.volume", true},
                          {"Cache/sub/c.volume", true}, {"/etc/passwd", false},
                          {"Cache/../x.volume", false}, {"Cache/sub/../../x", false},
                          {"x.volume", false},          {"Cache//x", false},
                          {"Cache/", false},            {"Cache/link/x.volume", false},
                          {"", false},                  {"cache/x.volume", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(!ConfinedCachePath(c.name).empty(), c.accepted) << c.name;
    }
}

TEST_F(SceneFile, CacheChunkRecreatesConfinedFilesAndRefusesTheRest) {
    MemoryBinStream s;
    s.WriteDWORD(3);
    const char* names[] = {"Cache/good.volume", "../evil.volume", "Cache/also.volume"};
    for (const char* name : names) {
        WriteText(s, name);
        s.WriteDWORD(5);
        s.Write("hello", 5);
    }
    s.SetReadPos(0);
    // A refused name doesn't fail the chunk. Its five content bytes still have to be skipped, or
    // the third entry would be read from the wrong place; also.volume arriving with five bytes
    // shows that they are.
    EXPECT_TRUE(RestoreVCSH(s, "c.hrb"));
    EXPECT_EQ(FileBytes(ConfinedCachePath("Cache/good.volume")).size(), 5u);
    EXPECT_EQ(FileBytes(ConfinedCachePath("Cache/also.volume")).size(), 5u);
    struct stat st;
    EXPECT_NE(stat((folder + "/../evil.volume").c_str(), &st), 0);
    EXPECT_TRUE(Told("../evil.volume"));
}

TEST_F(SceneFile, CacheChunkRoundTripsTheFilesOfVolumesInTheCache) {
    VolumeObject* v = NewVolume("C");
    v->InCache = true;
    v->CacheFileName.Assign("Cache/C_1.volume");
    // This volume claims a cache file that isn't on disk. It is left out of the chunk, so the
    // count below is 1 although the list holds two volumes.
    VolumeObject* w = NewVolume("NoFile");
    w->InCache = true;
    w->CacheFileName.Assign("Cache/missing.volume");
    {
        MemoryBinStream content;
        content.Write("0123456789", 10);
        content.WriteToFile(ConfinedCachePath("Cache/C_1.volume").c_str());
    }
    DynArray<VolumeObject*, 15> list;
    list.Add(v);
    list.Add(w);
    MemoryBinStream s;
    StoreVCSH(s, list);
    const std::vector<unsigned char> b = Bytes(s);
    // The count, the name length, 16 characters with a closing zero, the content length and ten
    // content bytes: 39 in all.
    ASSERT_EQ(b.size(), 4u + 4 + 17 + 4 + 10);
    EXPECT_EQ(U32At(b, 0), 1u);
    // Deleting the file first means that the one found afterwards was written by RestoreVCSH.
    std::remove(ConfinedCachePath("Cache/C_1.volume").c_str());
    s.SetReadPos(0);
    EXPECT_TRUE(RestoreVCSH(s, "c.hrb"));
    EXPECT_EQ(FileBytes(ConfinedCachePath("Cache/C_1.volume")).size(), 10u);
}

TEST_F(SceneFile, TreeRecordDropsCacheNamesThatLeaveTheCacheFolder) {
    VolumeObject* v = NewVolume("N");
    NewLayer(&RootVTree, v);
    v->InCache = true;
    v->CacheFileName.Assign("/tmp/../etc/x");
    MemoryBinStream s;
    StoreVOTree(&RootVTree, s);
    RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
    s.SetReadPos(0);
    ASSERT_TRUE(RestoreVOTree(&RootVTree, s, true));
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_STREQ(RootVTree.ChildObjects[0]->CacheName.GetText(), "");
    // The flag is dropped together with the name, so the layer doesn't claim to be cached without
    // a file to load from.
    EXPECT_FALSE(RootVTree.ChildObjects[0]->InCache);
}

TEST_F(SceneFile, MeshLinksRoundTripThroughTheirChunk) {
    VolumeObject* v = NewVolume("L");
    NewLayer(&RootVTree, v);
    VolumeCell* c = UniformCell(*v, 1, 2, 3, 100);
    c->AllocAttributes();
    c->Attrib->MeshLink = new CellMeshLink;
    c->Attrib->MeshLink->First.Add(4);
    c->Attrib->MeshLink->First.Add(41);
    c->Attrib->MeshLink->Second.Add(-1);
    c->Attrib->MeshLink->Cells.Add(CellMeshLinkedCell{nullptr, 7, 8, 9});
    MeshInVCellSaver saver;
    MemoryBinStream s;
    saver.SaveData(0, s);
    // First takes 12 bytes (its count and two numbers), Second 8, and Cells 16 (its count and
    // three coordinates).
    EXPECT_EQ(s.Size(), 4 + 4 + 12 + 12 + 8 + 16);
    delete c->Attrib->MeshLink;
    // LoadData must find no link here, so that the one checked below comes from the chunk and not
    // from the setup.
    c->Attrib->MeshLink = nullptr;
    s.SetReadPos(0);
    ASSERT_TRUE(saver.LoadData(0, s));
    ASSERT_NE(c->Attrib->MeshLink, nullptr);
    EXPECT_EQ(c->Attrib->MeshLink->First.NValues, 2);
    // The cell pointer is rebuilt from the coordinates, so it has to match what a lookup of 7, 8,
    // 9 gives.
    EXPECT_EQ(c->Attrib->MeshLink->Cells[0].Cell, v->FindCell(7, 8, 9));
    // One above 41, the highest link number loaded, so that a new link can't reuse a number
    // already taken.
    EXPECT_EQ(v->NextLinkNumber, 42);
    // A damaged chunk changes no cell.
    std::vector<unsigned char> b = Bytes(s);
    // The missing three bytes belong to the very end of the chunk, so a loader that applied links
    // while reading would already have changed the cell before it noticed.
    b.resize(b.size() - 3);
    MemoryBinStream bad;
    bad.Write(b.data(), static_cast<long long>(b.size()));
    delete c->Attrib->MeshLink;
    c->Attrib->MeshLink = nullptr;
    EXPECT_FALSE(saver.LoadData(0, bad));
    EXPECT_EQ(c->Attrib->MeshLink, nullptr);
}

} // namespace
