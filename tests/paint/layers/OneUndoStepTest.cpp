// Layer operations over a mesh that holds its paint in both stores (face entries and texel
// blocks) are one undo step each: one undo brings back both stores exactly, the next one the step
// before, and redo goes forward the same way.
#include "LayerBakingFixture.h"

#include "paint/texels/TexelStoreWalk.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

template <class T>
Bytes BytesOf(const T* data, size_t count) {
    Bytes b(count * sizeof(T));
    if (count > 0) std::memcpy(b.data(), data, b.size());
    return b;
}

bool AllZero(const Bytes& b) {
    for (unsigned char c : b) {
        if (c != 0) return false;
    }
    return true;
}

// Everything the operations change: the stack's layers as text, every face entry and every layer block.
// An entry or block without paint counts as none, as it shows nothing.
struct Scene {
    std::string Stack;
    std::map<std::tuple<int, int, int>, Bytes> Faces;   // (face, position in its list, layer)
    std::map<std::tuple<unsigned, unsigned, int>, Bytes> Texels;  // (key x, key y, layer)

    static Scene Take(ModelPointsScope& store) {
        Scene s;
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
    std::string Against(const Scene& want) const {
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

struct Operation {
    const char* name;
    std::function<void()> settings;  // the layers' settings the operation works with
    std::function<void()> run;
    bool redoable;  // its record is written to be redone
};

class OneUndoStep : public LayerBaking, public ::testing::WithParamInterface<Operation> {
protected:
    // Layer 1 an opaque grey and layer 2 a colour above it, on face 0 in both stores and on a
    // second face of its own.
    int Paint() {
        Layers(2);
        const int other = AddFace();
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 1, 0x808080, 1.0f, 0.25f, 50);
            Put(0, i, 2, 0x2060C0 + unsigned(i) * 0x030201, 0.6f, 0.5f, 100);
            Put(other, i, 1, 0x404040, 0.5f, 0.1f);
            Put(other, i, 2, 0xC06020, 0.7f, 0.2f);
        }
        ListLinks();
        return other;
    }
    // A whole-layer edit of layer 1 in both stores, recorded as the step before the operation.
    void RepaintLayer1(int other) {
        PMS.DropLayerToUndo(1);
        for (int i = 0; i < kPoints; ++i) {
            Put(0, i, 1, 0x30A030, 0.9f, 0.35f, 70);
            Put(other, i, 1, 0x30A030, 0.9f);
        }
        SurfaceUndo::DropSurfaceUndo(true);
    }
};

// How the layers panel runs its blend bake: the whole layer backed up, its mask and settings
// baked, one record written.
void BakeBlending(int id) {
    PMS.StoreLayersInfo(PMS.LayersText);
    PMS.DropLayerToUndo(id);
    PMS.ApplyLayerMask(id);
    PMS.ConvertLayerToSimpleBlending(id, true);
    SurfaceUndo::DropSurfaceUndo(true);
    PMS.InvalidateLayer(id);
}

const Operation kOperations[] = {
    {"the mask applied", [] { PMS.GetLayer(2)->LinkedLayer = 1; },
     [] {
         PMS.ApplyLayerMask(2);
         SurfaceUndo::DropSurfaceUndo(true);
     },
     true},
    {"the blend baked",
     [] {
         PMS.GetLayer(2)->Contrast = 0.5f;
         PMS.GetLayer(2)->ColorTransparency = 0.7f;
         PMS.GetLayer(2)->LinkedLayer = 1;
     },
     [] { BakeBlending(2); }, true},
    {"merged down", [] { PMS.GetLayer(2)->Contrast = 0.5f; }, [] { PMS.MergeDown(2); }, false},
    {"merged onto a layer it masks", [] { PMS.GetLayer(1)->LinkedLayer = 2; }, [] { PMS.MergeDown(2); }, false},
    {"merged onto a blended layer",
     [] {
         PMS.GetLayer(1)->Brightness = 30;
         PMS.GetLayer(2)->ColorOp = 3;
     },
     [] { PMS.MergeDown(2); }, false},
    {"the layer deleted", [] {}, [] { PMS.DeleteLayer(2, true); }, false},
};

TEST_P(OneUndoStep, OneUndoTakesBackBothStoresAndTheNextOneTheStepBefore) {
    const Operation& op = GetParam();
    const int other = Paint();
    op.settings();
    const Scene start = Scene::Take(*Store);
    RepaintLayer1(other);
    const Scene before = Scene::Take(*Store);
    ASSERT_NE(before.Against(start), "");
    const int level = UndoMaster::UndoLevel;

    op.run();
    const Scene after = Scene::Take(*Store);
    ASSERT_NE(after.Against(before), "") << "the operation changes the paint";
    ASSERT_GT(UndoMaster::UndoLevel, level) << "the operation is recorded";
    // Nothing of the operation is left in the stroke history for a later step to carry.
    const int recorded = UndoMaster::UndoLevel;
    SurfaceUndo::DropSurfaceUndo(true);
    EXPECT_EQ(UndoMaster::UndoLevel, recorded) << "a backup was left behind";

    UndoMaster::Undo();
    EXPECT_EQ(Scene::Take(*Store).Against(before), "") << "one undo";
    UndoMaster::Undo();
    EXPECT_EQ(Scene::Take(*Store).Against(start), "") << "the second undo";
    UndoMaster::Redo();
    EXPECT_EQ(Scene::Take(*Store).Against(before), "") << "one redo";
    // A record written without redo makes the whole operation so, its texel blocks too.
    UndoMaster::Redo();
    EXPECT_EQ(Scene::Take(*Store).Against(op.redoable ? after : before), "") << "the second redo";
    if (!op.redoable) return;
    UndoMaster::Undo();
    EXPECT_EQ(Scene::Take(*Store).Against(before), "") << "undo after the redo";
}

std::string NameOf(const ::testing::TestParamInfo<Operation>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c != 0; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Operations, OneUndoStep, ::testing::ValuesIn(kOperations), NameOf);

} // namespace
