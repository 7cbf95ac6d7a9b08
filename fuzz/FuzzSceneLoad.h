/// What the fuzz targets that open whole scene files need of the program: a working folder, the
/// start-up's hooks, the voxel tool, the paint mesh's classes, answered message boxes and a
/// recording renderer with the program's vertex formats.
#pragma once

/// Sets all of it up; called once, from a target's initialisation.
void PrepareFuzzSceneLoad();
