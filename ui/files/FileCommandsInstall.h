/// Installs the scene and model file commands in the layers below them: the File menu's and
/// the welcome window's handlers, the file dialogs of the widgets, tools and voxel layers, the
/// scene save of the exit routine and the command line, the questions of the model imports and
/// the allocator's last-chance save.
#pragma once

void InstallFileCommandHooks();
