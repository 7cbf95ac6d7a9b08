/// `InstallFaceUndoHooks`: lends the scene mesh's stroke history to the surface undo maker and
/// replays its records onto the scene mesh; called once at start-up.
#pragma once

void InstallFaceUndoHooks();
