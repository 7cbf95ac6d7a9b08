// The drawn curves as data: evaluation along the length, fitting knots to freehand samples,
// rebuilding from knots, smoothing, and the "DRLN" record with its damaged forms.
#include "StrokeFixtures.h"

#include "ClassEngine/reflection/MemoryBinStream.h"

#include <cstring>

using namespace retopotest;
using comms::cVec3;

namespace {

// Adds nothing to StrokeView; the separate type gives these tests a suite name of their own.
class Strokes : public StrokeView {};

// Writes the set into a memory stream and returns the raw bytes, so a test can compare two sets as
// whole records instead of field by field.
std::vector<unsigned char> Stored(DrawnLines& set) {
    MemoryBinStream s;
    set.Store(&s);
    return Bytes(s);
}

// The guard keeps an empty vector, whose data() may be null, away from Write; the read position
// then goes to the first byte, where Restore has to begin.
void Fill(MemoryBinStream& s, const std::vector<unsigned char>& bytes) {
    if (!bytes.empty()) s.Write(bytes.data(), static_cast<long long>(bytes.size()));
    s.SetReadPos(0);
}

// A curve of 3 points and 2 knots with every stored field set.
void ThreePointCurve(DrawnLines& set) {
    OneDrawnStroke* c = RawCurve(set, {cVec3(0, 0, 0), cVec3(1, 2, 3), cVec3(4, 5, 6)});
    c->Points[1].Dir = cVec3(0.5f, 0.25f, -1);
    c->Knots.Add(StrokeKnot{cVec3(7, 8, 9), cVec3(0, 1, 0), 1});
    c->Knots.Add(StrokeKnot{cVec3(-1, -2, -3), cVec3(1, 0, 0), 0});
    // EndVert is left alone on purpose of the round trip: it must come back as 0xFFFFFFFF, the
    // value for no vertex set here.
    c->StartVert = 5;
    c->Closed = c->HasKnots = true;
    // These two flags are set although they do not survive the record: after reading, both are
    // expected to be false.
    c->FollowKnots = c->GrowAtStart = true;
}

} // namespace

TEST_F(Strokes, GetValueWalksTheLengthAndClampsAtTheEnds) {
    DrawnLines set;
    // A curve without points must still answer, with the origin and a direction along +z.
    OneDrawnStroke* empty = RawCurve(set, {});
    EXPECT_EQ(empty->GetValue(0.5f).Pos, cVec3(0, 0, 0));
    EXPECT_EQ(empty->GetValue(0.5f).Dir, cVec3(0, 0, 1));
    // The segments are 1 and 3 long, 4 in all. So t = 0.125 is 0.5 along the first, and t = 0.625
    // is 2.5 along the curve, halfway through the second, where Dir.z lies halfway between 1 and
    // 3.
    OneDrawnStroke* c = RawCurve(set, {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(1, 3, 0)});
    c->Points[2].Dir = cVec3(0, 0, 3);
    struct Case {
        float t;
        cVec3 pos;
        float dirZ;
    } cases[] = {{-1, cVec3(0, 0, 0), 1}, {0.125f, cVec3(0.5f, 0, 0), 1}, {0.625f, cVec3(1, 1.5f, 0), 2},
                 {1, cVec3(1, 3, 0), 3}, {7, cVec3(1, 3, 0), 3}};
    for (const Case& k : cases) {
        const OneDrawnPoint p = c->GetValue(k.t);
        EXPECT_NEAR(cVec3::Distance(p.Pos, k.pos), 0, 1e-5f) << k.t;
        EXPECT_NEAR(p.Dir.z, k.dirZ, 1e-5f) << k.t;
    }
    // The result belongs to a stored point, not to the closest spot on a segment: (1, 0, 0) is the
    // nearest point and lies at 1 of 4. The foot on the second segment, (1, 1, 0), would give 0.5.
    EXPECT_FLOAT_EQ(c->GetNeatestT(cVec3(1.2f, 1, 0)), 0.25f);
}

