// The 64 x 64 previews of the pen shapes: a shaded relief of the weight and a flat colour and
// alpha image, made into textures and cached; pattern shapes keep their flat previews as ".dds"
// thumbnails in the user folder and draw at most three new ones per frame.
#include "paint/brush/BasicPenShape.h"

#include "framework/core/cStr.h"
#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "paint/brush/ColorConversions.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/brush/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>

namespace {

using comms::cVec3;
using comms::cVec4;

// Side of the images that DrawPreview makes and of the reduced pattern copy in
// PatternPen::CreatePreviewBW.
constexpr int kPreviewSide = 64;

// Callers index the result as row * width + column, which relies on rows following each other
// without padding, and they check it for null.
unsigned* Words(comms::cImage& image) { return reinterpret_cast<unsigned*>(image.GetPixels(0)); }

// Frame coordinates of a pixel, stretched by the shape's aspect.
void ApplyAspect(float aspect, float& x, float& y) {
    // Either branch enlarges a coordinate, so the shape shrinks along one axis and still fits the
    // image: aspect 2 turns x = 0.5 into 1, and aspect 0.5 does the same to y. The aspect must not
    // be 0.
    if (aspect > 1) x *= aspect;
    else y /= aspect;
}

// The mirrored view direction with its sign reversed, which is why callers negate the dot product
// with the light. The formula needs a unit normal; (0, 0, 1) returns (0, 0, -1).
cVec3 Reflected(const cVec3& n) {
    const cVec3 v = cVec3::AxisZ;
    return v - n * (2 * cVec3::Dot(v, n));
}

// Draws with the focal shift off and the shape's pixels loaded; the shape is let go again
// unless the pen is using it.
template <class Draw>
bool DrawPreview(BasicPenShape* shape, comms::cImage& image, Draw draw) {
    // The image is created before any shared state is touched, so a failure here has nothing to
    // undo.
    if (!CreateRgbaImage(image, kPreviewSide, kPreviewSide)) return false;
    // FocalShift belongs to the live pen, so it must be put back after drawing or the user's
    // setting would be lost.
    const float focal = GeneralPen::FocalShift;
    GeneralPen::FocalShift = 0;
    shape->Activate();
    draw(image);
    if (shape != GeneralPen::CurrentShapePtr && shape != GeneralPen::CurrentStripPtr) shape->DeActivate();
    GeneralPen::FocalShift = focal;
    return true;
}

// A missing render system gives the same -1 that callers read as "not loaded".
int LoadedTexture(const char* name, bool clamp) { return IRS != nullptr ? IRS->GetTextureID(name, clamp) : -1; }

int ShapeIndex(const BasicPenShape* shape) {
    for (int i = 0; i < GeneralPen::RadialShapes.NValues; ++i)
        if (GeneralPen::RadialShapes[i] == shape) return i;
    return -1;
}

} // namespace

void BasicPenShape::CreatePreview(comms::cImage& image) {
    const int w = image.GetWidth(), h = image.GetHeight();
    unsigned* px = Words(image);
    if (px == nullptr) return;
    // Dividing by 2.2 instead of 2 leaves a margin: in a 64 pixel image the unit radius covers
    // about 29 pixels, and column 0 lies at x = -1.1.
    const double s = std::min(w, h) / 2.2;
    const float aspect = GetAspect();
    const cVec3 light(-0.6917145f, 0.6917145f, 0.2075143f);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            float x = static_cast<float>((col - w / 2) / s), y = static_cast<float>((row - h / 2) / s);
            ApplyAspect(aspect, x, y);
            const cVec3 n = GetNxy(x, y);
            // Maps the dot product from -1..1 to 0..1, so slopes turned away from the light keep
            // some shading. The factor brings a flat normal (0, 0, 1) to 0.5, a mid grey of 127.
            float i = (cVec3::Dot(n, light) * 0.5f + 0.5f) * 0.8281802120141343f;
            const float q = -cVec3::Dot(Reflected(n), light);
            if (q > 0) i += std::pow(q, 20.f);
            const unsigned g = static_cast<unsigned>(i * 255);
            // The highlight can push i past 1; g would then exceed 255 and spill into the
            // neighbouring channels, so such pixels become plain white.
            px[size_t(row) * w + col] = i > 1 ? 0xFFFFFFFFu : 0xFF000000u | (g << 16) | (g << 8) | g;
        }
}

