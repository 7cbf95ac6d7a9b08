// The set of drawn curves as a whole: smoothing, clearing, deleting and the "DRLN" record. The
// record is read completely, every count checked against the bytes left, before the set changes.
#include "retopo/mesh/DrawnLines.h"

#include "ClassEngine/reflection/BinStream.h"

#include <memory>
#include <vector>

namespace {

// "DRLN" with its first character in the most significant byte.
constexpr unsigned int kStrokesTag = ('D' << 24) | ('R' << 16) | ('L' << 8) | 'N';
// A point is two 12-byte vectors, a knot is two vectors plus 4 bytes for its corner flag, and the
// head is six DWORDs. The knot count that follows the points is not part of the head.
constexpr long long kPointBytes = 24, kKnotBytes = 28, kStrokeHeadBytes = 6 * 4;

void WriteVec(BinStream* s, const comms::cVec3& v) { s->Write(&v.x, 12); }
comms::cVec3 ReadVec(BinStream* s) {
    comms::cVec3 v;
    s->Read(&v.x, 12);
    return v;
}

} // namespace

void DrawnLines::Smooth() {
    for (int i = 0; i < Strokes.NValues; ++i)
        if (Strokes[i] != nullptr) Strokes[i]->Smooth();
}

void DrawnLines::Clear() { Strokes.reset_class(&Strokes); }

void DrawnLines::DeleteStroke(int i) { Strokes.DelElement(i); }

// The set takes over the stroke: Restore releases its own pointer in this very call, so the caller
// must not delete it afterwards.
void DrawnLines::Append(OneDrawnStroke* stroke) {
    stroke->SetParent(&Strokes);
    Strokes.Add(stroke);
}

void DrawnLines::Store(BinStream* s) {
    s->WriteDWORD(kStrokesTag);
    s->WriteDWORD(unsigned(Strokes.NValues));
    for (int i = 0; i < Strokes.NValues; ++i) {
        OneDrawnStroke& c = *Strokes[i];
        s->WriteDWORD(unsigned(c.Points.NValues));
        s->WriteDWORD(c.StartVert);
        s->WriteDWORD(c.EndVert);
        s->WriteDWORD(c.Closed ? 1 : 0);
        s->WriteDWORD(c.Finished ? 1 : 0);
        s->WriteDWORD(c.HasKnots ? 1 : 0);
        for (int k = 0; k < c.Points.NValues; ++k) {
            WriteVec(s, c.Points[k].Pos);
            WriteVec(s, c.Points[k].Dir);
        }
        s->WriteDWORD(unsigned(c.Knots.NValues));
        for (int k = 0; k < c.Knots.NValues; ++k) {
            WriteVec(s, c.Knots[k].Pos);
            WriteVec(s, c.Knots[k].Dir);
            // The flag is padded with three zero bytes, so a knot takes the 28 bytes that Restore
            // divides by. Restore uses only the first of the four.
            const unsigned char corner[4] = {c.Knots[k].Corner, 0, 0, 0};
            s->Write(corner, 4);
        }
    }
}

bool DrawnLines::Restore(BinStream* s) {
    if (s->BytesLeft() < 4) return false;
    // A different tag counts as a record without curves: the set is emptied and the call succeeds,
    // with the four tag bytes already consumed. A stream that is too short returns false instead
    // and leaves the set as it was.
    if (s->ReadDWORD() != kStrokesTag) {
        Clear();
        return true;
    }
    if (s->BytesLeft() < 4) return false;
    const int count = int(s->ReadDWORD());
    if (count < 1) {
        Clear();
        return true;
    }
    // The smallest curve takes 28 bytes, its head and an empty knot list's count. With 280 bytes
    // left, a count of 11 is refused before anything is allocated.
    if (count > s->BytesLeft() / (kStrokeHeadBytes + 4)) return false;
    std::vector<std::unique_ptr<OneDrawnStroke>> read;
    for (int i = 0; i < count; ++i) {
        if (s->BytesLeft() < kStrokeHeadBytes) return false;
        auto c = std::make_unique<OneDrawnStroke>();
        const int n = int(s->ReadDWORD());
        c->StartVert = s->ReadDWORD();
        c->EndVert = s->ReadDWORD();
        c->Closed = s->ReadDWORD() != 0;
        c->Finished = s->ReadDWORD() != 0;
        c->HasKnots = s->ReadDWORD() != 0;
        // The 4 bytes subtracted belong to the knot count behind the points: with 76 bytes left,
        // at most (76 - 4) / 24 = 3 points pass.
        if (n < 0 || n > (s->BytesLeft() - 4) / kPointBytes || !c->Points.Check(n)) return false;
        for (int k = 0; k < n; ++k) {
            OneDrawnPoint p;
            p.Pos = ReadVec(s);
            p.Dir = ReadVec(s);
            c->Points.Add(p);
        }
        const int m = int(s->ReadDWORD());
        if (m < 0 || m > s->BytesLeft() / kKnotBytes || !c->Knots.Check(m)) return false;
        for (int k = 0; k < m; ++k) {
            StrokeKnot knot;
            knot.Pos = ReadVec(s);
            knot.Dir = ReadVec(s);
            unsigned char corner[4];
            s->Read(corner, 4);
            knot.Corner = corner[0];
            c->Knots.Add(knot);
        }
        read.push_back(std::move(c));
    }
    // The old curves go only now. Every earlier failure returns while the new curves are still
    // held by unique_ptr, which frees them.
    Clear();
    for (auto& c : read) Append(c.release());
    return true;
}
