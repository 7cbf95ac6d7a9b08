/// The pen shapes (brush alphas): `BasicPenShape` (weight 1 everywhere) with the per-shape
/// stroke settings, the six radial profiles and the pattern shapes `PatternPen` and `StripPen`
/// that sample a multi-channel pattern. Points are given in the pen's frame: centre (0, 0),
/// radius 1. The weight operations only read and may be called from parallel loops.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_int.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "paint/brush/MCLPattern.h"
#include "ui/tools/PenFrameState.h"

namespace comms {
class cImage;
}

/// Every shape is reflected under the one name "BasicPenShape", with one member list (the
/// order of the property panel and of saved pen settings).
class BasicPenShape : public BaseClass, public PenShapeFrameState {
public:
    BasicPenShape() { Init(); }
    void reset_class(void*) override { Init(); }
    REFLECTED_CLASS(BasicPenShape) { RegisterShapeMembers(); }

    virtual float GetWeight(float x, float y) const;
    /// (1, 1, 1, weight).
    virtual comms::cVec4 GetWeight4D(float x, float y) const;
    /// color = (1, 1, 1, w), channels = (w, 1, 0, 0): height, specular, erase mask, 0.
    virtual void GetWeight8D(float x, float y, comms::cVec4& color, comms::cVec4& channels) const;
    /// 0 outside the square -1..1 x -1..1, else the weight.
    virtual float GetPreviewWeight(float x, float y) const;
    /// (1, 1, 1, 0) outside the square, else `GetWeight4D`.
    virtual comms::cVec4 GetPreviewWeight4D(float x, float y) const;
    /// The shaded relief preview texture (cached; -1 when it cannot be made).
    virtual int GetPreviewTexture();
    /// The flat colour and alpha preview texture (cached); -1 for a shape outside the pen list.
    virtual int GetPreviewTextureBW();
    /// Height / width of the shape's image; 1 for shapes without one.
    virtual float GetAspect() const { return 1; }
    virtual void DeleteTexture() {}
    void Activate() override {}
    virtual void DeActivate() {}

    /// The normal of the preview weight seen as a height field (central differences, step 0.01).
    comms::cVec3 GetNxy(float x, float y) const;
    /// Gives every setting its start value and turns `FadeOnEdge` off.
    void Init();
    void RegisterShapeMembers();
    /// Draws the relief preview into an RGBA image (light from the upper left).
    void CreatePreview(comms::cImage& image);
    /// Draws the flat preview (weight as alpha) into a square RGBA image.
    virtual void CreatePreviewBW(comms::cImage& image);

    int PreviewTexture = -1;
    int PreviewTextureBW = -1;
    float RotationAmplitude = 0;
    float DepthModulator = 1;
    float DepthVariation = 0;
    float OpacityVariation = 0;
    float HueJitter = 0;
    float BrightJitter = 0;
    float SaturationJitter = 0;
    float Jitter = 0;
    bool JitterDependsOnPressure = false;
    bool OpacityVariationDependsOnPressure = false;
    bool DepthVariationDependsOnPressure = false;
    bool RotationAmplitudeDependsOnPressure = false;
    bool RandomFlipX = false;
    bool RandomFlipY = false;
    bool RotateAlongMotion = false;
    bool SkipEraser = false;
    bool SharpShape = false;
    bool KeepColorAlongStroke = false;
    bool UseSpacing = false;
    /// Stamps per pen radius of stroke length.
    float Spacing = 1;

    /// Widens the fade toward surfaces seen edge-on (per-point factor 1.5 instead of 6).
    static inline bool FadeOnEdge = false;
    /// Every shape counts as sharp.
    static inline bool SharpShapeForAll = false;
};

/// A shape whose weight depends on the distance from the centre only.
class RadialPenShape : public BasicPenShape {
public:
    float GetWeight(float x, float y) const override;
    /// The radial profile at r (radii); every profile but this one is 0 for r >= 1 and for NaN.
    virtual float GetWeight(float r) const;
};

class SimplePen : public RadialPenShape {
public:
    using RadialPenShape::GetWeight;
    float GetWeight(float r) const override;
};
class ConePen : public RadialPenShape {
public:
    using RadialPenShape::GetWeight;
    float GetWeight(float r) const override;
};
class SharpPen : public RadialPenShape {
public:
    using RadialPenShape::GetWeight;
    float GetWeight(float r) const override;
};
class SpherePen : public RadialPenShape {
public:
    using RadialPenShape::GetWeight;
    float GetWeight(float r) const override;
};
class VolcanoPen : public RadialPenShape {
public:
    using RadialPenShape::GetWeight;
    float GetWeight(float r) const override;
};
class PlanePen : public RadialPenShape {
public:
    using RadialPenShape::GetWeight;
    float GetWeight(float r) const override;
};

/// A shape that stamps a multi-channel pattern; its pixels exist only while it is active.
class PatternPen : public BasicPenShape {
public:
    float GetWeight(float x, float y) const override;
    comms::cVec4 GetWeight4D(float x, float y) const override;
    void GetWeight8D(float x, float y, comms::cVec4& color, comms::cVec4& channels) const override;
    void Activate() override { Pattern.Activate(); }
    void DeActivate() override { Pattern.DeActivate(); }
    /// Deletes the image file and its settings file.
    void DeleteTexture() override;
    int GetPreviewTexture() override;
    /// From the thumbnail in the user folder's Temp/Thumbs while it is newer than the pattern,
    /// else drawn and saved there (at most three drawings per frame; -1 until a later frame).
    int GetPreviewTextureBW() override;
    /// Lit from the pattern's normals with its colour, specular and alpha.
    void CreatePreviewBW(comms::cImage& image) override;

    MCLPattern Pattern;
};

/// A pattern laid along the stroke; previewed with a half-round profile across it.
class StripPen : public PatternPen {
public:
    float GetPreviewWeight(float x, float y) const override;
    float GetAspect() const override;
};

/// r^(1 + `GeneralPen::FocalShift`); unchanged while the shift is 0.
void TransformGammaR(float& r);
/// The point keeps its direction, its length L becomes L^(1 + shift); the centre stays.
void TransformGammaPt(float& x, float& y);
