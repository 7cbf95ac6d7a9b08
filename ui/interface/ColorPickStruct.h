/// `ColorPickStruct`: the state of one colour picker (its kind, mode, pick image and the colour
/// it edits), which outlives the picker's widgets; `CPick` is the main picker's.
#pragma once

#include "framework/core/cVec4.h"
#include "framework/images/cImage.h"

class ColorPickStruct {
public:
    /// 0 triangular, 1 bar, 2 round, 3 quad, 4 image picker.
    int PickerType = 1;
    /// Which part of the picker area the last press started in (0 none).
    int DragTarget = 0;
    /// 0 HSL sliders, 1 RGB sliders.
    int ColorMode = 0;
    /// The next draw of the host rebuilds the picker.
    bool NeedRefresh = false;
    /// Screen rectangle of the picture as last drawn by the image picker; all zero while
    /// another picker is drawn, so that the image navigation acts only over the picture.
    float ImageRect[4] = {0, 0, 0, 0};
    /// The texture drawn for the pick image: the picker's own upload, freed when replaced.
    int PickTexture = -1;
    comms::cImage PickImage;
    /// Children of the container that precede the picker's own widgets.
    int LeadingChildren = 0;
    unsigned char PopUp = 0;
    float Hue = 0, Saturation = 0, Lightness = 0.00001f;
    float Blue = 0, Green = 0, Red = 0;
    /// Colour targets in the pen's layout and scale (blue, green, red, alpha; 0..1) and their
    /// twins.
    comms::cVec4* Targets[4] = {nullptr, nullptr, nullptr, nullptr};
    comms::cVec4* Twins[4] = {nullptr, nullptr, nullptr, nullptr};
    /// Mirrors of the colour dialog: target 0 as red, green, blue, alpha (0..1), the mode and the
    /// type, kept up to date by `SetColor` and `Sync`; null for the main picker.
    float* RgbaOut = nullptr;
    int* ModeOut = nullptr;
    int* TypeOut = nullptr;

    /// Sets target `index` (0..3) and its twin; out-of-range indices are ignored.
    void SetColor(int index, const comms::cVec4& colour);
    /// Target 0 (black when unset).
    comms::cVec4 GetColor() const;
    /// The sliders' values from target 0.
    void ReadSliders();
    /// Copies the mode and the type to the dialog's mirrors.
    void Sync();
    /// Uploads `PickImage` as the pick texture and frees the one shown before, so that a picker
    /// holds one texture however often its image changes. -1 when the upload fails.
    int UploadPickImage();
};

/// The main picker's state; the options keep its type and mode.
extern ColorPickStruct CPick;