void BasicPenShape::CreatePreviewBW(comms::cImage& image) {
    // The width serves as both dimensions, so the image must be square. A side below 2 makes half
    // 0 and is refused before the divisions.
    const int side = image.GetWidth(), half = side / 2;
    unsigned* px = Words(image);
    if (px == nullptr || half == 0) return;
    const float aspect = GetAspect();
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            float x = float(col - half) / half, y = float(row - half) / half;
            ApplyAspect(aspect, x, y);
            unsigned& out = px[size_t(row) * side + col];
            // Tested after the aspect is applied: with side 64 and aspect 2, columns 0 to 16 and
            // 48 to 63 fall outside. They get mid grey with zero alpha.
            if (!(x > -1 && x < 1)) {
                out = 0x808080u;
                continue;
            }
            cVec4 c = GetWeight4D(x, y) * 255.f;
            clamp4D(c);
            out = V4D2DW(c);
        }
}

void PatternPen::CreatePreviewBW(comms::cImage& image) {
    const int side = image.GetWidth(), half = side / 2;
    unsigned* px = Words(image);
    if (px == nullptr || half == 0) return;
    // The pattern is first reduced to preview size, and both the normals and the colours below are
    // sampled from that copy. CreateEmpty comes first because it sets the size to be filled.
    MCLPattern small;
    small.CreateEmpty(kPreviewSide, kPreviewSide);
    small.CreateInterpolatedFrom(&Pattern);
    const float aspect = GetAspect();
    // Here x and y have the opposite signs to the light in CreatePreview, so the same normal is
    // lit from the other side.
    const cVec3 light(0.6917145f, -0.6917145f, 0.2075143f);
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            float x = float(col - half) / half, y = float(row - half) / half;
            ApplyAspect(aspect, x, y);
            unsigned& out = px[size_t(row) * side + col];
            out = 0;
            if (!(x > -1 && x < 1)) continue;
            const float u = (x + 1) / 2, v = (y + 1) / 2;
            const cVec3 n = small.GetNormal(u, v);
            cVec4 c(0, 0, 0, 0), k(0, 0, 0, 0);
            small.GetPoint(u, v, c, k);
            // A flat normal gives about 0.83, or 212 of 255. The floor of 76.5 keeps dark slopes
            // at 30 percent of their colour.
            const float i = (cVec3::Dot(n, light) * 0.5f + 0.5f) * 1.3803003533568905f;
            const float lit = i < 0.3f ? 76.5f : (i > 2 ? 510 : 255 * i);
            const float q = -cVec3::Dot(Reflected(n), light);
            // k.y sets both the strength and the sharpness of the highlight: 1 gives power 20 and
            // strength 512, 0.5 gives power 5 and strength 256, and 0 removes it.
            const float spec = q > 0 ? k.y * std::pow(q, 20 * k.y * k.y) * 512 : 0;
            const cVec4 rgba(std::min(255.f, c.x * lit + spec), std::min(255.f, c.y * lit + spec),
                             std::min(255.f, c.z * lit + spec), 255 * c.w);
            out = V4D2DW(rgba);
        }
}

namespace {

// The relief preview of the texture of that name, or drawn when none loads.
int ReliefTexture(BasicPenShape* shape, const char* name) {
    // Drawing is the slower fallback. If it fails, -1 goes back into the caller's cached field, so
    // the next request tries again.
    const int loaded = LoadedTexture(name, false);
    if (loaded != -1) return loaded;
    comms::cImage image;
    ShowWaitCursor();
    if (!DrawPreview(shape, image, [&](comms::cImage& im) { shape->CreatePreview(im); })) return -1;
    return GetTextureByRgbaImage(image);
}

} // namespace

