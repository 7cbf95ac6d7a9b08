/// `OnePenStyle` (a material: a texture pattern and an enable flag per channel) and
/// `TextureMask` (a mask image). Stand-ins until the pen presets and masks land: empty items.
#pragma once

class OnePenStyle {
public:
    virtual ~OnePenStyle() = default;
};

class TextureMask {
public:
    virtual ~TextureMask() = default;
};
