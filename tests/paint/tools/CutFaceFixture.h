// The scene mesh for the cut face tests: a strip of unit quads (one object, one material, no
// point grids) with the visibility undo step registered, the pen at rest in plain pen mode, and
// Ctrl held only while a test says so. A recording render device draws the render meshes, and
// the question boxes are answered by script (both need the test display).
#pragma once

#include "tests/paint/texels/FaceUndoFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/tools/CutFace.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/tools/StdButtons.h"

#include <vector>

namespace cutfacetest {

using SM = SurfaceModificator;

inline bool& CtrlHeld() {
    static bool held = false;
    return held;
}

/// The visible flag of every face.
inline std::vector<int> Shown() {
    std::vector<int> out;
    for (int i = 0; i < PMS.Faces.NValues; ++i) out.push_back(PMS.Faces[i].Visible ? 1 : 0);
    return out;
}

inline void SetShown(const std::vector<int>& shown) {
    for (size_t i = 0; i < shown.size(); ++i) PMS.Faces[int(i)].Visible = shown[i] != 0;
}

inline void Near(std::initializer_list<int> faces) {
    SM::NearFaces.Clear();
    for (int f : faces) SM::NearFaces.Add(f);
}

class CutFaceScene : public FaceUndoManager {
protected:
    void SetUp() override {
        FaceUndoManager::SetUp();
        if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        UndoMaster::RegisterUndoMaker(new PolyHideUndo);
        CPMS = &PMS;
        PMS.LastPick = MeshPick{};
        Reset();
        GeneralPen::SelectionMode = GeneralPen::PenPressureType = GeneralPen::SymmetryMask = 0;
        CutFace::PickInvis = true;
        CtrlHeld() = false;
        KeyStateHooks::IsDown = [](int code) { return GetVKByCode(code) == 17 && CtrlHeld(); };
        SM::NearFaces.Clear();
        SM::NearVerts.Clear();
    }
    void TearDown() override {
        ModalAnswers::Stop();
        KeyStateHooks::IsDown = nullptr;
        CtrlHeld() = false;
        SM::NearFaces.Clear();
        SM::NearVerts.Clear();
        SM::M = nullptr;
        SM::Pick = nullptr;
        FaceUndoManager::TearDown();
    }
    /// An empty scene mesh with two shown objects.
    static void Reset() {
        PMS.Clear(true);
        PMS.SubObjects.Add(new OneSubObject);
        PMS.SubObjects.Add(new OneSubObject);
    }
    /// A strip of n unit quads along x.
    static void Strip(int n) { meshtest::BuildGrid(PMS, n, 1, 0); }
};

} // namespace cutfacetest
