/// The program's wiring between the layers: the platform's start-up hooks filled from the
/// renderer and the application callbacks, and the widget layers fed from the input service.
#pragma once

/// Installs every hook; call once before `cLinuxMain_Main`.
void InstallStartupHooks();
