/*
 * Follows a line from cube to cube by intersecting the whole line with the planes of the current
 * cube's exit faces. Init sets the line and the first cube; a Step then shifts Cube and Local in
 * opposite directions, so Local stays Start minus Cube.
 */
#include "MC/picking/CubeStepper.h"

#include <algorithm>
#include <cmath>

void CubeStepper::Init(comms::cVec3 start, comms::cVec3 dir) {
    Start = start;
    Dir = dir;
    Running = start;
    // Rounding down keeps Local in 0..1 for negative starts: -0.25 lies in cube -1 with Local
    // 0.75.
    SetCube(static_cast<int>(std::floor(start.x)), static_cast<int>(std::floor(start.y)), static_cast<int>(std::floor(start.z)));
    LastMove[0] = LastMove[1] = LastMove[2] = 0;
}

void CubeStepper::SetCube(int x, int y, int z) {
    Cube[0] = x;
    Cube[1] = y;
    Cube[2] = z;
    Local = Start - comms::cVec3(float(x), float(y), float(z));
}

void CubeStepper::Step() {
    float b = 1;
    for (int a = 0; a < 3; ++a) {
        const float d = Dir[a];
        if (d == 0) continue;
        const int a1 = a == 0 ? 1 : 0, a2 = a == 2 ? 1 : 2;  // the two other axes, in order
        // Crossing of the whole line with the exit face's plane, in the face's coordinates.
        const float along = d < 0 ? -Local[a] : 1 - Local[a];
        const float u = Local[a1] + along * Dir[a1] / d, v = Local[a2] + along * Dir[a2] / d;
        if (!(u >= -b && u < b + 1 && v >= -b && v < b + 1)) continue;
        LastMove[0] = LastMove[1] = LastMove[2] = 0;
        LastMove[a] = d < 0 ? -1 : 1;
        // An accepted hit narrows the tolerance for later axes. With Local (0.5, 0.5, 0.5) and Dir
        // (1, 0.5, 0) the x face is met at u = 0.75, b becomes -0.25, and the y face at u = 1.5 is
        // refused.
        if (a < 2 || d < 0) b = std::min(b, std::max(std::max(-u, u - 1), std::max(-v, v - 1)));
    }
    if (LastMove[0] == 0 && LastMove[1] == 0 && LastMove[2] == 0) return;
    for (int a = 0; a < 3; ++a) {
        Cube[a] += LastMove[a];
        Local[a] -= float(LastMove[a]);
        Running[a] += float(LastMove[a]);
    }
}

float PToRay(comms::cVec3 p, comms::cVec3 origin, comms::cVec3 dir) {
    const comms::cVec3 d = p - origin;
    // A negative t is kept, so points behind the origin are measured to the line as well.
    const float t = comms::cVec3::Dot(d, dir);
    return (dir * t - d).Length();
}
