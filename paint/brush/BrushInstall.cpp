/*
 * Connects the brush engine to the subsystems below it by filling their hook slots with callbacks.
 * InstallBrushHooks is the single entry point: it runs the group installers and then sets the
 * remaining slots itself. The callbacks read the pen state in GeneralPen and the stroke in TMaster
 * when they are called, so a change of shape, pen or stroke needs no new installation. Some slots
 * hold the address of a pen variable instead, which lets the other side work on the pen's own
 * value. The three callbacks that save, mirror and restore the trajectory share one saved point
 * list.
 */
#include "paint/brush/BrushInstall.h"

#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/tool/PenTextures.h"
#include "MC/tool/VoxelCurveHooks.h"
#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/RectSelectionHooks.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/surface/VoxMeshExport.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeExportHooks.h"
#include "MC/volume/ShaderEstimator.h"
#include "paint/brush/ColorConversions.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenModulation.h"
#include "tools/geometry/handles/HandleHooks.h"
#include "paint/brush/SelectionWeights.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/Trajectory.h"
#include "framework/core/cStr.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/WidgetHooks.h"

namespace {

// The trajectory as it was before the symmetry copies of a voxel operation.
comms::cList<TrajectoryPoint> g_Kept;

// Starts from the saved list on each call, so a second symmetry copy is made from the original
// stroke and not from the first copy. SaveTrajectory has to run before it, otherwise the current
// stroke is replaced by an empty or outdated list. Fields other than the position and the five
// vectors keep their saved values.
void MirrorTrajectory(const comms::cMat4& m) {
    TMaster.Points = g_Kept;
    for (int i = 0; i < TMaster.Points.Count(); ++i) {
        TrajectoryPoint& p = TMaster.Points[i];
        p.Pos.TransformCoordinate(m);
        // These are directions, so they take the normal transform and not the coordinate transform
        // used for the position; the translation of the matrix must not bend them.
        for (comms::cVec3* d : {&p.N, &p.PenX, &p.PenY, &p.Dir, &p.Side}) d->TransformNormal(m);
    }
}

// Every shape the pen holds is a `BasicPenShape`.
const BasicPenShape* Shape() { return static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr); }

void InstallSculptPenHooks() {
    using H = SculptPenHooks;
    // Without a chosen shape the weight is 1 everywhere, which is also what a plain BasicPenShape
    // returns.
    H::ShapeWeight = [](float x, float y) { return Shape() != nullptr ? Shape()->GetWeight(x, y) : 1.f; };
    H::Falloff = [] { return GeneralPen::Falloff; };
    H::CurrentShape = [] { return GeneralPen::CurrentShape; };
    H::ShapeUsesSpacing = [] { return Shape() != nullptr && Shape()->UseSpacing; };
    // Index 0 stands for no strip, the same reading that CreateTrajectory relies on.
    H::StripChosen = [] { return GeneralPen::CurrentStrip > 0; };
    H::ImageOrMaskChosen = [] { return GeneralPen::CurrentPen != 0 || GeneralPen::CurrentPattern != 0; };
    H::Modulation = PenModulation;
    H::SelWeightSigned = GeneralPen::GetSelWeightSigned;
    H::MaxSelWeight = GetMaxSelWeight;
    H::SelWeightSignedZ = GeneralPen::GetSelWeightSignedZ;
    H::BorderWidth = [] { return GeneralPen::BorderWidth; };
    H::ColorOpacity = [] { return GeneralPen::ColorOpacity; };
    H::AllowOpacityVariation = [] { return GeneralPen::AllowOpacityVariation; };
    // TMaster's queries are members, so they are wrapped in lambdas that can be stored and called
    // without an object.
    H::DispSharpVox = [](const comms::cVec3& p) { return TMaster.GetDispSharpVox(p); };
    H::DispVoxA = [](const comms::cVec3& p) { return TMaster.GetDispVoxA(p); };
    HandleHooks::VisibleGrid = [] { return GeneralPen::VisibleGrid; };
}