int BasicPenShape::GetPreviewTexture() {
    if (PreviewTexture != -1) return PreviewTexture;
    // All instances of one class share the name; the type's hash is stable within a run.
    char name[64];
    // typeid on the dereferenced pointer yields the derived class, and the mask keeps the number
    // non-negative for %d.
    std::snprintf(name, sizeof(name), "previewBPS__%d", static_cast<int>(typeid(*this).hash_code() & 0x7FFFFFFF));
    return PreviewTexture = ReliefTexture(this, name);
}

int PatternPen::GetPreviewTexture() {
    if (PreviewTexture != -1) return PreviewTexture;
    // Pattern pens share a class but not an image, so the name is built from the image path
    // instead of the type.
    const std::string name = std::string("preview__") + Pattern.FileName.GetText();
    return PreviewTexture = ReliefTexture(this, name.c_str());
}

int BasicPenShape::GetPreviewTextureBW() {
    if (PreviewTextureBW != -1) return PreviewTextureBW;
    const int index = ShapeIndex(this);
    // The list position names the file below, so a shape outside RadialShapes gets no flat preview
    // and nothing is cached.
    if (index < 0) return PreviewTextureBW;
    char name[64];
    // Index 3 reads preview_pen3.tga, so reordering RadialShapes would pair shapes with the wrong
    // files.
    std::snprintf(name, sizeof(name), "textures\\preview_pen%d.tga", index);
    const int loaded = LoadedTexture(name, false);
    if (loaded != -1) return PreviewTextureBW = loaded;
    comms::cImage image;
    ShowWaitCursor();
    if (DrawPreview(this, image, [&](comms::cImage& im) { CreatePreviewBW(im); }))
        PreviewTextureBW = GetTextureByRgbaImage(image);
    return PreviewTextureBW;
}

int PatternPen::GetPreviewTextureBW() {
    // A value below -1 passes this test but skips the thumbnail lookup further down, which forces
    // a redraw.
    if (PreviewTextureBW >= 0) return PreviewTextureBW;
    std::string flat = Pattern.FileName.GetText();
    // Flattens the path into a single file name: "Pens\a.png" becomes "Pens_a_png", stored as
    // "pr2_Pens_a_png.dds".
    std::replace_if(flat.begin(), flat.end(), [](char c) { return c == '\\' || c == '/' || c == '.'; }, '_');
    const std::string thumb = std::string(GetSafeFolder("Temp\\Thumbs\\")) + "pr2_" + flat + ".dds";
    if (PreviewTextureBW == -1) {
        const char* pattern = Pattern.FileName.GetText();
        bool fresh = !comms::cIO::CompareFileChangeTimes(thumb.c_str(), pattern);
        if (!fresh) {
            comms::cStr redirected(pattern);
            // ReplaceReadPath rewrites the string in place, so it must run before the comparison
            // that uses the new path. This gives a thumbnail that failed against the plain path a
            // second chance.
            fresh = comms::cIO::ReplaceReadPath(&redirected) &&
                    !comms::cIO::CompareFileChangeTimes(thumb.c_str(), redirected.m_Str);
        }
        if (fresh) {
            const int loaded = LoadedTexture(thumb.c_str(), true);
            if (loaded != -1) return PreviewTextureBW = loaded;
        }
    }
    // Over the limit, -1 is returned without being stored, so a later call can try again. The slot
    // is taken before drawing, so a failed drawing uses one up too.
    if (ntot > 2) return -1;
    ntot++;
    comms::cImage image;
    if (!DrawPreview(this, image, [&](comms::cImage& im) { CreatePreviewBW(im); })) return -1;
    ARGB2RGBA(image);
    // The texture takes the flipped rows, and the second Flip restores the drawn order for the
    // file. The channel swap is not undone, so it applies to both.
    image.Flip();
    PreviewTextureBW = GetTextureByRgbaImageClamped(image);
    image.Flip();
    SaveRgbaImage(image, thumb.c_str());
    return PreviewTextureBW;
}
