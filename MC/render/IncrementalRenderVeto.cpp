/*
 * Derives the veto from `PBG` alone; a `DraggedPoint` of -1 means no drag.
 */
#include "MC/render/IncrementalRenderVeto.h"

#include "MC/sculpt/PolynomeBackground.h"

bool DiasableIncRenderEx() { return PBG.DraggedPoint != -1 || PBG.Editing; }