// Builds a view that borrows the pattern's buffers instead of owning pixels. The pointers hold
// only while the pattern lives and its vectors are not resized, so a view should be used at once
// and not kept. An empty buffer is passed as null.
PenPatternView PatternView(const TexturePattern& p) {
    PenPatternView v;
    v.Width = p.Width;
    v.Height = p.Height;
    v.Pixels = p.Pixels.empty() ? nullptr : p.Pixels.data();
    // The edited copy is the one that sampling reads when the pattern was edited.
    const std::vector<unsigned>& edited = !p.AdjustedPixels.empty() ? p.AdjustedPixels : p.DistortedPixels;
    // The adjusted pixels win when both edited copies exist. The reference binds to the pattern's
    // own vector, so the pointer taken here does not point into a temporary.
    v.Pixels2 = edited.empty() ? nullptr : edited.data();
    v.Bytes = p.GreyMap.empty() ? nullptr : p.GreyMap.data();
    v.Counter = static_cast<long long>(p.ChangeCounter);
    return v;
}

// What the voxel tool's device textures are made of: the shape, the pen's patterns and the mask.
void PenTextureSources(PenTextureInputs& in) {
    // Flags such as PatternShape and HasMask are only ever raised in this function, and the
    // channel flags stay untouched without a pen. The caller therefore has to pass a freshly
    // initialised structure, or values of an earlier pen would remain.
    in.Shape = GeneralPen::CurrentShapePtr;
    // The cast gives null for a missing shape as well as for a radial one, so no separate test is
    // needed. A StripPen passes too, since it derives from PatternPen.
    if (const auto* pattern = dynamic_cast<const PatternPen*>(Shape())) {
        in.PatternShape = true;
        in.PatternWidth = pattern->Pattern.Width();
        in.PatternHeight = pattern->Pattern.Height();
    }
    in.Falloff = GeneralPen::Falloff;
    in.FocalShift = GeneralPen::FocalShift;
    in.Pen = GeneralPen::CurrentPenPtr;
    if (const OnePenStyle* pen = GeneralPen::CurrentPenPtr) {
        for (int c = 0; c < 4; ++c) {
            in.HasChannel[c] = pen->ChannelPatterns[c] != nullptr;
            if (in.HasChannel[c]) in.Channels[c] = PatternView(*pen->ChannelPatterns[c]);
        }
    }
    in.MaskHolder = GeneralPen::CurrentPatternPtr;
    // A chosen mask whose pattern is absent counts as no mask, although MaskHolder still carries
    // its pointer.
    if (const TextureMask* mask = GeneralPen::CurrentPatternPtr; mask != nullptr && mask->Pattern != nullptr) {
        in.HasMask = true;
        in.Mask = PatternView(*mask->Pattern);
    }
    in.InvertMask = GeneralPen::InvertMask;
}

// The voxel tool's frame step takes its stroke points and the folders' chosen files from the pen.
// The voxel tool's rectangle operations widen the border and rasterise the outline themselves.
void InstallRectSelectionHooks() {
    using H = RectSelectionHooks;
    // Given as an address so that the rectangle operations can change the pen's own width. The
    // sculpt hook of the same name reads this variable too and sees the change.
    H::BorderWidth = &GeneralPen::BorderWidth;
    H::AllowRoundingInCurveBuffer = &AllowRoundingInCurveBuffer;
    H::ClearSelectionBuffers = [] {
        GeneralPen::CurvBuff.Clear();
        GeneralPen::ZCheck.Clear();
    };
    // Both branches rasterise GeneralPen::SelPoints, so the outline must be in that list before
    // the call; the flag only picks between the plain and the signed buffer.
    H::RasteriseOutline = [](bool insideDepth) {
        if (insideDepth) {
            GeneralPen::CurvBuff.CreateCurveBuffer(GeneralPen::SelPoints, true);
        } else {
            GeneralPen::CurvBuff.CreateSignedCurveBuffer(GeneralPen::SelPoints, true);
        }
    };
}

