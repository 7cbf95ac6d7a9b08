// Rendering a model stamp's preview: the fixed view and its framing, the flat-shaded polygons,
// the cut-out stamp's three passes over the ground bowl, and the 128 x 128 picture on disk.
#include "paint/brush/ModelPreviews.h"

#include "framework/core/PackedColors.h"
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "paint/brush/MPRender.h"
#include "paint/brush/PenScreenHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using comms::cVec3;

// Unit vector pointing away from the eye: a smaller dot product with it means nearer, which is
// what the depth test in MPRender expects.
const cVec3 kView(-0.52981293f, -0.52981293f, 0.66226614f);
const cVec3 kLight(-0.76822126f, -0.5121475f, 0.38411063f);
// The picture is rendered at 512 and reduced to a quarter, 128, for smooth edges.
constexpr int kSize = 512;

// The result of GenerateModelPreview for each failure.
int BlackTexture() { return IRS->GetTextureID("Textures/black.dds", false); }

// The view of the preview: axes, the framing of the model and the perspective mapping.
struct PreviewView {
    // R and U are the screen's right and up axes, (CR, CU) the model's centre along them, and E
    // the framed extent, which must be above 0.
    cVec3 R, U;
    float CR = 0, CU = 0, E = 1;
    cVec3 Map(const cVec3& p) const {
        // The eye is 3 E in front of the origin. At depth 0 the factor is 1 and an offset of E / 2
        // lands on the image edge (256 + 256); at depth -E it is 1.5, at depth E 0.75. The
        // returned z is the plain depth.
        const float s = 3 * E / (cVec3::Dot(p, kView) + 3 * E);
        return cVec3((cVec3::Dot(p, R) - CR) * kSize * s / E + kSize / 2, (cVec3::Dot(p, U) - CU) * kSize * s / E + kSize / 2,
                     cVec3::Dot(p, kView));
    }
};

// The grey of a flat polygon lit by the preview's light.
unsigned Grey(const cVec3& m) {
    const float g = 255 * cVec3::Dot(m, kLight);
    if (g > 255) return 0xFFFFFFFFu;
    if (g < 0) return 0xFF000000u;
    // The multiplication copies the grey into three bytes: a dot product of 0.5 gives 127 and the
    // colour 0xFF7F7F7F.
    return 0xFF000000u + unsigned(g) * 0x010101u;
}

// The corners are stored unprojected and in the order given to Rasterize, because OnPoint
// interpolates them to compare the model's height with the bowl.
void DrawTriangle(MPRender& r, const PreviewView& view, const cVec3& a, const cVec3& b, const cVec3& c) {
    const cVec3* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        r.Corner[k][0] = corners[k]->x;
        r.Corner[k][1] = corners[k]->y;
        r.Corner[k][2] = corners[k]->z;
    }
    r.Rasterize(view.Map(a), view.Map(b), view.Map(c));
}

// CutOut takes the objects with "_negative" in their name, Others the rest, and All does not
// filter.
enum class Pass { CutOut, Others, All };

// Draws the polygons of the pass, each flat-shaded and fanned from its first corner.
void DrawPolygons(const comms::cMeshConatainer& m, MPRender& r, const PreviewView& view, Pass pass) {
    const comms::cList<comms::cVec<int, 3>>& raw = m.Raw;
    const int positions = m.Positions.Count();
    std::vector<cVec3> poly;
    for (int at = 0; at < raw.Count();) {
        // Each polygon is a header (corner count first, object third) followed by one entry per
        // corner, so a quad takes 5 entries.
        const int n = raw[at][0], object = raw[at][2];
        // A bad count ends the walk, since the next header can't be found without it.
        if (n <= 0 || n > raw.Count() - at - 1) break;
        poly.clear();
        for (int k = 1; k <= n; ++k) {
            const int p = raw[at + k][0];
            if (p >= 0 && p < positions) poly.push_back(m.Positions[p]);
        }
        at += n + 1;
        // A polygon that lost a corner to a bad position index is skipped whole; `at` has already
        // moved on.
        if (int(poly.size()) != n || n < 3) continue;
        const bool negative = object >= 0 && object < m.Objects.Count() &&
                              std::strstr(m.Objects[object].Name.ToCharPtr(), "_negative") != nullptr;
        if ((pass == Pass::CutOut && !negative) || (pass == Pass::Others && negative)) continue;
        cVec3 centre = cVec3::Zero;
        for (const cVec3& p : poly) centre += p;
        centre /= float(n);
        cVec3 normal = cVec3::Zero;
        // Summing over all edges around the centre also gives a usable normal for polygons that
        // are not flat. Without area it stays zero and the polygon turns black.
        for (int k = 0; k < n; ++k) normal += cVec3::Cross(poly[size_t(k)] - centre, poly[size_t((k + 1) % n)] - centre);
        if (normal.Length() > 0) normal.Normalize();
        const bool back = cVec3::Dot(normal, kView) < 0;
        // Turns each normal to the same side as the light, so the grey doesn't depend on the
        // winding.
        if (back) normal = -normal;
        const unsigned grey = Grey(normal);
        if (pass == Pass::CutOut) {
            r.NoFog = !back;
            // Polygons that were not flipped write the marker, which lets DrawGround fill those
            // pixels later; flipped ones write a real colour that the ground can't replace. Fog is
            // off for the marker because darkening would change its value.
            r.BaseColor = back ? ModDWORD2X(grey, MulDWORD(0xFFA6A89Cu, 200)) : MPRender::kFree;
        } else {
            r.NoFog = back;
            r.BaseColor = grey;
        }
        for (int k = 1; k + 1 < n; ++k) DrawTriangle(r, view, poly[0], poly[size_t(k)], poly[size_t(k + 1)]);
    }
}

