/// `comms::cSeg`, a segment from start to end that also stands for a ray or an infinite line:
/// each query says by `ConsiderAs` bits which ends bound it. Plain value; the setters derive
/// the unit direction and the length.
#pragma once

#include "framework/core/cVec3.h"

namespace comms {

class cSeg {
public:
    /// Which ends bound the solution of a query; 0 (and any other bits) mean infinite lines.
    using ConsiderAs = int;
    static constexpr ConsiderAs FirstStart = 0x10;   ///< first (or only) segment: parameter >= 0
    static constexpr ConsiderAs FirstEnd = 0x20;     ///< first (or only) segment: parameter <= 1
    static constexpr ConsiderAs SecondStart = 0x40;  ///< second segment: parameter >= 0
    static constexpr ConsiderAs SecondEnd = 0x80;    ///< second segment: parameter <= 1
    static constexpr ConsiderAs Line = 0;
    static constexpr ConsiderAs Ray = FirstStart;
    static constexpr ConsiderAs Segment = FirstStart | FirstEnd;

    cVec3 start;
    cVec3 end;
    /// Stored by the setters; no query reads it.
    float tolerance;
    /// Unit vector from start to end; the raw difference for a segment of zero length.
    cVec3 direction;
    float length;
    /// 1 / length, or 1 for a segment of zero length.
    float invLength;

    /// Leaves the fields unset; use a setter.
    cSeg() = default;

    /// A segment shorter than `cMath::Epsilon` counts as zero length.
    void SetFromEnds(const cVec3& Start, const cVec3& End, float Tolerance) {
        start = Start;
        end = End;
        tolerance = Tolerance;
        direction = End - Start;
        length = direction.Length();
        if (IsZero()) {
            invLength = 1.0f;
        } else {
            invLength = 1.0f / length;
            direction = direction / length;
        }
    }
    /// From origin to origin + dir; the length of dir becomes the segment's length.
    void SetFromRay(const cVec3& origin, const cVec3& dir, float Tolerance) {
        SetFromEnds(origin, origin + dir, Tolerance);
    }
    bool IsZero() const { return length < cMath::Epsilon; }
    /// A validity check that does nothing in this build.
    void AssertValid() const {}

    struct Projection {
        /// Along the segment, 0 at the start and 1 at the end; never clamped.
        float t;
        /// The closest point of the line, ray or segment that the mode selects.
        cVec3 point;
    };
    /// The closest point to p; a zero-length segment gives its start with t = 0.
    Projection ProjectPoint(ConsiderAs mode, const cVec3& p) const {
        if (IsZero()) return {0.0f, start};
        const float h = cVec3::Dot(p - start, direction);
        const float t = h * invLength;
        if ((mode & FirstStart) && t <= 0) return {t, start};
        if ((mode & FirstEnd) && t >= 1) return {t, end};
        return {t, start + h * direction};
    }

    /// The mutually closest points of s1 and s2 under the mode's bounds, from their end points
    /// only. A parameter whose numerator is within `cMath::Epsilon` of 0 counts as 0; parallel
    /// segments take the start of s1 and its projection on s2 (which must not be of zero length).
    static void ClosestPoints(ConsiderAs mode, const cSeg& s1, const cSeg& s2, cVec3& p1, cVec3& p2);
    /// The distance between the points of `ClosestPoints`.
    static float Distance(ConsiderAs mode, const cSeg& s1, const cSeg& s2) {
        cVec3 p1, p2;
        ClosestPoints(mode, s1, s2, p1, p2);
        return cVec3::Distance(p1, p2);
    }
    /// The distance from p to the point of `ProjectPoint`.
    static float Distance(ConsiderAs mode, const cSeg& s, const cVec3& p) {
        return cVec3::Distance(p, s.ProjectPoint(mode, p).point);
    }
};

} // namespace comms
