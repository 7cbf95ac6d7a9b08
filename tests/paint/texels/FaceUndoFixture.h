// The undo manager with the surface record makers and the face-undo hooks, for the tests that
// undo paint on the scene mesh; the scene mesh, its stroke history and the steps on disk are gone
// after each test.
#pragma once

#include "TexelFixture.h"

#include "paint/mesh/PaintMeshInstall.h"
#include "paint/texels/FaceUndoInstall.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

class FaceUndoManager : public ::testing::Test {
protected:
    void SetUp() override {
        UndoHooks::FreeMegabytes = [] { return 100000; };
        InstallPaintMeshHooks();
        InstallTexelStorageHooks();
        InstallFaceUndoHooks();
        UndoMaster::RemoveAllFromDisk();
        UndoMaster::UndoLevel = 0;
        UndoMaster::RegisterUndoMaker(new SurfaceUndo);
        UndoMaster::RegisterUndoMaker(new PlanePicUndo);
    }
    void TearDown() override {
        PMS.FreeUndoHistory();
        PMS.Clear(true);
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoMaster::RemoveAllFromDisk();
        UndoMaster::UndoLevel = 0;
        UndoHooks::FreeMegabytes = nullptr;
    }
};
