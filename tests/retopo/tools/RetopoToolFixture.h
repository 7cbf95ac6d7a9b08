/// Tests of the retopology tool on a recording render device: the tool and its UV hooks
/// installed with their undo makers and answering `uvtool()`, the paint mesh unshifted and unscaled, and on the way out the
/// placed mesh and the tool's mesh emptied and the device freed.
#pragma once

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "tests/ui/interface/InterfaceRoot.h"
#include "tests/ui/tools/PaintUndoSupport.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

class RetopoToolFixture : public putest::PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        // A scene clear of an earlier test may have left its widget deletion pass open, and the
        // boxes of this one would then take no key: the program's next frame would end it.
        GlobalProcessWidgets();
        uitest::MakeInterfaceRoot();
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        UndoMaster::RegisterUndoMaker(new RetopoTransformerUndo);
        InstallRetopoTool();
        InstallUVToolHooks();
        ForgetLastFamilyTool();  // `uvtool()` answers the retopology tool
        PMS.Shift = comms::cVec3(0, 0, 0);
        PMS.Scale = 1;
    }
    void TearDown() override {
        uvtool()->ClearMRS();
        uvtool()->Mesh.Clear();
        uitest::FreeInterfaceRoot();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
        PaintUndo::TearDown();
    }

    // The placed meshes' render meshes need the vertex formats.
    comms::cRecordingDevice device;
};
