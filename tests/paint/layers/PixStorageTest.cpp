// The screen pixel storage: where pixels land in cells, bilinear sampling, the capture of a
// painted face through a projection, and the stored stream with damaged and hostile input.
#include "paint/layers/PixStorage.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"
#include "framework/render/IRenderSystem.h"
#include "tests/paint/layers/LayerFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds the messages logged through the hook. `SetUp` empties it for each test, and tests that
// load several streams clear it before each load, so that a count of 1 belongs to that load alone.
std::vector<std::string> g_Log;
void CaptureLog(const char* text) { g_Log.push_back(text); }

// A stream as `Store` writes it, built by hand: cells of (key, layer ids, one marker pixel per
// plane whose depth is `depth + plane`).
struct StreamCell {
    // Cell key, not pixel coordinates: a cell is 32 pixels wide and high, so key (2, 3) starts at
    // pixel (64, 96).
    int kx, ky;
    std::vector<int> layers;
    // Row-major index inside the cell, x + 32 * y, below `CellInfo::kCellPixels`; 100 is pixel (4,
    // 3).
    int pixel;
    float depth;
};

// The order of the writes is the format itself: head word, mesh scale, then per cell its key, its
// layer list (from version 1 on) and its planes of raw `PixCell` data. Nothing is checked here, so
// a test can also write an older version.
void WriteStream(MemoryBinStream& s, const std::vector<StreamCell>& cells, float scale, unsigned version = 1) {
    // The record count takes the low 24 bits and the version the high 8: two cells of version 1
    // give 0x01000002. A count of 2^24 or more would spill into the version.
    s.WriteDWORD(unsigned(cells.size()) | (version << 24));
    s.Write(&scale, 4);
    for (const StreamCell& c : cells) {
        s.WriteDWORD(unsigned(c.kx));
        s.WriteDWORD(unsigned(c.ky));
        if (version >= 1) {
            s.WriteDWORD(unsigned(c.layers.size()));
            for (int id : c.layers) s.WriteDWORD(unsigned(id));
        }
        // A cell has one plane more than it has layers, plane 0 being the composite. Version 0 has
        // no layer list and just that one plane.
        for (size_t plane = 0; plane <= (version >= 1 ? c.layers.size() : 0); ++plane) {
            std::vector<PixCell> pixels(CellInfo::kCellPixels);
            // The marker grows with the plane, so a depth read back tells which plane it came
            // from: depth 1 with two layers gives 1, 2 and 3.
            pixels[size_t(c.pixel)].Depth = c.depth + float(plane);
            pixels[size_t(c.pixel)].Opacity = 1;
            s.Write(pixels.data(), static_cast<long long>(pixels.size() * sizeof(PixCell)));
        }
    }
}

class PixStorageTest : public LayerStack {
protected:
    // The log hook and `InitVP` are globals, so their old values are kept for `TearDown`. The 64 x
    // 64 view is the one the pixel positions of `FaceView` are worked out for.
    void SetUp() override {
        LayerStack::SetUp();
        g_Log.clear();
        savedLog = comms::cCoreHooks::Log;
        comms::cCoreHooks::Log = CaptureLog;
        savedVP = InitVP;
        InitVP = Rct{0, 0, 64, 64};
    }
    void TearDown() override {
        comms::cCoreHooks::Log = savedLog;
        InitVP = savedVP;
        LayerStack::TearDown();
    }

    // Walks the hash table directly instead of asking for pixels, so that counting cannot itself
    // bring a cell into being.
    static int CellCount(PixStorage& s) {
        int n = 0;
        hash_context ctx;
        s.Cells.start_scan(ctx);
        while (s.Cells.next(ctx) != nullptr) ++n;
        return n;
    }

    comms::cCoreHooks::LogFn savedLog = nullptr;
    Rct savedVP{};
};

