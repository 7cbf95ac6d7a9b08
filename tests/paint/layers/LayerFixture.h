// The scene paint mesh with a few gridded faces, the paint layers' hooks and an undo folder of
// the test's own, for the layer-stack tests; everything is gone after each test.
#pragma once

#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRender.h"
#include "paint/layers/PaintLayersInstall.h"
#include "tests/paint/texels/FaceUndoFixture.h"
#include "tests/ui/tools/PaintUndoSupport.h"
#include "ui/tools/LayersUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class LayerStack : public FaceUndoManager {
protected:
    static constexpr int kSide = 2;

    void SetUp() override {
        FaceUndoManager::SetUp();
        InstallPaintLayersHooks();
        InitClassList();
        UndoMaster::RegisterUndoMaker(new LayersUndo);
        RegisterFormatsOfTheDevice();
    }

    /// A render device an earlier test of the run left (the scripted answers keep theirs) makes
    /// the dirty cycle draw the faces into batches, of the formats the program registers with its
    /// device; a batch made without them would have no vertices to fill.
    static void RegisterFormatsOfTheDevice() {
        if (comms::cRender::GetInstance() != nullptr) comms::RegisterAppVertexFormats();
    }

    /// Appends a unit quad with a kSide x kSide point grid and its base entry of layer 0.
    static int AddFace() {
        PolyMesh& m = PMS;
        const unsigned face = unsigned(m.Faces.NValues);
        unsigned corners[4];
        const float at[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            VertexUV c{};
            c.PosIndex = int(m.AddVertexPos(comms::cVec3(at[k][0] + float(face) * 2, at[k][1], 0)));
            c.NormalIndex = int(m.AddVertexN(comms::cVec3(0, 0, 1)));
            c.u = at[k][0];
            c.v = at[k][1];
            corners[k] = m.AddVertexUV(&c);
        }
        for (unsigned c : {corners[0], corners[1], corners[2], corners[3], corners[0]}) m.AddFaceVertex(face, c);
        m.FinalizeFace(face);
        OneFace& f = m.Faces[int(face)];
        f.TexW = f.TexH = kSide;
        f.Points = new SurfPoint3D[kSide * kSide]();
        for (int i = 0; i < kSide * kSide; ++i) f.Points[i].N = comms::cVec3(0, 0, 1);
        OneFaceLayer* base = m.GetSomeLayer(int(face), 0, true);
        for (int i = 0; i < kSide * kSide; ++i) base->Points[i].Disp = f.Points[i].Pos = comms::cVec3(float(face), float(i), 0);
        return int(face);
    }

    /// The ids of the stack from the bottom.
    static std::vector<int> StackIDs() {
        std::vector<int> ids;
        for (int i = 0; i < PMS.Layers.NValues; ++i) ids.push_back(PMS.Layers[i]->LayerID);
        return ids;
    }
    /// The ids of a face's layer list in order.
    static std::vector<int> FaceIDs(int face) {
        std::vector<int> ids;
        const OneFace& f = PMS.Faces[face];
        for (int i = 0; i < f.NumLayers; ++i) ids.push_back(f.Layers[i].LayerID);
        return ids;
    }
    /// Gives the face an entry of the layer whose texels all hold this colour and opacity.
    static OneFaceLayer* Paint(int face, int id, unsigned colour, float opacity) {
        OneFaceLayer* l = PMS.GetSomeLayer(face, id, true);
        for (int i = 0; i < kSide * kSide; ++i) {
            l->Points[i].Color = colour;
            l->Points[i].Opacity = opacity;
        }
        return l;
    }
};
