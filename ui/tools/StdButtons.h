/// The localised button sets of the application's message boxes: each element is the text of one
/// button in the order shown; a box given a set answers the 1-based position of the pressed one.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/_str.h"

extern ClassArray<_str> OkCancel, CancelNext, OkNoShow, SaveExitCancel, SaveContinueCancel, OkApplyCancel,
    OkApplyUndoCancel, OkApplySaveLoadCancel, Ok, YesNo;

/// Rebuilds every set with the texts of the current language.
void InitStdButtons();
