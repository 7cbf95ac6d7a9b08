/// `FillModificator`: the fill tool's pattern as a global modificator of the pen routines. Per
/// point, `Prepare` turns the position into the pattern value; `ModDepth`, `ModColor`,
/// `ModSpecl` and `ModFreeze` then adjust the amounts about to be written. `GLMOD` is the one
/// the pen routines consult (null: none). Also `GetUVfrmPI` (texture coordinates of a point
/// record in texels) and `nequalM` (do two matrices map space visibly differently).
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "paint/brush/points/PaintPointHooks.h"

class BasicDistortion;
struct ModPointInfo;
struct ModPointInfoPL;

class FillModificator : public GlobalPointModifier {
public:
    /// The pattern value at q (world units) with normal m and texture coordinates uv (texels):
    /// colour factors in x, y, z and the value in w.
    comms::cVec4 Prepare(comms::cVec3 q, const comms::cVec3& m, const comms::cVec2& uv) const;
    void ModDepth(float& depth, const comms::cVec4* v) const;
    /// colour 0..255, opacity 0..1.
    void ModColor(comms::cVec4& colour, float& opacity, const comms::cVec4* v) const;
    /// specular 0..255; the second argument is not used.
    void ModSpecl(float& specular, float& unused, const comms::cVec4* v) const;
    /// Never lowers the freeze (0..1).
    void ModFreeze(float& freeze, const comms::cVec4* v) const;
    /// Takes the selected pattern (the editable copy when there is one) and unpacks the colours;
    /// runs after any change of the pattern selection or of the colours.
    void Setup();
    /// Forgets the pattern in use.
    void ClearPattern() { Pattern = nullptr; }

    // The pen routines' side: the value travels in the caller's context.
    bool RequiresUV() const override;
    /// `GetUVfrmPI` of the point.
    comms::cVec2 PointUV(ModPointInfo& point) const override;
    comms::cVec2 PointUV(ModPointInfoPL& texel) const override;
    void Prepare(const comms::cVec3& normal, const comms::cVec2& uv, const comms::cVec3& position,
                 GlobalModContext& context) const override;
    void ModifyDepth(const GlobalModContext& context, float& amount) const override;
    void ModifyColor(const GlobalModContext& context, comms::cVec4& color, float& opacity) const override;
    void ModifySpecular(const GlobalModContext& context, float& value, float& opacity) const override;

    comms::cVec4 Color1 = comms::cVec4(0, 0, 0, 0), Color2 = comms::cVec4(0, 0, 0, 0);
    BasicDistortion* Pattern = nullptr;
};

extern FillModificator FillMOD;
/// The active global modificator, null when none.
extern FillModificator* GLMOD;
/// The selected pattern wants texture coordinates.
extern bool RequiresUV;

comms::cVec2 GetUVfrmPI(ModPointInfoPL& p);
comms::cVec2 GetUVfrmPI(ModPointInfo& p);
/// The texture size of the face's render target in texels; (1, 1) for a face without one.
comms::cVec2 TargetTextureSize(int face);
/// True when the six points at +-50 on the axes land more than 0.001 apart under a and b.
bool nequalM(comms::cMat4& a, comms::cMat4& b);
