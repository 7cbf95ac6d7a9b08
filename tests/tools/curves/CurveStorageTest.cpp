// The curve record: the "CUR2" layout written, the three versions read, and files that are cut,
// oversized or not curves, which are refused by name and change nothing.
#include "tests/support/TempFolder.h"
#include "tests/tools/curves/CurveFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/cLog.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using comms::cVec3;
using curvetest::Lay;

// Turns curves into byte records and back, through memory streams and through files, and compares
// whole records so that one check covers the stored arrays and flags together. Older builds the
// two earlier layouts by hand. The closed flag is a static of CurveTool rather than part of one
// curve, so reading a "CUR2" record changes it for every curve tool, and the tests set it
// deliberately before each restore that depends on it.
Bytes Record(CurveTool& c) {
    MemoryBinStream s;
    c.StoreData(s);
    return Bytes(s.GetData(), s.GetData() + s.Size());
}

// Lowest byte first: 3 is stored as 3, 0, 0, 0.
void Word(Bytes& b, unsigned w) {
    for (int k = 0; k < 4; ++k) b.push_back((unsigned char)(w >> (8 * k)));
}

void Float(Bytes& b, float f) {
    unsigned w = 0;
    std::memcpy(&w, &f, 4);
    Word(b, w);
}

// An older record of n points along x (radius 1, depth 0.5, every corner flag 1 for "CUR1").
Bytes Older(const char* tag, int n) {
    Bytes b;
    // Only the fourth letter of the tag is looked at: V selects "CURV", and anything else gives
    // "CUR1".
    Word(b, UndoMaster::Tag(tag[3] == 'V' ? "CURV" : "CUR1"));
    Word(b, unsigned(n));
    // The record holds one array after another, not one point after another: positions, normals,
    // radii, depths, then the corner flags of "CUR1".
    for (int i = 0; i < n; ++i) {
        Float(b, float(i));
        Float(b, 0);
        Float(b, 0);
    }
    for (int i = 0; i < n; ++i) {
        Float(b, 0);
        Float(b, 0);
        Float(b, 1);
    }
    for (int i = 0; i < n; ++i) Float(b, 1);
    for (int i = 0; i < n; ++i) Float(b, 0.5f);
    if (tag[3] != 'V')
        for (int i = 0; i < n; ++i) b.push_back(1);
    return b;
}

bool Restore(CurveTool& c, const Bytes& b) {
    MemoryBinStream s;
    if (!b.empty()) s.Write(b.data(), (long long)b.size());
    s.SetReadPos(0);
    return c.RestoreData(s);
}

class CurveStorage : public curvetest::CurveTest {
protected:
    std::string File(const char* name) { return folder / name; }
    static void Write(const std::string& path, const Bytes& b) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the tool opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Searches only the log text added since Mark, so a name logged for an earlier file cannot
    // count for the current one. Call Mark just before the action being tested.
    bool Logged(const std::string& text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, mark) != std::string::npos;
    }
    void Mark() { mark = std::string(comms::cLog::GetLog()->ToCharPtr()).size(); }
    TempFolder folder{"morv_curves"};
    size_t mark = 0;
};

TEST_F(CurveStorage, ThreePointsWriteTheirRecordAndNoPointsTheFixedPart) {
    Lay(tool, {{0, 0, 0, 1, 1}, {2, 0, 0, 1}, {4, 1, 0, 2}});
    CurveTool::ClosedCurve = true;
    const Bytes b = Record(tool);
    // Tag 4, count 4 and model flag 1 make 9 bytes; each point adds 12 + 12 + 4 + 4 = 32 and a
    // corner byte, and the closed word 4: 9 + 96 + 3 + 4 = 112.
    ASSERT_EQ(b.size(), 112u);
    // The tag is a little-endian word, so its letters lie in the record as 2RUC, followed by the
    // count 3.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{0x32, 0x52, 0x55, 0x43, 3, 0, 0, 0}));
    EXPECT_EQ(b[8], 1) << "on the model";
    EXPECT_EQ(b[9 + 32 * 3], 1) << "the first corner flag";
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{1, 0, 0, 0})) << "closed";
    tool.ClearAllPoints();
    EXPECT_EQ(Record(tool).size(), 13u);
}

TEST_F(CurveStorage, ARecordComesBackBitForBit) {
    Lay(tool, {{0, 0, 0, 1, 1}, {2, 0.1f, 0, 0.3f}, {4, 1, 0, 2}});
    // Lay gives every point the normal +z, so a different one is needed to show that normals are
    // stored.
    tool.Normals[1] = cVec3(0.6f, 0, 0.8f);
    CurveTool::ClosedCurve = true;
    const Bytes b = Record(tool);
    CurveTool back;
    // Turned off so that only the record can turn it on again.
    CurveTool::ClosedCurve = false;
    ASSERT_TRUE(Restore(back, b));
    EXPECT_EQ(Record(back), b);
    EXPECT_TRUE(back.OnModel);
    EXPECT_TRUE(CurveTool::ClosedCurve);
    EXPECT_EQ(back.Bezier.Segs.Count(), 3) << "the spline is rebuilt, closed";
}

