// The block store: wrapping cursor lookups and their flags, layer blocks in layer order, emptiness
// and backups, the per-face marking, the layer refinement and the small helpers.
#include "TexelFixture.h"

#include <cmath>
#include <thread>

using namespace texeltest;

namespace {

// Neither size is a multiple of 16 and two cases lie more than one texture away. For (-41, -25):
// -41 + 80 = 39 and -25 + 48 = 23, which is block (2, 1) and index 7 * 16 + 7 = 119.
TEST(TexelCursor, CoordinatesWrapAroundTheTexture) {
    StoreMesh sm(40, 24);
    struct Case {
        int x, y, wx, wy;
    } cases[] = {{-1, 0, 39, 0}, {40, 0, 0, 0}, {0, -1, 0, 23}, {0, 24, 0, 0}, {-41, -25, 39, 23}, {17, 5, 17, 5}};
    for (const Case& c : cases) {
        MapQuadRef ref;
        ASSERT_TRUE(sm.S().GetQuadRef(ref, c.x, c.y, true, false, false));
        EXPECT_EQ(ref.QX, c.wx / 16) << c.x << "," << c.y;
        EXPECT_EQ(ref.QY, c.wy / 16) << c.x << "," << c.y;
        EXPECT_EQ(ref.Index, (c.wy & 15) * 16 + (c.wx & 15)) << c.x << "," << c.y;
    }
    // The block at the right edge exists though the texture ends inside it.
    EXPECT_NE(QuadAt(sm.S(), 39, 0), nullptr);
}

// The cursor remembers its block key together with the lookup result, even when the block was
// absent. Texels (3, 3) and (4, 3) share block (0, 0), so the second lookup is answered from the
// cursor and its create flag has no effect.
TEST(TexelCursor, ACachedKeyIsReusedWithoutCreatingUntilTheCursorIsReset) {
    StoreMesh sm(32, 32);
    MapQuadRef ref;
    EXPECT_FALSE(sm.S().GetQuadRef(ref, 3, 3, false, false, false));
    EXPECT_FALSE(sm.S().GetQuadRef(ref, 4, 3, true, false, false)) << "same key: the cached absent block stays";
    EXPECT_EQ(QuadAt(sm.S(), 3, 3), nullptr);
    // No block has column -1, so the next lookup must go to the store, where the create flag
    // counts again.
    ref.QX = -1;
    EXPECT_TRUE(sm.S().GetQuadRef(ref, 4, 3, true, false, false));
    EXPECT_NE(QuadAt(sm.S(), 3, 3), nullptr);
}

TEST(TexelCursor, AStoreWithoutSizeFindsNothing) {
    for (auto [w, h] : {std::pair{0, 16}, std::pair{16, 0}, std::pair{0, 0}}) {
        StoreMesh sm(w, h);
        MapQuadRef ref;
        EXPECT_FALSE(sm.S().GetQuadRef(ref, 5, 5, true, true, true));
        EXPECT_FALSE(sm.S().GetQuadRefMT(ref, 5, 5, true, true, true));
        EXPECT_EQ(sm.S().GetAbsoluteLS(-3, 7), nullptr);
        EXPECT_EQ(sm.S().GetInterpDv(0.5f, 0.5f), 0.0f);
        Rect(sm.M(), 0, 0, 4, 4, 16, 16);
        sm.Build();
        EXPECT_EQ(sm.M().Faces[0].PtArray, nullptr) << "nothing is built";
        // One element more than the texture has texels, so the vector is never empty; its last
        // value shows whether an export wrote past the end.
        std::vector<unsigned> img(size_t(w) * size_t(h) + 1, 5u);
        sm.S().ExportNormarls(img.data(), false);
        sm.S().ExportWorldNormarls(img.data(), false);
        EXPECT_EQ(img.back(), 5u);
    }
    // lim wraps a coordinate into 0..size - 1: -7 + 10 = 3 and 12 - 10 = 2 for size 5. A size of
    // zero gives 0 instead of a division by zero.
    EXPECT_EQ(lim(-7, 0), 0);
    EXPECT_EQ(lim(-7, 5), 3);
    EXPECT_EQ(lim(12, 5), 2);
}

TEST(TexelCursor, WriteAccessBacksUpOncePerStroke) {
    StoreMesh sm(32, 32);
    sm.M().CurrLayer = 1;
    MapQuadRef ref;
    // No current layer block and no create: only the freeze snapshot.
    sm.S().GetQuadRef(ref, 0, 0, true, false, false);
    // Set before the write lookup, so the snapshot can be told from a zeroed one.
    ref.Quad->Summ[5].Freeze = 777;
    // Without this reset the same key would be answered from the cursor and the write path, which
    // makes the snapshot, would not run.
    ref.QX = -1;
    sm.S().GetQuadRef(ref, 0, 0, false, true, true);
    EXPECT_EQ(ref.Quad->StrokeBackup, nullptr);
    EXPECT_FALSE(sm.S().BackupMade);
    ASSERT_NE(ref.Quad->FreezeSnapshot, nullptr);
    EXPECT_EQ(ref.Quad->FreezeSnapshot[5], 777);
    EXPECT_EQ(sm.S().DirtySet.size(bi_DWORD{0, 0}), 1);

    // A paint write creates the current layer block and its backup; a second write keeps it.
    MapQuadRef w;
    // Texel (20, 0) lies in block (1, 0), which has not been touched yet, so this lookup creates
    // the block, the layer block and the backup together.
    sm.S().GetQuadRef(w, 20, 0, true, true, true);
    ASSERT_NE(w.Quad->CurrentBlock, nullptr);
    EXPECT_EQ(w.Quad->CurrentBlock->LayerID, 1);
    EXPECT_TRUE(sm.S().BackupMade);
    w.Quad->CurrentBlock->Points[w.Index].Color = 0xFF0000FFu;
    // The reset sends the second write through the store again. A backup made anew there would
    // hold the first colour, 0xFF0000FF, instead of 0.
    w.QX = -1;
    sm.S().GetQuadRef(w, 20, 0, true, true, true);
    w.Quad->CurrentBlock->Points[w.Index].Color = 0xFF00FF00u;
    EXPECT_EQ(w.Quad->StrokeBackup->Points[w.Index].Color, 0u) << "the values from before the first write";
    EXPECT_EQ(sm.S().DirtySet.size(bi_DWORD{1, 0}), 1) << "one entry per key";
}

// All eight threads walk the same texels in the same order, so they compete to create the same
// blocks. The steps of 5 and 3 are smaller than a block, so each thread reaches all 16 x 16 = 256
// blocks.
TEST(TexelCursor, WorkerLookupsShareOneBlockAndOneLayerBlockPerKey) {
    StoreMesh sm(256, 256);
    sm.M().CurrLayer = 2;
    // The layer is added to the mesh before the threads start, so they need not create it.
    sm.M().GetLayer(2);
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&sm] {
            // A cursor holds changing state, so each thread has its own.
            MapQuadRef ref;
            for (int y = 0; y < 256; y += 3)
                for (int x = 0; x < 256; x += 5) sm.S().GetQuadRefMT(ref, x, y, true, true, true);
        });
    }
    // The scan below reads the store without any coordination with the threads, so they must have
    // ended.
    for (std::thread& w : workers) w.join();
    int blocks = 0;
    hash_context ctx;
    sm.S().Quads.start_scan(ctx);
    while (MapQuad** q = sm.S().Quads.next(ctx)) {
        ++blocks;
        EXPECT_EQ((*q)->Layers.NValues, 1);
        EXPECT_NE((*q)->StrokeBackup, nullptr);
        EXPECT_NE((*q)->FreezeSnapshot, nullptr);
    }
    // The total and the count per key belong together: 256 entries with one under each key leave
    // no room for a duplicate block.
    EXPECT_EQ(blocks, 256);
    for (unsigned by = 0; by < 16; ++by)
        for (unsigned bx = 0; bx < 16; ++bx) EXPECT_EQ(sm.S().Quads.size(bi_DWORD{bx, by}), 1);
}

