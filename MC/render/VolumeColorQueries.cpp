// Point queries of the estimated colour: one volume's colour by its estimator's mode, the cavity
// measure, and the blend over all visible volumes (plain and per layer).
#include "MC/render/ColorEstimation.h"

#include "MC/tool/RandPoss.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cmath>

namespace {

using comms::cVec3;
using comms::cVec4;

// Components 0..2 limited to 0..255, the fourth left alone.
cVec4 Clamped(cVec4 c) {
    // The fourth component must survive, since GetObjectColor still derives the specular of modes
    // 5 and 6 from it after clamping.
    c.x = std::clamp(c.x, 0.0f, 255.0f);
    c.y = std::clamp(c.y, 0.0f, 255.0f);
    c.z = std::clamp(c.z, 0.0f, 255.0f);
    return c;
}

// The fourth components are multiplied too, so a texture's w carries through into the result.
cVec4 Mul(const cVec4& a, const cVec4& b) { return cVec4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w); }

// The fourth power favours the plane that faces the normal most: for the normal (0.6, 0, 0.8) the
// raw weights 0.1296 and 0.4096 become shares of about 0.24 and 0.76.
float Pow4(float f) { return f * f * f * f; }

// Weights of the planes XY, YZ and ZX for the surface normal n; equal for a zero normal.
struct Triplanar {
    float wXY, wYZ, wZX;
    float x, y, z;  // texture coordinates
    Triplanar(const cVec3& p, const cVec3& n, float overallScale) {
        // At an overall scale of 1 a texture coordinate grows by 1 over 200 units of space; the
        // scale must not be zero.
        const float k = 0.005f / overallScale;
        x = p.x * k;
        y = p.y * k;
        z = p.z * k;
        wXY = Pow4(n.z);
        wYZ = Pow4(n.x);
        wZX = Pow4(n.y);
        const float sum = wXY + wYZ + wZX;
        // A zero normal has no weights to divide by, so the three planes share equally instead of
        // producing 0 / 0.
        if (sum > 0) {
            wXY /= sum;
            wYZ /= sum;
            wZX /= sum;
        } else {
            wXY = wYZ = wZX = 1.0f / 3;
        }
    }
    cVec4 XY(const EstimatorTexture& t) const { return t.getPixelUV(x, 1 - y); }
    cVec4 YZ(const EstimatorTexture& t) const { return t.getPixelUV(y, 1 - z); }
    cVec4 ZX(const EstimatorTexture& t) const { return t.getPixelUV(z, 1 - x); }
    cVec4 Blend(const cVec4& xy, const cVec4& yz, const cVec4& zx) const { return xy * wXY + yz * wYZ + zx * wZX; }
};

// The sphere map of a unit vector: two lookups blended by the vector's x and z.
cVec4 SphereLookup(const EstimatorTexture& t, cVec3 m) {
    // Along ±z (and along ±y, where both blend weights vanish) the vector is nudged off the axis.
    if (m.x == 0 && (m.y == 0 || m.z == 0)) {
        // A zero vector passes this test as well and comes out as the x axis, so the division at
        // the end always has a nonzero divisor for it.
        m.x += 0.01f;
        m.Normalize();
    }
    // Components from -1 to 1 land between 0.05 and 0.95, which keeps the lookup off the texture's
    // border.
    const float v = 0.5f + 0.45f * m.y;
    const cVec4 P = t.getPixelUV(0.5f + 0.45f * m.x, v), Q = t.getPixelUV(0.5f + 0.45f * m.z, v);
    const float xx = m.x * m.x, zz = m.z * m.z;
    // Each lookup is weighted by the axis it looks along: P, indexed by x and y, counts most when
    // the vector points along z, and Q when it points along x.
    return (Q * xx + P * zz) * (1.0f / (xx + zz));
}

// Weight of a density in the blend: (d / 32768) raised to 2^squarings.
float DensityWeight(float d, int squarings) {
    // With six squarings a density of 16384 weighs 2^-64 against 1 for 32768, so the densest
    // volume at a point decides almost alone; four squarings give 2^-16 and a softer transition.
    float w = d / 32768;
    for (int i = 0; i < squarings; ++i) w *= w;
    return w;
}