TEST_F(CurveStorage, OlderRecordsReadWithTheirOwnRules) {
    // "CURV": every point smooth; neither version touches the space or the closed flag.
    tool.OnModel = true;
    // Both flags start as true, so a reader that filled in false for the missing fields would be
    // caught.
    CurveTool::ClosedCurve = true;
    ASSERT_TRUE(Restore(tool, Older("CURV", 3)));
    ASSERT_EQ(tool.Points.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tool.Hardness[i], 0);
    EXPECT_EQ(tool.Points[2], cVec3(2, 0, 0));
    EXPECT_EQ(tool.Depths[1], 0.5f);
    EXPECT_TRUE(tool.OnModel);
    EXPECT_TRUE(CurveTool::ClosedCurve);
    ASSERT_TRUE(Restore(tool, Older("CUR1", 2)));
    EXPECT_EQ(tool.Points.Count(), 2);
    EXPECT_EQ(tool.Hardness[1], 1);
    EXPECT_TRUE(tool.OnModel);
    EXPECT_TRUE(CurveTool::ClosedCurve);
}

TEST_F(CurveStorage, AnyNonZeroClosedWordReadsAsClosed) {
    Lay(tool, {{0, 0, 0, 1}, {2, 0, 0, 1}});
    Bytes b = Record(tool);
    // The closed word is the last four bytes, lowest first, so this makes it 2.
    b[b.size() - 4] = 2;
    ASSERT_TRUE(Restore(tool, b));
    EXPECT_TRUE(CurveTool::ClosedCurve);
}

TEST_F(CurveStorage, AnotherTagLeavesTheCurveAlone) {
    Lay(tool, {{0, 0, 0, 1}, {2, 0, 0, 1}});
    Bytes b = Record(tool);
    b[0] = 'X';
    EXPECT_FALSE(Restore(tool, b));
    EXPECT_EQ(tool.Points.Count(), 2);
}

TEST_F(CurveStorage, CutAndOversizedFilesAreRefusedByNameAndChangeNothing) {
    CurveTool::ClosedCurve = true;
    Lay(tool, {{0, 0, 0, 1}, {2, 0, 0, 1}, {4, 1, 0, 2}});
    const Bytes whole = Record(tool);
    Lay(tool, {{9, 9, 9, 3}, {9, 12, 9, 3}});
    CurveTool::ClosedCurve = false;
    // The flag changed after Lay had built a closed spline, so it is built again as an open one
    // with a single segment.
    tool.CreateSpline();
    const Bytes before = Record(tool);
    // The record holds points and flags but no spline, so the end of the spline is noted
    // separately.
    const cVec3 splineEnd = tool.Bezier.Segs[0].P3;
    const std::string path = File("cut.curv");
    std::vector<Bytes> files;
    // Every cut is tried, from the empty file to one that lacks only its last byte.
    for (size_t n = 0; n < whole.size(); ++n) files.emplace_back(whole.begin(), whole.begin() + long(n));
    // Counts the bytes cannot hold, and negative ones, which no writer gives, in each version.
    for (const Bytes& record : {whole, Older("CUR1", 3), Older("CURV", 3)}) {
        // The count 4 is just one more than the points present. 1 << 30 catches a size worked out
        // in 32 bits, where 2^30 * 12 wraps round to 0 and would seem to fit. The last two are
        // negative as signed numbers.
        for (unsigned count : {1u << 30, 0x7FFFFFFFu, 4u, 0x80000000u, 0xFFFFFFFFu}) {
            Bytes b = record;
            for (int k = 0; k < 4; ++k) b[4 + size_t(k)] = (unsigned char)(count >> (8 * k));
            files.push_back(b);
        }
    }
    for (const Bytes& f : files) {
        SCOPED_TRACE(f.size());
        Mark();
        Write(path, f);
        // A good file returns false as well, so the refusal is shown by the log and the unchanged
        // curve, not by this result.
        EXPECT_FALSE(tool.RestoreData(path.c_str()));
        EXPECT_TRUE(Logged(path)) << "the refusal names the file";
        EXPECT_EQ(Record(tool), before);
        EXPECT_FALSE(CurveTool::ClosedCurve);
        ASSERT_EQ(tool.Bezier.Segs.Count(), 1);
        EXPECT_EQ(tool.Bezier.Segs[0].P3, splineEnd);
    }
    Write(path, whole);
    EXPECT_FALSE(tool.RestoreData(path.c_str())) << "a restore never asks for the list to be refreshed";
    EXPECT_EQ(tool.Points.Count(), 3);
}

TEST_F(CurveStorage, AStoreGoesThroughATemporaryFileAndAFailedOneIsReported) {
    Lay(tool, {{0, 0, 0, 1}, {2, 0, 0, 1}, {4, 1, 0, 2}});
    const std::string path = File("kept.curv");
    tool.StoreData(path.c_str());
    ASSERT_EQ(Read(path).size(), 112u);
    const std::string blocked = File("blocked.curv");
    // A file cannot take the place of a directory with the same name, which makes the store fail.
    std::filesystem::create_directory(blocked);
    Mark();
    tool.StoreData(blocked.c_str());
    EXPECT_TRUE(Logged(blocked)) << "the failed write names its file";
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    tool.ClearAllPoints();
    tool.StoreData(path.c_str());
    // The shorter record replaces the old 112 bytes completely and leaves no tail of them behind.
    EXPECT_EQ(Read(path).size(), 13u);
    _str name, extension;
    tool.GetAutostoreData(name, extension);
    EXPECT_STREQ(name.GetText(), "Curve");
    EXPECT_STREQ(extension.GetText(), "curv");
}

} // namespace
