/// The localised button sets the render room's modal boxes show: the installed ones of the
/// interface, else plain English labels made once.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"

ClassArray<_str>& OkCancelButtons();
ClassArray<_str>& YesNoButtons();
