/// `comms::cBounds`, the axis-aligned box (minimum corner, maximum corner) of picking, culling
/// and splines. A box is empty when a minimum coordinate exceeds the maximum.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <type_traits>

namespace comms {

class cMat4;
template <class T> class cList;

class cBounds {
public:
    cVec3 minimum, maximum;

    /// Leaves the corners unset, as for a plain float.
    cBounds() = default;
    constexpr cBounds(const cVec3& Minimum, const cVec3& Maximum) : minimum(Minimum), maximum(Maximum) {}

    bool operator==(const cBounds& b) const { return minimum == b.minimum && maximum == b.maximum; }
    bool operator!=(const cBounds& b) const { return !(*this == b); }

    /// The smallest box around the n points; `Empty` for n <= 0 (nothing is read then).
    cBounds& FromPoints(const cVec3* points, int n);
    template <class T> cBounds& FromPoints(const cList<T>& list);
    /// The same for points in the plane; both z coordinates become 0.
    cBounds& FromPoints(const cVec2* points, int n);
    /// The eight corners: corner k takes the maximum z when bit 2 of k is set, the maximum y
    /// when bit 1 is set and the maximum x when bits 0 and 1 are equal, so the near face
    /// (minimum z) comes first, as a frustum needs.
    void ToPoints(cVec3* out) const;
    /// The box around the eight corners transformed as points by m; `Empty` when the box is
    /// empty in x or y.
    static cBounds Transform(const cBounds& box, const cMat4& m);
    /// Replaces the box by its transform.
    cBounds& Transform(const cMat4& m) { return *this = Transform(*this, m); }

    /// 0 inside or on the box, else the squared distance to it.
    float DistanceToPointSq(const cVec3& p) const;
    /// The same in x and y only.
    float DistanceToPointSq(const cVec2& p) const;

    /// Ray against box, t in units of dir (hit point origin + t dir). An origin inside hits at
    /// t = 0. t may be negative: a ray pointing away hits when the backward point lies on the
    /// face, so callers compare the hit point with their own limit.
    bool RayIntersection(const cVec3& origin, const cVec3& dir, float& t) const;
    /// Infinite line against box, measured from the minimum planes; false (t = 0) when dir is
    /// zero.
    bool InfLineIntersection(const cVec3& origin, const cVec3& dir, float& t) const;

    static const cBounds Zero, Empty, One;
};

inline constexpr cBounds cBounds::Zero(cVec3(0, 0, 0), cVec3(0, 0, 0));
inline constexpr cBounds cBounds::Empty(cVec3(cMath::Infinity, cMath::Infinity, cMath::Infinity),
                                        cVec3(-cMath::Infinity, -cMath::Infinity, -cMath::Infinity));
inline constexpr cBounds cBounds::One(cVec3(-1, -1, -1), cVec3(1, 1, 1));

template <class T> inline cBounds& cBounds::FromPoints(const cList<T>& list) {
    static_assert(std::is_same<T, cVec3>::value, "a list of cVec3 is expected");
    return FromPoints(list.Count() > 0 ? &list[0] : nullptr, list.Count());
}

} // namespace comms
