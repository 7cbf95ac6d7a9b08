// The light drags of the navigation bar: the first light's direction and brightness, and the
// ambient term.
#include "ui/interface/LightsBackground.h"

#include "ui/options/AppOptions.h"

#include <algorithm>

void MoveLight(comms::cVec3& light, int dx, int dy) {
    using comms::cVec3;
    const float l = light.Length();
    cVec3 u = light;
    if (l != 0) u = light / l;
    const cVec3 m(-static_cast<float>(dx) / 150, static_cast<float>(dy) / 150, 0);
    const float a = m.Length();
    cVec3 p = cVec3::Cross(cVec3::Cross(u, m), u);
    p.Normalize();
    cVec3 n = u + p * a;
    n.Normalize();
    // The light stays in front of the model.
    if (n.z < 0.3f) {
        n.z = 0.3f;
        n.Normalize();
    }
    light = n * l;
}

void MoveLightBright(comms::cVec3& light, int dx, int) {
    const float l = light.Length();
    const float bright = std::clamp(l + static_cast<float>(dx) / 256, 0.1f, 2.0f);
    if (l != 0) light = light * (bright / l);
}

void MoveLightAmbient(int dx, int) {
    AppOptions::LightAmbient = std::clamp(AppOptions::LightAmbient + static_cast<float>(dx) / 256, 0.0f, 1.0f);
}
