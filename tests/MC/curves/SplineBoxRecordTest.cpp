// The stored record of a curve set: its exact bytes, a round trip of every stored field, the
// older versions, and damaged records that are refused without touching the set.
#include "MC/curves/SplineBox.h"

#include "ClassEngine/reflection/MemoryBinStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The bytes also serve as the tests' equality check: two sets with the same stored bytes agree in
// every stored field.
Bytes Stored(SplineBox& box) {
    MemoryBinStream s;
    box.Store(&s);
    return Bytes(s.GetData(), s.GetData() + s.Size());
}

bool RestoreFrom(SplineBox& box, const Bytes& bytes) {
    MemoryBinStream s;
    // An empty vector may have a null data pointer, so nothing is written and Restore meets a
    // stream without a single byte.
    if (!bytes.empty()) s.Write(bytes.data(), static_cast<long long>(bytes.size()));
    s.SetReadPos(0);
    return box.Restore(&s);
}

// Low byte first, whatever the machine's byte order: 0xC00D0003 becomes 03 00 0D C0. The damaged
// records below patch single bytes and rely on this order.
void Put32(Bytes& b, unsigned v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Copies the bits, not the value: 1.0f goes in as 0x3F800000.
void PutF(Bytes& b, float f) {
    unsigned v;
    std::memcpy(&v, &f, 4);
    Put32(b, v);
}

// Two curves sharing the point at x = 1; the second closed, sharp at its shared point, with a
// profile of its own.
void Network(SplineBox& box) {
    // The first screen point starts curve 0 by itself; the points get indices 0, 1 and 2, and the
    // one added below gets 3.
    for (float x : {0.f, 1.f, 2.f}) box.AddScreenPoint2(comms::cVec3(x, 0, 0), 3, 4, comms::cVec3::Zero);
    const int shared = box.Curves[0].Refs[1].Index;
    const int c = box.AddCurve();
    box.AddPointToCurve(c, box.AddPoint(comms::cVec3(5, 6, 7), comms::cVec3(1, 2, 3)), nullptr);
    box.AddPointToCurve(c, shared, nullptr);
    SplineCurve& second = box.Curves[1];
    second.Closed = true;
    second.Refs[1].Flags = SplinePointAtrib::kSharp;
    second.Refs[1].Up = comms::cVec3(0, 0, 1);
    second.Refs[1].Tangent = comms::cVec3(1, 0, 0);
    second.Refs[1].Angles = comms::cVec3(0, 30, 0);
    second.Refs[1].Scale = comms::cVec3(2, 2, 0.5f);
    second.ProfileKind = 4;
    second.ProfileValue = 0.25f;
    second.MeshName = "no/such/profile.obj";
    box.DefaultProfile = 6;
    box.CurrCurve = 1;
    // Both curves use this point, so only the current curve tells GetCurrAtrib which record is
    // meant: the sharp one of curve 1.
    box.CurrPoint = shared;
    // Cleared so that a test can tell whether Restore marked the curves.
    box.Curves[0].Changed = box.Curves[1].Changed = false;
}

TEST(SplineBoxRecord, AnEmptySetIs29Bytes) {
    SplineBox box;
    // Every field that is stored is set here, so the expected bytes do not rest on the
    // constructor's defaults.
    box.CurrCurve = -1;
    box.CurrPoint = -1;
    box.DefaultProfile = 2;
    Bytes expected;
    Put32(expected, 0xC00D0003);
    Put32(expected, 0);           // points
    Put32(expected, 0xFFFFFFFF);  // current curve
    Put32(expected, 0xFFFFFFFF);  // current point
    // The length counts the closing zero, so an empty name has length 1, not 0.
    Put32(expected, 1);           // the empty mesh name and its zero
    expected.push_back(0);
    Put32(expected, 2);  // profile of new curves
    Put32(expected, 0);  // curves
    EXPECT_EQ(Stored(box), expected);
    EXPECT_EQ(expected.size(), 29u);
}

TEST(SplineBoxRecord, ARecordRestoresEveryStoredField) {
    SplineBox box;
    Network(box);
    const Bytes bytes = Stored(box);
    // 29 + 4 points, two curves (the second with its 19-letter profile name) of 3 and 2 records
    EXPECT_EQ(bytes.size(), 29u + 4 * 28 + 2 * (1 + 4 + 1 + 8 + 4) + 19 + 5 * 52);

    SplineBox back;
    // The source set has no mesh name, so a name left over here would show that Restore had not
    // replaced it.
    back.MeshName = "kept until a versioned record clears it";
    ASSERT_TRUE(RestoreFrom(back, bytes));
    EXPECT_EQ(Stored(back), bytes);
    EXPECT_TRUE(back.MeshName.empty());
    ASSERT_EQ(back.Curves.size(), 2u);
    for (const SplineCurve& c : back.Curves) EXPECT_TRUE(c.Changed);
    EXPECT_EQ(back.Curves[1].ProfileMesh, nullptr) << "a profile that does not load leaves none";
    EXPECT_EQ(back.SharedPoints[1].UseCount, 2) << "the shared point is counted once per record";
    EXPECT_EQ(back.GetCurrAtrib()->Flags, SplinePointAtrib::kSharp);
}

TEST(SplineBoxRecord, ANameLongerThanTheReaderTakesIsCutAndTheSetStaysReadable) {
    SplineBox box;
    Network(box);
    box.Curves[1].MeshName = std::string(SplineBox::kMaxStoredName + 100, 'p');
    SplineBox back;
    ASSERT_TRUE(RestoreFrom(back, Stored(box)));
    ASSERT_EQ(back.Curves.size(), 2u);
    // The cut leaves room for the closing zero within kMaxStoredName. The curve's records must
    // still be read correctly after the name, so the stored length has to match the shortened
    // text.
    EXPECT_EQ(back.Curves[1].MeshName, std::string(SplineBox::kMaxStoredName - 1, 'p'));
}

TEST(SplineBoxRecord, AVersion1RecordKeepsTheLowIndexBitsAndTheSetsOwnState) {
    Bytes v1;
    Put32(v1, 0xC00D0001);
    Put32(v1, 3);
    for (int p = 0; p < 3; ++p) {
        // Each point is six floats and a 32-bit word, 28 bytes as in the newer record.
        for (int i = 0; i < 6; ++i) PutF(v1, float(p));
        Put32(v1, 1);
    }
    Put32(v1, 1);
    v1.push_back(7);  // any non-zero byte is closed
    Put32(v1, 2);
    // The low 16 bits hold index 2; the set bit above them must reach neither the index, which
    // would become 65538, nor the flags.
    Put32(v1, 0x00010002);
    Put32(v1, 0x00000000);

    SplineBox box;
    box.MeshName = "tube.obj";
    box.DefaultProfile = 5;
    // Two curves against one in the record show that the curves are replaced, while the mesh name,
    // current curve and default profile, which version 1 does not hold, stay. The current point is
    // cleared instead.
    box.AddCurve();
    box.AddCurve();
    box.CurrCurve = 0;
    box.CurrPoint = 1;
    ASSERT_TRUE(RestoreFrom(box, v1));
    ASSERT_EQ(box.Curves.size(), 1u);
    const SplineCurve& c = box.Curves[0];
    EXPECT_TRUE(c.Closed);
    EXPECT_EQ(c.Refs[0].Index, 2);
    EXPECT_EQ(c.Refs[0].Flags, 0);
    EXPECT_EQ(c.Refs[0].Scale.y, 1);
    EXPECT_EQ(c.ProfileKind, 0);
    EXPECT_EQ(box.MeshName, "tube.obj");
    EXPECT_EQ(box.CurrCurve, 0);
    EXPECT_EQ(box.CurrPoint, -1);
    EXPECT_EQ(box.DefaultProfile, 5);
}

TEST(SplineBoxRecord, ADamagedRecordIsRefusedAndTheSetStaysAsItWas) {
    SplineBox source;
    Network(source);
    const Bytes good = Stored(source);

    struct Row {
        const char* what;
        Bytes bytes;
    };
    std::vector<Row> rows;
    // One version above the newest and one below the first. Only the lowest byte really changes,
    // as the top byte is 0xC0 in both.
    for (unsigned magic : {0xC00D0004u, 0xC00D0000u}) {
        Bytes b = good;
        b[0] = static_cast<unsigned char>(magic);
        b[3] = static_cast<unsigned char>(magic >> 24);
        rows.push_back({"unknown magic", b});
    }
    Bytes longName;
    Put32(longName, 0xC00D0003);
    Put32(longName, 0);
    Put32(longName, 0xFFFFFFFF);
    Put32(longName, 0xFFFFFFFF);
    Put32(longName, 513);
    // All 513 bytes are present and the fields after them follow, so the length itself is the
    // reason for refusal, not a lack of data.
    longName.resize(longName.size() + 513, 'a');
    Put32(longName, 0);
    Put32(longName, 0);
    rows.push_back({"a name longer than 512 bytes", longName});
    Bytes badIndex = good;
    // A record takes 52 bytes and begins with its point index, so this changes the low byte of the
    // last index from 1 to 9.
    badIndex[badIndex.size() - 52] = 9;  // the last record names point 9 of 4
    rows.push_back({"a record of a point that was not stored", badIndex});
    Bytes hugeCount = good;
    // Bytes 4 to 6 are the low bytes of the point count, which goes from 4 to 0x00FFFFFF.
    hugeCount[4] = hugeCount[5] = hugeCount[6] = 0xFF;  // about 16 million points
    rows.push_back({"a point count beyond the record", hugeCount});
    rows.push_back({"an empty file", Bytes()});
    // The cuts fall inside the magic, early in the record, one byte before the end of the fixed
    // part and its points, eight bytes before the last record, and one byte before the end.
    for (size_t cut : {size_t(3), size_t(20), size_t(29 + 4 * 28 - 1), good.size() - 60, good.size() - 1})
        rows.push_back({"a record cut short", Bytes(good.begin(), good.begin() + static_cast<long>(cut))});

    for (const Row& row : rows) {
        SplineBox box;
        // The set starts out filled, so a Restore that cleared it before finding the damage would
        // be caught.
        Network(box);
        const Bytes before = Stored(box);
        EXPECT_FALSE(RestoreFrom(box, row.bytes)) << row.what;
        EXPECT_EQ(Stored(box), before) << row.what;
        // The changed marks are not part of the stored bytes, so they need a check of their own.
        EXPECT_FALSE(box.Curves[0].Changed) << row.what;
    }
}

}  // namespace
