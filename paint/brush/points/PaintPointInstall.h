/// Installs what the per-point paint routines give the layers below them: the standard pen's
/// callback pairs for the texel stores, the neighbourhood averages of the colour modifiers and
/// the material depth factor of the pen cursor's profile.
#pragma once

void InstallPaintPointHooks();
