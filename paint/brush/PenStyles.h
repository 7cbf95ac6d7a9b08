/// `OnePenStyle` (a material: a texture pattern per channel) and `TextureMask` (a mask image).
/// Stand-ins until the pen presets and masks land: the loaded patterns only.
#pragma once

class TexturePattern;

class OnePenStyle {
public:
    virtual ~OnePenStyle() = default;
    /// The loaded image per channel while active: 0 depth, 1 colour, 2 third channel, 3 specular.
    TexturePattern* ChannelPatterns[4] = {nullptr, nullptr, nullptr, nullptr};
};

class TextureMask {
public:
    virtual ~TextureMask() = default;
    /// The loaded mask image while active.
    TexturePattern* Pattern = nullptr;
};
