// The opposite-pair sample tables.
#include "MC/tool/RandPoss.h"

#include "framework/core/cMath.h"

#include <cmath>

comms::cVec3 RandPoss[128];
comms::cVec3 RandPoss2[128];

void SetupRandPoss() {
    for (int i = 0; i < 128; i += 2) {
        const float r = comms::cMath::Rand01();
        // Rounds to the nearest step: 0.3 gives 9830.4, hence 9830 and a length of about 0.29999.
        const int length = static_cast<int>(std::floor(r * 32768.0f + 0.5f));
        const comms::cVec3 p = comms::cVec3::RandNormal() * (static_cast<float>(length) * (1.0f / 32768.0f));
        RandPoss[i] = p;
        // Storing each point next to its opposite makes the whole table sum to zero.
        RandPoss[i + 1] = -p;
    }
    for (int i = 0; i < 128; i += 2) {
        const comms::cVec3 n = comms::cVec3::RandNormal();
        RandPoss2[i] = n;
        RandPoss2[i + 1] = -n;
    }
}
