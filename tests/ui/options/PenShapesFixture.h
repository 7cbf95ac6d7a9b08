/// Pen shapes and strips of the brush engine that count their activations and answer a fixed
/// preview, so the stored names and presets can be followed through the brush state.
#pragma once

#include "OptionsFixture.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"

#include <string>

struct CountedPattern : PatternPen {
    CountedPattern(const char* file, int preview) : Preview(preview) { Pattern.FileName.Assign(file); }
    void Activate() override { ++Activations; }
    void DeActivate() override { ++Deactivations; }
    int GetPreviewTextureBW() override { return Preview; }
    int Preview;
    int Activations = 0, Deactivations = 0;
};

struct CountedRadial : BasicPenShape {
    explicit CountedRadial(int preview) : Preview(preview) {}
    void Activate() override { ++Activations; }
    void DeActivate() override { ++Deactivations; }
    int GetPreviewTextureBW() override { return Preview; }
    int Preview;
    int Activations = 0, Deactivations = 0;
};

class PenShapesFixture : public OptionsFixture {
protected:
    void TearDown() override {
        using P = GeneralPen;
        for (int i = 0; i < P::RadialShapes.NValues; ++i) delete P::RadialShapes[i];
        for (int i = 0; i < P::Strips.NValues; ++i) delete P::Strips[i];
        P::RadialShapes.Clear();
        P::Strips.Clear();
        P::SelectedShapes.Clear();
        P::CurrentShapePtr = nullptr;
        P::CurrentStripPtr = nullptr;
        P::CurrentShape = P::CurrentStrip = 0;
        OptionsFixture::TearDown();
    }
    /// Shapes: "#0" radial, "a.psd", "b.psd", "a.psd" again; strips: a radial default strip and
    /// "s1.psd", "s2.psd". Shape 0 and strip 0 are current.
    void MakeLists() {
        using P = GeneralPen;
        P::RadialShapes.Add(new CountedRadial(100));
        P::RadialShapes.Add(new CountedPattern("a.psd", 101));
        P::RadialShapes.Add(new CountedPattern("b.psd", 102));
        P::RadialShapes.Add(new CountedPattern("a.psd", 103));
        P::Strips.Add(new CountedRadial(200));
        P::Strips.Add(new CountedPattern("s1.psd", 201));
        P::Strips.Add(new CountedPattern("s2.psd", 202));
        P::CurrentShape = 0;
        P::CurrentShapePtr = P::RadialShapes[0];
        P::CurrentStrip = 0;
        P::CurrentStripPtr = P::Strips[0];
    }
    template <class T = CountedPattern>
    static T* Shape(int i) { return dynamic_cast<T*>(GeneralPen::RadialShapes[i]); }
    template <class T = CountedPattern>
    static T* Strip(int i) { return dynamic_cast<T*>(GeneralPen::Strips[i]); }
};
