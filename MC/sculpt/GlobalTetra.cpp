#include "MC/sculpt/GlobalTetra.h"

// A regular tetrahedron of unit edges standing on one corner at the origin; the first volume
// made centres it.
comms::cVec3 GlobalTetra[4] = {comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(0.5f, 0.8660254f, 0),
                               comms::cVec3(0.5f, 0.28867513f, 0.81649658f)};

void PrepareTetra() {
    comms::cVec3 centre = comms::cVec3::Zero;
    for (const comms::cVec3& p : GlobalTetra) centre += p;
    centre *= 0.25f;
    for (comms::cVec3& p : GlobalTetra) p -= centre;
}
