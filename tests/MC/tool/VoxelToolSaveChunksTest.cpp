// The voxel tool's save chunks: their numbering over the extensions, the bytes of each, the cache
// files carried in "VCSH", damaged and truncated chunks, and a scene saved, cleared and loaded.
#include "MC/tool/CacheButtons.h"
#include "MC/tool/CurvesSaver.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/tool/VoxelChunkBytes.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/VoxSceneFile.h"
#include "framework/platform/Main.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using voxchunks::Bytes;
using voxchunks::Chunk;
using voxchunks::Load;
using voxchunks::FileBytes;
using voxchunks::Of;

// Keeps the size of every write, to see in how many pieces a file is copied.
class PieceStream : public MemoryBinStream {
public:
    // Notes the size and then passes the data on, so the stream still holds the full chunk and can
    // be loaded again.
    void Write(const void* data, long long length) override {
        Pieces.push_back(length);
        MemoryBinStream::Write(data, length);
    }
    std::vector<long long> Pieces;
};

// An extension with two chunks that writes its local index.
struct TwoChunks : VoxelExtension {
    bool PresentInVoxelTools() override { return false; }
    bool PresentInSurfaceTools() override { return false; }
    int GetNumSaveChunks() override { return 2; }
    unsigned GetSaveMagic(int chunk) override { return chunk == 0 ? TagWord("TWO0") : TagWord("TWO1"); }
    // The local index shows in the bytes: chunk 1 writes 0xA1, stored low byte first as A1 00 00
    // 00.
    void SaveData(int chunk, BinStream& s) override { s.WriteDWORD(0xA0u + static_cast<unsigned>(chunk)); }
    // Packs the value read and the local index into one number, so the test sees both what arrived
    // and where: value 3 for chunk 1 gives 31.
    bool LoadData(int chunk, BinStream& s) override {
        Loaded.push_back(static_cast<int>(s.ReadDWORD()) * 10 + chunk);
        return true;
    }
    std::vector<int> Loaded;
};

class VoxelChunks : public VoxelToolScene {
protected:
    // The base fixture is set up first, then the scene name is supplied. Tests look for "scene.3b"
    // in the messages to see that a refused chunk names its file.
    void SetUp() override {
        VoxelToolScene::SetUp();
        SceneFileHooks::PaintMeshFileName = [] { return "scene.3b"; };
    }
    void TearDown() override {
        SceneFileHooks::PaintMeshFileName = nullptr;
        VoxelToolScene::TearDown();
    }
    // The tool answers for the chunk selected by SaveChunkIndex. The index is left changed, so
    // code that saves directly must set its own first.
    static unsigned Magic(int index) {
        m_VoxelSculptTool.SaveChunkIndex = index;
        return m_VoxelSculptTool.GetSaveMagic();
    }
    static void WriteFile(const char* name, const Bytes& content) {
        MemoryBinStream s;
        s.Write(content.data(), static_cast<long long>(content.size()));
        s.WriteToFile(ConfinedCachePath(name).c_str());
        MT_ChunksWriter::EndAll();
    }
    // i * 7 alone repeats every 256 bytes and would look the same in each mebibyte. The i / 251
    // term breaks that: byte 0 is 0, while byte 1048576 is 4177 modulo 256, which is 81. A piece
    // written twice or from the wrong offset therefore shows.
    static Bytes Pattern(std::size_t size) {
        Bytes b(size);
        for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<unsigned char>(i * 7 + i / 251);
        return b;
    }
};

