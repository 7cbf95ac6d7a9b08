/// Stand-ins for what the frame calls in subsystems that have not landed yet (the legacy render
/// facade, the main interface, the tool framework and the stroke engine). Each issue that builds
/// one of them removes its stand-in here.
#pragma once

#include "framework/core/Rct.h"

/// The work viewport of the legacy facade.
extern Rct WorkVP;
/// The per-frame counter of the stroke engine.
extern int ntot;
/// The framework settings' grid and wireframe switches, at their defaults (off) until the
/// settings object lands.
extern bool SettingsShowGrid;
extern bool SettingsWireframe;

/// Clears the frame to a plain background colour.
void RenderBackground(const Rct& viewport, float);
void SetupVPTM();
void ProcessNavy();
void TestObj();
/// The exit routine: nothing can be unsaved yet, so it allows quitting without a save.
int onexit();
void SaveSettingsOnExit();
