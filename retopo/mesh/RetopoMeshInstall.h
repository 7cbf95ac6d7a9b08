/// Installs what the retopology mesh offers to the subsystems below it: the retopology mesh of
/// the UV set import; registers the bevel dialog's class. Called once from the program's start-up.
#pragma once

void InstallRetopoMeshHooks();
