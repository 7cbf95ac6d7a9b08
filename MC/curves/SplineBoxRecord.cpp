// The stored record of a curve set (versions 1 to 3, written in version 3). The reader treats
// the record as hostile: it reads it whole into a staging copy and replaces the set only when
// every count, name and index checked out, so a damaged record changes nothing.
#include "MC/curves/SplineBox.h"

#include "MC/curves/SplineBoxHooks.h"
#include "ClassEngine/reflection/BinStream.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

#include <cstring>

namespace {

// A point is two vectors of 12 bytes and a four-byte tail, 28 in all. A record is two 16-bit words
// and four vectors, 4 + 48 = 52; in version 1 it is a single four-byte word. These must change
// together with Store and Restore.
constexpr long long kPointBytes = 28, kRecordBytes = 52, kRecordBytesV1 = 4;

void PutFloat(BinStream& s, float f) { s.Write(&f, 4); }
void PutVec(BinStream& s, const comms::cVec3& v) {
    PutFloat(s, v.x);
    PutFloat(s, v.y);
    PutFloat(s, v.z);
}
// At most `SplineBox::kMaxStoredName` bytes with the terminating zero, as the reader accepts: a
// longer name is cut, so the set stays readable.
void PutName(BinStream& s, const std::string& name) {
    // One byte is reserved for the zero, so at most 511 characters are kept.
    const std::string kept = name.substr(0, SplineBox::kMaxStoredName - 1);
    // The length counts the terminating zero. An empty name is therefore stored as length 1 and
    // one zero byte, and the reader can refuse length 0 as damage.
    s.WriteDWORD(static_cast<unsigned>(kept.size() + 1));
    s.Write(kept.c_str(), static_cast<long long>(kept.size() + 1));
}

// Reads from a stream that may end early or lie about its counts; every read is checked
// against what remains, and the first failure sticks.
class Reader {
public:
    explicit Reader(BinStream& stream) : s(stream) {}
    bool ok = true;

    // Once ok is false it stays false and the stream is not asked again. Restore also calls this
    // before sizing a vector, so that a count is checked against the bytes that remain.
    bool Has(long long bytes) {
        ok = ok && bytes >= 0 && s.BytesLeft() >= bytes;
        return ok;
    }
    // The least significant byte comes first: 01 00 0D C0 gives 0xC00D0001. After a failure the
    // result is 0.
    unsigned Word() {
        unsigned char b[4] = {0, 0, 0, 0};
        Bytes(b, 4);
        return unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24;
    }
    int Int() { return static_cast<int>(Word()); }
    float Float() {
        const unsigned w = Word();
        float f;
        std::memcpy(&f, &w, 4);
        return f;
    }
    comms::cVec3 Vec() {
        // The three reads are separate declarators because these run from left to right, whereas
        // the order of evaluating constructor arguments is not fixed and could swap the
        // components.
        const float x = Float(), y = Float(), z = Float();
        return comms::cVec3(x, y, z);
    }
    // A failed read fills the output with zeros, so callers can go on with defined values and test
    // ok later, after a group of reads.
    void Bytes(void* out, long long n) {
        if (!Has(n) || s.Read(out, n) != n) {
            ok = false;
            std::memset(out, 0, static_cast<size_t>(n > 0 ? n : 0));
        }
    }
    // A name of at most `SplineBox::kMaxStoredName` bytes with its terminating zero.
    std::string Name() {
        const unsigned length = Word();
        // The length is checked before it is used, because the buffer below holds exactly
        // kMaxStoredName bytes.
        if (length == 0 || length > SplineBox::kMaxStoredName) ok = false;
        if (!ok) return std::string();
        char buffer[SplineBox::kMaxStoredName] = {};
        Bytes(buffer, length);
        // The text ends at the first zero, or at the stored length if there is none, so a missing
        // terminator does not run past the buffer.
        return std::string(buffer, strnlen(buffer, length));
    }

private:
    BinStream& s;
};

}  // namespace

std::string StoredProfilePath(const std::string& name) {
    const char* folder = SplineBoxHooks::SplinesFolder != nullptr ? SplineBoxHooks::SplinesFolder() : nullptr;
    // Both kinds of separator are cut, whichever platform wrote the name: "a\b/rope.obj" leaves
    // "rope.obj", which with the folder "Splines" gives "Splines/rope.obj". A name such as "a/.."
    // leaves "..", which is refused below.
    const size_t cut = name.find_last_of("/\\");
    const std::string file = cut == std::string::npos ? name : name.substr(cut + 1);
    if (folder == nullptr || file.empty() || file == "." || file == "..") return std::string();
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + file;
}

namespace {

bool IndexOrNone(int i, size_t n) { return i == -1 || (i >= 0 && static_cast<size_t>(i) < n); }

}  // namespace

