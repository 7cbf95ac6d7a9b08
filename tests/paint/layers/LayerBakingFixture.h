// The scene mesh of the layer-stack tests with a texel store on render target 0 as well, so that
// baking, merging and masking can be compared in both paint stores: texel (x, 0) of the store
// holds the same paint as point x of face 0 (points 0..3 of its 2 x 2 grid).
#pragma once

#include "LayerFixture.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "paint/layers/LayerSums.h"
#include "paint/layers/LayerBaking.h"

#include <cmath>

class LayerBaking : public LayerStack {
protected:
    static constexpr int kPoints = kSide * kSide;
    ModelPointsScope* Store = nullptr;

    void SetUp() override {
        LayerStack::SetUp();
        AddFace();
        Store = texeltest::StoreMesh::AddTarget(PMS, 64, 64);
    }

    /// Adds layers up to `top` (ids 1..top above layer 0).
    static void Layers(int top) {
        while (PMS.Layers.NValues <= top) PMS.AddLayer(false, -1, -1);
    }
    static OneLayerInfo& Info(int id) { return *PMS.GetLayer(id); }
    /// The layers' links are kept by name from this list, which the layers panel fills.
    static void ListLinks() {
        Enumerator* links = ENUM.Get("$LRLINKAGELIST");
        if (links == nullptr) links = ENUM.Create("$LRLINKAGELIST");
        links->Clear();
        links->Add("NO_LINK", 0xFFFFFFFFu);
        for (int i = 0; i < PMS.Layers.NValues; ++i) links->Add(PMS.Layers[i]->Name.GetText(), unsigned(PMS.Layers[i]->LayerID));
    }

    /// Paints layer `id` at point / texel `i` in both stores: colour word (top byte: specular on
    /// the face, opacity in the block), opacity, depth along +z and the block's specular byte.
    void Put(int face, int i, int id, unsigned rgb, float opacity, float depth = 0, unsigned spec = 0) {
        OneLayerPoint& p = PMS.GetSomeLayer(face, id, true)->Points[i];
        p.Color = (rgb & 0x00FFFFFFu) | (spec << 24);
        p.Opacity = opacity;
        p.Disp = id == 0 ? p.Disp : comms::cVec3(0, 0, depth);
        if (face != 0) return;
        OneLayerPoint2D& v = texeltest::WritePoint(*Store, i, 0, id);
        v.Color = (rgb & 0x00FFFFFFu) | (unsigned(std::lround(opacity * 255)) << 24);
        v.Depth = depth;
        v.Specular = (unsigned char)spec;
    }
    /// Face 0's value of a layer at point i (null without an entry).
    static OneLayerPoint* FaceValue(int id, int i, int face = 0) {
        OneFaceLayer* l = PMS.GetSomeLayer(face, id, false);
        return l != nullptr && l->Points != nullptr ? &l->Points[i] : nullptr;
    }
    OneLayerPoint2D* TexelValue(int id, int i) { return texeltest::PointAt(*Store, i, 0, id); }
    MapQuad* Block() { return texeltest::QuadAt(*Store, 0, 0); }

    /// Both combinations brought up to date: the face's points and the block's sums.
    void Compose() {
        PMS.CalcFaceAttributesWithLayers(0);
        UpdateLayersSumm(*Block(), &PMS);
    }
    static unsigned Byte(unsigned word, int k) { return (word >> (8 * k)) & 255u; }
};
