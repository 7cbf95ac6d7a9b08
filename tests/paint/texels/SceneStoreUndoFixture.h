/// The scene mesh's 64 x 64 texel store, with its textures, on the recording render device, the
/// image codecs and the plane-picture undo record: for the tests that paint texels, undo them and
/// export the colours. The store, the undo steps and the device are gone after each test.
#pragma once

#include "TexelFixture.h"

#include "framework/platform/cIO.h"
#include "tests/support/RecordingImages.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class SceneStoreUndo : public ::testing::Test {
protected:
    static constexpr int kSide = 64;

    void SetUp() override {
        folder = testsupport::ProcessFolder();
        ASSERT_NE(folder, nullptr);
        comms::cIO::SetDefaultSourceFolder(folder);
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cRecordingDevice* device = nullptr;
        ASSERT_NO_FATAL_FAILURE(morv_test::StartRecordingImages(device));
        InstallTexelStorageHooks();
        UndoHooks::FreeMegabytes = [] { return 100000; };
        UndoMaster::RemoveAllFromDisk();
        UndoMaster::RegisterUndoMaker(new PlanePicUndo);
        scene = std::make_unique<texeltest::SceneStore>(kSide);
        store = scene->Store;
        store->CreateTextures(kSide, kSide);
    }
    void TearDown() override {
        scene.reset();
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoMaster::RemoveAllFromDisk();
        UndoHooks::FreeMegabytes = nullptr;
        morv_test::StopRecordingImages();
    }

    // The sums as the dirty cycle leaves them (layer 1 where it has opacity, else the base),
    // exported as the store's colour image.
    std::vector<unsigned> ExportSums() {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const OneLayerPoint2D* top = texeltest::PointAt(*store, x, y, 1);
                const OneLayerPoint2D* base = texeltest::PointAt(*store, x, y, 0);
                if (LayersSumm* s = texeltest::SumAt(*store, x, y); s != nullptr && base != nullptr)
                    s->Color = top != nullptr && (top->Color >> 24) != 0 ? top->Color : base->Color;
            }
        std::vector<unsigned> out(kSide * kSide, 0);
        store->ExportColor(out.data());
        return out;
    }

    const char* folder = nullptr;
    std::unique_ptr<texeltest::SceneStore> scene;
    ModelPointsScope* store = nullptr;
};