void InstallVoxelStrokeHooks() {
    using H = VoxelFrameStepHooks;
    H::CreateTrajectory = [] {
        // The last argument is true only when no strip is chosen and the shape does not ask for
        // spacing. With strip 0 and no shape it is true; with strip 2 it is false whatever the
        // shape says.
        const bool free = GeneralPen::CurrentStrip == 0 && (Shape() == nullptr || !Shape()->UseSpacing);
        TMaster.Create(false, true, 0.33f, free);
    };
    H::ConstructTrajectory = [](PenPointList& points) { GeneralPen::ConstructTrajectory(points, false); };
    H::AllowDepthVariation = [] { return GeneralPen::AllowDepthVariation; };
    // For an empty trajectory the result is false and the caller's start point keeps its old
    // value.
    H::TrajectoryStart = [](comms::cVec3& start) {
        if (TMaster.Points.Count() == 0) return false;
        start = TMaster.Points[0].Pos;
        return true;
    };
    // Returns the address of the folder's pending item, not a copy, so the frame step looks at the
    // folder's present choice.
    H::SplFolderChoice = [] { return &GeneralPen::SplFolder.PendingItem; };
    H::ObjFolderChoice = [] { return &GeneralPen::ObjFolder.PendingItem; };
    // The explicit return type converts the shape to its PenShapeFrameState base, which is the
    // form the hook hands out. An empty shape list gives null.
    H::FirstRadialShape = []() -> PenShapeFrameState* {
        return GeneralPen::RadialShapes.NValues > 0 ? GeneralPen::RadialShapes[0] : nullptr;
    };
    PenTextureHooks::Inputs = PenTextureSources;
}

// The stroke queries of the surface-mode callbacks and pools.
void InstallSurfTrajectoryHooks() {
    using H = SurfTrajectoryHooks;
    // These wrappers ask TMaster at the time of the call, so while a symmetry copy is being worked
    // on they answer for the mirrored stroke.
    H::GetPlane = [](const comms::cVec3& p, comms::cVec4& pl, comms::cVec3& n, float c) { TMaster.GetPlane(p, pl, n, c); };
    H::GetClay = [](const comms::cVec3& p, comms::cVec4& pl, comms::cVec3& n, float c) { TMaster.GetClay(p, pl, n, c); };
    H::GetClayTube = [](const comms::cVec3& p, comms::cVec4& pl, comms::cVec3& n, float c) {
        TMaster.GetClayTube(p, pl, n, c);
    };
    H::GetClayMud = [](const comms::cVec3& p, comms::cVec4& pl, comms::cVec3& n, float c) { TMaster.GetClayMud(p, pl, n, c); };
    H::GetClayClaw = [](const comms::cVec3& p, comms::cVec4& pl, comms::cVec3& n, float c) {
        TMaster.GetClayClaw(p, pl, n, c);
    };
    H::GetDispA = [](const comms::cVec3& p) { return TMaster.GetDispA(p); };
    H::GetDisp = [](const comms::cVec3& p, comms::cVec3 v) { return TMaster.GetDisp(p, v); };
    H::GetDispSharp = [](const comms::cVec3& p) { return TMaster.GetDispSharp(p); };
    H::GetDispSharp2 = [](const comms::cVec3& p, comms::cVec3 v) { return TMaster.GetDispSharp2(p, v); };
    H::GetDispScalar = [](const comms::cVec3& p, float s) { return TMaster.GetDispScalar(p, s); };
    H::GetDispScalarSharp = [](const comms::cVec3& p) { return TMaster.GetDispScalarSharp(p); };
    H::IntersectsWith = [](const AABoundBox& b) { return TMaster.IntersectsWith(b); };
    // Replaces the normal of every stroke point by one vector; the other directions of the point
    // are left as they were.
    H::SetNormals = [](const comms::cVec3& n) {
        for (int i = 0; i < TMaster.Points.Count(); ++i) TMaster.Points[i].N = n;
    };
}

