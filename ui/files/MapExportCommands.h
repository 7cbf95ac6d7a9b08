/// What the texture map export commands share beyond `PenInterface`: the texture list of an
/// all-UV-sets run and the coefficient of the last displacement export.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "tools/io/OneMtl.h"

class BasicFileDialog;

/// The scale coefficient that the last displacement export returned; the displacement import
/// offers it as its default.
extern float LastDispCoef;
/// The folder of the displacement exports and imports, 512 characters, "UserData\\" at start.
extern char disptemp[512];

/// One entry per file of an export over all UV sets, appended to `list`: the dialog's whole
/// path with UV set 0 when the scene mesh has fewer than two UV sets; otherwise, for every UV
/// set with a material, in order, "<drive><folder><name>_<UV set name><extension>" with the
/// set's index. A UV set name cannot lead the file out of the chosen folder.
void CreateTexList(BasicFileDialog& dialog, ClassArray<OneMtl>& list);
