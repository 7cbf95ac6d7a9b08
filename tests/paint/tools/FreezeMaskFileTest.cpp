// The ".friz" freeze mask file: its bytes, round trips through the freeze tool, resampling onto
// other grid sizes, and damaged or foreign files that must change nothing.
#include "FreezeFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "paint/tools/FreezeMaskFile.h"
#include "tests/support/ProcessFolder.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using namespace freezetest;

namespace {

using Bytes = std::vector<unsigned char>;

// The fixture adds file and log access to the freeze scene. Its tests share one pattern: set
// freeze values, store or build a file's bytes, change the mesh so that it differs, restore, then
// compare everything that could have changed.
class FreezeMaskFile : public FreezeScene {
protected:
    // Gives a name inside the process's own folder. Names are reused between tests, so each test
    // writes its file before reading it.
    std::string Path(const char* name) { return std::string(testsupport::ProcessFolder()) + "/" + name; }
    // A file that cannot be opened gives an empty vector, because the stream iterator is then at
    // its end from the start. The test of unwritable files relies on this.
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read back at once. Opening it this way cuts off old contents.
    static void Write(const std::string& path, const Bytes& b) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    // Serialises the scene mesh into memory, so a test can check the format without the disk or
    // compare it with what StoreData wrote.
    static Bytes MaskBytes() {
        MemoryBinStream s;
        WriteFreezeMask(PMS, s);
        return Bytes(s.GetData(), s.GetData() + s.Size());
    }
    // Returns the whole log so far. A test that wants only what one call said takes the length
    // before it and cuts that much off.
    static std::string Log() { return comms::cLog::GetLog()->ToCharPtr(); }
    // Every freeze value of the mesh: points of every face, then every texel of the store.
    std::vector<float> Everything() {
        // Each face's points are followed by its state byte, so a restore that sets the points but
        // forgets the state also shows. Texel values have 16 bits and fit a float exactly, which
        // lets the tests compare for equality.
        std::vector<float> out;
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            for (float v : FacePoints(f)) out.push_back(v);
            out.push_back(PMS.Faces[f].FreezeState);
        }
        for (unsigned short v : StoreFreeze(S())) out.push_back(v);
        return out;
    }
    // Gives the points the repeating values 0, 0.125 up to 0.75, which a float holds exactly. None
    // reaches 1, so the face counts as partly frozen. The values are written directly, so the
    // state has to be recounted afterwards.
    void PartlyFreeze(int face) {
        OneFace& f = PMS.Faces[face];
        for (int i = 0; i < f.TexW * f.TexH; ++i) f.Points[i].Freeze = float(i % 7) / 8;
        CPMS = &PMS;
        PMS.UpdateFreezeState(unsigned(face));
    }
};

// Appends the lowest byte first: 300 becomes 2C 01 00 00. A tag therefore appears in the file with
// its characters reversed.
void Word(Bytes& b, unsigned w) {
    for (int k = 0; k < 4; ++k) b.push_back((unsigned char)(w >> (8 * k)));
}

// The smallest file for this scene has 26 bytes: tag and face count (8), one kind for each of the
// six faces, then the second tag, the number of targets and a block count of zero. The four texel
// faces have kind 0, the two free point faces kind 1.
TEST_F(FreezeMaskFile, AMeshWithoutFrozenPointsWritesKindOnePerGridAndNoBlocks) {
    Bytes expected;
    Word(expected, UndoMaster::Tag("FRI2"));
    Word(expected, 6);
    for (unsigned char kind : {0, 0, 0, 0, 1, 1}) expected.push_back(kind);
    Word(expected, UndoMaster::Tag("FRIP"));
    Word(expected, 1);
    Word(expected, 0);
    EXPECT_EQ(MaskBytes(), expected);
    EXPECT_EQ(expected[0], '2');  // the tag's first character is its most significant byte
}

