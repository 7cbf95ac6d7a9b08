/*
 * Hands the importers, the picture converters and the text tool to the spline and voxel code
 * through hook pointers, so that code needs no include of them. The spline entries are thin
 * adapters: each turns the hook's rectangle into an `Rct` and forwards the rest unchanged.
 */
#include "tools/curves/CurveToolInstall.h"

#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelCurveHooks.h"
#include "tools/curves/EpsImport.h"
#include "tools/curves/OutlineTrace.h"
#include "tools/curves/PicToPolygons.h"
#include "tools/curves/SvgImport.h"
#include "tools/curves/TextTool.h"
#include "ui/tools/SplineHooks.h"

namespace {

Rct ToRct(const SplineFitRect& r) { return Rct{r.x, r.y, r.width, r.height}; }

} // namespace

void InstallCurveToolServices() {
    RawMeshHooks::ConvertPicToPolygones = ConvertPicToPolygones;
    // `Create3DText` is both request and answer: it is raised before `Process`, and finding it
    // lowered afterwards counts as a rebuild. It is lowered again in either case, so an unanswered
    // request does not linger.
    VoxelCurveHooks::ProcessText3D = [](float thickness) {
        TextTool::Create3DText = true;
        TextTool::Text3DThickness = thickness;
        m_TextTool.Process();
        const bool rebuilt = !TextTool::Create3DText;
        TextTool::Create3DText = false;
        return rebuilt;
    };
    SplineHooks::ParseEps = [](const char* path, DynArray<OneSelPoint, 15>& points, const SplineFitRect& rect) {
        ParseEps(path, points, ToRct(rect));
    };
    SplineHooks::ParseSvg = [](const char* path, DynArray<OneSelPoint, 15>& points, const SplineFitRect& rect) {
        ParseSvg(path, points, ToRct(rect));
    };
    SplineHooks::ConvertPicToContour = [](const comms::cImage& image, DynArray<OneSelPoint, 15>& points,
                                          const SplineFitRect& rect) { ConvertPicToContour(image, points, ToRct(rect)); };
}
