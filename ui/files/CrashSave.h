/// The last-chance save that the allocator offers when memory runs out.
#pragma once

/// Saves the pens and options, then, when the scene is worth it (more than 1,000 texels, or
/// changed since its last save) and saving is not switched off (`DontSave`), asks
/// "SAVE_WORK_CRASH"; on OK it marks memory as short (`InPoorState`), runs the scene save
/// dialog and waits for the background writer.
void SaveMeshOnCrash();