TEST_F(Strokes, FreehandCurvesGetKnotsFromSixSamplesOnAtOneIntervalPerLengthStep) {
    // 5 is the last count without knots, 6 the first with them, and 41 gives a long curve. The
    // lengths are 8, 10 and 80.
    for (int samples : {5, 6, 41}) {
        DrawnLines set;
        auto* c = new OneDrawnStroke;
        for (int i = 0; i < samples; ++i) c->Points.Add(OneDrawnPoint{cVec3(float(i) * 2, 0, 0), cVec3(0, 0, 1)});
        set.Append(c);
        const float L = float(samples - 1) * 2;
        c->Update(true);
        if (samples < 6) {
            EXPECT_FALSE(c->HasKnots);
            EXPECT_EQ(c->Points.NValues, samples) << "a short curve keeps its raw samples";
            continue;
        }
        ASSERT_TRUE(c->HasKnots);
        // For 6 samples L is 10 and k = int(2.5) = 2, so 3 knots and max(8, 14) = 14 points. For
        // 41 samples L is 80, k = 13, so 14 knots and max(55, 58) = 58 points.
        const int k = int(0.15f * L + 1);
        EXPECT_EQ(c->Knots.NValues, k + 1) << samples;
        EXPECT_EQ(c->Knots[0].Corner, 1) << "soft splines are off without the retopology tool";
        EXPECT_EQ(c->Points.NValues, std::max(int(L / 1.5f + 2), 4 * (k + 1) + 2)) << samples;
        EXPECT_NEAR(c->Points[c->Points.NValues - 1].Pos.x, L, 1e-4f);
    }
}

TEST_F(Strokes, KnotsThatCoincideGiveNoSamplesAndAreDroppedBeforeFitting) {
    DrawnLines set;
    OneDrawnStroke* same = KnotCurve(set, {cVec3(1, 1, 0), cVec3(1, 1, 0), cVec3(1, 1, 0)});
    EXPECT_EQ(same->Points.NValues, 0);
    // A repeated knot in a straight line leaves the samples on the line, evenly spread.
    OneDrawnStroke* line = KnotCurve(set, {cVec3(0, 0, 0), cVec3(6, 0, 0), cVec3(6, 0, 0), cVec3(12, 0, 0)});
    ASSERT_GT(line->Points.NValues, 2);
    for (int i = 0; i < line->Points.NValues; ++i) EXPECT_NEAR(line->Points[i].Pos.y, 0, 1e-5f);
    // Even spacing puts the middle sample near half of the length 12; a repeated knot that counted
    // as an interval of its own would upset the spacing.
    EXPECT_NEAR(line->Points[line->Points.NValues / 2].Pos.x, 6, 0.5f);
}

TEST_F(Strokes, SmoothingMovesInnerKnotsTowardsTheirNeighbours) {
    DrawnLines set;
    OneDrawnStroke* c = KnotCurve(set, {cVec3(0, 0, 0), cVec3(3, 9, 0), cVec3(6, 0, 0)});
    set.Smooth();
    EXPECT_EQ(c->Knots[0].Pos, cVec3(0, 0, 0));
    // The inner knot lands on the mean of itself and its two neighbours, (0 + 9 + 0) / 3 = 3,
    // while the end knots stay fixed.
    EXPECT_NEAR(c->Knots[1].Pos.y, 3, 1e-5f);
    EXPECT_EQ(c->Knots[2].Pos, cVec3(6, 0, 0));
}

