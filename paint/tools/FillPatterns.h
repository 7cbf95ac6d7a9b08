/// The fill patterns: `BasicDistortion`, the reflected base that turns a point of pattern space
/// into a value (and colour factors), and its sixteen procedural patterns. The fill tool keeps
/// one object of each in its pattern list; `CustomPattern` (CustomPattern.h) is the image one.
/// Procedural parameters are class-wide statics, reset whenever an object of the class is
/// made or reset. `GetValue` and `GetValue4D` may run on many threads at once.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

class BasicDistortion : public BaseClass {
public:
    bool ShouldSaveInShortForm() override { return false; }
    /// Called before every use of the pattern.
    virtual void Setup() {}
    /// True asks the fill tool for the point's texel coordinate (and prepares for it).
    virtual bool RequireUV() { return false; }
    virtual float GetValue(comms::cVec3) { return 0; }
    /// (colour factors, value): (1, 1, 1, `GetValue(p)`) unless the pattern colours.
    virtual comms::cVec4 GetValue4D(comms::cVec3& p, const comms::cVec3& n, const comms::cVec2& uv);
    virtual bool IsCubic() { return false; }
    /// True makes the fill tool offer its `Scale` for this pattern.
    virtual bool RequiresScale() { return false; }
    /// Called when the pattern becomes the current one.
    virtual void Select() {}

    REFLECTED_CLASS(BasicDistortion) {}
};

class SimpleNoise : public BasicDistortion {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(SimpleNoise) {}
};

class GaussianNoise : public BasicDistortion {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(GaussianNoise) {}
};

class FractalNoise : public BasicDistortion {
public:
    float GetValue(comms::cVec3 p) override;
    bool RequiresScale() override { return true; }
    REFLECTED_CLASS(FractalNoise) {}
};

class FractalNoise2 : public FractalNoise {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(FractalNoise2) {}
};

class FractalNoise3 : public FractalNoise {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(FractalNoise3) {}
};

class FractalNoise4 : public FractalNoise {
public:
    static inline float EdgeThickness = 0.3f;
    FractalNoise4() { EdgeThickness = 0.3f; }
    void reset_class(void* data) override;
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(FractalNoise4);
};

class SinualShape : public FractalNoise {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(SinualShape) {}
};

class StepsShape : public FractalNoise {
public:
    static inline float RelativeWidth = 0.5f;
    StepsShape() { RelativeWidth = 0.5f; }
    void reset_class(void* data) override;
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(StepsShape);
};

class SawShape : public FractalNoise {
public:
    static inline float MaximumsPos = 0.75f;
    SawShape() { MaximumsPos = 0.75f; }
    void reset_class(void* data) override;
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(SawShape);
};

class HexShape : public FractalNoise {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(HexShape) {}
};

class RandSpheresShape : public FractalNoise {
public:
    static inline float SpheresRandomShift = 0.5f;
    RandSpheresShape() { SpheresRandomShift = 0.5f; }
    void reset_class(void* data) override;
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(RandSpheresShape);
};

class FractalPores : public FractalNoise {
public:
    static inline float PoresSize = 0.5f;
    FractalPores() { PoresSize = 0.5f; }
    void reset_class(void* data) override;
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(FractalPores);
};

class FractalPimples : public FractalNoise {
public:
    static inline float PimplesSize = 0.5f;
    FractalPimples() { PimplesSize = 0.5f; }
    void reset_class(void* data) override;
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(FractalPimples);
};

class FractalWood1 : public FractalNoise {
public:
    static inline float DistortionDegree = 0.25f;
    static inline float DistortionScale = 0.5f;
    /// Scale of the fractal lookup and multiplier of the displacement.
    static constexpr float frScale = 0.2f;
    static constexpr float frDDegree = 1.0f;
    FractalWood1() { ResetWood(); }
    void reset_class(void* data) override;
    float GetValue(comms::cVec3 p) override;
    static void ResetWood();
    REFLECTED_CLASS(FractalWood1);

protected:
    /// The point displaced by the fractal.
    static comms::cVec3 Displaced(const comms::cVec3& p);
};

class FractalWood2 : public FractalWood1 {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(FractalWood2);
};

class FractalWood3 : public FractalWood1 {
public:
    float GetValue(comms::cVec3 p) override;
    REFLECTED_CLASS(FractalWood3);
};

/// The ring profile: rises from 0 to 1 over the first 85 % of a period of 6, falls back over
/// the rest.
float woodFn(float a);
/// Distance from 3 p to the nearest point of a close-packed sphere lattice whose points are
/// moved by pseudo-random offsets of size `shift`.
float GetRSpheres(comms::cVec3 p, float shift);
/// The jitter table entry n AND 1023, -1/3 to 1/3; the table is made on first call.
float rnv(int n);
/// Makes the shared fractal table on first use (size 64).
void EnsureFractalTable();
