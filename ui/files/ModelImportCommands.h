/// The model commands that are free functions rather than interface methods.
#pragma once

/// Asks the save question, then hands a chosen model to the automatic quad remeshing.
void Autoretopo();
