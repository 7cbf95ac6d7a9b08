// Applying an image to the current layer: as colour and opacity, or as specular, into the
// texel store of the current render target or onto every face's surface points.
#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

namespace {

float Bilinear(const float (&p)[4], float a, float b) {
    return p[0] + (p[1] - p[0]) * a + (p[3] - p[0]) * b + (p[0] + p[2] - p[1] - p[3]) * a * b;
}

// Samples the image over every face's grid and hands each point and its sample to `write`.
// Each face is backed up before it is written, and the step is recorded at the end.
template <class Write>
void PaintFaces(PolyMesh& m, comms::cImage& image, bool ownUVSet, Write write) {
    TexturePattern pattern;
    pattern.CreateFromImage(image, false, nullptr);
    DynArray<unsigned int, 15> ring;
    for (int i = 0; i < m.Faces.NValues; ++i) {
        const OneFace& f = m.Faces[i];
        if (ownUVSet && f.UVSetIdx != m.CurrRT) continue;
        if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) continue;
        m.DropFaceToUndo(unsigned(i));
        OneFaceLayer* l = m.GetCurrentLayer(i, true);
        ring.Clear();
        if (l != nullptr && m.GetFaceVerts(unsigned(i), ring) == 4) {
            float U[4], V[4];
            for (int k = 0; k < 4; ++k) {
                const VertexUV& c = m.UVVerts[int(ring[k])];
                U[k] = ownUVSet ? c.U0 : c.u;
                V[k] = ownUVSet ? c.V0 : c.v;
            }
            for (int y = 0; y < f.TexH; ++y)
                for (int x = 0; x < f.TexW; ++x) {
                    const float a = (float(x) + 0.5f) / float(f.TexW), b = (float(y) + 0.5f) / float(f.TexH);
                    write(l->Points[x + y * f.TexW], pattern.getPixelUV(Bilinear(U, a, b), 1 - Bilinear(V, a, b)));
                }
        }
        // A layer above the base that holds nothing on the face loses it there.
        if (m.CurrLayer == 0 || l == nullptr) continue;
        bool any = false;
        for (int k = 0; k < int(f.TexW) * f.TexH && !any; ++k) {
            const OneLayerPoint& p = l->Points[k];
            any = p.Opacity > 0 || p.Disp.x != 0 || p.Disp.y != 0 || p.Disp.z != 0;
        }
        if (!any) m.DelLayerOnFace(i, m.CurrLayer);
    }
    m.DropFacesHistoryToUndo();
    if (PaintMeshHooks::InvalidateLayer != nullptr) PaintMeshHooks::InvalidateLayer(m.CurrLayer);
    m.SetAllDirty();
}

unsigned char ToByte(float c) { return (unsigned char)(c < 0 ? 0 : c > 255 ? 255 : c); }

} // namespace

void PolyMesh::ApplyTexture(comms::cImage& image, bool ownUVSet) {
    if (ModelPointsScope* s = GetMPS(CurrRT)) {
        if (!image.Resize(s->Width, s->Height)) return;
        s->ImportLayerColor(reinterpret_cast<unsigned*>(image.GetPixels()), CurrLayer, false);
        return;
    }
    PaintFaces(*this, image, ownUVSet, [](OneLayerPoint& p, const comms::cVec4& c) {
        p.Color = (p.Color & 0xFF000000u) | ToByte(c.x) | unsigned(ToByte(c.y)) << 8 | unsigned(ToByte(c.z)) << 16;
        p.Opacity = c.w / 255.0f;
    });
}

void PolyMesh::ApplySpecular(int texture, bool ownUVSet) {
    comms::cImage image;
    const char* file = IRS->GetTextureName(texture);
    if (file == nullptr || !LoadRgbaImage(image, file)) return;
    if (ModelPointsScope* s = GetMPS(CurrRT)) {
        if (!image.Resize(s->Width, s->Height) || !image.Flip()) return;
        s->ImportLayerSpecular(reinterpret_cast<unsigned*>(image.GetPixels()), CurrLayer);
        return;
    }
    PaintFaces(*this, image, ownUVSet, [](OneLayerPoint& p, const comms::cVec4& c) {
        p.Color = (p.Color & 0x00FFFFFFu) | unsigned(ToByte(c.y)) << 24;
        const float alpha = c.w / 255.0f;
        if (alpha > p.Opacity) p.Opacity = alpha;
    });
}
