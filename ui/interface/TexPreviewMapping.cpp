// Texture space to preview pixels and back. Both axes take half the preview width as their
// centre, so a square texture keeps its proportions in a preview of any height.
#include "ui/interface/TexPreviewMapping.h"

#include "paint/modificator/UVReference.h"
#include "ui/interface/TexPreview.h"

// Converts between preview pixels, screen pixels, texture coordinates and texels. The pixel
// formulas work with w, which runs downwards, and the screen forms add the preview's corner and
// flip w to v. The results follow the pan, zoom, preview width and target size of the moment, so
// those must be set first, with sizes and zoom not zero.
comms::cVec2 CalcPV_UVWith(double x, double y, float shiftU, float shiftV, float scaleUV) {
    const double L = TexPreviewL, S = scaleUV;
    // `scaleUV` is texels per pixel: with width 400, zoom 2, no pan and a 2048 wide target, x 300
    // gives 0.5 + 100 * 2 / 2048, about 0.598.
    const double u = static_cast<double>(shiftU) + 0.5 + (x - 0.5 * L) * S / GlobalRTX;
    const double w = static_cast<double>(shiftV) + 0.5 + (y - 0.5 * L) * S / GlobalRTY;
    return comms::cVec2(static_cast<float>(u), static_cast<float>(w));
}

comms::cVec2 CalcPV_UV(double x, double y) { return CalcPV_UVWith(x, y, ShiftU, ShiftV, ScaleUV); }

comms::cVec2 CalcPV_XY(double u, double w) {
    const double L = TexPreviewL, S = ScaleUV;
    const double x = (u - 0.5 - ShiftU) * GlobalRTX / S + 0.5 * L;
    const double y = (w - 0.5 - ShiftV) * GlobalRTY / S + 0.5 * L;
    return comms::cVec2(static_cast<float>(x), static_cast<float>(y));
}

void UVToS(comms::cVec2& p) {
    const comms::cVec2 s = CalcPV_XY(p.x, 1.0 - p.y);
    p = comms::cVec2(s.x + BaseUVX, s.y + BaseUVY);
}

void UVToS(comms::cVec3& p) {
    comms::cVec2 q(p.x, p.y);
    UVToS(q);
    p = comms::cVec3(q.x, q.y, 0);
}

// Only pan and zoom come from the caller; corner, preview width and target size are still read
// from the shared state.
comms::cVec2 SToUVWith(float x, float y, float shiftU, float shiftV, float scaleUV) {
    const comms::cVec2 uw =
        CalcPV_UVWith(static_cast<double>(x) - BaseUVX, static_cast<double>(y) - BaseUVY, shiftU, shiftV, scaleUV);
    return comms::cVec2(uw.x, 1 - uw.y);
}

void SToUV(comms::cVec2& p) { p = SToUVWith(p.x, p.y, ShiftU, ShiftV, ScaleUV); }

void SToUVS(comms::cVec2& p) {
    SToUV(p);
    p = comms::cVec2(p.x * GlobalRTX, p.y * GlobalRTY);
}

comms::cVec3 UVSToS(comms::cVec3 t) {
    // The incoming z is lost, because the 3D `UVToS` writes 0.
    comms::cVec3 p(t.x / GlobalRTX, t.y / GlobalRTY, t.z);
    UVToS(p);
    return p;
}