// The libraries' services to the voxel export, the exit routine and the frame step.
void InstallLibraryHooks() {
    VolumeExportHooks::ObjectsFolder = [] { return GeneralPen::ObjFolder.GetCurrFolder(); };
    VolumeExportHooks::AddObjectItem = [](const char* path) { GeneralPen::ObjFolder.AddItem(path); };
    VolumeExportHooks::MeasureScale = [] { return GeneralPen::MeasureScale; };
    VoxelCurveHooks::SplinesFolder = [] { return GeneralPen::SplFolder.GetCurrFolder(); };
    VoxelCurveHooks::AddSplineItem = [](const char* path) { GeneralPen::SplFolder.AddItem(path); };
    LayerCommandHooks::SaveCurveProfile = [](VolumeObject& volume, const comms::cMat4& m, unsigned int stamp) {
        // The stamp is written as eight hexadecimal digits, so 0x1A2B gives zvox_spl_00001A2B.obj.
        // Nothing is put between folder and name, so the folder text must end with its separator.
        const comms::cStr path = comms::cStr::Format("%szvox_spl_%08X.obj", GeneralPen::SplFolder.GetCurrFolder(), stamp);
        // The item is added only after a successful save, so a failed export leaves no entry
        // without a file.
        if (!SaveSurfaceMesh(volume, true, true, m, path.ToCharPtr())) return false;
        GeneralPen::SplFolder.AddItem(path.ToCharPtr());
        return true;
    };
    SceneFileHooks::SaveAllPensInfo = GeneralPen::SaveAllPensInfo;
    FrameStepHooks::CreatePenPreviews = [] {
        // Slots of the pen list can be null and are passed over.
        for (int i = 0; i < GeneralPen::Pens.NValues; ++i)
            if (GeneralPen::Pens[i] != nullptr) GeneralPen::Pens[i]->CreatePreview();
    };
}

// The status line tells how to paint with a material once the current preset carries a depth,
// colour or third-channel pattern that is switched on.
bool PenHasEnabledPattern() {
    const OnePenStyle* pen = GeneralPen::CurrentPenPtr;
    if (pen == nullptr) return false;
    // The loop stops before index 3: a pen whose only pattern sits in the fourth channel gives
    // false here, though PenTextureSources still passes that channel on. A pattern that is present
    // but switched off does not count either.
    for (int k = 0; k < 3; ++k) {
        if (pen->ChannelPatterns[k] != nullptr && pen->ChannelEnabled[k]) return true;
    }
    return false;
}

} // namespace