// The key must round down and the index must wrap. Pixel -1 lies in cell -1 at offset 31, so (-1,
// -1) is index 31 + 31 * 32 = 1023 and (-1, 0) is index 31. Pixel -32 is offset 0 of the same
// cell, whose depth was left 0. Division towards zero would put -1 into cell 0.
TEST_F(PixStorageTest, SignedCoordinatesFindTheirCellAndIndex) {
    MemoryBinStream s;
    WriteStream(s, {{-1, -1, {}, 1023, 7}, {0, 0, {}, 0, 3}, {-1, 0, {}, 31, 5}}, 1);
    PixStorage ps;
    ASSERT_TRUE(ps.Restore(&s));
    struct Case {
        int x, y;
        float depth;
    } cases[] = {{-1, -1, 7}, {-32, -32, 0}, {0, 0, 3}, {31, 31, 0}, {-1, 0, 5}, {-32, 0, 0}};
    for (const Case& c : cases) {
        const PixCell* p = ps.GetPix(unsigned(c.x), unsigned(c.y), false);
        ASSERT_NE(p, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(p->Depth, c.depth) << c.x << "," << c.y;
    }
    // The unsigned access takes -1 as a huge coordinate: another, empty cell.
    EXPECT_EQ(ps.GetPix0(unsigned(-1), unsigned(-1))->Depth, 0);
}

TEST_F(PixStorageTest, APixelWithoutStorageReadsAsDefaultOrNull) {
    PixStorage ps;
    ps.Create(comms::cMat4::Identity, 2);
    EXPECT_EQ(ps.GetPix(5000, 5000, true), &ps.DefaultPix);
    EXPECT_EQ(ps.GetPix(5000, 5000, false), nullptr);
    EXPECT_EQ(ps.DefaultPix.ZDepth, PixCell::kEmptyZ);
    EXPECT_EQ(CellCount(ps), 1);
    // With layer planes on, a plane beyond the cell's layers has no pixel either.
    ps.UseLayers = true;
    // Makes sure the cell exists while plane 0 is current; the null below then comes from the
    // plane missing, not from the cell missing.
    ps.GetPix0(0, 0)->Depth = 1;
    ps.CurPlane = 1;
    EXPECT_EQ(ps.GetPix(0, 0, false), nullptr);
    EXPECT_EQ(ps.GetPix0(0, 0)->Depth, 1) << "the unchecked access falls back to plane 0";
}

TEST_F(PixStorageTest, BilinearSamplingWeighsColourByOpacity) {
    PixStorage ps;
    ps.Create(comms::cMat4::Identity, 1);
    PixCell& a = *ps.GetPix0(10, 10);
    // The initialiser runs depth, screen depth, colour as blue, green, red, then specular and
    // opacity.
    a = PixCell{4, 0, {200, 100, 50}, 80, 1};
    PixCell& ghost = *ps.GetPix0(20, 20);
    ghost = PixCell{0, 0, {90, 90, 90}, 0, 0};
    // Depth, specular and opacity are plain weighted sums, while colour is weighted by opacity and
    // divided by the summed opacity. At (9.5, 9.5) the painted pixel has weight 0.25: depth 4
    // gives 1 and specular 80 gives 20, but blue is 200 * 0.25 / 0.25 = 200. At (20, 20) the
    // opacity sum is 0, and the colour must come out 0 rather than the stored 90.
    struct Case {
        float x, y;
        float depth, b, g, r, spec, opacity;
    } cases[] = {
        {10, 10, 4, 200, 100, 50, 80, 1},      // an exact pixel reads as it is
        {10.5f, 10, 2, 200, 100, 50, 40, 0.5f}, // half way to an empty pixel: colour kept
        {9.5f, 9.5f, 1, 200, 100, 50, 20, 0.25f},
        {20, 20, 0, 0, 0, 0, 0, 0},            // no opacity: no colour
    };
    for (const Case& c : cases) {
        PixCell out;
        ps.GetPixF(c.x, c.y, out);
        EXPECT_FLOAT_EQ(out.Depth, c.depth) << c.x;
        EXPECT_FLOAT_EQ(out.Color[0], c.b) << c.x;
        EXPECT_FLOAT_EQ(out.Color[1], c.g) << c.x;
        EXPECT_FLOAT_EQ(out.Color[2], c.r) << c.x;
        EXPECT_FLOAT_EQ(out.Specular, c.spec) << c.x;
        EXPECT_FLOAT_EQ(out.Opacity, c.opacity) << c.x;
    }
}

// Face 0 spans (0, 0)..(1, 1); this projection puts it at pixels 16..48 of a 64 x 64 view.
comms::cMat4 FaceView() {
    // Row 3 holds the translation. x = 0 goes to -0.5, which is pixel (-0.5 + 1) / 2 * 64 = 16,
    // and x = 1 goes to pixel 48. y is negated because screen rows run downwards. A point at z = 0
    // gets screen depth 0.5.
    comms::cMat4 m = comms::cMat4::Identity;
    m(0, 0) = 1;
    m(3, 0) = -0.5f;
    m(1, 1) = -1;
    m(3, 1) = 0.5f;
    m(3, 2) = 0.5f;
    return m;
}

TEST_F(PixStorageTest, CaptureRasterisesTheCurrentLayerOfAPaintedFace) {
    const int face = AddFace();
    for (int i = 0; i < kSide * kSide; ++i)
        PMS.Faces[face].Points[i].Pos = comms::cVec3((float(i % kSide) + 0.5f) / kSide, (float(i / kSide) + 0.5f) / kSide, 0);
    const int id = PMS.AddLayer(true, -1, -1);
    Paint(face, id, 0x00FF2010u, 1);
    PixStorage ps;
    ps.Create(FaceView(), 2);
    EXPECT_EQ(ps.UpdateValidation(true), 1);
    // The grid square between the four points covers screen 24..40.
    const PixCell* in = ps.GetPix(32, 32, false);
    ASSERT_NE(in, nullptr);
    // The paint word is 0x00RRGGBB while `Color` starts with blue: 0x00FF2010 gives red 255, green
    // 0x20 = 32 and blue 0x10 = 16.
    EXPECT_FLOAT_EQ(in->Color[2], 255);
    EXPECT_FLOAT_EQ(in->Color[1], 32);
    EXPECT_FLOAT_EQ(in->Color[0], 16);
    EXPECT_FLOAT_EQ(in->Opacity, 1);
    EXPECT_FLOAT_EQ(in->ZDepth, 0.5f);
    // Pixel 20 is inside the face (16..48) but outside the square of its points (24..40), so its
    // cell exists and the pixel keeps the empty depth.
    const PixCell* out = ps.GetPix(20, 20, false);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->ZDepth, PixCell::kEmptyZ) << "the open border's half squares are not drawn";
    // Between strokes the picture is taken anew from the paint as it is then.
    Paint(face, id, 0x000000FFu, 1);
    // The cell of pixel (32, 32) was already captured with the old paint; the clear is what lets
    // the next read see the new blue.
    ps.PartialClear();
    EXPECT_FLOAT_EQ(ps.GetPix(32, 32, false)->Color[0], 255);
    // A changed view forgets every cell.
    ps.Create(comms::cMat4::Identity, 1);
    ps.UpdateValidation(false);
    EXPECT_EQ(ps.FacesDone, 1);
}