TEST_F(VoxelChunks, ThreeChunksThenTheExtensionsInRegistryOrder) {
    EXPECT_TRUE(m_VoxelSculptTool.HasBigSaveDataSize());
    EXPECT_EQ(m_VoxelSculptTool.GetNumSaveChunks(), 3);
    EXPECT_EQ(Magic(0), TagWord("VOL3"));
    EXPECT_EQ(Magic(1), TagWord("VCSH"));
    EXPECT_EQ(Magic(2), TagWord("MVSV"));
    // An index past the last chunk gives 0 rather than a tag; after the extension is registered
    // the same index 3 belongs to its first chunk.
    EXPECT_EQ(Magic(3), 0u);

    auto* two = new TwoChunks;
    VoxelExtension::Register(two);
    EXPECT_EQ(m_VoxelSculptTool.GetNumSaveChunks(), 5);
    EXPECT_EQ(Magic(3), TagWord("TWO0"));
    EXPECT_EQ(Magic(4), TagWord("TWO1"));
    EXPECT_EQ(Magic(5), 0u);
    EXPECT_EQ(Chunk(4), (Bytes{0xA1, 0, 0, 0}));
    EXPECT_TRUE(Chunk(5).empty()) << "past the last chunk nothing is written";
    // The tool's index is turned into the extension's own by taking off the three built-in chunks:
    // 3 becomes 0 and 4 becomes 1. Index 5 reaches no extension, which is why Loaded ends with two
    // entries.
    Load(3, {0x02, 0, 0, 0});
    Load(4, {0x03, 0, 0, 0});
    Load(5, {0x04, 0, 0, 0});
    EXPECT_EQ(two->Loaded, (std::vector<int>{20, 31}));
}

