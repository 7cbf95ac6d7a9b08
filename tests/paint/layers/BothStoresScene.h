// What a paint operation changes in a mesh that holds paint in both stores, taken whole so that
// an undo can be checked to bring back exactly what was there: the layers of the stack, every
// face entry and every layer block of a texel store.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace bothstores {

using Bytes = std::vector<unsigned char>;

template <class T>
Bytes BytesOf(const T* data, size_t count) {
    Bytes b(count * sizeof(T));
    if (count > 0) std::memcpy(b.data(), data, b.size());
    return b;
}

inline bool AllZero(const Bytes& b) {
    for (unsigned char c : b) {
        if (c != 0) return false;
    }
    return true;
}

/// The stack's layers as text, every face entry and every layer block of one store. An entry or
/// block without paint counts as none, as it shows nothing.
struct BothStoresScene {
    std::string Stack;
    std::map<std::tuple<int, int, int>, Bytes> Faces;   // (face, position in its list, layer)
    std::map<std::tuple<unsigned, unsigned, int>, Bytes> Texels;  // (key x, key y, layer)

    static BothStoresScene Take(ModelPointsScope& store) {
        BothStoresScene s;
        PMS.StoreLayersInfo(s.Stack);
        // The text opens with the current layer, which picks where the pen paints, not paint.
        s.Stack.erase(0, s.Stack.find('\n'));
        for (int face = 0; face < PMS.Faces.NValues; ++face) {
            const OneFace& f = PMS.Faces[face];
            for (int k = 0; f.Layers != nullptr && k < f.NumLayers; ++k) {
                const OneFaceLayer& e = f.Layers[k];
                if (e.Points == nullptr) continue;
                Bytes b = BytesOf(e.Points, size_t(f.TexW) * size_t(f.TexH));
                if (!AllZero(b)) s.Faces[{face, k, e.LayerID}] = std::move(b);
            }
        }
        texelwalk::ForEachQuad(store, [&](const bi_DWORD& key, MapQuad* q) {
            for (int i = 0; i < q->Layers.NValues; ++i) {
                const LayerQuad* l = q->Layers[i];
                if (l->IsEmpty()) continue;
                s.Texels[{key.a, key.b, l->LayerID}] = BytesOf(l->Points, kQuadTexels);
            }
        });
        return s;
    }

    // What differs from `want`, one line per entry or block; empty when nothing does.
    std::string Against(const BothStoresScene& want) const {
        std::ostringstream out;
        if (Stack != want.Stack) out << "the layer stack\n";
        Compare(out, "face", Faces, want.Faces);
        Compare(out, "block", Texels, want.Texels);
        return out.str();
    }

    template <class Map>
    static void Compare(std::ostringstream& out, const char* what, const Map& have, const Map& want) {
        for (const auto& [key, bytes] : want) {
            const auto it = have.find(key);
            if (it == have.end()) {
                out << what << " " << Key(key) << " is missing\n";
            } else if (it->second != bytes) {
                out << what << " " << Key(key) << " differs\n";
            }
        }
        for (const auto& entry : have) {
            if (want.count(entry.first) == 0) out << what << " " << Key(entry.first) << " is left over\n";
        }
    }
    template <class A, class B, class C>
    static std::string Key(const std::tuple<A, B, C>& k) {
        std::ostringstream s;
        s << "(" << std::get<0>(k) << ", " << std::get<1>(k) << ", layer " << std::get<2>(k) << ")";
        return s.str();
    }
};

} // namespace bothstores

using bothstores::BothStoresScene;
