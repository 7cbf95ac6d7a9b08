/// Installs what the retopology mesh offers to the subsystems below it: the retopology mesh of
/// the UV set import. Called once from the program's start-up.
#pragma once

void InstallRetopoMeshHooks();