// The order and width of the writes must match the reads in Restore field by field. Use counts are
// not stored; Restore counts them again from the records.
void SplineBox::Store(BinStream* stream) {
    BinStream& s = *stream;
    s.WriteDWORD(kMagicV3);
    s.WriteDWORD(static_cast<unsigned>(SharedPoints.size()));
    s.WriteDWORD(static_cast<unsigned>(CurrCurve));
    s.WriteDWORD(static_cast<unsigned>(CurrPoint));
    PutName(s, MeshName);
    s.WriteDWORD(static_cast<unsigned>(DefaultProfile));
    for (const SplineBoxPoint& p : SharedPoints) {
        PutVec(s, p.Pos);
        PutVec(s, p.Size);
        // The valid byte is padded to four bytes, which brings the point to kPointBytes.
        const unsigned char tail[4] = {p.Valid, 0, 0, 0};
        s.Write(tail, 4);
    }
    s.WriteDWORD(static_cast<unsigned>(Curves.size()));
    for (const SplineCurve& c : Curves) {
        s.WriteBYTE(c.Closed ? 1 : 0);
        PutName(s, c.MeshName);
        s.WriteDWORD(static_cast<unsigned>(c.ProfileKind));
        PutFloat(s, c.ProfileValue);
        s.WriteDWORD(static_cast<unsigned>(c.Refs.size()));
        for (const SplinePointAtrib& r : c.Refs) {
            s.WriteWORD(r.Index);
            s.WriteWORD(r.Flags);
            PutVec(s, r.Up);
            PutVec(s, r.Tangent);
            PutVec(s, r.Angles);
            PutVec(s, r.Scale);
        }
    }
}

bool SplineBox::Restore(BinStream* stream) {
    Reader in(*stream);
    const unsigned magic = in.Word();
    if (!in.ok || (magic != kMagicV1 && magic != kMagicV2 && magic != kMagicV3)) return false;
    // The three magic words are consecutive, so the difference gives the version: kMagicV3 -
    // kMagicV1 + 1 = 3.
    const int version = static_cast<int>(magic - kMagicV1) + 1;

    const unsigned n = in.Word();
    // These defaults serve older versions that lack the fields. The current curve is copied here
    // because Clear resets it before the new value is set.
    int curCurve = CurrCurve, curPoint = -1, defaultProfile = DefaultProfile;
    if (version >= 2) {
        curCurve = in.Int();
        curPoint = in.Int();
        in.Name();  // the stored profile mesh of new curves is not taken over
    }
    if (version == 3) defaultProfile = in.Int();
    // The check comes before the allocation. A count of 0xFFFFFFFF would need about 120 GB of
    // points and fails here instead of being allocated; the 64-bit product keeps it from wrapping
    // to a small number.
    if (!in.Has(static_cast<long long>(n) * kPointBytes)) return false;
    std::vector<SplineBoxPoint> points(n);
    for (SplineBoxPoint& p : points) {
        p.Pos = in.Vec();
        p.Size = in.Vec();
        unsigned char tail[4];
        in.Bytes(tail, 4);
        p.Valid = tail[0];
    }

    const unsigned m = in.Word();
    // Each curve takes at least its closed byte and its record count.
    if (!in.Has(static_cast<long long>(m) * 5)) return false;
    std::vector<SplineCurve> curves(m);
    for (SplineCurve& c : curves) {
        unsigned char closed = 0;
        in.Bytes(&closed, 1);
        c.Closed = closed != 0;
        if (version >= 2) c.MeshName = in.Name();
        if (version == 3) {
            c.ProfileKind = in.Int();
            c.ProfileValue = in.Float();
        }
        c.Changed = true;
        const unsigned r = in.Word();
        if (!in.Has(static_cast<long long>(r) * (version == 1 ? kRecordBytesV1 : kRecordBytes))) return false;
        c.Refs.resize(r);
        for (SplinePointAtrib& ref : c.Refs) {
            if (version == 1) {
                // Version 1 stores just the index, in the low 16 bits of a word; the other fields
                // of the record keep their defaults.
                ref.Index = static_cast<unsigned short>(in.Word() & 0xFFFF);
                continue;
            }
            unsigned char head[4];
            in.Bytes(head, 4);
            ref.Index = static_cast<unsigned short>(head[0] | head[1] << 8);
            ref.Flags = static_cast<unsigned short>(head[2] | head[3] << 8);
            ref.Up = in.Vec();
            ref.Tangent = in.Vec();
            ref.Angles = in.Vec();
            ref.Scale = in.Vec();
        }
        // The indices are checked here because the counting loop further down uses them directly
        // as subscripts into the points.
        for (const SplinePointAtrib& ref : c.Refs)
            if (ref.Index >= n) return false;
        // A read that failed yields index 0, which can pass the range test above, so the reader's
        // state is tested as well.
        if (!in.ok) return false;
    }
    if (!in.ok) return false;
    if (version >= 2 && (!IndexOrNone(curCurve, curves.size()) || !IndexOrNone(curPoint, points.size()))) return false;

    // From here on nothing is refused. Profile meshes are loaded this late so that a rejected
    // record loads no file. A mesh name without a usable library path leaves the curve without a
    // profile mesh.
    for (SplineCurve& c : curves) {
        for (const SplinePointAtrib& ref : c.Refs) ++points[ref.Index].UseCount;
        if (c.MeshName.empty()) continue;
        c.MeshPath = StoredProfilePath(c.MeshName);
        if (!c.MeshPath.empty()) c.ProfileMesh.reset(comms::cMeshIO::LoadMesh(c.MeshPath.c_str()));
    }
    Clear();
    SharedPoints = std::move(points);
    Curves = std::move(curves);
    // For versions 2 and 3 the index was checked above. The fallback to -1 matters for version 1,
    // which keeps the box's former current curve if the new set has one at that index.
    CurrCurve = IndexOrNone(curCurve, Curves.size()) ? curCurve : -1;
    CurrPoint = curPoint;
    DefaultProfile = defaultProfile;
    if (version >= 2) MeshName.clear();
    return true;
}
