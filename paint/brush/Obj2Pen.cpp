// Rendering a model into a height image and writing it as a pen pattern or a mask: loading
// with the damage checks, the orientation edits, the software rendering and the final file.
#include "paint/brush/Obj2Pen.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "paint/brush/MCLPattern.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using comms::cMat4;
using comms::cVec3;

// Every polygon has three corners or more and names existing positions, and every position
// is a finite number: what the renderer relies on.
bool SoundMesh(const comms::cMeshConatainer& m) {
    // Raw is a run of records: a head whose [0] is the corner count, then one entry per corner
    // whose [0] indexes Positions. A lone triangle is 3, a, b, c: n is 4 and the walk steps from 0
    // to 4.
    const int n = m.Raw.Count(), positions = m.Positions.Count();
    if (n == 0) return false;
    for (int at = 0; at < n;) {
        const int corners = m.Raw[at][0];
        // Compared with the entries left after the head, as adding a huge damaged count to `at`
        // could overflow.
        if (corners < 3 || corners > n - at - 1) return false;
        for (int k = 1; k <= corners; ++k) {
            const int p = m.Raw[at + k][0];
            if (p < 0 || p >= positions) return false;
        }
        at += corners + 1;
    }
    for (int k = 0; k < positions; ++k) {
        const cVec3& p = m.Positions[k];
        // One NaN or infinite coordinate would spread through the mean and Radius in LoadModel to
        // the whole model.
        if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) return false;
    }
    return true;
}

// The height along the view: the point times column 2 of the transform, with its translation.
float HeightOf(const cMat4& t, const cVec3& p) { return p.x * t(0, 2) + p.y * t(1, 2) + p.z * t(2, 2) + t(3, 2); }
// Points are rows: column 0 gives the view's x, column 1 its y, and row 3 holds the translation.
float XOf(const cMat4& t, const cVec3& p) { return p.x * t(0, 0) + p.y * t(1, 0) + p.z * t(2, 0) + t(3, 0); }
float YOf(const cMat4& t, const cVec3& p) { return p.x * t(0, 1) + p.y * t(1, 1) + p.z * t(2, 1) + t(3, 1); }

// The shade of a face whose normal is n: light from the upper left.
unsigned ShadeColor(const cVec3& n) {
    // A unit normal along the view gives 128, as does the zero normal of a degenerate triangle.
    // The normal comes from image coordinates, where y runs down, so the upper left is negative in
    // both x and y.
    const int s = static_cast<int>(127 * (-0.70710677f * n.x - 0.70710677f * n.y) + 128);
    if (s < 0) return 0xFF000000u;
    if (s > 255) return 0xFFFFFFFFu;
    return 0xFF000000u + unsigned(s) * 0x010101u;
}

cMat4 Scale(float s) {
    cMat4 m;
    m.Scaling(s);
    return m;
}

} // namespace

Obj2Pen::Obj2Pen() : Transform(cMat4::Identity), Heights(size_t(256) * 256, 0.f) {}

Obj2Pen::~Obj2Pen() {
    if (Texture != -1) IRS->DeleteTexture(Texture);
    // The static window callbacks reach the pen through CurrObjPen, which must not outlive the
    // object.
    if (CurrObjPen == this) CurrObjPen = nullptr;
    delete Mesh;
}

bool Obj2Pen::LoadModel(const char* path) {
    comms::cMeshConatainer* mesh = comms::cMeshIO::LoadMesh(path);
    if (mesh == nullptr || !SoundMesh(*mesh)) {
        comms::cLog::Warning("Obj2Pen: can't make a pen of the model \"%s\".", path != nullptr ? path : "");
        delete mesh;
        return false;
    }
    mesh->Triangulate();
    mesh->CalcNormals();
    // The old mesh goes only after the new one has passed the check, so a failed load leaves the
    // earlier model and its Transform in place.
    delete Mesh;
    Mesh = mesh;
    comms::cList<cVec3>& pos = Mesh->Positions;
    cVec3 mean = cVec3::Zero;
    for (int k = 0; k < pos.Count(); ++k) mean += pos[k];
    if (pos.Count() > 0) mean /= float(pos.Count());
    float far = 0;
    for (int k = 0; k < pos.Count(); ++k) {
        pos[k] -= mean;
        far = std::max(far, pos[k].Length());
    }
    // A farthest point at distance 5 gives Radius 6 and so lands at 5/6 of the -1 .. 1 view,
    // whichever way the model is turned. When all points coincide, the fixed value keeps the
    // divisions by Radius defined.
    Radius = far > 0 ? 1.2f * far : 1.2f;
    SizeIndex = 1;
    Transform = cMat4::Identity;
    for (int k = 0; k < 3; ++k) Transform(k, k) /= Radius;
    return true;
}