TEST_F(PixStorageTest, LayerPlanesHoldEachVisibleLayerAndPlaneZeroTheirComposite) {
    const int face = AddFace();
    for (int i = 0; i < kSide * kSide; ++i)
        PMS.Faces[face].Points[i].Pos = comms::cVec3((float(i % kSide) + 0.5f) / kSide, (float(i / kSide) + 0.5f) / kSide, 0);
    // Planes are numbered over the visible layers from the bottom up: `below` is plane 1, `above`
    // plane 2, and `hidden` gets none. `above` is fully opaque, so the composite in plane 0 is its
    // blue alone.
    const int below = PMS.AddLayer(false, -1, -1), above = PMS.AddLayer(true, -1, -1), hidden = PMS.AddLayer(false, -1, -1);
    Paint(face, below, 0x00FF0000u, 1);
    Paint(face, above, 0x000000FFu, 1);
    Paint(face, hidden, 0x0000FF00u, 1);
    PMS.GetLayer(hidden)->Visible = false;
    PixStorage ps;
    ps.Create(FaceView(), 2);
    ps.UseLayers = true;
    ps.UpdateValidation(true);
    struct Case {
        int plane;
        float blue, red;
    } cases[] = {{1, 0, 255}, {2, 255, 0}, {0, 255, 0}};
    // The first read captures the cell: the plane asked for is still the one read.
    for (const Case& c : cases) {
        ps.CurPlane = c.plane;
        const PixCell* p = ps.GetPix(32, 32, false);
        ASSERT_NE(p, nullptr) << c.plane;
        EXPECT_FLOAT_EQ(p->Color[0], c.blue) << c.plane;
        EXPECT_FLOAT_EQ(p->Color[2], c.red) << c.plane;
        EXPECT_FLOAT_EQ(p->Opacity, 1) << c.plane;
    }
    // Three layers were added, yet only planes 0 to 2 exist, so the checked read falls back to the
    // default pixel.
    ps.CurPlane = 3;
    EXPECT_EQ(ps.GetPix(32, 32, true), &ps.DefaultPix) << "the hidden layer has no plane";
}

TEST_F(PixStorageTest, OfTwoOverlappingFacesTheNearerIsCaptured) {
    // `FaceView` adds 0.5 to z, so face 0 lands at screen depth 0.75 and face 1 at 0.25.
    for (float z : {0.25f, -0.25f}) {
        const int face = AddFace();
        for (int i = 0; i < kSide * kSide; ++i)
            PMS.Faces[face].Points[i].Pos =
                comms::cVec3((float(i % kSide) + 0.5f) / kSide, (float(i / kSide) + 0.5f) / kSide, z);
    }
    // Face 1's corners moved onto face 0's, so that both are registered in the same cells.
    for (int k = 4; k < 8; ++k) PMS.Verts[k].x -= 2;
    // Both faces are painted on one layer, so depth alone decides which colour is captured, not
    // the layer order.
    const int id = PMS.AddLayer(true, -1, -1);
    Paint(0, id, 0x00FF0000u, 1);
    Paint(1, id, 0x000000FFu, 1);
    PixStorage ps;
    ps.Create(FaceView(), 2);
    ps.UpdateValidation(true);
    const PixCell* p = ps.GetPix(32, 32, false);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->ZDepth, 0.25f);
    EXPECT_FLOAT_EQ(p->Color[0], 255) << "face 1 lies nearer, at the smaller screen depth";
}

