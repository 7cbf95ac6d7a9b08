// The end profiles of a curve: how its cross-section narrows towards one or both ends.
#include "MC/curves/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounded (or, with `linear`, tapered) over a length o at both ends.
float Ends(float t, float o, bool linear) {
    float f = 1;
    if (t < o) {
        const float a = (o - t) / o;
        f = linear ? 1 - a : std::sqrt(1 - a * a);
    }
    if (t > 1 - o) {
        const float a = (t - 1 + o) / o;
        f *= linear ? 1 - a : std::sqrt(1 - a * a);
    }
    return f;
}

}  // namespace

float SplineCurve::GetProfile(float t, float r, float L) const {
    const float P = ProfileValue;
    // Tent over the curve: 0 at both ends, 1 in the middle and negative outside 0..1, where the
    // muscle and tendon kinds return 0.
    const float g = 2 * t > 1 ? 2 - 2 * t : 2 * t;
    switch (ProfileKind) {
    case CP3D_ROUND:
    case CP3D_CONE: {
        // Length of each shaped end as a fraction of the curve: r = 1, L = 10 and P = 2 give 0.2.
        // A zero length keeps the full width and never reaches the division by o in Ends.
        const float o = r / L * P;
        if (!(o != 0)) return 1;
        return Ends(t, o, ProfileKind == CP3D_CONE);
    }
    case CP3D_ARROW:
    case CP3D_BKARROW:
    case CP3D_BOTHARROW: {
        const float c = 3 * r / L * P;
        if (!(c != 0)) return 1;
        double f = 1;
        // The head starts at 1.5 times the width at distance c from its end and falls linearly to
        // 0 at the tip; outside the heads the factor stays 1.
        if (ProfileKind != CP3D_ARROW && t < c) f = (1 - (c - t) / c) * 1.5;
        if (ProfileKind != CP3D_BKARROW && t > 1 - c) f = f * (1 - (t - 1 + c) / c) * 1.5;
        return static_cast<float>(f);
    }
    case CP3D_SHARP:
    case CP3D_BKSHARP:
    case CP3D_BOTHSHARH: {
        const double x = std::min(1.0f, std::max(0.0f, t)), p = std::max(0.0f, P);
        if (ProfileKind == CP3D_SHARP) return static_cast<float>(std::pow(1 - x, p));
        if (ProfileKind == CP3D_BKSHARP) return static_cast<float>(std::pow(x, p));
        // Dividing by the value at t = 0.5 makes the middle 1: with p = 1 that is 0.25 / 0.25.
        return static_cast<float>(std::pow(x, p) * std::pow(1 - x, p) / std::pow(0.5, 2 * p));
    }
    case CP3D_MUSCLE:
        return g < 0 ? 0 : std::sqrt(1 - (1 - g) * (1 - g));
    case CP3D_MUSCLE2:
    case CP3D_TENDON: {
        if (g < 0) return 0;
        const double G = 1 - g, e = std::sqrt(1 - G * G);
        if (ProfileKind == CP3D_MUSCLE2) return static_cast<float>(e * std::exp(-G * G));
        // The middle gets 0.5 while t = 0.25 gets about 1.11, so the curve is thinner at its
        // centre than at its shoulders.
        return static_cast<float>(e * 2 * (1.25 - std::exp(-2 * G * G)));
    }
    default:
        return 1;
    }
}
