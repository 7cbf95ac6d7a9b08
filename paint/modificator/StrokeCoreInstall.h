/// The start-up wiring of the stroke application core: the frame step's step and stroke end,
/// the undo manager's and vertex undo's release of the stroke's vertex backup, and the
/// stroke-start values the per-point routines read.
#pragma once

void InstallStrokeCoreHooks();
