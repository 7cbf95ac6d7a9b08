/// Installs the scene file's services in the layers below it: the load and save of the frame
/// step, the command line and the voxel layer merge, the scene's file name, the crash backup.
#pragma once

/// `ignoreCrash`: the crash handler's flag that the backup load sets.
void InstallSceneFileHooks(bool* ignoreCrash);
