/// Grey shading of a normal under the two preview lights and the view direction, which the
/// projection previews set before they shade.
#pragma once

#include "framework/core/cVec3.h"

/// The two light directions and the view direction of the shading.
extern comms::cVec3 G_Light1, G_Light2, G_VDir;

/// Normalises `n` in place; `diffuse` and `specular` receive opaque greys: the diffuse from both
/// lights (black when they light the back), the specular highlight of the reflected view
/// direction sharpened by the gloss `g`.
void GetLCOLOR2(comms::cVec3& n, float g, unsigned& diffuse, unsigned& specular);
