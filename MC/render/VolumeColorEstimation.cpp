// Estimation of a volume's colour from its shader parameters, once per bake: the estimated colour
// and specular, the estimator, and the voxel proxy of a surface-mode volume.
#include "MC/render/ColorEstimation.h"

#include "MC/render/VoxShaderHooks.h"
#include "MC/tool/VoxelToolHelpers.h"
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/PackedColors.h"
#include "framework/core/cMath.h"

#include <algorithm>

// Eight frames of three axes each, filled once by CheckRmat and then unchanged for the rest of the
// run.
comms::cVec3 rmat[8][3];
bool rmatinit = false;

// EstimateObjectColor calls this first, so the frames are filled by the time an estimated volume
// is queried through InRmat.
void CheckRmat() {
    if (rmatinit) return;
    rmatinit = true;
    for (auto& frame : rmat) {
        const comms::cVec3 e = comms::cVec3::RandNormal();
        comms::cVec3 s;
        // A random vector parallel to e gives a zero cross product, which has no direction to
        // normalise, so another is drawn until the product has a length.
        do {
            s = comms::cVec3::Cross(e, comms::cVec3::RandNormal());
        } while (s.LengthSq() == 0);
        s.Normalize();
        comms::cVec3 t = comms::cVec3::Cross(e, s);
        t.Normalize();
        frame[0] = e;
        frame[1] = s;
        frame[2] = t;
    }
}

// The dot products are the coordinates of n along the axes of frame k, which must be 0 to 7.
comms::cVec3 InRmat(const comms::cVec3& n, int k) {
    return comms::cVec3(comms::cVec3::Dot(n, rmat[k][0]), comms::cVec3::Dot(n, rmat[k][1]),
                        comms::cVec3::Dot(n, rmat[k][2]));
}

// The pointer must be cleared along with the delete, because EstimateObjectColor builds a proxy
// only while it is null.
void ReleaseEstimationProxy(VolumeObject& volume) {
    delete volume.Estimate;
    volume.Estimate = nullptr;
}

namespace {

unsigned Opaque(unsigned c) { return c | 0xFF000000u; }

// The voxel copy of a surface-mode volume that the queries read densities from: the surface,
// reduced to a polygon count the voxelizer handles, merged into a fresh volume.
VolumeObject* MakeProxy(VolumeObject& volume) {
    auto* proxy = new VolumeObject;
    // A surface of 10000 polygons asks for 30000, one of 2000000 for 500000.
    const int target = std::clamp(volume.GetPolycount(), 30000, 500000);
    const float scale = volume.MergeWithGivenPolycount(target, proxy, false);
    proxy->UpdateMesh(true);
    comms::cMat4 m;
    m.Scaling(scale);
    // EntryDensity sends its point through this transform before it reads the proxy, so the scale
    // returned by the merge has to be kept here.
    proxy->SetTransform(m);
    return proxy;
}

} // namespace

void VolumeObject::EstimateAllObjectsColor() {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    for (int i = 0; i < queue.NValues; ++i) {
        if (queue[i].Volume != nullptr) queue[i].Volume->EstimateObjectColor();
    }
    RefineVOTreeVisibility();
}

void VolumeObject::EstimateObjectColor() {
    CheckRmat();
    CreateEstimateStructures();
    EstimatedSpecular = 0;
    unsigned c = Color, average = 0xFFFFFFFFu, sub = 0;
    float opacity = 1, rollOff = 0;
    ShaderParamList list;
    ReadLayerShaderParams(*this, list);
    // The entries are taken in list order, so of two that set the same value the later one wins.
    for (const ShaderParamEntry& p : list.Params) {
        if (p.ID == "ColorModulation" || p.ID == "DiffuseColor") {
            c = Opaque(p.Color);
        } else if (p.ID == "Opacity") {
            opacity = p.Value;
        } else if (p.ID == "SpecularPower") {
            // A power of 50 becomes 64.
            EstimatedSpecular = static_cast<int>(128 * p.Value / 100);
        } else if (p.ID == "SubColor") {
            sub = Opaque(p.Color);
        } else if (p.ID == "RollOff") {
            rollOff = p.Value;
        } else if (p.ID == "CustomSampler1") {
            if (EstimateHooks::GetAvgColor != nullptr)
                average = EstimateHooks::GetAvgColor(SamplerPath(list.ShaderFile, "CustomSampler1.dds").c_str());
            // White replaces a colour read earlier in the list; a colour entry further on still
            // overrides it.
            c = 0xFFFFFFFFu;
        }
    }
    if (rollOff > 0) {
        // A roll-off of 1 mixes both colours half and half; without a SubColor entry the mix goes
        // towards zero.
        const float t = rollOff * 0.5f;
        c = V4D2DW(DW2V4D(c) * (1 - t) + DW2V4D(sub) * t);
    }
    // The colour queries multiply the fallback by 1.69 again.
    if (EstimatorOf(*this) == nullptr) c = Opaque(V4D2DW(DW2V4D(c) * 0.59171593f));
    // Opacity is limited before the conversion: 0.5 gives 127, values above 1 give 255.
    const unsigned alpha = opacity < 0 ? 0u : opacity > 1 ? 255u : static_cast<unsigned>(opacity * 255);
    EstimatedColor = (ModDWORD(average, c) & 0xFFFFFFu) | alpha << 24;
    if (SurfMode && Estimate == nullptr) Estimate = MakeProxy(*this);
}
