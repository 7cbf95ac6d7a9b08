/*
 * Turns the painted offsets of a mesh into a three-channel image and reads such an image back into
 * the current layer. Saving draws the faces of the current UV set into three float planes, encodes
 * them by value type, pads the gaps and writes the file. Loading samples the image at the texels
 * of the chosen faces, decodes the values and converts them from their space into offsets. For the
 * scaled value types the two directions cancel out only when the load is given the coefficient the
 * save returned. Both rebuild the corner tangent frames first, since a save leaves them inverted
 * on the mesh.
 */
#include "tools/io/VectorDisplacement.h"

#include "framework/core/EdgeFill.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"
#include "framework/scene/tiff32.h"
#include "tools/io/DispMapFiles.h"
#include "tools/io/FaceRasterizer.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/RastPN.h"
#include "tools/io/TangentSpace.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <vector>

using comms::cVec3;

namespace {

// Marks a texel that no face has reached. Its square overflows to infinity, so the range search
// has to skip it.
constexpr float kUnwritten = FLT_MAX;

// The stored value of one component v by value type, with k the vector range.
float Encode(int type, float v, float k) {
    // EncodePlanes passes four times the longest vector as k. With a longest vector of 3, k is 12:
    // GREYBASED turns 3 and -3 into 0.75 and 0.25, ZEROBASED_NORM into 0.5 and -0.5. The other
    // types ignore k.
    switch (type) {
    case GREYBASED: return v / k + 0.5f;
    case ZEROBASED_NORM: return 2 * v / k;
    case ZEROBASED_ABS: return v + 0.5f;
    default: return v;
    }
}

// The vector of a sample p by value type; c = coefficient / mesh scale.
cVec3 Decode(int type, const cVec3& p, float c) {
    // Here c is half of k when the coefficient comes back at the same mesh scale. With k 12, c is
    // 6 and a stored GREYBASED 0.75 gives 0.25 * 12 = 3 again.
    switch (type) {
    case GREYBASED: return (p - cVec3(0.5f, 0.5f, 0.5f)) * (2 * c);
    case ZEROBASED_NORM: return p * c;
    case ZEROBASED_ABS: return p - cVec3(0.5f, 0.5f, 0.5f);
    default: return p;
    }
}

// Whether the faces are drawn: a mesh with layers above the base, and either every layer or a
// visible layer at stack position `layer`.
bool DrawsFaces(PolyMesh& m, int layer) {
    // On false the planes stay unwritten and the map is saved with nothing but empty texels. The
    // layer number decides just whether anything is drawn; Draw does not receive it.
    const int L = m.Layers.NValues;
    if (L <= 1) return false;
    if (layer == -1) return true;
    return layer >= 1 && layer < L && m.Layers[layer] != nullptr && m.Layers[layer]->Visible;
}

// The three planes of the current texture size, every texel unwritten.
struct Planes {
    int W, H;
    std::vector<float> X, Y, Z;
    // Y and Z are copied from X, which works because members are initialised in declaration order;
    // X must stay declared before them.
    Planes(int w, int h) : W(w), H(h), X(size_t(w) * size_t(h), kUnwritten), Y(X), Z(X) {}
};

void Draw(PolyMesh& m, Planes& planes, int space) {
    RastPN2 target;
    target.PlaneX = planes.X.data();
    target.PlaneY = planes.Y.data();
    target.PlaneZ = planes.Z.data();
    target.Space = space;
    const long total = long(m.Layers.NValues - 1) * m.Faces.NValues;
    int drawn = 0;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        // The planes cover one texture, so faces that belong to other UV sets are left out.
        if (m.Faces[f].UVSetIdx != m.CurrRT) continue;
        RasterizeLayerQuadVD2(m, f, 0, target, false, 0);
        // Reports at the 2047th drawn face and then after every 4096 more.
        if ((++drawn & 0xFFF) == 0x7FF) ShowGlobalProgress("SAVDISP_PROGRESS", drawn, int(std::min<long>(total, 0x7FFFFFFF)));
    }
}

