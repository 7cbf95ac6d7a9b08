#include "paint/layers/OcclusionDirections.h"

#include "framework/core/cMath.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;

namespace {

constexpr int kCandidates = 25;

// A coordinate of 0 .. 32768 from the next random value, rounded to the nearest whole number.
int Draw() { return int(std::floor(comms::cMath::Rand01() * 32768.0f + 0.5f)); }

// One candidate, its coordinates drawn in the order z, y, x.
cVec3 Candidate(int spread) {
    const int z = Draw() - 16384;
    const int y = spread == 0 ? Draw() / 2 : spread == 1 ? Draw() - 16384 : Draw() - 4096;
    const int x = Draw() - 16384;
    return cVec3(float(x), float(y), float(z)).ToNormal();
}

} // namespace

std::vector<cVec3> ChooseOcclusionDirections(int count, int spread) {
    const int n = std::max(count, 0) / 4 * 4;
    std::vector<cVec3> chosen;
    chosen.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        float best = 10;
        cVec3 kept;
        for (int j = 0; j < kCandidates; ++j) {
            const cVec3 c = Candidate(spread);
            // The candidate's closeness to the directions chosen so far.
            float score = -10;
            for (const cVec3& d : chosen) score = std::max(score, cVec3::Dot(c, d));
            if (score < best) {
                best = score;
                kept = c;
            }
        }
        chosen.push_back(kept);
    }
    return chosen;
}