// The ground under a cut-out stamp: a shallow bowl of 60 x 60 cells drawn once per pixel.
void DrawGround(MPRender& r, const PreviewView& view) {
    // The 60 cells run from -2 E to 2 E. The bowl drops 0.4 E at a distance of E from the axis.
    const float cell = 2 * view.E / 30;
    const auto at = [&](int i, int j) {
        const float x = float(i) * cell, z = float(j) * cell;
        return cVec3(x, -(x * x + z * z) * 0.4f / view.E, z);
    };
    for (int j = -30; j < 30; ++j)
        for (int i = -30; i < 30; ++i) {
            const cVec3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            if (InCam(view.Map(a), view.Map(b), view.Map(c))) DrawTriangle(r, view, a, b, c);
            if (InCam(view.Map(d), view.Map(c), view.Map(b))) DrawTriangle(r, view, d, c, b);
        }
}

} // namespace

int GenerateModelPreview(const char* modelPath, const char* previewPath) {
    const std::unique_ptr<comms::cMeshConatainer> mesh(comms::cMeshIO::LoadMesh(modelPath));
    if (mesh == nullptr || previewPath == nullptr) return BlackTexture();
    PreviewView view;
    // The cross product is shorter than 1 as the view is tilted, so R needs normalizing; U, made
    // from two perpendicular unit vectors, does not.
    view.R = cVec3::Cross(cVec3::AxisY, kView);
    view.R.Normalize();
    view.U = cVec3::Cross(kView, view.R);
    float r0 = FLT_MAX, r1 = -FLT_MAX, u0 = FLT_MAX, u1 = -FLT_MAX;
    for (int k = 0; k < mesh->Positions.Count(); ++k) {
        const cVec3& p = mesh->Positions[k];
        r0 = std::min(r0, cVec3::Dot(p, view.R));
        r1 = std::max(r1, cVec3::Dot(p, view.R));
        u0 = std::min(u0, cVec3::Dot(p, view.U));
        u1 = std::max(u1, cVec3::Dot(p, view.U));
    }
    // Rejects empty, infinite and zero-width models, so E is positive when Map divides by it. Zero
    // height passes, because E takes the larger side.
    if (mesh->Positions.Count() == 0 || !(r0 < r1) || !std::isfinite(r1 - r0) || !std::isfinite(u1 - u0))
        return BlackTexture();
    view.CR = (r0 + r1) / 2;
    view.CU = (u0 + u1) / 2;
    // The tenth added leaves a margin: at depth 0 the larger side spans 512 / 1.1, about 465
    // pixels.
    view.E = 1.1f * std::max(r1 - r0, u1 - u0);

    comms::cImage image;
    if (!CreateRgbaImage(image, kSize, kSize)) return BlackTexture();
    unsigned* pixels = reinterpret_cast<unsigned*>(image.GetPixels());
    // Zero marks a pixel as unwritten for the ground pass, and the largest depth lets the first
    // point win.
    std::fill(pixels, pixels + kSize * kSize, 0u);
    std::vector<float> depth(size_t(kSize) * kSize, FLT_MAX);
    MPRender r;
    r.W = r.H = kSize;
    r.Color = pixels;
    r.Depth = depth.data();
    bool cutOut = false;
    for (int k = 0; k < mesh->Objects.Count(); ++k)
        cutOut = cutOut || std::strstr(mesh->Objects[k].Name.ToCharPtr(), "_negative") != nullptr;
    // The order matters: the cut-out decides which pixels the ground may take, the ground fills
    // them and writes its depth, and the remaining objects are then tested against both.
    if (cutOut) {
        r.Clip = true;
        r.FogDepth = view.E / 10;
        // Must match the 0.4 / E curve in DrawGround, or the clipping edge leaves the drawn
        // ground.
        r.Scale = 0.4f / view.E;
        DrawPolygons(*mesh, r, view, Pass::CutOut);
        r.Shaded = true;
        r.BaseColor = MulDWORD(0xFFA6A89Cu, 200);
        r.LightDir = kLight;
        DrawGround(r, view);
        // Without clipping the other objects may rise above the bowl. FogDepth stays set, so their
        // parts below it can still darken.
        r.Shaded = r.Clip = false;
        DrawPolygons(*mesh, r, view, Pass::Others);
    } else {
        DrawPolygons(*mesh, r, view, Pass::All);
    }
    // Three levels are 512, 256 and 128 pixels wide; level 2 is copied below.
    if (!image.CreateMipMaps(3)) return BlackTexture();
    comms::cImage small;
    const int side = kSize / 4;
    if (!CreateRgbaImage(small, side, side)) return BlackTexture();
    std::memcpy(small.GetPixels(), image.GetPixels(2), size_t(side) * side * sizeof(unsigned));
    // Map's y grows along the up axis, so the rows were drawn bottom first.
    small.Flip();
    if (!SaveRgbaImage(small, previewPath)) return BlackTexture();
    return IRS->GetTextureID(previewPath, false);
}
