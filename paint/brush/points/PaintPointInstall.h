/// Installs what the per-point paint routines give the layers below them: the standard pen's
/// callback pairs for the texel stores and the neighbourhood averages of the colour modifiers.
#pragma once

void InstallPaintPointHooks();