TEST_F(Strokes, TheRecordHoldsItsFieldsInOrderAndReadsBackTheCurves) {
    DrawnLines set;
    ThreePointCurve(set);
    const std::vector<unsigned char> bytes = Stored(set);
    ASSERT_GE(bytes.size(), 8u);
    // The tag lies in the stream with its low byte first, so DRLN reads as N, L, R, D.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4), (std::vector<unsigned char>{0x4E, 0x4C, 0x52, 0x44}));
    // After the tag and the curve count come 24 bytes of fixed fields, 3 points of 24 bytes, the
    // 4-byte knot count and 2 knots of 28 bytes.
    EXPECT_EQ(bytes.size() - 8, 24u + 72u + 4u + 56u);
    int word = 0;
    std::memcpy(&word, &bytes[4], 4);
    EXPECT_EQ(word, 1);
    std::memcpy(&word, &bytes[8 + 12], 4);
    EXPECT_EQ(word, 1) << "Closed";
    EXPECT_EQ(bytes[8 + 24 + 72 + 4 + 24], 1) << "the corner byte";

    DrawnLines back;
    MemoryBinStream s;
    Fill(s, bytes);
    ASSERT_TRUE(back.Restore(&s));
    ASSERT_EQ(back.Strokes.NValues, 1);
    OneDrawnStroke& c = *back.Strokes[0];
    EXPECT_EQ(c.StartVert, 5u);
    EXPECT_EQ(c.EndVert, 0xFFFFFFFFu);
    EXPECT_TRUE(c.Closed && c.HasKnots && c.Finished);
    EXPECT_FALSE(c.FollowKnots || c.GrowAtStart);
    ASSERT_EQ(c.Points.NValues, 3);
    EXPECT_EQ(c.Points[1].Dir, cVec3(0.5f, 0.25f, -1));
    ASSERT_EQ(c.Knots.NValues, 2);
    EXPECT_EQ(c.Knots[1].Pos, cVec3(-1, -2, -3));
    // Storing the curves again must give the same bytes, which also covers the stored fields not
    // compared above.
    EXPECT_EQ(Stored(back), bytes);
}

TEST_F(Strokes, AnotherTagOrNoStrokesLeaveTheSetEmpty) {
    // The right tag with a count of 0, the right tag with a count of -1, and a foreign tag. All
    // three return true and empty the set, unlike a damaged record, which returns false and leaves
    // it alone.
    for (const std::vector<unsigned char>& bytes :
         {std::vector<unsigned char>{'N', 'L', 'R', 'D', 0, 0, 0, 0}, std::vector<unsigned char>{'N', 'L', 'R', 'D', 0xFF, 0xFF, 0xFF, 0xFF},
          std::vector<unsigned char>{'1', 'S', 'M', 'L', 1, 0, 0, 0}}) {
        DrawnLines set;
        ThreePointCurve(set);
        MemoryBinStream s;
        Fill(s, bytes);
        EXPECT_TRUE(set.Restore(&s));
        EXPECT_EQ(set.Strokes.NValues, 0);
    }
}

TEST_F(Strokes, ADamagedRecordIsRefusedAndTheCurvesStay) {
    DrawnLines source;
    ThreePointCurve(source);
    RawCurve(source, {cVec3(1, 1, 1)});
    const std::vector<unsigned char> whole = Stored(source);
    DrawnLines set;
    KnotCurve(set, {cVec3(0, 0, 0), cVec3(9, 0, 0)});
    const std::vector<unsigned char> before = Stored(set);
    // Tries each proper prefix, from no bytes to one byte short. The same set serves all of them,
    // since a refused read must leave it as it was.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        MemoryBinStream s;
        Fill(s, std::vector<unsigned char>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_FALSE(set.Restore(&s)) << cut;
        EXPECT_EQ(Stored(set), before) << cut;
    }
    // The offsets of the first curve's point count and of its knot count.
    for (size_t at : {size_t(8), size_t(8 + 24 + 72)}) {
        std::vector<unsigned char> huge = whole;
        // At 24 or 28 bytes an element, 2^30 elements come to a multiple of 2^32, so a byte size
        // computed in 32 bits would wrap to 0 and seem to fit.
        const unsigned int count = 1u << 30;
        std::memcpy(&huge[at], &count, 4);
        MemoryBinStream s;
        Fill(s, huge);
        EXPECT_FALSE(set.Restore(&s)) << at;
        EXPECT_EQ(Stored(set), before) << at;
    }
}
