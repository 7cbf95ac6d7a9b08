/// The presets list: one 32-pixel item per preset of `PrManager`, showing its pen, strip and
/// material icons, its name and a line with its radius and depth.
#pragma once

#include "framework/core/Rct.h"

#include <string>

class OnePreset;

/// The item's second line, "r=<radius> d=<depth>%"; each value is "?" when the preset does not
/// store it.
std::string PresetValuesLine(const OnePreset& preset);

/// Where an item's two texts go: top-left corners of the name and of the values line.
struct PresetItemTexts {
    float NameX, NameY, ValuesX, ValuesY;
};
/// The text places of an item `item` whose icons end at `iconsEnd`, for a font `textHeight`
/// high: beside the icons when the item is wider than 91 pixels, else the name at the bottom
/// and the values at the top.
PresetItemTexts PlacePresetItemTexts(const Rct& item, float iconsEnd, float textHeight);