// Encodes every plane and pads it; the range k of the vectors.
float EncodePlanes(Planes& p, int type) {
    float R2 = 0;
    // X alone is tested for the marker, so a written texel must set X together with Y and Z. The
    // range must be complete before the first value is encoded.
    for (size_t i = 0; i < p.X.size(); ++i)
        if (p.X[i] != kUnwritten) R2 = std::max(R2, p.X[i] * p.X[i] + p.Y[i] * p.Y[i] + p.Z[i] * p.Z[i]);
    const float R = std::sqrt(R2);
    // When nothing was drawn or all vectors are zero, k becomes 4, which keeps Encode from
    // dividing by zero.
    const float k = 2 * (R > 0 ? 2 * R : 2.0f);
    const float empty = EmptyFloatTexel();
    for (size_t i = 0; i < p.X.size(); ++i) {
        // Read before the inner loop, because that loop overwrites X[i], the very value tested.
        const bool unwritten = p.X[i] == kUnwritten;
        for (std::vector<float>* plane : {&p.X, &p.Y, &p.Z}) (*plane)[i] = unwritten ? empty : Encode(type, (*plane)[i], k);
    }
    // The second and third plane take the padding decision of the first.
    const bool reuse = AutoUseFillPrevResult;
    PadFloatMap(p.X.data(), p.W, p.H, 50, empty);
    AutoUseFillPrevResult = true;
    PadFloatMap(p.Y.data(), p.W, p.H, 50, empty);
    PadFloatMap(p.Z.data(), p.W, p.H, 50, empty);
    AutoUseFillPrevResult = reuse;
    return k;
}

// The image of the planes (rows bottom-up in the planes, top-down in the file). A 16-bit file
// keeps the empty texels' all bits set; its other samples are clamped to 0..1 by the image.
bool WritePlanes(const char* path, Planes& p) {
    const int bits = GetDispBits(path);
    tiff_io image;
    if (!image.Create(p.W, p.H, 3, bits)) {
        ShowMapWriteError(path, "LAYERDISP_SAVING");
        return false;
    }
    const std::vector<float>* planes[3] = {&p.X, &p.Y, &p.Z};
    for (int y = 0; y < p.H; ++y)
        for (int x = 0; x < p.W; ++x)
            for (int c = 0; c < 3; ++c) {
                const float v = (*planes[c])[size_t(x) + size_t(p.W) * size_t(y)];
                // Converting a NaN to an integer is undefined in C++, so at 16 bits an empty texel
                // goes in as 1.0, the full sample value. Other depths get the NaN itself.
                image.SetPixel(x, p.H - 1 - y, bits == 16 && std::isnan(v) ? 1.0f : v, c);
            }
    return WriteMapFile(path, "LAYERDISP_SAVING", [&](const char* file) { return image.write(file); });
}

// The unit bilinear blend of the four corner vectors at (s, t); zero length stays.
cVec3 UnitBlend(const cVec3 (&q)[4], float s, float t) {
    // Blending unit vectors shortens them: halfway between two perpendicular ones the length is
    // about 0.707. A zero sum can come from corners without a valid normal and must not be
    // divided.
    const cVec3 v = Bilinear(q[0], q[1], q[2], q[3], s, t);
    const float length = v.Length();
    return length > 0 ? v / length : v;
}

void ShowThreeChannelsRequired() { ShowMessageBox(TextManager::GetText("3CNL_REQ"), "", 0); }

} // namespace

float SaveLayersVectorDisplacement(PolyMesh& mesh, const char* path, int layer, int space, int type) {
    if (BasicTool* active = BasicTool::ActiveTool()) active->ApplyChangesBeforeSave();
    mesh.SelRTSize();
    const char* coefficientText = TextManager::GetText("EXP_COEF");
    const float scale = mesh.Scale;
    if (mesh.TexWidth <= 0 || mesh.TexHeight <= 0 || path == nullptr) {
        ShowMapWriteError(path, "LAYERDISP_SAVING");
        // The same coefficient as for a map without vectors: k is 4 there, and 4 * scale * 0.5 is
        // 2 * scale.
        return 2 * scale;
    }
    Planes planes(mesh.TexWidth, mesh.TexHeight);
    CreateTangentSpaceBYLayer0(mesh);
    InvertTangentSpace(mesh);
    if (DrawsFaces(mesh, layer)) Draw(mesh, planes, space);
    const float k = EncodePlanes(planes, type);
    WritePlanes(path, planes);
    // With k 12 and a mesh scale of 2 this returns 12; the loader divides by the scale and gets 6,
    // the half range Decode works with.
    const float K = k * scale * 0.5f;
    // ZEROBASED and ZEROBASED_ABS store unscaled values and need no coefficient to be read back,
    // so they show no box.
    if (type != ZEROBASED && type != ZEROBASED_ABS && !SkipHeightMBox)
        ShowMessageBox(FormatCoefficient(coefficientText, K).c_str(), TextManager::GetText("LAYERDISP_SAVING"), 16);
    return K;
}