// No slot is assigned twice, so the order of the group installers does not matter. What matters is
// that this runs before the subsystems first call their hooks.
void InstallBrushHooks() {
    InstallLibraryHooks();
    InstallSculptPenHooks();
    InstallRectSelectionHooks();
    InstallVoxelStrokeHooks();
    InstallSurfTrajectoryHooks();
    VoxelInterfaceHooks::AllowSmoothVariation = &GeneralPen::AllowSmoothVariation;
    // The same variable that the sculpt hook ColorOpacity returns by value, so a change made
    // through this address shows there as well.
    VoxelInterfaceHooks::ColorOpacity = &GeneralPen::ColorOpacity;
    ToolSelectionHooks::SelPointsToSpline = GeneralPen::SelPointsToSpline;
    ToolSelectionHooks::FindSplineInsPoint = GeneralPen::FindSplineInsPoint;
    FrameStepHooks::GetNextStrokePoint = GeneralPen::GetNextStrokePoint;
    FrameStepHooks::RenderMtlPreview = [] { GeneralPen::RenderMtlPreview(nullptr); };
    // The hook takes the flags first and the point last, GeneralPen::RenderOnPen the other way
    // round. The five flags are plain bools, so a swapped pair would still compile; keep their
    // order in step on both sides.
    FrameStepHooks::RenderOnPen = [](bool mtl, bool shape, bool opacity, bool simple, bool smooth, const comms::cVec3& p,
                                     float radius) { GeneralPen::RenderOnPen(p, radius, mtl, shape, opacity, simple, smooth); };
    FrameStepHooks::DrawStrokePreview = GeneralPen::DrawStrokePreview;
    LayerTreeHooks::SetPenColor = [](const comms::cVec4& c) { GeneralPen::Color = c; };
    FrameStepHooks::LoadPalette = GeneralPen::LoadPalette;
    FrameStepHooks::HaveStrokes = GeneralPen::HaveStrokes;
    FrameStepHooks::GetPointScale = [](const comms::cVec3& p, const comms::cMat4& m) {
        // Works on a copy so that the caller's constant matrix cannot be changed by the call.
        comms::cMat4 copy = m;
        return GetPointScale(p, copy);
    };
    FrameStepHooks::TrajectoryClear = [] { TMaster.Clear(); };
    FrameStepHooks::ClearStrokeColor = [] { fcolor0 = comms::cVec4(0, 0, 0, 0); };
    EstimateHooks::RGBtoHSV = [](const comms::cVec3& rgb) {
        // The conversion exchanges the first and third components of its input in place, so it
        // gets a copy and the estimator's colour stays intact.
        comms::cVec3 in = rgb, hsv;
        RGBtoHSV(in, hsv);
        return hsv;
    };
    EstimateHooks::HSVtoRGB = [](const comms::cVec3& hsv) {
        // Copied for a similar reason: HSVtoRGB writes the wrapped hue back into its input.
        comms::cVec3 in = hsv, rgb;
        HSVtoRGB(in, rgb);
        return rgb;
    };
    EstimateHooks::LoadTexture = [](const char* file, EstimatorTexture& out) {
        TexturePattern p;
        // Cleared first, so that a failed read leaves an empty texture and not the previous one. A
        // file that loads without pixels is reported as a failure too.
        out = EstimatorTexture();
        if (!p.LoadTexture(file, false) || p.Pixels.empty()) return false;
        out.Width = p.Width;
        out.Height = p.Height;
        // Hands the pixel buffer over without copying it; the local pattern is discarded right
        // after.
        out.Pixels.swap(p.Pixels);
        return true;
    };
    EstimateHooks::GetAvgColor = GetAvgColor;
    // The flag selects the mask's placement, otherwise the material's; the next hook makes the
    // same choice, so both act on one placement.
    FrameStepHooks::PatternProcessMouse = [](bool mask) { (mask ? TransMask : TransMtl).ProcessMouse(); };
    FrameStepHooks::PatternCreateWorldToUVSpace = [](bool mask) { (mask ? TransMask : TransMtl).CreateWorldToUVSpace(); };
    FrameStepHooks::PenHasEnabledPattern = PenHasEnabledPattern;
    WidgetMemberHooks::MeasureScale = &GeneralPen::MeasureScale;
    KeyStateHooks::PenDistortMode = [] { return GeneralPen::DistortMode; };
    KeyStateHooks::HasPenOrPattern = [] { return GeneralPen::CurrentPenPtr != nullptr || GeneralPen::CurrentPatternPtr != nullptr; };
    // The expected order is save, any number of mirror calls, then restore. Saving again before
    // the restore would keep a mirrored stroke in place of the original.
    SculptHooks::SaveTrajectory = [] { g_Kept = TMaster.Points; };
    SculptHooks::MirrorTrajectory = MirrorTrajectory;
    SculptHooks::RestoreTrajectory = [] { TMaster.Points = g_Kept; };
}