TEST_F(FreezeMaskFile, StoredMaskComesBackForAWideFaceAndTheTexels) {
    meshtest::GiveGrid(PMS, kPointFaceA, 300, 20);
    PartlyFreeze(kPointFaceA);
    SetPoints(kPointFaceB, std::vector<float>(9, 1.0f));
    // Every texel of the 20 x 20 square gets its own value, so a swapped row or column shows. The
    // largest, 19 * 3001 + 19 = 57038, still fits 16 bits.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) S().GetAbsoluteLS(x, y)->Freeze = (unsigned short)(x * 3001 + y);
    const std::vector<float> stored = Everything();
    const std::string path = Path("wide.friz");
    m_FreezeTool.StoreData(path.c_str());
    const Bytes file = Read(path);
    // Kind 3, then the escaped width 300 and the plain height 20.
    const size_t at = 8 + 4;
    // Stops the test before the slice below could run past the end of a short file.
    ASSERT_GT(file.size(), at + 5);
    EXPECT_EQ(Bytes(file.begin() + long(at), file.begin() + long(at) + 5), (Bytes{3, 0, 0x2C, 0x01, 20}));
    // Both commands run so that the mesh no longer holds the stored mask. The check after them
    // proves it, since otherwise a restore that did nothing would pass.
    FreezeTool::InvertFreeze();
    FreezeTool::UnFreezeAll(-1, -1);
    ASSERT_NE(Everything(), stored);
    // The return value is false here although the mask is restored, so it says nothing about
    // success. Only the comparison of the values does.
    EXPECT_FALSE(m_FreezeTool.RestoreData(path.c_str()));
    EXPECT_EQ(Everything(), stored);
}

// A side of up to 255 takes one byte. A larger one takes a zero and then two bytes, low byte
// first: 256 is 0, 00, 01 and 1000 (0x3E8) is 0, E8, 03. The cases put the long side first and
// second, and 255 and 256 sit on either side of the limit.
TEST_F(FreezeMaskFile, OnlySizesAbove255AreEscaped) {
    struct Case {
        int w, h;
        Bytes sizes;
    };
    const Case cases[] = {
        {1, 2, {1, 2}},
        {255, 3, {255, 3}},
        {256, 3, {0, 0x00, 0x01, 3}},
        {2, 1000, {2, 0, 0xE8, 0x03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        meshtest::GiveGrid(PMS, kPointFaceA, c.w, c.h);
        PartlyFreeze(kPointFaceA);
        const Bytes b = MaskBytes();
        const size_t at = 8 + 4;  // the kinds of the four texel faces come first
        ASSERT_GT(b.size(), at + 1 + c.sizes.size());
        EXPECT_EQ(b[at], 3);
        EXPECT_EQ(Bytes(b.begin() + long(at) + 1, b.begin() + long(at + 1 + c.sizes.size())), c.sizes);
        // Parsing the same bytes shows that reader and writer agree on the escape, since a misread
        // width would also shift the height after it.
        FreezeMask mask;
        std::string why;
        ASSERT_TRUE(ParseFreezeMask(b.data(), b.size(), mask, why)) << why;
        EXPECT_EQ(mask.Faces[size_t(kPointFaceA)].Width, c.w);
        EXPECT_EQ(mask.Faces[size_t(kPointFaceA)].Height, c.h);
    }
}

// Rows differ by 0.1 and columns by 0.01, so mixing up width and height when indexing the stored
// grid gives errors far above the tolerance. The height stays 8, so each row must come from the
// same stored row.
TEST_F(FreezeMaskFile, NarrowGridRestoredOntoASquareTakesEachRowFromItsStoredRow) {
    meshtest::GiveGrid(PMS, kPointFaceA, 4, 8);
    OneFace& f = PMS.Faces[kPointFaceA];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) f.Points[y * 4 + x].Freeze = 0.1f * float(y) + 0.01f * float(x);
    // The points were written directly, so the state is set by hand to match: all values lie
    // between 0 and 0.73.
    f.FreezeState = 1;
    const std::string path = Path("narrow.friz");
    m_FreezeTool.StoreData(path.c_str());
    meshtest::GiveGrid(PMS, kPointFaceA, 8, 8);
    m_FreezeTool.RestoreData(path.c_str());
    const std::vector<float> v = FacePoints(kPointFaceA);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Cell centres are mapped onto each other and clamped to the stored columns. Column 0
            // gives -0.25, clamped to 0; column 1 gives 0.25; column 7 gives 3.25, clamped to 3.
            // In row 2, column 1 must hold 0.2 + 0.0025 = 0.2025.
            const float sx = std::clamp((x + 0.5f) / 8 * 4 - 0.5f, 0.0f, 3.0f);
            EXPECT_NEAR(v[size_t(y * 8 + x)], 0.1f * float(y) + 0.01f * sx, 1e-5f) << x << " " << y;
        }
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 1);
}

