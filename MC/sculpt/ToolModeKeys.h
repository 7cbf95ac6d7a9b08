/// How the keys meet the voxel tool's current mode in the operations it runs.
#pragma once

/// True when the Ctrl key state equals the current mode's entry of the tool's inversion table.
bool CtrlMatchesMode();