// The density of an entry's volume at q (its voxel space); a surface-mode volume reads its proxy,
// and without one it has none (-1).
float EntryDensity(const VORenderQueue& entry, const cVec3& q) {
    VolumeObject* v = entry.Volume;
    if (!v->SurfMode) return v->GetInterpValue(q, false);
    // Both callers skip densities of zero or less, so a volume without its proxy adds nothing to
    // the blend.
    if (v->Estimate == nullptr) return -1;
    cVec3 r = q;
    v->Estimate->TransformPt(r);
    return v->Estimate->GetInterpValue(r, false);
}

// Calls f(entry, q, d) for each visible volume of the last walk with the point q in its voxel
// space and its density d there (-1 for a surface-mode volume without proxy).
template <class F>
void ForEachVisibleDensity(const cVec3& p, F f) {
    for (int e = 0; e < VORenderQueue::LastVisTree.NValues; ++e) {
        const VORenderQueue& entry = VORenderQueue::LastVisTree[e];
        if (entry.Volume == nullptr) continue;
        // The inverse transform works in place, so every entry starts again from an untouched copy
        // of p.
        cVec3 q = p;
        entry.TransformPtInv(q);
        f(entry, q, EntryDensity(entry, q));
    }
}

unsigned PackOpaque(const cVec4& c) {
    // Limiting comes before packing so that a component beyond 255 cannot exceed its byte; the
    // alpha is 255 whatever the blend left in w.
    const cVec4 k = Clamped(c);
    return V4D2DW(cVec4(k.x, k.y, k.z, 255));
}

} // namespace

// Compares the density at p with that of the points around it at distance scale r. Equal densities
// give 0.5; denser surroundings, as in a hollow, pull the result towards 0, and emptier ones, as
// on a ridge, towards 1.
float VolumeObject::GetCavity(cVec3 p, float r) {
    const float d0 = GetInterpValue(p, false) / 65535;
    float sum = 0;
    for (const cVec3& u : RandPoss2) {
        // A neighbour denser by 0.1 contributes 0.1, and one denser by 0.125 or more contributes
        // 0.
        const float v = 0.5f + 4 * (d0 - GetInterpValue(p + u * r, false) / 65535);
        sum += std::clamp(v, 0.0f, 1.0f);
    }
    // This is an average only as long as RandPoss2 holds 128 offsets.
    return sum / 128;
}

