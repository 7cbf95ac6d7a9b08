/// `InstallSurfaceModificatorHooks`: hands the modificator's state, projection, stroke rod, pen
/// frame and point lists to the subsystems built below it. Called once at start-up.
#pragma once

void InstallSurfaceModificatorHooks();
