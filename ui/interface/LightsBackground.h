/// The first light's direction and brightness and the ambient term as the navigation drags
/// change them, and the view's background: a vertical gradient, a picture or a panorama.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"

/// Turns the light with the mouse movement, keeping its length (the brightness) and keeping it
/// in front of the plane z = 0.3.
void MoveLight(comms::cVec3& light, int dx, int dy);
/// The light's length plus dx / 256, within 0.1..2; its direction stays.
void MoveLightBright(comms::cVec3& light, int dx, int dy);
/// `AppOptions::LightAmbient` plus dx / 256, within 0..1.
void MoveLightAmbient(int dx, int dy);
/// Paints the background into `rect` (window pixels, y down, clipped to the full viewport)
/// moved down by `yOffset`, and writes the far depth over it.
void RenderBackground(const Rct& rect, float yOffset);
/// Loads "Textures/sky_object.obj" once and makes its drawable form (made again with `rebuild`).
void CreateSkyMesh(bool rebuild);