// Chooses the formula by the estimator's mode and returns components in the 0 to 255 scale. Both
// pointers may be null; the normal is written back only in modes 1 and 8, where the bump texture
// bends it.
cVec4 VolumeObject::GetObjectColor(cVec3 p, int* specular, cVec3* normal) {
    int spec = 0;
    const std::shared_ptr<ShaderEstimator> estimator = EstimatorOf(*this);
    const int mode = estimator != nullptr ? estimator->Mode : 0;
    // Modes 1 and 8 also need a positive Scale; otherwise the colour stored by EstimateObjectColor
    // is used and the caller's normal stays as it was.
    const bool known = mode >= 1 && mode <= 8 && !((mode == 1 || mode == 8) && Scale <= 0);
    if (!known) {
        if (specular != nullptr) *specular = EstimatedSpecular;
        cVec4 c = DW2V4D(EstimatedColor);
        CorrectCL(c);
        return c;
    }
    const ShaderEstimator& E = *estimator;
    spec = static_cast<int>(E.Specularity);
    // A surface-mode volume takes the caller's normal if there is one; otherwise the normal comes
    // from the densities.
    cVec3 n = SurfMode && normal != nullptr ? *normal : GetInterpNormal(p, false);
    const cVec4 M = DW2V4D(E.ColorModulator), cavityColor = DW2V4D(E.CavityColor);
    float t = 0;
    if ((mode == 1 || mode == 4 || mode == 8) && E.CavityIntensity > 0) {
        const float cav = GetCavity(p, 3);
        // The share of the cavity colour: a cavity of 0.3 with an intensity of 2 gives 0.4, and
        // 0.5 or more gives none.
        if (cav < 0.5f) t = std::min(1.0f, (0.5f - cav) * E.CavityIntensity);
    }
    cVec4 colour;
    if (mode == 1 || mode == 8) {
        const Triplanar tp(p, n, E.OverallScale);
        const cVec4 b = tp.Blend(tp.XY(E.Patterns[0]), tp.YZ(E.Patterns[0]), tp.ZX(E.Patterns[0]));
        const cVec4 Nxy = tp.XY(E.Patterns[1]), Nyz = tp.YZ(E.Patterns[1]), Nzx = tp.ZX(E.Patterns[1]);
        const cVec4 m = M * (1 - t) + cavityColor * t;
        // Three factors of up to 255 are multiplied, so dividing by 65536 brings white back to
        // about 253 at a lightness of 1.
        colour = Mul(Mul(b, m), DW2V4D(E.Sampler4Color)) * (E.LightnessModulator / 65536);
        CorrectCL(colour);
        colour = Clamped(colour);
        const float kb = E.BumpCoefficient, h = 1.0f / 255;
        const float xx = n.x * n.x, yy = n.y * n.y, zz = n.z * n.z;
        cVec3 bent = n;
        // Texture bytes are shifted to -0.5 to 0.5, so a middle value leaves the normal unbent;
        // each plane counts by the square of the normal's component across it.
        bent.x -= kb * (zz * (Nxy.z * h - 0.5f) + yy * (0.5f - Nzx.y * h));
        bent.y -= kb * (zz * (0.5f - Nxy.y * h) + xx * (Nyz.z * h - 0.5f));
        bent.z -= kb * (xx * (0.5f - Nyz.y * h) + yy * (Nzx.z * h - 0.5f));
        if (bent.Length() > 0) bent.Normalize();
        if (normal != nullptr) *normal = bent;
        // The pattern's w scales the gloss here, and the limit keeps the result within a byte.
        spec = std::min(255, static_cast<int>(0.5f * b.w * E.Specularity));
    } else if (mode == 2) {
        colour = Mul(SphereLookup(E.Patterns[0], n), M) * (E.LightnessModulator * 1.69f / 255);
        colour = Clamped(colour);
    } else if (mode == 3 || mode == 4) {
        cVec4 sum(0, 0, 0, 0);
        for (int k = 0; k < 8; ++k) {
            // The same normal is looked up in eight differently turned frames, and their mean
            // stands for a blurred lookup.
            const cVec4 s = SphereLookup(E.Patterns[0], InRmat(n, k));
            // The first term is a product of two byte-scaled values, so the cavity colour is
            // raised by 255 to match before both are divided.
            sum += (Mul(s, M) * (1 - t) + cavityColor * (t * 255)) * (1.0f / 255);
        }
        colour = sum * (0.125f * E.Gain * E.LightnessModulator);
        CorrectCL(colour);
        colour = Clamped(colour);
        // Deep cavities lose their gloss: with t at 0.4, a specular of 100 becomes 60.
        if (mode == 4 && t > 0) spec = static_cast<int>(spec * (1 - t));
    } else if (mode == 5 || mode == 6) {
        const Triplanar tp(p, n, E.OverallScale);
        // Mode 5 reads the XY and YZ planes from the second pattern and ZX from the first; mode 6
        // uses the first for all three.
        const EstimatorTexture& side = E.Patterns[mode == 5 ? 1 : 0];
        const cVec4 blend = tp.Blend(tp.XY(side), tp.YZ(side), tp.ZX(E.Patterns[0]));
        colour = Clamped(Mul(blend, M) * (E.LightnessModulator / 128));
        spec = std::min(255, static_cast<int>(E.Specularity * colour.w));
    } else {  // mode 7: the reflected axes with fixed tints
        cVec4 acc(0, 0, 0, 0);
        float dd = 0;
        for (const cVec3& a : {cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ}) {
            const float d = cVec3::Dot(a, n);
            // Each axis is mirrored at the normal and looked up, weighted by the square of its dot
            // product; dividing by dd afterwards makes the weights sum to one.
            acc += E.Patterns[0].getPixelUV((a.x - 2 * d * n.x) / 3 + 0.5f, (a.y - 2 * d * n.y) / 3 - 0.5f) * (0.6f * d * d);
            dd += d * d;
        }
        if (dd > 0) acc *= 1.0f / dd;
        const float cav = GetCavity(p, 3);
        // Unlike the other modes this one has a fixed strength: a cavity of 0.45 gives 0.5, and
        // 0.4 or less about 1.
        const float c = cav >= 0.5f ? 0.0f : std::min(1.0f, (0.5f - cav) * 10);
        const cVec4 tint(((1 - c) * 0.455f + c * 0.275f) * 0.6f * 255, ((1 - c) * 0.581f + c * 0.325f) * 0.57f * 255,
                         ((1 - c) * 0.828f + c * 0.243f) * 0.4488f * 255, 0);
        colour = (acc + tint) * E.LightnessModulator;
        colour.w = 255;
        CorrectCL(colour);
        colour = Clamped(colour);
        spec = static_cast<int>((1.3f - c) * 40);
    }
    if (specular != nullptr) *specular = spec;
    return colour;
}

