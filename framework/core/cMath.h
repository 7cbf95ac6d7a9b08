/// `comms::cMath`: the numeric constants of all math code, the process-wide random generator,
/// half floats, byte-order reversal, the framework checksum and two triangle tests. Also the
/// small generic helpers `min`, `max`, `swap` and `swap2`.
#pragma once

#include <atomic>
#include <cmath>
#include <utility>

namespace comms {

class cVec3;

class cMath {
public:
    static constexpr double dPi = 3.14159265358979323846;
    static constexpr double dTwoPi = 2.0 * dPi;
    static constexpr double dHalfPi = 0.5 * dPi;
    static constexpr double dRadsPerDeg = dPi / 180.0;
    static constexpr double dDegsPerRad = 180.0 / dPi;

    static constexpr float Pi = static_cast<float>(dPi);
    static constexpr float TwoPi = static_cast<float>(dTwoPi);
    static constexpr float HalfPi = static_cast<float>(dHalfPi);
    static constexpr float QuarterPi = static_cast<float>(0.25 * dPi);
    // Formed in single precision from Pi: 180 / Pi rounds to 57.2957764, not to the nearest
    // float of the exact quotient.
    static constexpr float RadsPerDeg = Pi / 180.0f;
    static constexpr float DegsPerRad = 180.0f / Pi;

    static constexpr float SecsPerMs = 0.001f;
    static constexpr float MsPerSec = 1000.0f;

    /// The general tolerance of geometry code.
    static constexpr float Epsilon = 0.001f;
    /// `Epsilon` squared in single precision (one unit above `MatrixEpsilon`).
    static constexpr float EpsilonSq = Epsilon * Epsilon;
    static constexpr float SpaceEpsilon = 0.1f;
    /// A large finite value, not the IEEE infinity.
    static constexpr float Infinity = 1e30f;
    static constexpr float MatrixEpsilon = 1e-6f;
    /// Determinants at or below this magnitude make the matrix inverses fail.
    static constexpr float MatrixInvertEpsilon = 1e-14f;
    static constexpr double dEpsilon = 1e-6;
    static constexpr float Sqrt1Over2 = 0.707106781186547524f;
    static constexpr float Sqrt1Over3 = 0.577350269189625765f;

    static constexpr double DoubleMinValue = -1.7976931348623157e308;
    static constexpr double DoubleMaxValue = 1.7976931348623157e308;
    static constexpr float FloatMaxValue = 3.40282347e38f;
    /// The smallest positive normal float (not the most negative one).
    static constexpr float FloatMinValue = 1.17549435e-38f;
    static constexpr int IntMinValue = -2147483647 - 1;
    static constexpr int IntMaxValue = 2147483647;

    /// Wall clock in seconds since the epoch, installed by the platform layer so that tests can
    /// fix it; while null, `Randomize` reads the system clock itself.
    static inline double (*AcquireClockSeconds)() = nullptr;

    /// Seeds the shared generator; 0xFFFFFFFF takes the whole seconds of the wall clock instead.
    static void Randomize(unsigned int seed);
    /// [0, 1); advances the generator once.
    static float Rand01();
    /// [-1, 1); advances the generator once.
    static float RandRange1();

    /// IEEE half float, rounding to nearest with ties away from zero; overflow gives infinity,
    /// values below half the smallest subnormal give a signed zero.
    static unsigned short Float2Half(float value);
    /// Exact.
    static float Half2Float(unsigned short half);

    /// Reverse the byte order of `count` consecutive 2-, 4- or 8-byte items in place; return the
    /// address just past the last item (`data` itself for count <= 0).
    static void* EndianSwap2(void* data, int count);
    static void* EndianSwap4(void* data, int count);
    static void* EndianSwap8(void* data, int count);
    /// Reverses the byte order inside `count` records laid out by `format`: "b" skips a byte,
    /// "w", "d" and "q" reverse 2, 4 and 8 bytes, a decimal number repeats the next letter, other
    /// letters are ignored. Returns the address after the last byte walked; a null format or a
    /// count <= 0 changes nothing.
    static void* EndianSwap(void* data, const char* format, int count);

    /// The framework's table-driven 32-bit checksum (generator 0xDEBB20E3, so it differs from
    /// CRC-32); 0 for a length of 0 or one that is negative as a 32-bit value.
    static unsigned int Checksum(const void* data, unsigned long length);

    /// Whether p, projected onto the triangle's plane, lies inside: the edges a-b and a-c count
    /// as inside, the edge b-c as outside; a degenerate triangle contains nothing.
    static bool PointInTriangle(const cVec3& p, const cVec3& a, const cVec3& b, const cVec3& c);
    /// Ray against triangle. On a hit writes t (in units of dir, may be negative) and the
    /// barycentric u, v of p1 and p2; after a miss u and v may hold intermediate values and t is
    /// untouched. With cullBack only the front side (seen against e1 x e2) is hit.
    static bool RayTri(const cVec3& orig, const cVec3& dir, const cVec3& p0, const cVec3& p1,
                       const cVec3& p2, float& u, float& v, float& t, bool cullBack);
};

/// The state of the shared random generator (0 at start). Draws update it atomically, so the
/// sequence is well defined for one thread and every concurrent draw gets its own step.
extern std::atomic<unsigned int> s_RandSeed;

namespace detail {
// Inverse trigonometry with the argument clamped to [-1, 1], as every angle extraction needs:
// rounding pushes cosines and sines of unit vectors slightly past the ends.
inline float ClampedAcos(float c) { return c <= -1 ? cMath::Pi : c >= 1 ? 0.0f : std::acos(c); }

// Weights of the two ends of a spherical interpolation whose ends have the cosine d: the sine
// weights while 1 - d exceeds `linearBelow`, the plain linear ones closer than that.
inline void SlerpWeights(float d, float t, float linearBelow, float& wa, float& wb) {
    if (1.0f - d > linearBelow) {
        const float theta = ClampedAcos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    } else {
        wa = 1.0f - t;
        wb = t;
    }
}
inline float ClampedAsinDegrees(float s) {
    return s <= -1 ? -90.0f : s >= 1 ? 90.0f : std::asin(s) * cMath::DegsPerRad;
}
} // namespace detail

} // namespace comms

// The generic helpers live in the global namespace, where application classes reach them.

/// a if a < b, else b.
template <class T> inline T min(T a, T b) { return a < b ? a : b; }
/// a if a > b, else b.
template <class T> inline T max(T a, T b) { return a > b ? a : b; }
// `swap` is the standard one, so that argument-dependent lookup never finds two candidates.
using std::swap;
template <class T> inline void swap2(T& a, T& b) { std::swap(a, b); }

