/// The device copies of the pen's shape, pattern and mask textures, kept in step with the pen:
/// `SyncPenTextures` rebuilds a texture only when what it is made of changed.
#pragma once

/// A pen pattern as the texture upload reads it.
struct PenPatternView {
    int Width = 0, Height = 0;
    /// The loaded pixels and their edited copy (0xAARRGGBB, row after row), and the grey values.
    const unsigned* Pixels = nullptr;
    const unsigned* Pixels2 = nullptr;
    const unsigned char* Bytes = nullptr;
    /// Raised by every edit of the pattern.
    long long Counter = 0;
};

/// What the pen's textures are made of in this frame; identities are the objects' addresses.
struct PenTextureInputs {
    const void* Shape = nullptr;
    /// The shape is a pattern shape of that pattern size.
    bool PatternShape = false;
    int PatternWidth = 0, PatternHeight = 0;
    float Falloff = 0, FocalShift = 0;
    const void* Pen = nullptr;
    bool HasChannel[4] = {false, false, false, false};
    PenPatternView Channels[4];
    const void* MaskHolder = nullptr;
    bool HasMask = false;
    PenPatternView Mask;
    bool InvertMask = false;
};

/// The brush engine's pen and the device code, installed by their owners; without a device
/// (`AssignPenTexture` null) no texture is made.
struct PenTextureHooks {
    static inline void (*Inputs)(PenTextureInputs& out) = nullptr;
    /// `init_cuda`: readies the device once.
    static inline void (*InitDevice)() = nullptr;
    /// `AssignPenTexture`: uploads width x height floats into slot 0 (shape), 1 (pen pattern) or
    /// 2 (mask).
    static inline void (*AssignPenTexture)(const float* values, int width, int height, int slot) = nullptr;
};

/// Every frame before the stroke operations: re-uploads the shape, pen pattern and mask
/// textures whose inputs changed since their last upload.
void SyncPenTextures();
/// Uploads pattern p into `slot`: its green channel (or grey values) as 0..1, inverted for the
/// mask when `invertMask`; a 16 x 16 texture of 1 without a usable pattern.
void AssignTPToPenTex(int slot, const PenPatternView* p, bool invertMask);
