/// The colour and depth dependence of the pen: `OperateDependence` scales a point's weight by
/// its colour, opacity, height or cavity (`GeneralPen::DepthOnColorDependence`, modes 1 to 15;
/// other modes change nothing). Within a stroke the first weight a vertex point gets is cached
/// and returned again, so the dependence does not drift while the stroke recolours the point.
#pragma once

struct ModPointInfo;
struct ModPointInfoPL;

/// Scales `weight` in place; safe on the worker threads of a stroke pass.
void OperateDependence(float& weight, ModPointInfo& point);
/// The texel form, limited to 0..1 and never cached.
void OperateDependence(float& weight, ModPointInfoPL& point);
/// Empties the cache (nothing when it holds no entry). Main thread, outside a stroke.
void ClearDepHash();