TEST_F(VoxelChunks, WithoutAVolumeOrACachedLayerTheChunksHoldFourBytes) {
    EXPECT_EQ(Chunk(0), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Chunk(1), (Bytes{0, 0, 0, 0}));
    VolumeObject* v = NewVolume("Plain");
    NewLayer(&RootVTree, v);
    CurVObj = v;
    // A volume that is not marked as cached is not counted, so the chunk is still just the count
    // 0.
    EXPECT_EQ(Chunk(1), (Bytes{0, 0, 0, 0}));
    // The "no volume" marker loads nothing.
    ClearScene();
    Load(0, {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(VTree.NValues, 0);
    EXPECT_EQ(RootVTree.ChildObjects.NValues, 0);
}

TEST_F(VoxelChunks, ACacheRecordThatClimbsOutIsReportedAndSkippedAndTheNextOneIsRead) {
    MemoryBinStream s;
    struct Record {
        const char* name;
        Bytes content;
    } records[] = {{"Cache/first.volume", {1, 2, 3}},
                   {"Cache/../escaped.volume", {4, 5, 6, 7}},
                   {"/tmp/absolute.volume", {8}},
                   {"Cache/next.volume", {9, 10}}};
    // The layout is a record count, then for each record the name, the content size as a DWORD and
    // the content. The size is what lets the loader step over a refused record and find the next
    // one.
    s.WriteDWORD(4);
    for (const Record& r : records) {
        WriteText(s, r.name);
        s.WriteDWORD(static_cast<unsigned>(r.content.size()));
        s.Write(r.content.data(), static_cast<long long>(r.content.size()));
    }
    Load(1, Of(s));
    EXPECT_EQ(FileBytes(ConfinedCachePath("Cache/first.volume")), records[0].content);
    EXPECT_EQ(FileBytes(ConfinedCachePath("Cache/next.volume")), records[3].content);
    struct stat st;
    // "Cache/../escaped.volume" would resolve to this path, beside the Cache folder instead of in
    // it.
    EXPECT_NE(stat((folder + "/escaped.volume").c_str(), &st), 0);
    EXPECT_TRUE(Told("Cache/../escaped.volume"));
    EXPECT_TRUE(Told("scene.3b"));
}

TEST_F(VoxelChunks, CacheFilesAreCopiedInPiecesOfOneMebibyte) {
    struct Case {
        std::size_t size;
        // The sizes sit at the limit: exactly one mebibyte must not be followed by an empty piece,
        // and one byte more needs a second piece of length 1.
        std::vector<long long> pieces;
    } cases[] = {{1048576, {1048576}}, {1048577, {1048576, 1}}, {10, {10}}};
    for (const Case& c : cases) {
        ClearScene();
        VolumeObject* v = NewVolume("Cached");
        NewLayer(&RootVTree, v);
        v->InCache = true;
        v->CacheFileName.Assign("Cache/Cached_1.volume");
        const Bytes content = Pattern(c.size);
        WriteFile("Cache/Cached_1.volume", content);
        m_VoxelSculptTool.SaveChunkIndex = 1;
        PieceStream s;
        m_VoxelSculptTool.SaveData(s);
        // The count, the name's length, the name and the file size come first.
        ASSERT_GT(s.Pieces.size(), 4u);
        // Skips the four header writes, so that only the pieces of the file's content are
        // compared.
        EXPECT_EQ(std::vector<long long>(s.Pieces.begin() + 4, s.Pieces.end()), c.pieces) << c.size;
        // The file is deleted before loading, so the content compared below must have been written
        // from the chunk.
        std::remove(ConfinedCachePath("Cache/Cached_1.volume").c_str());
        Load(1, Of(s));
        EXPECT_TRUE(FileBytes(ConfinedCachePath("Cache/Cached_1.volume")) == content) << c.size;
    }
}

TEST_F(VoxelChunks, AVolumeChunkCutAtAnyByteIsRefusedNamingTheFileAndLeavesTheScene) {
    VolumeObject* a = NewVolume("Alpha");
    VolumeObject* b = NewVolume("Beta");
    BlockCell(*a, 0, 0, 0, 3);
    UniformCell(*a, 1, 0, 0, 65535);
    UniformCell(*b, 0, 2, 0, 65535);
    VoxTreeBranch* la = NewLayer(&RootVTree, a);
    NewLayer(la, b);
    CurVObj = a;
    const Bytes full = Chunk(0);
    MemoryBinStream tree;
    StoreVOTree(&RootVTree, tree);
    // The layer tree is the last part of the chunk. Storing it once more on its own gives its
    // length, and from that the offset where it begins.
    const std::size_t treeStart = full.size() - static_cast<std::size_t>(tree.Size());
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        // A cut at treeStart can leave volumes behind, so each round starts from an empty scene
        // and with no messages from the round before.
        ClearScene();
        Messages().clear();
        Load(0, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
        // A cut right before the layer tree leaves a whole volume record without its tree.
        if (cut == treeStart) continue;
        EXPECT_TRUE(Told("scene.3b")) << cut;
        EXPECT_EQ(VTree.NValues, 0) << cut;
        EXPECT_EQ(RootVTree.ChildObjects.NValues, 0) << cut;
    }
}

// The whole voxel part of a scene file: a sculpted layer and a cached one are saved chunk by
// chunk, the scene is cleared, and the same bytes bring back the tree, the cells and the cache
// file; an undo step recorded in mode 3 switches the tool back to mode 3.
TEST_F(VoxelChunks, SaveClearLoadGivesTheSceneBackAndUndoRestoresTheMode) {
    if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
    InstallVoxSculptToolHooks();
    VolumeObject* sphere = NewVolume("Sphere");
    for (int x = -1; x <= 0; ++x) {
        for (int y = -1; y <= 0; ++y) {
            // The last argument differs in each of the eight cells, from 0 down to -48, so cells
            // that changed places would alter the saved bytes. The coordinates cover both sides of
            // zero.
            for (int z = -1; z <= 0; ++z) BlockCell(*sphere, x, y, z, 40 * x + 7 * y + z);
        }
    }
    UniformCell(*sphere, 0, 0, 1, 65535);
    VolumeObject* cached = NewVolume("Cached");
    VoxTreeBranch* sphereLayer = NewLayer(&RootVTree, sphere);
    NewLayer(sphereLayer, cached);
    cached->InCache = true;
    cached->CacheFileName.Assign("Cache/Cached_7.volume");
    const Bytes cacheContent = Pattern(5000);
    WriteFile("Cache/Cached_7.volume", cacheContent);
    CurVObj = sphere;
    LastUsedVO = sphere;

    std::vector<Bytes> chunks;
    for (int i = 0; i < m_VoxelSculptTool.GetNumSaveChunks(); ++i) chunks.push_back(Chunk(i));
    m_VoxelSculptTool.OnClear();
    // With the original gone, only the "VCSH" chunk can bring the cache file back.
    std::remove(ConfinedCachePath("Cache/Cached_7.volume").c_str());
    ASSERT_EQ(VTree.NValues, 0);
    ASSERT_EQ(CurVObj, nullptr);
    // The chunks are loaded in the order they were saved, with the same indices.
    for (int i = 0; i < static_cast<int>(chunks.size()); ++i) Load(i, chunks[i]);

    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    VoxTreeBranch* top = RootVTree.ChildObjects[0];
    EXPECT_STREQ(top->Name.GetText(), "Sphere");
    ASSERT_EQ(top->ChildObjects.NValues, 1);
    EXPECT_STREQ(top->ChildObjects[0]->Name.GetText(), "Cached");
    EXPECT_TRUE(FileBytes(ConfinedCachePath("Cache/Cached_7.volume")) == cacheContent);
    ASSERT_NE(CurVObj, nullptr);
    EXPECT_STREQ(CurVObj->Name.GetText(), "Sphere");
    // Saving the loaded scene again must reproduce the first chunk, which covers the cells without
    // comparing them one by one.
    EXPECT_EQ(Chunk(0), chunks[0]) << "the cells come back byte for byte";

    UndoMaster::RemoveAllFromDisk();
    UndoMaster::RegisterUndoMaker(new Volume_Undo);
    VoxelSculptTool::CurrentMode = 3;
    // The backup has to come before the change, while the cell still holds 65535. Drop then closes
    // the step, which is recorded in mode 3; the switch to mode 12 below is what Undo has to
    // reverse along with the cell.
    CurVObj->CreateBackup(0, 0, 1);
    CurVObj->GetCell(0, 0, 1, false, false, false)->Uniform = 0;
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    VoxelSculptTool::SetCurrentMode(12, false);
    UndoMaster::Undo();
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 3);
    EXPECT_EQ(CurVObj->GetCell(0, 0, 1, false, false, false)->Uniform, 65535);
    UndoMaster::RemoveAllFromDisk();
}

TEST_F(VoxelChunks, TheCurveSaverWritesTheCurvesModesSetAsItsOneChunk) {
    EXPECT_EQ(m_CurvesSaver.GetNumSaveChunks(), 1);
    EXPECT_EQ(m_CurvesSaver.GetSaveMagic(), TagWord("VCUR"));
    MemoryBinStream s;
    m_CurvesSaver.SaveData(s);
    MemoryBinStream stored;
    // The expected bytes come from storing CurvesBox directly, so the saver must add nothing
    // before or after them.
    m_VoxelSculptTool.CurvesBox.Store(&stored);
    EXPECT_EQ(Of(s), Of(stored));
}

} // namespace

