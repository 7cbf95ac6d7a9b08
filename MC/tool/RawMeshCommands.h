/// The raw mesh commands' file choices: the remembered folder of the picture dialog, and the
/// test of a path naming a scene file.
#pragma once

/// The folder of the last picture chosen for a logo (remembered under "PICKIMG").
extern char PickImgPath[512];

/// True when the path's extension is ".hrb" in any letter case; a name that only contains
/// ".hrb" elsewhere is a model.
bool IsSceneFilePath(const char* path);