// With a single row or column there is no second sample to blend with on that side, so the value
// must stay constant across it. For four stored values 0.2 to 0.8, the three new ones are about
// 0.233, 0.5 and 0.767.
TEST_F(FreezeMaskFile, GridsOfOneRowOrColumnAreResampledAlongTheirOtherSide) {
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{4, 1}, Case{1, 4}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        meshtest::GiveGrid(PMS, kPointFaceA, c.w, c.h);
        OneFace& f = PMS.Faces[kPointFaceA];
        for (int i = 0; i < c.w * c.h; ++i) f.Points[i].Freeze = 0.2f + 0.2f * float(i);
        f.FreezeState = 1;
        const std::string path = Path("line.friz");
        m_FreezeTool.StoreData(path.c_str());
        meshtest::GiveGrid(PMS, kPointFaceA, 3, 3);
        m_FreezeTool.RestoreData(path.c_str());
        const std::vector<float> v = FacePoints(kPointFaceA);
        const int n = std::max(c.w, c.h);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // Picks the side that varies. For the 1 x 1 grid the choice does not matter,
                // because the clamp below leaves only position 0 and every point gets 0.2.
                const int along = c.w > 1 ? x : y;
                const float s = std::clamp((along + 0.5f) / 3 * float(n) - 0.5f, 0.0f, float(n - 1));
                EXPECT_NEAR(v[size_t(y * 3 + x)], 0.2f + 0.2f * s, 1e-5f) << x << " " << y;
            }
    }
}

TEST_F(FreezeMaskFile, DamagedOrForeignFilesAreRefusedByNameAndChangeNothing) {
    PartlyFreeze(kPointFaceA);
    // Some frozen texels make the good file carry texel data too, so the cuts below also fall into
    // that part.
    for (int x = 0; x < 16; ++x) S().GetAbsoluteLS(x, 3)->Freeze = 900;
    const std::string good = Path("good.friz");
    m_FreezeTool.StoreData(good.c_str());
    const Bytes whole = Read(good);
    std::vector<std::pair<std::string, Bytes>> files;
    // Cuts the file at sixteenths of its length, from empty (k = 0) to 15/16, and never keeps it
    // whole.
    for (int k = 0; k < 16; ++k) files.push_back({"cut" + std::to_string(k), Bytes(whole.begin(), whole.begin() + long(whole.size() * k / 16))});
    Bytes foreign;
    Word(foreign, UndoMaster::Tag("FRI2"));
    // This file is well formed in itself but describes seven faces, while the scene has six.
    Word(foreign, 7);
    for (int i = 0; i < 7; ++i) foreign.push_back(1);
    Word(foreign, UndoMaster::Tag("FRIP"));
    Word(foreign, 0);
    files.push_back({"foreign", foreign});
    Bytes unknownKind = whole;
    // Byte 8 is the kind of the first face, right after the tag and the face count.
    unknownKind[8] = 9;
    files.push_back({"kind", unknownKind});
    Bytes huge = whole;
    // Bytes 4 to 7 are the face count, which now claims far more faces than the file has bytes.
    huge[4] = huge[5] = huge[6] = huge[7] = 0xFF;
    files.push_back({"huge", huge});

    FreezeTool::InvertFreeze();  // the mask in the mesh now differs from the file's
    const std::vector<float> before = Everything();
    // A refused file must not open an undo step either, or the user would get an undo that does
    // nothing.
    const int level = UndoMaster::UndoLevel;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = Path((name + ".friz").c_str());
        Write(path, bytes);
        const std::string logBefore = Log();
        EXPECT_FALSE(m_FreezeTool.RestoreData(path.c_str()));
        const std::string said = Log().substr(logBefore.size());
        size_t mentions = 0;
        // Counts how often the path occurs in the new log text. Exactly one mention is wanted:
        // silence hides the failure, and a second message would report it twice.
        for (size_t at = said.find(path); at != std::string::npos; at = said.find(path, at + 1)) ++mentions;
        EXPECT_EQ(mentions, 1u) << said;
        EXPECT_EQ(Everything(), before);
        EXPECT_EQ(UndoMaster::UndoLevel, level);
        std::remove(path.c_str());
    }
    const std::string missing = Path("missing.friz");
    EXPECT_FALSE(m_FreezeTool.RestoreData(missing.c_str()));
    EXPECT_NE(Log().find(missing), std::string::npos);
}

