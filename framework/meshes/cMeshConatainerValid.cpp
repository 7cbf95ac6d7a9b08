// The container's self-check: finite values in range and indices inside their lists.
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"

#include <cmath>

namespace comms {

namespace {

// Written as "<=" so that NaN, which fails the comparison, comes out as not finite.
bool Finite(float v) { return std::fabs(v) <= cMath::FloatMaxValue; }
bool InRange(float v) { return std::fabs(v) <= cMath::Infinity; }

// V needs only an index operator; n is its number of components, 2 for texture coordinates and 3
// for positions and normals.
template <class V> bool AllFinite(const V& v, int n) {
    for (int c = 0; c < n; ++c)
        if (!Finite(v[c])) return false;
    return true;
}
template <class V> bool AllInRange(const V& v, int n) {
    for (int c = 0; c < n; ++c)
        if (!InRange(v[c])) return false;
    return true;
}

// The first bad vector of a list, reported as "<what> at index %d = { %s } has NaN." or
// "... is out of infinity."; true when all are good.
template <class V> bool CheckVectors(const cList<V>& list, int n, const char* what, bool log) {
    for (int i = 0; i < list.Count(); ++i) {
        const char* problem = nullptr;
        // NaN fails both tests, so finiteness is checked first to give it its own message.
        if (!AllFinite(list[i], n))
            problem = "has NaN";
        else if (!AllInRange(list[i], n))
            problem = "is out of infinity";
        if (problem == nullptr) continue;
        if (log) cLog::Warning("%s at index %d = { %s } %s.", what, i, list[i].ToString(2).ToCharPtr(), problem);
        return false;
    }
    return true;
}

} // namespace

// Checks the value lists before the polygons and stops at the first problem. With log off the
// result is the same, only silent.
bool cMeshConatainer::IsValid(bool log) const {
    if (log) cLog::Message("Validating mesh \"%s\"...", Name.ToCharPtr());
    if (!CheckVectors(Positions, 3, "Position", log)) return false;
    if (!CheckVectors(TexCoords, 2, "Texture coordinate", log)) return false;
    if (Normals.Count() > 0) {
        // The counts are compared only when both lists are filled, since a corner uses one index
        // for its normal and its tangent frame. A mesh with only one of the two lists passes.
        if (Tangents.Count() > 0 && Tangents.Count() != Normals.Count()) {
            if (log)
                cLog::Warning("Number of normals = %d is not equal number of tangents = %d.", Normals.Count(),
                              Tangents.Count());
            return false;
        }
        if (!CheckVectors(Normals, 3, "Normal", log)) return false;
    }
    for (int i = 0; i < Tangents.Count(); ++i) {
        const TangentFrame& f = Tangents[i];
        const char* problem = nullptr;
        const cVec3* bad = nullptr;
        // Each record holds two vectors, so CheckVectors does not fit. Both are tested for NaN
        // before either is tested for range: a NaN BiTangent is reported ahead of an out-of-range
        // Tangent. Every format takes the index and then the vector text, which the shared call
        // below relies on.
        if (!AllFinite(f.Tangent, 3)) {
            problem = "Tangent at index %d = { %s } has NaN.";
            bad = &f.Tangent;
        } else if (!AllFinite(f.BiTangent, 3)) {
            problem = "BiTangent at index %d = { %s } has NaN.";
            bad = &f.BiTangent;
        } else if (!AllInRange(f.Tangent, 3)) {
            problem = "Tangent at index %d = { %s } is out of infinity.";
            bad = &f.Tangent;
        } else if (!AllInRange(f.BiTangent, 3)) {
            problem = "BiTangent at index %d = { %s } is out of infinity.";
            bad = &f.BiTangent;
        }
        if (problem == nullptr) continue;
        if (log) cLog::Warning(problem, i, bad->ToString(2).ToCharPtr());
        return false;
    }
    // The larger count serves as the limit, so a mesh with tangents but no normals still has its
    // third index checked.
    const int normalRange = Normals.Count() > Tangents.Count() ? Normals.Count() : Tangents.Count();
    // For an empty list only index 0 passes; otherwise the index has to lie in 0 .. count - 1.
    auto indexOk = [](int index, int count) { return count == 0 ? index == 0 : index >= 0 && index < count; };
    int p = 0;
    // Here i counts records and moves at the end of the body, while p counts polygons for the
    // messages.
    for (int i = 0; i < Raw.Count(); ++p) {
        const cVec<int, 3>& head = Raw[i];
        const int n = head[0];
        // Zero and negative counts end here too, so the walk below always moves forward.
        if (n < 3) {
            if (log) cLog::Warning("Polygon %d = { %s } has degree less than 3.", p, cStr::ToString(head.v, 3, " ").ToCharPtr());
            return false;
        }
        // Only the material half names a material; the upper half is the texture index.
        const int material = MaterialOf(head[1]);
        // A second integer of 0 passes even without materials. Otherwise the low half must name
        // one: 0x00020001 means material 1 and needs at least two materials. The mask keeps the
        // index from being negative.
        if (head[1] != 0 && material >= Materials.Count()) {
            if (log)
                cLog::Warning("Polygon %d = { %s } has material index out of available %d.", p,
                              cStr::ToString(head.v, 3, " ").ToCharPtr(), Materials.Count());
            return false;
        }
        // This has to precede the corner loop, which reads n records past the head. Subtracting
        // avoids the overflow that i + n would meet with a huge count: 6 records and a head at 0
        // leave room for 5 corners.
        if (Raw.Count() - 1 - i < n) {
            if (log) cLog::Warning("Polygon %d has less than declared number of indices = %d.", p, n);
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            const cVec<int, 3>& c = Raw[i + k];
            if (c[0] < 0 || c[0] >= Positions.Count()) {
                if (log)
                    cLog::Warning("Polygon %d has position index %d that is out of available %d.", p, c[0],
                                  Positions.Count());
                return false;
            }
            if (!indexOk(c[1], TexCoords.Count())) {
                if (log)
                    cLog::Warning("Polygon %d has texture coordinate index %d that is out of available %d.", p, c[1],
                                  TexCoords.Count());
                return false;
            }
            if (!indexOk(c[2], normalRange)) {
                if (log)
                    cLog::Warning("Polygon %d has normal index %d that is out of available %d.", p, c[2], normalRange);
                return false;
            }
        }
        i += n + 1;
    }
    return true;
}

// Looser than IsValid: polygons of 0, 1 or 2 corners pass, and texture, normal and material
// indices are not looked at. An empty stream is whole.
bool cMeshConatainer::CornerPositionsKnown() const {
    int i = 0;
    while (i < Raw.Count()) {
        const int n = Raw[i][0];
        // A negative count would move the walk backwards or hold it in place, and one beyond the
        // remaining records would read past the list.
        if (n < 0 || n > Raw.Count() - 1 - i) return false;
        for (int k = 1; k <= n; ++k) {
            const int p = Raw[i + k][0];
            if (p < 0 || p >= Positions.Count()) return false;
        }
        i += n + 1;
    }
    return true;
}

} // namespace comms
