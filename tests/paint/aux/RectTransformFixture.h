// The rectangle transform tool with its static state reset, a scripted cursor and keys, a
// recording render device, in the scene fixture's temporary folder that is also the current and
// the work folder (so "Temp/rect.psd" and stored rectangles land there).
#pragma once

#include "framework/core/KeyCodes.h"
#include "framework/platform/Main.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "paint/aux/RectTransformTool.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/modificator/RecordingRender.h"
#include "tests/support/Restored.h"
#include "tests/tools/io/ExportFixture.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace recttest {

using T = RectTransformTool;

/// The mouse position in window pixels, y from the top.
inline comms::cVec2& CursorAt() {
    static comms::cVec2 c(0, 0);
    return c;
}
inline std::set<int>& Held() {
    static std::set<int> keys;
    return keys;
}

/// A window point as the cursor functions and the finished selection give it (y from the bottom).
inline comms::cVec2 InCursorFrame(float x, float y) { return CursorToWindow(comms::cVec2(x, y)); }
inline Rct InCursorFrame(const Rct& window) {
    const comms::cVec2 top = InCursorFrame(window.x, window.y + window.height);
    return Rct{top.x, top.y, window.width, window.height};
}

/// The tool's state as a fresh program has it.
inline void ResetTool() {
    T::PBUFF.Clear();
    T::PBUFF.Scale = 1;
    T::PBUFF.UVMode = false;
    T::PBUFF.CurPlane = 0;
    T::BasicRect = Rct{100, 100, 50, 70};
    for (Vector2D& c : T::Current) c = Vector2D{0, 0};
    T::Pivot = Vector2D{0, 0};
    T::SrcCurve.Clear();
    T::DragPointIndex = T::MouseOverIndex = -1;
    T::MoveMode = 0;
    T::PrevMousePos = Vector2D{0, 0};
    T::OverUV = false;
    T::DepthMod = T::OpacityMod = T::SpecularMod = 1;
    T::EraseOldPosition = T::CopyVisibleLayers = T::PasteMerged = false;
    T::IncludingLayer0 = true;
    GeneralPen::SelectionMode = 0;
    GeneralPen::PenPressureType = 0;
    GeneralPen::SelPoints.Clear();
}

class RectTool : public exporttest::SceneMeshExport {
protected:
    void SetUp() override {
        SceneMeshExport::SetUp();
        if (HasFatalFailure()) return;
        // The user files resolve against the work folder, which an earlier test may have set.
        cMain_WorkPath = folder.Path().c_str();
        ResetTool();
        savedEditor.Assign(AppOptions::EditorPath.GetText());
        AppOptions::EditorPath.Assign("");
        CursorHooks::GetMousePosition = [] { return CursorAt(); };
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) > 0; };
        Held().clear();
        InitVP = Rct{0, 0, 400, 300};
    }
    void TearDown() override {
        BaseConnector::RemoveAll();
        CursorHooks::GetMousePosition = nullptr;
        KeyStateHooks::IsDown = nullptr;
        Held().clear();
        AppOptions::EditorPath.Assign(savedEditor.GetText());
        ResetTool();
        SceneMeshExport::TearDown();
    }

    static void SetQuad(Vector2D a, Vector2D b, Vector2D c, Vector2D d) {
        T::Current[0] = a;
        T::Current[1] = b;
        T::Current[2] = c;
        T::Current[3] = d;
        T::CreateTransform();
    }
    /// An axis-aligned quadrilateral showing the whole source rectangle where it lies.
    static void HoldRect(float x, float y, float w, float h) {
        T::BasicRect = Rct{x, y, w, h};
        SetQuad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h});
    }
    /// Fills the w x h pixels at (x, y) of the captured image.
    static void Fill(int x, int y, int w, int h, const PixCell& value) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) *T::PBUFF.GetPix0(unsigned(i), unsigned(j)) = value;
    }
    static PixCell Cell(float depth, float b, float g, float r, float specular, float opacity) {
        PixCell c;
        c.Depth = depth;
        c.Color[0] = b;
        c.Color[1] = g;
        c.Color[2] = r;
        c.Specular = specular;
        c.Opacity = opacity;
        return c;
    }
    static void Move(float x, float y) {
        CursorAt() = comms::cVec2(x, y);
        m_RectTransformTool.OnMMove();
    }
    static void Press(float x, float y) {
        CursorAt() = comms::cVec2(x, y);
        T::PrevMousePos = Vector2D{x, y};
        Held().insert(1);
        m_RectTransformTool.OnLMB_Down();
    }
    RecordingRender render;
    _str savedEditor;
    Restored<comms::cStr> workPath{cMain_WorkPath};
};

} // namespace recttest
