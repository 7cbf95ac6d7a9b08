/// When the volume render pass binds its dark-gradient texture to a layer shader's
/// "CustomSampler3": while a tool that edits the extracted surface is in use. And the packing of
/// layer colours (first component in the lowest byte).
#pragma once

#include "framework/core/cVec4.h"

/// True while a surface tool is in use: the current extension says it is one, else the mode is
/// a move or surface mode, or a smoothing, measuring, picking, transform or instance mode on a
/// current volume in surface mode; never in the transpose mode.
bool DarkGradientInUse();
/// The colour (components 0..1) times 255, first component in the lowest byte.
unsigned PackColor(const comms::cVec4& c);
/// The packed colour back as components 0..1.
comms::cVec4 UnpackColor(unsigned packed);
