// Edits of a whole layer: the faces' entries of the layer here, the texel blocks through their
// stores' own versions of the same edit. Each is backed up before it changes anything.
#include "paint/layers/LayerWalks.h"

#include "paint/brush/GeneralPen.h"

#include <algorithm>

namespace {

constexpr unsigned kColourBytes = 0x00FFFFFFu;
constexpr unsigned kSpecularByte = 0xFF000000u;

unsigned Byte(unsigned word, int k) { return (word >> (8 * k)) & 255u; }

// The frame shared by the plain edits: the layer backed up and made current, `edit` on every
// value of every face entry of the layer, `store` on every texel store, then the recomposition.
template <class Edit, class StoreEdit>
void EditWholeLayer(PolyMesh& m, int id, Edit edit, StoreEdit store) {
    layerwalk::ClearSculptHash();
    m.DropLayerToUndo(id);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        OneFace& face = m.Faces[f];
        OneFaceLayer* l = m.GetSomeLayer(f, id, false);
        if (l == nullptr || l->Points == nullptr || !layerwalk::HasGrid(face)) continue;
        const bool base = l == &face.Layers[0];
        const int n = int(face.TexW) * int(face.TexH);
        for (int i = 0; i < n; ++i) edit(l->Points[i], base);
    }
    layerwalk::ForEachStore(m, [&](ModelPointsScope& s) { (s.*store)(id); });
    m.InvalidateLayer(id);
}

// The pen's colour as a word: colour components times 255, specular 255 x its degree, each
// truncated; the specular byte is cleared while the pen paints no specular.
unsigned PenColour() {
    const comms::cVec4& c = GeneralPen::Color;
    const unsigned word = V4D2DW(comms::cVec4(c.x * 255, c.y * 255, c.z * 255, 255 * GeneralPen::SpecularDegree));
    return GeneralPen::EnableChannel[3] ? word : word & kColourBytes;
}

// Writes `colour` into the value by the pen's channels.
void WriteColour(OneLayerPoint& p, unsigned colour) {
    if (!GeneralPen::EnableChannel[3]) {
        p.Color = (p.Color & kSpecularByte) | (colour & kColourBytes);
    } else if (GeneralPen::EnableChannel[1]) {
        p.Color = colour;
    } else {
        p.Color = (p.Color & kColourBytes) | (colour & kSpecularByte);
    }
}

// The pen colour laid over a partly frozen value by its free amount F.
unsigned MixFree(unsigned colour, unsigned pen, float o, float F) {
    const float U = (1 - F) * o;
    comms::cVec4 mixed;
    for (int k = 0; k < 4; ++k) mixed[k] = (float(Byte(colour, k)) * U + F * float(Byte(pen, k))) / (F + U);
    return V4D2DW(mixed);
}

} // namespace

void PolyMesh::CheckLayerOnEmptyness(int id) {
    for (int f = 0; f < Faces.NValues; ++f) CheckFaceOnEmptyness(f, id);
}

void PolyMesh::FillByColor(int id, bool opaqueOnly) {
    layerwalk::ClearSculptHash();
    const unsigned pen = PenColour();
    for (int f = 0; f < Faces.NValues; ++f) {
        OneFace& face = Faces[f];
        if (!face.Visible || face.FreezeState == 2 || !layerwalk::HasGrid(face)) continue;
        DropFaceToUndo(unsigned(f));
        // A record without values holds no paint: a fill of only the painted faces passes it, a
        // fill of every face has it given fresh values as a missing record.
        OneFaceLayer* l = GetSomeLayer(f, id, !opaqueOnly);
        if (l == nullptr || l->Points == nullptr) continue;
        const int n = int(face.TexW) * int(face.TexH);
        bool written = false;
        for (int i = 0; i < n; ++i) {
            OneLayerPoint& p = l->Points[i];
            if (face.FreezeState == 1) {
                const float F = 1 - face.Points[i].Freeze;
                if (F <= 0) continue;
                WriteColour(p, MixFree(p.Color, pen, p.Opacity, F));
                p.Opacity = std::max(F, p.Opacity);
            } else {
                WriteColour(p, pen);
                p.Opacity = 1;
            }
            written = true;
        }
        if (!written) continue;
        CalcFaceAttributesWithLayers(f);
        AddDirtyFace(unsigned(f));
        InvalidateFaceGeometry(unsigned(f), true, true);
    }
    bool stores = false;
    layerwalk::ForEachStore(*this, [&](ModelPointsScope& s) {
        s.FillByColor(id, opaqueOnly);
        stores = true;
    });
    if (stores) InvalidateLayer(id);
}

void PolyMesh::SetZeroSpecular(int id) {
    EditWholeLayer(*this, id, [](OneLayerPoint& p, bool) { p.Color &= kColourBytes; }, &ModelPointsScope::SetZeroSpecular);
}

void PolyMesh::SetZeroColor(int id) {
    EditWholeLayer(*this, id, [](OneLayerPoint& p, bool) { p.Opacity = 0; }, &ModelPointsScope::SetZeroColor);
}

void PolyMesh::SetZeroHeight(int id) {
    // A face's first entry holds the surface positions themselves, not a displacement: zeroing
    // it would collapse the face onto the origin.
    EditWholeLayer(
        *this, id,
        [](OneLayerPoint& p, bool base) {
            if (!base) p.Disp = comms::cVec3(0, 0, 0);
        },
        &ModelPointsScope::SetZeroHeight);
}

void PolyMesh::InvertSpecular(int id) {
    EditWholeLayer(
        *this, id, [](OneLayerPoint& p, bool) { p.Color = (p.Color & kColourBytes) | ((255u - Byte(p.Color, 3)) << 24); },
        &ModelPointsScope::InvertSpecular);
}

void PolyMesh::InvertColor(int id) {
    EditWholeLayer(
        *this, id, [](OneLayerPoint& p, bool) { p.Color = (p.Color & kSpecularByte) | (~p.Color & kColourBytes); },
        &ModelPointsScope::InvertColor);
}

void PolyMesh::CopyColorToSpecular(int id) {
    EditWholeLayer(
        *this, id,
        [](OneLayerPoint& p, bool) {
            const unsigned grey = (Byte(p.Color, 0) + Byte(p.Color, 1) + Byte(p.Color, 2)) / 3;
            p.Color = (p.Color & kColourBytes) | (unsigned(float(grey) * p.Opacity) << 24);
        },
        &ModelPointsScope::CopyColorToSpecular);
}
