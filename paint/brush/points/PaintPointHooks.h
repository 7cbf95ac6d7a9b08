/// `PaintPointHooks`: what the per-point paint routines ask of subsystems built above them: the
/// fill tools' global modificator and dependence modes, the UV view's mapping of texels, and
/// the surface modificator's stroke history of a face. Each owner installs its entries at
/// start-up; a null entry means the service is absent (no modificator, no dependence, the
/// texel coordinates used as they are, no history).
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

struct ModPointInfo;
struct ModPointInfoPL;
struct OneLayerPoint;

/// What a global modificator keeps for one point between its hooks (on the caller's stack).
struct GlobalModContext {
    float Values[16];
};

/// A fill tool's global modificator: it prepares for each point and may change the amounts.
class GlobalPointModifier {
public:
    virtual ~GlobalPointModifier() = default;
    /// The modificator wants the point's texture coordinates in `Prepare`.
    virtual bool RequiresUV() const { return false; }
    /// The texture coordinates `Prepare` takes for a surface point or a texel, in texels of the
    /// point's render target, so that a pattern lies alike on both kinds of faces.
    virtual comms::cVec2 PointUV(ModPointInfo& point) const = 0;
    virtual comms::cVec2 PointUV(ModPointInfoPL& texel) const = 0;
    virtual void Prepare(const comms::cVec3& normal, const comms::cVec2& uv, const comms::cVec3& position,
                         GlobalModContext& context) const = 0;
    virtual void ModifyDepth(const GlobalModContext& context, float& amount) const = 0;
    virtual void ModifyColor(const GlobalModContext& context, comms::cVec4& color, float& opacity) const = 0;
    virtual void ModifySpecular(const GlobalModContext& context, float& value, float& opacity) const = 0;
};

struct PaintPointHooks {
    /// `GLMOD`: the active global modificator; null when none is active.
    static inline const GlobalPointModifier* (*GlobalModificator)() = nullptr;
    /// `OperateDependence`: scales the pen factor by the dependence mode.
    static inline void (*OperateDependence)(float& f, ModPointInfo& p) = nullptr;
    static inline void (*OperateDependencePL)(float& f, ModPointInfoPL& p) = nullptr;
    /// `UVSToS`: texel coordinates to the view position of that texel in the UV view.
    static inline comms::cVec3 (*UVSToS)(comms::cVec3 p) = nullptr;
    /// The stroke-start value of a face's grid point from the face's stroke history; null for
    /// a face without history.
    static inline const OneLayerPoint* (*StrokeStartValue)(int face, int column, int row) = nullptr;
};
