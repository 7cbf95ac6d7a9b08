/// `TextToolState`: the text tool's font and text, which the voxel tool's text mode shows among
/// its options. The text tool derives from it, so both share one storage.
#pragma once

#include "ClassEngine/reflection/_str.h"

struct TextToolState {
    /// The font handle the font member edits.
    static inline int TextFont = 0;
    static inline _str TypeTextThere;
};