TEST_F(PixStorageTest, StoreAndRestoreKeepLayersAndRescaleDepth) {
    MemoryBinStream s;
    WriteStream(s, {{2, 3, {5, 9}, 100, 1}, {0, 0, {5, 9}, 0, 2}}, 1);
    PixStorage ps;
    ASSERT_TRUE(ps.Restore(&s));
    EXPECT_TRUE(ps.UseLayers);
    MemoryBinStream again;
    ps.Store(&again);
    // Each cell carries its key, a layer count, two ids and three planes, so an equal size shows
    // that no plane or id was dropped or added.
    ASSERT_EQ(again.Size(), s.Size());
    PixStorage copy;
    // Restoring multiplies a depth by stored scale / current scale, here 1 / 2. Plane 2 of cell
    // (2, 3) was written as 1 + 2 = 3 and reads 1.5; plane 0 of cell (0, 0) goes from 2 to 1.
    PMS.Scale = 2;  // the mesh grew: stored depths shrink to keep their place on the surface
    again.SetReadPos(0);
    ASSERT_TRUE(copy.Restore(&again));
    copy.CurPlane = 2;
    EXPECT_FLOAT_EQ(copy.GetPix(2 * 32 + 4, 3 * 32 + 3, false)->Depth, 1.5f);
    copy.CurPlane = 0;
    EXPECT_FLOAT_EQ(copy.GetPix(0, 0, false)->Depth, 1);
    CellInfo* cell = *copy.Cells.get(bi_DWORD{2, 3}, 0, false);
    ASSERT_EQ(cell->LayerIDs.NValues, 2);
    EXPECT_EQ(cell->LayerIDs[1], 9);
    PMS.Scale = 1;
}

TEST_F(PixStorageTest, AVersionZeroStreamHasOnePlanePerCell) {
    MemoryBinStream s;
    WriteStream(s, {{1, 1, {}, 5, 4}}, 1, 0);
    PixStorage ps;
    ASSERT_TRUE(ps.Restore(&s));
    EXPECT_FALSE(ps.UseLayers);
    // Cell (1, 1) starts at pixel (32, 32), so index 5 is pixel (37, 32).
    EXPECT_FLOAT_EQ(ps.GetPix(37, 32, false)->Depth, 4);
}

TEST_F(PixStorageTest, ACutStreamRestoresNothingAndLogsOnce) {
    MemoryBinStream whole;
    WriteStream(whole, {{0, 0, {1}, 3, 1}, {1, 0, {1, 2}, 3, 1}}, 1);
    const long long size = whole.Size();
    // Each cut is shorter than the whole. The first cell has two of the five planes, so from 7/16
    // on it is complete and only the second is cut; the count must still be 0, which means cells
    // already read are dropped when a later one fails.
    for (int k = 0; k < 16; ++k) {
        MemoryBinStream cut;
        cut.Write(whole.GetData(), size * k / 16);
        PixStorage ps;
        g_Log.clear();
        EXPECT_FALSE(ps.Restore(&cut)) << k << "/16";
        EXPECT_EQ(g_Log.size(), 1u) << k << "/16";
        EXPECT_EQ(CellCount(ps), 0) << k << "/16";
    }
}

TEST_F(PixStorageTest, HostileCountsAreRefusedBeforeAllocating) {
    // The words are the head, the scale (0x3F800000 is 1.0f), the key's two halves and the layer
    // count. 0x80000000 is negative as a signed 32-bit number, so a check against an upper limit
    // alone would let it pass if the count were held signed.
    struct Case {
        const char* what;
        std::vector<unsigned> words;
    } cases[] = {
        {"2^24 - 1 records in a few bytes", {0x01FFFFFFu, 0x3F800000u, 0, 0, 0}},
        {"an unknown version", {0x02000001u, 0x3F800000u}},
        {"2^31 layers", {0x01000001u, 0x3F800000u, 0, 0, 0x80000000u}},
        {"1025 layers", {0x01000001u, 0x3F800000u, 0, 0, 1025}},
    };
    for (const Case& c : cases) {
        MemoryBinStream s;
        for (unsigned w : c.words) s.WriteDWORD(w);
        // Enough bytes for one plane, so that only the counts are wrong.
        std::vector<PixCell> plane(CellInfo::kCellPixels);
        s.Write(plane.data(), static_cast<long long>(plane.size() * sizeof(PixCell)));
        PixStorage ps;
        g_Log.clear();
        EXPECT_FALSE(ps.Restore(&s)) << c.what;
        EXPECT_EQ(g_Log.size(), 1u) << c.what;
        EXPECT_EQ(CellCount(ps), 0) << c.what;
    }
}

} // namespace
