// The UV tool of the UV room, active and undoable, with snapping off, one virtual key that the
// tests hold and a recording render device for the windows its frame step draws, for the tests
// of its pointer input, keys and frame step.
#pragma once

#include "tests/retopo/tools/UVFixtures.h"
#include "tests/ui/interface/InterfaceRoot.h"
#include "tests/ui/tools/PaintUndoSupport.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "retopo/tools/UVUndo.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

namespace uvtest {

class UVInput : public putest::PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        uitest::MakeInterfaceRoot();
        comms::cRender::SetInstance(&device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        UndoMaster::RegisterUndoMaker(new UV_Undo);
        InstallUV_map_Tool();
        InstallRetopoTool();
        InstallUVToolHooks();
        m_uv_map_Tool.Active = true;
        RetopoToolState::AutoSnap = false;
        KeyStateHooks::IsDown = [](int code) { return HeldVK() != 0 && code == GetCodeByVK(HeldVK()); };
        PMS.LastPick.Hit = false;
        mesh().CurPick.SetNone();
    }
    void TearDown() override {
        HeldVK() = 0;
        KeyStateHooks::IsDown = nullptr;
        Widgets::lPressed = false;
        GeneralPen::SymmetryMask = 0;
        RetopoToolState::AutoSnap = true;
        PMS.LastPick.Hit = false;
        if (tool().UvPreview != nullptr) tool().UvPreview->Destroy();
        tool().UvPreview = nullptr;
        uitest::FreeInterfaceRoot();
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
        tool().PolyLine.Clear();
        tool().Strokes.Clear();
        tool().Dragging = false;
        tool().UV_WorkMode = 1;
        mesh().Clear();
        mesh().RetopoMode = false;
        m_uv_map_Tool.Active = false;
        RetopoMeshHooks::uvtool = nullptr;
        RetopoMeshHooks::ExpandClusters = nullptr;
        RetopoMeshHooks::DropUndo = nullptr;
        PaintUndo::TearDown();
    }
    /// The virtual key held while it is not 0 (17 Ctrl, 16 Shift).
    static int& HeldVK() {
        static int vk = 0;
        return vk;
    }
    static UV_map_Tool& tool() { return m_uv_map_Tool; }
    static ClusteredMesh& mesh() { return m_uv_map_Tool.Mesh; }

private:
    FreshUVView m_View;
    comms::cRecordingDevice device;
};

} // namespace uvtest