void Obj2Pen::OnPoint(int x, int y, float z, float, float) {
    // RenderTexture drops only triangles wholly beyond one side of the view, so the rest may reach
    // outside the image.
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    const size_t at = size_t(x) + size_t(y) * size_t(W);
    // The strict comparison lets the first surface drawn keep the pixel when two are equally high.
    if (Heights[at] < z) {
        Heights[at] = z;
        Pixels[at] = CurrentColor;
    }
}

void Obj2Pen::RenderTexture() {
    // Returning here leaves Heights at its earlier size, which CreateTexture checks afterwards.
    if (!CreateRgbaImage(Image, W, H)) return;
    Pixels = reinterpret_cast<unsigned*>(Image.GetPixels());
    if (Texture != -1) IRS->DeleteTexture(Texture);
    Texture = -1;
    const size_t count = size_t(W) * size_t(H);
    Heights.assign(count, -1e20f);
    std::fill(Pixels, Pixels + count, 0xFF8080FFu);
    if (Mesh != nullptr && Mesh->Positions.Count() > 0) {
        const comms::cList<cVec3>& pos = Mesh->Positions;
        // One scale serves both axes, so the model is not stretched. At 256 x 128, half is 128: x
        // from -1 to 1 spans the width, while only y from -0.5 to 0.5 fits the height.
        const int half = std::max(W, H) / 2;
        MaxZ = -1e30f;
        MinZ = 1e30f;
        for (int k = 0; k < pos.Count(); ++k) {
            const float z = HeightOf(Transform, pos[k]);
            MaxZ = std::max(MaxZ, z);
            MinZ = std::min(MinZ, z);
        }
        // The offset moves the cut to height 0, in pixels. With z from -0.5 to 0.5 and half 128,
        // Cut 0 gives offset 0 and shows the upper half, while Cut 1 gives 64 and lifts the lowest
        // point to 0.
        CutOffset = (MinZ + (MaxZ - MinZ) * (Cut + 1) * 0.5f) * float(half);
        // The model was triangulated when loaded: a head record and three corners per triangle.
        const comms::cList<comms::cVec<int, 3>>& triangles = Mesh->Raw;
        for (int t = 0; t + 3 < triangles.Count(); t += 4) {
            cVec3 c[3];
            // Each flag stays true only while all corners so far lie beyond the same edge of the
            // view; one left standing means the triangle cannot touch the image.
            bool below[4] = {true, true, true, true};
            for (int k = 0; k < 3; ++k) {
                const cVec3& p = pos[triangles[t + 1 + k][0]];
                const float x = XOf(Transform, p), y = YOf(Transform, p);
                below[0] = below[0] && x < -1;
                below[1] = below[1] && y < -1;
                below[2] = below[2] && x > 1;
                below[3] = below[3] && y > 1;
                c[k] = cVec3((float(W) / float(half) * 0.5f + x) * float(half),
                             (float(H) / float(half) * 0.5f - y) * float(half),
                             HeightOf(Transform, p) * float(half) + CutOffset);
            }
            if (below[0] || below[1] || below[2] || below[3]) continue;
            cVec3 n = cVec3::Cross(c[1] - c[0], c[2] - c[0]);
            if (n.Length() > 0) n.Normalize();
            CurrentColor = ShadeColor(n);
            Rasterize(c[0], c[1], c[2]);
        }
    }
    // Pixels that no triangle reached still hold -1e20, so they take this colour along with
    // surfaces below the cut.
    for (size_t k = 0; k < count; ++k)
        if (Heights[k] < 0) Pixels[k] = 0xFFFF6060u;
    // Without a render device (a batch conversion) there is nothing to show the image on.
    if (comms::cRender::GetInstance() != nullptr) Texture = GetTextureByRgbaImage(Image);
}

