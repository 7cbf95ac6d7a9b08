// End to end through the landed code: paint written into the scene mesh's texel store as a
// stroke writes it, recorded by the surface undo record and brought back by an undo; the
// composited colours exported, saved as a TGA file, loaded and imported into another layer.
#include "SceneStoreUndoFixture.h"

#include "framework/images/cImage.h"
#include "framework/render/RgbaImages.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoMaster.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace texeltest;

namespace {

class TexelRoundTrip : public SceneStoreUndo {
protected:
    // Paints the texels of the listed faces in layer 1 the way a stroke does: a write access,
    // the layer backup, the value, and the block marked changed.
    void Fill(std::initializer_list<int> faces, unsigned colour) {
        MapQuadRef ref;
        for (int f : faces) {
            ShortPtArray* list = PMS.Faces[f].PtArray;
            for (int i = 0; i < list->Count; ++i) {
                const ShortPoint& p = list->Points()[i];
                ASSERT_TRUE(store->GetQuadRef(ref, p.X, p.Y, true, true, true));
                ref.Quad->DropLayerToLBackup(1);
                ASSERT_NE(ref.Quad->CurrentBlock, nullptr);
                ref.Quad->CurrentBlock->Points[ref.Index].Color = colour + unsigned(p.X + p.Y * kSide);
                ref.Quad->Changed = 1;
            }
        }
    }
    std::vector<unsigned> Layer(int layer) {
        std::vector<unsigned> out;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const OneLayerPoint2D* p = PointAt(*store, x, y, layer);
                out.push_back(p != nullptr ? p->Color : 0xDEADu);
            }
        return out;
    }
    std::string TagOfStep(int n) {
        std::ifstream in(UndoMaster::StepPath(n), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.size() < 4 ? "" : std::string(bytes.rbegin() + long(bytes.size()) - 4, bytes.rend());
    }
};

TEST_F(TexelRoundTrip, UndoBringsTheFirstColoursBackTexelForTexel) {
    EXPECT_NE(store->ColorRT, -1);
    EXPECT_NE(store->NormalRT, -1);
    Fill({0, 1}, 0xFF100000u);
    const std::vector<unsigned> first = Layer(1);
    int painted = 0;
    for (unsigned c : first) painted += (c >> 24) == 0xFF ? 1 : 0;
    EXPECT_EQ(painted, kSide * kSide / 2) << "half of the texels";

    PlanePicUndo::DropSurfaceUndo(true);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_EQ(TagOfStep(0), "SUPL");
    EXPECT_FALSE(store->BackupMade);

    Fill({0, 1, 2, 3}, 0xFF200000u);
    EXPECT_NE(Layer(1), first) << "the second fill changes the blocks";
    PlanePicUndo::DropSurfaceUndo(true);
    ASSERT_EQ(UndoMaster::UndoLevel, 2);

    UndoMaster::Undo();
    EXPECT_EQ(Layer(1), first);
}

TEST_F(TexelRoundTrip, ExportedColoursComeBackThroughATGAFile) {
    Fill({0, 1}, 0xFF100000u);
    // The painted layer over the grey base.
    const std::vector<unsigned> exported = ExportSums();

    comms::cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, kSide, kSide));
    std::memcpy(image.GetPixels(0), exported.data(), exported.size() * 4);
    ARGB2RGBA(image);  // the file keeps the pixel's bytes in Rgba8 order
    const std::string path = std::string(folder) + "/colour.tga";
    ASSERT_TRUE(SaveRgbaImage(image, path.c_str()));
    comms::cImage loaded;
    ASSERT_TRUE(LoadRgbaImage(loaded, path.c_str()));
    ASSERT_EQ(loaded.GetWidth(), kSide);
    ASSERT_EQ(loaded.GetHeight(), kSide);
    // Saving turned the rows over as files keep them; the store's images hold the top row first.
    ASSERT_TRUE(loaded.Flip());
    std::vector<unsigned> words(kSide * kSide);
    std::memcpy(words.data(), loaded.GetPixels(0), words.size() * 4);

    PMS.GetLayer(2);
    store->ImportLayerColor(words.data(), 2, false);
    std::vector<unsigned> layer2(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) layer2[size_t(x) + size_t(kSide - 1 - y) * kSide] = PointAt(*store, x, y, 2)->Color;
    EXPECT_EQ(layer2, exported);
}

} // namespace