namespace {

// The cache buttons follow the layer's in-cache flag with their hint and keep the label clear.
TEST_F(VoxelChunks, CacheButtonsShowWhetherTheLayerIsCached) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";  // widgets need a render device
    VolumeObject* v = NewVolume("V");
    CurVObj = v;
    DrawTexRect button;
    TextWidget label;
    BaseWidget::CurrentWidget = &button;
    // Goes to cached and back, so a hint that is set once and then kept would fail in the third
    // round.
    for (bool cached : {false, true, false}) {
        v->InCache = cached;
        ControlCacheLayer();
        EXPECT_STREQ(button.Hint.GetText(), TextManager::GetText(cached ? "UnCache_HINT" : "Cache_HINT")) << cached;
    }
    BaseWidget::CurrentWidget = &label;
    label.MarginLeft = 0;
    for (bool over : {false, true}) {
        // Hidden again in each round, so that the call itself has to make the button visible. One
        // flag drives both the mouse state and the cached state: over gives opaque white,
        // otherwise the alpha is 0x80.
        button.Visible = false;
        button.MouseOver = over;
        v->InCache = over;
        ControlCaching(&button, v);
        EXPECT_TRUE(button.Visible);
        EXPECT_EQ(button.Color, over ? 0xFFFFFFFFu : 0x80FFFFFFu);
        EXPECT_STREQ(button.Hint.GetText(), TextManager::GetText(over ? "UnCache_HINT" : "Cache_HINT"));
        // The margin is set, not added to: it starts at 0 and is still 16 after the second call,
        // where adding would give 32.
        EXPECT_EQ(label.MarginLeft, 16);
    }
    // The button and the label are locals, so the static pointer must be cleared before they are
    // destroyed.
    BaseWidget::CurrentWidget = nullptr;
}

} // namespace