// A store whose mesh has layers 0..3 in stack order 3, 1, 0, 2 (positions by id: 2, 1, 3, 0).
struct OrderedLayers : StoreMesh {
    OrderedLayers() : StoreMesh(16, 16) {
        // GetLayer adds an unknown id at the end of the stack, so the order of these calls is the
        // stack order.
        for (int id : {3, 1, 0, 2}) M().GetLayer(id);
    }
    MapQuad* Block() {
        MapQuadRef ref;
        S().GetQuadRef(ref, 0, 0, true, false, false);
        return ref.Quad;
    }
    std::vector<int> Ids(MapQuad* q) {
        std::vector<int> ids;
        for (int i = 0; i < q->Layers.NValues; ++i) ids.push_back(q->Layers[i]->LayerID);
        return ids;
    }
};

TEST(TexelLayerBlocks, LayerBlocksKeepTheStackOrder) {
    OrderedLayers o;
    MapQuad* q = o.Block();
    // Blocks are added out of order on purpose. The list grows as 0, then 0 2, then 1 0 2, then 3
    // 1 0 2: each block goes to its layer's place in the stack.
    for (int id : {0, 2, 1, 3}) q->AddLayerRef(o.Mesh.get(), o.M().GetLayer(id));
    EXPECT_EQ(o.Ids(q), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(q->AddLayerRef(o.Mesh.get(), o.M().GetLayer(1)), q->Layers[1]) << "an existing block is returned";
    // With the last argument false a missing block is reported as null and the list keeps its four
    // entries.
    EXPECT_EQ(q->GetLayerRef(o.Mesh.get(), o.M().GetLayer(7), false), nullptr);
    EXPECT_EQ(q->Layers.NValues, 4);
}

TEST(TexelLayerBlocks, EmptinessTestsFreeOnlyEmptyBlocks) {
    OrderedLayers o;
    MapQuad* q = o.Block();
    LayerQuad* painted = q->AddLayerRef(o.Mesh.get(), o.M().GetLayer(1));
    LayerQuad* empty = q->AddLayerRef(o.Mesh.get(), o.M().GetLayer(0));
    LayerQuad* nan = q->AddLayerRef(o.Mesh.get(), o.M().GetLayer(2));
    // One specular value in one texel is enough to make the block count as painted.
    painted->Points[9].Specular = 1;
    nan->Points[200].Depth = std::nanf("");
    // Points the block at the layer block about to be freed; the pointer must be cleared along
    // with it or it would dangle.
    q->CurrentBlock = empty;
    q->TryToDeleteLayer(1);
    EXPECT_EQ(q->Layers.NValues, 3) << "a block with paint stays";
    // Frees the block behind `empty`, so that pointer must not be used from here on.
    q->TryToDeleteLayer(0);
    EXPECT_EQ(o.Ids(q), (std::vector<int>{1, 2}));
    EXPECT_EQ(q->CurrentBlock, nullptr);
    q->Compact();
    EXPECT_EQ(o.Ids(q), (std::vector<int>{1, 2})) << "a NaN depth counts as paint";
    // With the NaN gone the block of layer 2 is all empty, and Compact frees it; `nan` is dangling
    // afterwards.
    nan->Points[200].Depth = 0;
    q->Compact();
    EXPECT_EQ(o.Ids(q), (std::vector<int>{1}));
}

TEST(TexelLayerBlocks, LayerBackupsKeepTheFirstCopy) {
    OrderedLayers o;
    MapQuad* q = o.Block();
    // There is no block of layer 1 yet, so nothing can be copied and the call returns false.
    EXPECT_FALSE(q->DropLayerToLBackup(1));
    LayerQuad* b = q->AddLayerRef(o.Mesh.get(), o.M().GetLayer(1));
    b->Points[0].Depth = 1;
    EXPECT_TRUE(q->DropLayerToLBackup(1));
    b->Points[0].Depth = 2;
    // The second call also returns true, but makes no copy: the saved depth stays 1 although the
    // block now holds 2.
    EXPECT_TRUE(q->DropLayerToLBackup(1));
    ASSERT_EQ(q->LayerBackups.NValues, 1);
    EXPECT_EQ(q->LayerBackups[0]->Points[0].Depth, 1);
    EXPECT_EQ(q->LayerBackups[0]->LayerID, 1);
    // The temporary copy is made once, zero without a current block.
    LayerQuad* temp = q->GetTempBackup();
    EXPECT_EQ(temp->Points[0].Depth, 0);
    EXPECT_EQ(q->GetTempBackup(), temp);
    // The copies are freed by hand, and both references are cleared so that the block keeps no
    // pointer to freed memory.
    ModelPointsScope::FreeLQ(q->LayerBackups[0]);
    q->LayerBackups.Clear();
    ModelPointsScope::FreeLQ(temp);
    q->TempBackup = nullptr;
}

TEST(TexelLayerBlocks, RefiningDropsDeletedLayersAndSortsTheRest) {
    OrderedLayers o;
    MapQuad* q = o.Block();
    // Chosen before the blocks are added, so adding the one of layer 1 also makes it the current
    // block. Refining has to clear that pointer when the layer is gone.
    o.M().CurrLayer = 1;
    for (int id : {0, 1, 2}) q->AddLayerRef(o.Mesh.get(), o.M().GetLayer(id));
    ASSERT_NE(q->CurrentBlock, nullptr);
    // Cleared so that the check below can only see a mark set by the refinement.
    q->Dirty = 0;
    // Layer 1 goes; layer 2 moves to the bottom of the stack.
    for (int i = 0; i < o.M().Layers.NValues; ++i) {
        if (o.M().Layers[i]->LayerID == 1) {
            delete o.M().Layers[i];
            o.M().Layers.Del(i, 1);
            // Del has shifted the list, so the loop must not go on with the old index.
            break;
        }
    }
    o.M().LayerOrder[1] = -1;
    // The order table is indexed by layer id. -5 lies below the position of layer 0, so the blocks
    // 1, 0, 2 become 2, 0.
    o.M().LayerOrder[2] = -5;
    o.S().RefineLayersOrder();
    EXPECT_EQ(o.Ids(q), (std::vector<int>{2, 0}));
    EXPECT_EQ(q->CurrentBlock, nullptr);
    EXPECT_EQ(q->Dirty, 1);
    EXPECT_EQ(o.S().DirtySet.size(bi_DWORD{0, 0}), 1);
    // The deletion has shifted the mesh's list, so the layer stored in each block must match what
    // the mesh now returns for its id.
    for (int i = 0; i < q->Layers.NValues; ++i) EXPECT_EQ(q->Layers[i]->Layer, o.M().GetLayer(q->Layers[i]->LayerID));
}

TEST(TexelFaces, InitialisingAFaceResetsTheBaseLayerButNotSpecular) {
    StoreMesh sm(32, 32);
    Rect(sm.M(), 2, 2, 6, 6, 32, 32);
    sm.Build();
    OneLayerPoint2D* p = PointAt(sm.S(), 3, 3, 0);
    ASSERT_NE(p, nullptr);
    *p = OneLayerPoint2D{2.0f, 0x11223344u, 9, 77, 9};
    SumAt(sm.S(), 3, 3)->Freeze = 500;
    sm.S().InitFace(0, true);
    EXPECT_EQ(p->Depth, 0);
    EXPECT_EQ(p->Color, 0xFF808080u);
    EXPECT_EQ(p->Specular, 77);
    EXPECT_EQ(p->Spare1, 0);
    EXPECT_EQ(p->Spare2, 0);
    EXPECT_EQ(SumAt(sm.S(), 3, 3)->Freeze, 0);
}

TEST(TexelFaces, MarkingAFacePreparesEveryBlockUnderIt) {
    StoreMesh sm(64, 64);
    Rect(sm.M(), 4, 4, 40, 12, 64, 64);  // 288 texels in three blocks: a run index
    sm.M().CurrLayer = 3;                // the base layer block built below is not current
    sm.Build();
    ASSERT_NE(sm.M().Faces[0].PtArray->Index, nullptr);
    // Building has marked these blocks as well; after the reset the entries can only come from
    // MarkDirtyFace.
    sm.S().DirtySet.reset();
    sm.S().MarkDirtyFace(0);
    for (int bx = 0; bx < 3; ++bx) {
        MapQuad* q = QuadAt(sm.S(), bx * 16, 4);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(sm.S().DirtySet.size(bi_DWORD{unsigned(bx), 0}), 1);
        ASSERT_NE(q->CurrentBlock, nullptr);
        EXPECT_EQ(q->CurrentBlock->LayerID, 3);
        EXPECT_NE(q->StrokeBackup, nullptr);
        EXPECT_NE(q->FreezeSnapshot, nullptr);
    }
}

TEST(TexelFaces, TheCurrentLayerFollowsTheMesh) {
    StoreMesh sm(32, 16);
    Rect(sm.M(), 0, 0, 32, 4, 32, 16);
    sm.Build();
    sm.M().GetLayer(4);
    // Gives block (0, 0) a layer 4 block and leaves block (1, 0) without one, so both outcomes of
    // SetCurrentLayer can be seen.
    WritePoint(sm.S(), 1, 1, 4).Depth = 1;
    ModelPointsScope::GlobalSetCurrentLayer(4);  // not the scene mesh: nothing
    EXPECT_EQ(sm.S().CurrLayerID, -1);
    sm.S().SetCurrentLayer(4);
    EXPECT_EQ(sm.S().CurrLayerID, 4);
    ASSERT_NE(QuadAt(sm.S(), 1, 1)->CurrentBlock, nullptr);
    EXPECT_EQ(QuadAt(sm.S(), 1, 1)->CurrentBlock->LayerID, 4);
    EXPECT_EQ(QuadAt(sm.S(), 17, 1)->CurrentBlock, nullptr) << "no block is created";
    sm.S().DirtySet.reset();
    sm.S().RefreshAll();
    EXPECT_EQ(sm.S().DirtySet.size(bi_DWORD{1, 0}), 1);
}

// The circle has its centre at (128, 128) and a radius of 126. (228, 228) is offset by (100, 100),
// length 141.42; the factor 0.891 gives 89.095, so 217.095, and 217 for integers. (0, 128) moves
// from -128 to -126, which is 2.
TEST(TexelHelpers, NormalComponentsArePulledIntoTheCircle) {
    struct Case {
        float p, q, fp, fq;
        int ip, iq;
    } cases[] = {{254, 128, 254, 128, 254, 128}, {255, 128, 254, 128, 254, 128}, {228, 228, 217.095f, 217.095f, 217, 217},
                 {0, 128, 2, 128, 2, 128}, {128, 128, 128, 128, 128, 128}};
    for (const Case& c : cases) {
        float fp = c.p, fq = c.q;
        int ip = int(c.p), iq = int(c.q);
        clampnm(fp, fq);
        clampnm(ip, iq);
        EXPECT_NEAR(fp, c.fp, 1e-3) << c.p << "," << c.q;
        EXPECT_NEAR(fq, c.fq, 1e-3) << c.p << "," << c.q;
        EXPECT_EQ(ip, c.ip) << c.p << "," << c.q;
        EXPECT_EQ(iq, c.iq) << c.p << "," << c.q;
    }
}

// The point is a + s (b - a) + t (c - a). For (5/3, 7/3) that is s = (2/3) / 2 and t = (4/3) / 4,
// both 1/3. (0, 1) gives s = -0.5, and the third value reports how far this lies outside.
TEST(TexelHelpers, TriangleParameters) {
    const comms::cVec2 a(1, 1), b(3, 1), c(1, 5);
    struct Case {
        comms::cVec2 p;
        float s, t, out;
    } cases[] = {{a, 0, 0, 0}, {b, 1, 0, 0}, {comms::cVec2(5.0f / 3, 7.0f / 3), 1.0f / 3, 1.0f / 3, 0},
                 {comms::cVec2(0, 1), -0.5f, 0, 0.5f}};
    for (const Case& k : cases) {
        const comms::cVec3 r = getuv(k.p, a, b, c);
        EXPECT_NEAR(r.x, k.s, 1e-5);
        EXPECT_NEAR(r.y, k.t, 1e-5);
        EXPECT_NEAR(r.z, k.out, 1e-5);
    }
    comms::cVec3 v(1, 2, 3);
    // Takes away the part along the second vector, 3 * (0, 0, 1), and does not normalise what is
    // left.
    GrammShmidt(v, comms::cVec3(0, 0, 1));
    EXPECT_EQ(v, comms::cVec3(1, 2, 0));
}

} // namespace
