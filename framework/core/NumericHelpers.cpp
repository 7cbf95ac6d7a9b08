/*
 * Reads decimal numbers, solves monic cubics and computes barycentric weights, three independent
 * services that keep no state of their own. `ToFloat` reports trouble through errno but does not
 * reset it on success, so a caller that checks it must clear it beforehand. Both `BaryCoords`
 * overloads share `Terms` and `Weights`; the one returning bool tests the determinant between the
 * two steps.
 */
#include "framework/core/NumericHelpers.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

float ToFloat(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    float mantissa = 0.0f;
    int exponent = 0;
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits)
        mantissa = static_cast<float>(mantissa * 10.0 + (*p - '0'));
    if (*p == '.') {
        // Fraction digits extend the mantissa and lower the exponent: "12.5e1" collects 125 with
        // exponent -1, and the e1 brings the exponent back to 0.
        for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits, --exponent)
            mantissa = static_cast<float>(mantissa * 10.0 + (*p - '0'));
    }
    if (digits == 0) {
        errno = ERANGE;
        return 0.0f;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool negExp = false;
        if (*p == '+' || *p == '-') negExp = *p++ == '-';
        int e = 0;
        // Saturate far beyond the range test below so long digit runs cannot overflow.
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
            if (e < 100000) e = e * 10 + (*p - '0');
        exponent += negExp ? -e : e;
    }
    if (exponent > 128) {
        errno = ERANGE;
        return negative ? -HUGE_VALF : HUGE_VALF;
    }
    if (exponent < -125) {
        errno = ERANGE;
        return 0.0f;
    }

    float value = negative ? -mantissa : mantissa;
    unsigned int n = static_cast<unsigned int>(exponent < 0 ? -exponent : exponent);
    // Scales by repeated squaring: exponent 5 is binary 101, so the value is multiplied by 10 and
    // by 10^4. The range tests above keep `n` at 128 or less, so `power` stays within a double.
    for (double power = 10.0; n != 0; n >>= 1, power *= power) {
        if (n & 1) value = static_cast<float>(exponent < 0 ? value / power : value * power);
    }
    if (std::fabs(value) > FLT_MAX) {
        errno = ERANGE;
        return negative ? -HUGE_VALF : HUGE_VALF;
    }
    return value;
}

int Cubic(float* roots, float a, float b, float c) {
    const double da = a, db = b, dc = c;
    const float Q = static_cast<float>((da * da - 3.0 * db) / 9.0);
    const float R = static_cast<float>((2.0 * da * da * da - 9.0 * da * db + 27.0 * dc) / 54.0);
    const float Q3 = Q * Q * Q;
    const float R2 = R * R;
    const float aThird = a / 3.0f;
    // Three distinct real roots, found by the trigonometric method and returned unsorted: x^3 - x
    // gives -1, 1, 0.
    if (Q3 > R2) {
        const float theta = std::acos(R / std::sqrt(Q3));
        const float k = -2.0f * std::sqrt(Q);
        const float twoPi = static_cast<float>(2.0 * 3.14159265358979323846);
        roots[0] = k * std::cos(theta / 3.0f) - aThird;
        roots[1] = k * std::cos((theta + twoPi) / 3.0f) - aThird;
        roots[2] = k * std::cos((theta - twoPi) / 3.0f) - aThird;
        return 3;
    }
    // The sign opposite to R lets Q / A pair with A: x^3 - 8 has Q = 0 and R = -4, hence A = 2, B
    // = 0 and the root 2.
    const float s = R > 0 ? -1.0f : 1.0f;
    const float A = s * std::pow(std::fabs(R) + std::sqrt(R2 - Q3), 1.0f / 3.0f);
    // A is 0 when Q and R both are, and the test avoids dividing 0 by 0; the root is then -a / 3.
    const float B = A == 0.0f ? 0.0f : Q / A;
    roots[0] = A + B - aThird;
    return 1;
}

namespace {

// Dot products of the edges and of p, all taken from corner 2, with D the determinant of the 2x2
// system for the first two weights.
struct BaryTerms {
    double d00, d11, d01, d0p, d1p, D;
};

BaryTerms Terms(float x0, float y0, float x1, float y1, float x2, float y2, float px, float py) {
    const float e0x = x0 - x2, e0y = y0 - y2;
    const float e1x = x1 - x2, e1y = y1 - y2;
    const float epx = px - x2, epy = py - y2;
    BaryTerms t;
    t.d00 = e0x * e0x + e0y * e0y;
    t.d11 = e1x * e1x + e1y * e1y;
    t.d01 = e0x * e1x + e0y * e1y;
    t.d0p = e0x * epx + e0y * epy;
    t.d1p = e1x * epx + e1y * epy;
    t.D = t.d00 * t.d11 - t.d01 * t.d01;
    return t;
}

comms::cVec3 Weights(const BaryTerms& t) {
    const float w0 = static_cast<float>((t.d11 * t.d0p - t.d01 * t.d1p) / t.D);
    const float w1 = static_cast<float>((t.d00 * t.d1p - t.d01 * t.d0p) / t.D);
    // Taking the third weight as the remainder makes the three add up to 1 apart from rounding.
    return comms::cVec3(w0, w1, 1.0f - w0 - w1);
}

} // namespace

comms::cVec3 BaryCoords(float x0, float y0, float x1, float y1, float x2, float y2, float px, float py) {
    return Weights(Terms(x0, y0, x1, y1, x2, y2, px, py));
}

bool BaryCoords(float x0, float y0, float x1, float y1, float x2, float y2, float px, float py,
                comms::cVec3& weights) {
    const BaryTerms t = Terms(x0, y0, x1, y1, x2, y2, px, py);
    // D grows with the fourth power of the triangle's size: a right triangle with legs of 1e-6 has
    // D = 1e-24 and counts as degenerate.
    if (std::fabs(t.D) < 1e-20) return false;
    weights = Weights(t);
    return true;
}