TEST_F(FreezeMaskFile, MoreRenderTargetsThanTheMeshHasAreReadOnlyAsFarAsItHas) {
    S().GetAbsoluteLS(17, 2)->Freeze = 4321;
    Bytes b = MaskBytes();
    // Tag and count, six kinds, the second tag with the target count, the block count and one
    // block of 516 bytes, since a single texel is frozen. The offsets patched below depend on this
    // layout, so it is checked first.
    ASSERT_EQ(b.size(), 8 + 6 + 8 + 4 + 516u);
    // Index 18 is the low byte of the target count, which changes from 1 to 3.
    b[8 + 6 + 4] = 3;  // three targets, the two extra ones with one block each
    // The block is copied out before the vector grows, because inserting a vector's own range into
    // itself is not allowed.
    const Bytes block(b.end() - 516, b.end());
    for (int extra = 0; extra < 2; ++extra) {
        Word(b, 1);
        b.insert(b.end(), block.begin(), block.end());
    }
    // Clears the texel so that the 4321 found at the end can only come from the file.
    FreezeTool::UnFreezeAll(-1, -1);
    const std::string path = Path("targets.friz");
    Write(path, b);
    m_FreezeTool.RestoreData(path.c_str());
    EXPECT_EQ(S().GetAbsoluteLS(17, 2)->Freeze, 4321);
}

TEST_F(FreezeMaskFile, RestoringIsOneFreezeStepAndBacksUpOnlyTheFacesItRewrites) {
    // Both faces have a current layer, so a backup missing for face A below is not for want of a
    // layer.
    for (int f : {kPointFaceA, kPointFaceB}) ASSERT_NE(PMS.GetCurrentLayer(f, true), nullptr);
    const std::string path = Path("free.friz");
    m_FreezeTool.StoreData(path.c_str());  // both faces free: kind 1
    // Face B is frozen after the file was stored, so it is the only face where mesh and file
    // differ. Face A is free in both and needs no rewrite.
    SetPoints(kPointFaceB, std::vector<float>(9, 1.0f));
    const int level = UndoMaster::UndoLevel;
    m_FreezeTool.RestoreData(path.c_str());
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    // A null result means that no backup exists for this face.
    const auto backedUp = [](int f) { return PMS.FaceBackup.get(bi_DWORD{unsigned(f), 1u}, 0, false) != nullptr; };
    EXPECT_FALSE(backedUp(kPointFaceA));
    EXPECT_TRUE(backedUp(kPointFaceB));
    EXPECT_EQ(FacePoints(kPointFaceB), std::vector<float>(9, 0.0f));
    EXPECT_EQ(PMS.Faces[kPointFaceB].FreezeState, 0);
}

TEST_F(FreezeMaskFile, ARestoreOntoAPaintedFaceGivenAFinerGridBacksUpOnlyValuesOfThatGrid) {
    OneFaceLayer* painted = PMS.GetSomeLayer(kPointFaceA, 1, true);
    ASSERT_NE(painted, nullptr);
    // Paints all nine points of the 3 x 3 grid, so an old value that slipped into the later backup
    // would be seen by its opacity.
    for (int i = 0; i < 9; ++i) painted->Points[i].Opacity = 1;
    PartlyFreeze(kPointFaceA);
    const std::string path = Path("painted.friz");
    m_FreezeTool.StoreData(path.c_str());
    // The face now has 36 points, while the paint was made for nine. A backup that copied the old
    // layer would carry its opacities over or read beyond them.
    meshtest::GiveGrid(PMS, kPointFaceA, 6, 6);
    m_FreezeTool.RestoreData(path.c_str());
    const OneLayerPoint* kept = PMS.GetFaceHistory(unsigned(kPointFaceA), nullptr);
    ASSERT_NE(kept, nullptr);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(kept[i].Opacity, 0) << i;
        EXPECT_EQ(kept[i].Color, OneLayerPoint::Fresh().Color) << i;
    }
}

TEST_F(FreezeMaskFile, AFileThatCannotBeWrittenIsReportedAndACompleteOneReplacesTheOld) {
    // A folder in the way cannot be made where a file stands.
    Write(Path("blocker"), Bytes{1});
    const std::string nowhere = Path("blocker/mask.friz");
    const std::string logBefore = Log();
    m_FreezeTool.StoreData(nowhere.c_str());
    EXPECT_NE(Log().substr(logBefore.size()).find(nowhere), std::string::npos);
    // The failed store must not leave a partial file behind. Read gives nothing when there is no
    // file.
    EXPECT_TRUE(Read(nowhere).empty());
    // A complete write replaces an old file; the old one stays until then.
    const std::string old = Path("old.friz");
    Write(old, Bytes{9, 9});
    m_FreezeTool.StoreData(old.c_str());
    // The mesh has not changed since the store, so the file must equal a fresh serialisation, with
    // nothing of the two old bytes left.
    EXPECT_EQ(Read(old), MaskBytes());
}

} // namespace