// Averages the colours, speculars and normals of the volumes at p by density weight. If none has
// density there, the result is opaque black and the caller's specular and normal are not written.
unsigned VolumeObject::GetInterpColorThrough(cVec3 p, int* specular, cVec3* normal) {
    cVec4 colour(0, 0, 0, 0);
    cVec3 normals = cVec3::Zero;
    float weights = 0, speculars = 0;
    ForEachVisibleDensity(p, [&](const VORenderQueue& entry, const cVec3& q, float d) {
        if (d <= 0) return;
        const float w = DensityWeight(d, 6);
        int s = 0;
        // Each volume gets its own copy of the caller's normal, so bending it for one does not
        // affect the next.
        cVec3 m = normal != nullptr ? *normal : cVec3::Zero;
        colour += entry.Volume->GetObjectColor(q, &s, &m) * w;
        // The normal is completed in the volume's own space and only then transformed, because the
        // sum needs a common space.
        if (m.x == 0 && m.y == 0 && m.z == 0) m = entry.Volume->GetInterpNormal(q);
        entry.TransformNrm(m);
        weights += w;
        speculars += s * w;
        normals += m * w;
    });
    if (weights > 0) {
        colour *= 1 / weights;
        if (normal != nullptr) {
            *normal = normals;
            normal->Normalize();
        }
        if (specular != nullptr) *specular = static_cast<int>(speculars / weights);
    }
    return PackOpaque(colour);
}

void VolumeObject::GetInterpColorThroughLayered(cVec3 p, DynArray<BakedLayerInfo, 15>& list, cVec3& normal) {
    // The list may already hold entries from earlier calls; only those from this index on are
    // rescaled below.
    const int first = list.NValues;
    cVec3 normals = cVec3::Zero;
    float weights = 0;
    ForEachVisibleDensity(p, [&](const VORenderQueue& entry, const cVec3& q, float d) {
        const float w = d > 0 ? DensityWeight(d, 4) : 0;
        // With the sixteenth power, this drops volumes whose density is below about 65% of 32768.
        if (d <= 0 || w <= 0.001f) return;
        int s = 0;
        cVec3 m = normal;
        const cVec4 colour = entry.Volume->GetObjectColor(q, &s, &m);
        entry.TransformNrm(m);
        // Values are stored multiplied by their weight, so dividing by the total below turns them
        // into shares of the average.
        list.Add(BakedLayerInfo{m * w, colour * w, s * w, w, static_cast<int>(entry.Volume->ID)});
        weights += w;
        normals += m * w;
    });
    if (weights <= 0) {
        normal = cVec3::Zero;
        return;
    }
    const float k = 1 / weights;
    normals *= k;
    float h = 1;
    for (int i = first; i < list.NValues; ++i) {
        BakedLayerInfo& r = list[i];
        r.Normal *= k;
        r.Color *= k;
        r.Specular *= k;
        r.Weight *= k;
        // The product of what each later layer lets through, leaving out the first: later weights
        // of 0.2 and 0.5 give 0.4.
        if (i > first) h *= 1 - r.Weight;
    }
    // A single layer keeps h at 1 and stays out of this correction, which also avoids dividing by
    // zero.
    if (h > 0.1f && h < 0.99f) {
        BakedLayerInfo& r = list[first];
        // With shares of 0.3 and 0.7, h is 0.3 and the first layer's weight rises from 0.3 to
        // about 0.43.
        const float o = std::min(1.0f, r.Weight / (1 - h));
        if (o > 0) {
            r.Weight = o;
            r.Color = Clamped(r.Color);
        }
    }
    normal = normals;
}
