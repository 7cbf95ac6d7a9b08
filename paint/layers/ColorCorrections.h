/// The six colour corrections among the layer operations: each maps a point's colour by itself
/// (the top byte, specular or alpha, is kept), weighted back towards the old colour by freeze.
#pragma once

#include "framework/core/cVec3.h"
#include "paint/layers/BasicLayerOp.h"

class CorrectHSV : public BasicLayerOp {
public:
    float DeltaH = 0, DeltaS = 100, DeltaV = 100;
    const char* GetCommandMessage(int) override { return "HSV_LAYER"; }
    const char* GetCommandHint(int) override { return "HSV_LAYER_HINT"; }
    void ApplyToPointOnFace(ModPointInfo* p) override;
    void ApplyToPointPL(ModPointInfoPL* p) override;
    /// The corrected blue, green and red of a colour (packed order, 0..255).
    comms::cVec3 Correct(const comms::cVec4& c) const;
    REFLECTED_CLASS(CorrectHSV);
};

class CorrectCMYK : public BasicLayerOp {
public:
    float DeltaC = 100, DeltaM = 100, DeltaY = 100, DeltaK = 100;
    const char* GetCommandMessage(int) override { return "CMYK_LAYER"; }
    const char* GetCommandHint(int) override { return "CMYK_LAYER_HINT"; }
    void ApplyToPointOnFace(ModPointInfo* p) override;
    void ApplyToPointPL(ModPointInfoPL* p) override;
    /// The corrected blue, green and red of a colour (packed order, 0..255).
    comms::cVec3 Correct(const comms::cVec4& c) const;
    REFLECTED_CLASS(CorrectCMYK);
};

/// The colour becomes the sum of three new primaries weighted by its red, green and blue.
class TransformColorSpace : public BasicLayerOp {
public:
    unsigned NewRed = 0xFFFF0000u, NewGreen = 0xFF00FF00u, NewBlue = 0xFF0000FFu;
    comms::cVec3 RowRed, RowGreen, RowBlue;
    const char* GetCommandMessage(int) override { return "TRANSCOLOR_LAYER"; }
    const char* GetCommandHint(int) override { return "TRANSCOLOR_LAYER_HINT"; }
    /// The rows from the three colours.
    void PreApply() override;
    void ApplyToPointOnFace(ModPointInfo* p) override;
    /// Texel-block layers are left as they are.
    void ApplyToPointPL(ModPointInfoPL*) override {}
    /// The corrected blue, green and red of a colour (packed order, 0..255).
    comms::cVec3 Correct(const comms::cVec4& c) const;
    REFLECTED_CLASS(TransformColorSpace);
};

class CorrectBrightContrast : public BasicLayerOp {
public:
    float Brightness = 0, Contrast = 0;
    const char* GetCommandMessage(int) override { return "BC_LAYER"; }
    const char* GetCommandHint(int) override { return "BC_LAYER_HINT"; }
    void ApplyToPointOnFace(ModPointInfo* p) override;
    void ApplyToPointPL(ModPointInfoPL* p) override;
    /// The corrected blue, green and red of a colour (packed order, 0..255).
    comms::cVec3 Correct(const comms::cVec4& c) const;
    REFLECTED_CLASS(CorrectBrightContrast);
};

class CorrectRGB : public BasicLayerOp {
public:
    float DeltaR = 100, DeltaG = 100, DeltaB = 100;
    const char* GetCommandMessage(int) override { return "RGB_LAYER"; }
    const char* GetCommandHint(int) override { return "RGB_LAYER_HINT"; }
    void ApplyToPointOnFace(ModPointInfo* p) override;
    void ApplyToPointPL(ModPointInfoPL* p) override;
    /// The corrected blue, green and red of a colour (packed order, 0..255).
    comms::cVec3 Correct(const comms::cVec4& c) const;
    REFLECTED_CLASS(CorrectRGB);
};

class CorrectGamma : public BasicLayerOp {
public:
    float Gamma = 1;
    const char* GetCommandMessage(int) override { return "GAMMA_LAYER"; }
    const char* GetCommandHint(int) override { return "GAMMA_LAYER_HINT"; }
    void ApplyToPointOnFace(ModPointInfo* p) override;
    void ApplyToPointPL(ModPointInfoPL* p) override;
    /// The corrected blue, green and red of a colour (packed order, 0..255).
    comms::cVec3 Correct(const comms::cVec4& c) const;
    REFLECTED_CLASS(CorrectGamma);
};