void LoadLayerVDisplacement(PolyMesh& mesh, const char* path, float coefficient, bool currentOnly, int space,
                            int type) {
    if (type == ZEROBASED) coefficient = 1;
    const float c = coefficient / (mesh.Scale > 0 ? mesh.Scale : 1.0f);
    tiff_io image;
    if (path == nullptr || !image.read(path) || image.GetNumChannels() <= 2) {
        ShowThreeChannelsRequired();
        return;
    }
    // The base layer's texels hold the surface's positions: vectors written there would
    // flatten the model.
    if (mesh.CurrLayer == 0) {
        comms::cLog::Warning("Vector displacement map \"%s\": the base layer takes no displacement", path);
        return;
    }
    CreateTangentSpaceBYLayer0(mesh);
    // The stored value that stands for no offset, used below to find faces the map leaves flat.
    const cVec3 origin = type == GREYBASED || type == ZEROBASED_ABS ? cVec3(0.5f, 0.5f, 0.5f) : cVec3::Zero;
    // V is flipped because the file's rows run top-down.
    const auto sample = [&](float U, float V) {
        return cVec3(image.GetPixelF(U, 1 - V, 0), image.GetPixelF(U, 1 - V, 1), image.GetPixelF(U, 1 - V, 2));
    };
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        OneFace& face = mesh.Faces[f];
        // The corner arrays below hold four entries, so other faces than closed quads are skipped.
        // The base points are needed for the absolute space.
        if (!MapFaceSelected(mesh, face, currentOnly) || face.Points == nullptr || !IsClosedQuad(mesh, f)) continue;
        if ((f & 0x3FF) == 0x1FF) ShowGlobalProgress("LOADDISP_PROGRESS", f, mesh.Faces.NValues);
        OneFaceLayer* record = mesh.GetCurrentLayer(f, false);
        if (record == nullptr) {
            // A face without a record in this layer gets one only if some texel lies more than
            // 0.0001 from the origin in stored units, 1e-8 being the squared length. An existing
            // record is overwritten even by flat samples.
            bool any = false;
            ForEachFaceTexelUV(mesh, f, [&](int, int, float U, float V) {
                const cVec3 d = sample(U, V) - origin;
                any = any || cVec3::Dot(d, d) > 1e-8f;
            });
            if (any) record = mesh.GetCurrentLayer(f, true);
        }
        if (record == nullptr || record->Points == nullptr) continue;
        const std::vector<unsigned> ring = texelwalk::FaceRing(&mesh, f);
        cVec3 T[4], B[4], N[4];
        for (int k = 0; k < 4; ++k) {
            const VertexUV& r = mesh.UVVerts[int(ring[size_t(k)])];
            T[k] = r.Tangent;
            B[k] = r.Binormal;
            N[k] = r.NormalIndex >= 0 && r.NormalIndex < mesh.Normals.NValues ? mesh.Normals[r.NormalIndex] : cVec3::Zero;
        }
        ForEachFaceTexelUV(mesh, f, [&](int x, int y, float U, float V) {
            const int i = x + face.TexW * y;
            const cVec3 v = Decode(type, sample(U, V), c);
            cVec3& out = record->Points[i].Disp;
            if (space == VDISP_OBJECT) {
                out = v;
            } else if (space == VDISP_ABSOLUTE) {
                // The file gives the place of the surface itself; taking off the base position
                // leaves the offset that the layer stores.
                out = v - face.Points[i].Pos;
            } else {
                // Texel centres: on a face 4 texels wide, x 0 gives 0.125 and x 3 gives 0.875.
                const float s = (float(x) + 0.5f) / float(face.TexW), t = (float(y) + 0.5f) / float(face.TexH);
                out = UnitBlend(T, s, t) * v.x + UnitBlend(B, s, t) * v.y + UnitBlend(N, s, t) * v.z;
            }
        });
    }
    mesh.VDispLoaded = true;
    mesh.InvalidateLayer(mesh.CurrLayer);
}