bool Obj2Pen::CreateTexture(const char* path) {
    if (path == nullptr || W <= 0 || H <= 0) return false;
    // W and H are doubled only for the render, to average 2 x 2 samples per output pixel. They are
    // restored before any return, but Heights, Image and Texture keep the doubled size until the
    // next render.
    const int w = W, h = H;
    W *= 2;
    H *= 2;
    RenderTexture();
    const bool rendered = Heights.size() == size_t(W) * size_t(H);
    W = w;
    H = h;
    if (!rendered) return false;
    float m = 0;
    for (float& v : Heights) {
        // Parts below the cut and empty pixels count as ground level, so they cannot pull the
        // averages below zero.
        if (v < 0) v = 0;
        m = std::max(m, v);
    }
    // Nothing above the cut: a flat stamp rather than a division by zero.
    const float norm = m > 0 ? 1 / m : 0;
    const int row = 2 * w;
    std::vector<float> out(size_t(w) * size_t(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // The four samples of a block are two neighbours in one row and the two beneath them,
            // `row` entries further on. Scaling by norm puts the result in 0 .. 1.
            const float* a = &Heights[size_t(2 * i) + size_t(2 * j) * size_t(row)];
            out[size_t(i) + size_t(j) * size_t(w)] = (a[0] + a[1] + a[row] + a[row + 1]) * 0.25f * norm;
        }
    if (std::strstr(path, ".mclp") != nullptr) {
        MCLPattern pattern;
        pattern.CreateEmpty(w, h);
        MCLTexel* texels = pattern.Texels();
        for (size_t k = 0; k < out.size(); ++k) {
            // Opacity rises four times as fast as height, so only the low edge fades: 0.1 gives
            // alpha 102, and from about 0.251 the texel is opaque.
            const int a = static_cast<int>(4 * 255 * out[k]);
            texels[k].Color = a < 0 ? 0x00FFFFFFu : (a >= 256 ? 0xFFFFFFFFu : (unsigned(a) << 24) + 0x00FFFFFFu);
            texels[k].Height = out[k];
            texels[k].Specular = 1.0f;
            texels[k].EraseMask = 0;
        }
        return pattern.SaveToFile(path);
    }
    comms::cImage image;
    if (!CreateRgbaImage(image, w, h)) return false;
    unsigned* pixels = reinterpret_cast<unsigned*>(image.GetPixels());
    for (size_t k = 0; k < out.size(); ++k) {
        const int g = static_cast<int>(255 * out[k]);
        pixels[k] = g < 0 ? 0xFF000000u : (g >= 256 ? 0xFFFFFFFFu : 0xFF000000u + unsigned(g) * 0x010101u);
    }
    return SaveRgbaImage(image, path);
}

void Obj2Pen::Orient(long long kind) {
    // Kinds 0 to 5 replace the whole Transform, discarding earlier turns and zoom, while 6 to 9
    // build on the current one. Other values change nothing.
    if (kind >= 0 && kind <= 5) {
        static const int axis[6] = {1, 1, 0, 0, 2, 1};
        static const float deg[6] = {90, -90, 90, -90, 0, 180};
        Transform = Rotation(axis[kind], deg[kind]);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) Transform(r, c) /= Radius;
        // The loop divided this element too; it has to be 1 again for later products.
        Transform(3, 3) = 1;
    } else if (kind == 6 || kind == 7) {
        Transform = Transform * Scale(kind == 6 ? 1.1f : 1 / 1.1f);
    } else if (kind == 8 || kind == 9) {
        Transform = Transform * Rotation(2, kind == 8 ? 45.f : -45.f);
    }
}

void Obj2Pen::Accept(long long v) { Result = v; }

comms::cMat4 Obj2Pen::Rotation(int axis, float deg) {
    cMat4 m;
    if (axis == 0) m.RotationX(deg);
    else if (axis == 1) m.RotationY(deg);
    else m.RotationZ(deg);
    return m;
}

bool SignalObj2PenExit() { return Obj2Pen::Result != 0; }
