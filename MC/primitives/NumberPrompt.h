/// `AskNumber`: the one-line text prompt at the mouse through which the shapes' rotate and scale
/// commands ask for a number.
#pragma once

/// The number typed into the prompt, which starts with `initial`; `neutral` when the user
/// cancels or types no number.
float AskNumber(const char* initial, float neutral);
