/// `RenderParams` (the global `RParam`): every setting of the render room's image renderer, a
/// reflected object whose panel, class mask and XML form the class engine drives; `ExtraLight`,
/// one directional light of its list; and the render tool's per-frame helpers of the settings.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/cVec3.h"

/// The plain settings of a light, with their defaults; `ExtraLight::reset_class` restores them.
struct ExtraLightValues {
    float xPos = 45;             // horizontal angle, degrees
    float yPos = 45;             // vertical angle, degrees
    float Light_Scatter = 0.05f; // radius of the direction's jitter
    unsigned Color = 0xFF808080; // 0xAARRGGBB; 0x80 per channel is full intensity
    float Power = 1;             // share among the lights
};

class ExtraLight : public BaseClass, public ExtraLightValues {
public:
    /// Direction computed from the angles by the renderer; not a member.
    comms::cVec3 Dir = comms::cVec3::Zero;

    REFLECTION_NAME(ExtraLight)
    REFLECTION_STORAGE(ExtraLight)
    void RegisterMembers() override;
    /// Gives the light at `data` the defaults of a new light.
    void reset_class(void* data) override;
    /// 1 when the light's parent array holds more than one light, else 2.
    unsigned GetClassMask() override;
    /// Editing an angle of a light of `RParam` marks it as the edited light.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra, const char* memberName) override;
    /// Removes the light from its parent array (the light is deleted).
    void DelLight();
};

/// The plain settings of the renderer, with their defaults; `RenderParams::reset_class`
/// restores them.
struct RenderParamValues {
    unsigned ViewSize = 0;   // "RVIEWSIZE": 0 WholeScreen, 1 CustomRenderSize
    int ViewSizeX = 640;
    int ViewSizeY = 480;
    unsigned RenderSize = 0; // "RENDERSIZE": tiles per side - 1
    bool RealtimeRender = false;
    float Lightness = 125;
    float AO_Percent = 25;
    float DOF_Degree = 0.1f;
    float DOF_Shift = 0;
    bool ShowDOFPlane = false;
    bool StoreAlphaChannel = false;
    bool Use_AA = true;
    bool WithoutShadow = false;
    bool _32bitRendering = false;
    bool HideGuides = true;
    bool ShowRetopoMesh = false;
    bool RenderFramesSeq = false;
    bool SaveAsBMP = false;
    bool DontOverwriteFiles = false;
    bool ClosedSpline = false;
    bool UseCameraShortcuts = false;
    int MaxRenederSteps = 100;
    int NumFinalFrames = 360;
    bool CCW = false;
    bool RenderSubSequence = false;
    int StartSubFrame = 0;
    int EndSubFrame = 0;
};

class RenderParams : public BaseClass, public RenderParamValues {
public:
    ClassArray<ExtraLight> Lights;
    _str RenderResult;
    _str SequenceName;

    /// Set while an object of the class is saved, loaded or copied.
    static inline bool StoreMode = false;

    // Not registered: neither saved nor shown, nor reset.
    float ShadowPercent = 0;
    int EditedLight = -1;
    bool EditingLight = false;

    REFLECTION_NAME(RenderParams)
    REFLECTION_STORAGE(RenderParams)
    void RegisterMembers() override;
    /// Gives the registered settings at `data` their defaults: no lights, empty file names.
    void reset_class(void* data) override;
    /// The XML form and copies hold every member whatever the panel shows.
    void Save(xmlQuote& element, void* data, void* extra = nullptr) override;
    bool Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra = nullptr) override;
    bool Copy(BaseClass* dest, bool keep) override;
    /// Rebuilds "RENDERSIZE" from the output size (the viewport's unless the size is custom,
    /// a custom size lowered to the viewport) and answers the visible member groups; every
    /// group, changing nothing, while the settings are saved or loaded.
    unsigned GetClassMask() override;
    /// Renders an image or a sequence now (the final mode of the AO renderer).
    void Render();
    /// Appends a new default light to `Lights`.
    void AddLight();
    /// Creates the sequence folder and opens it in the file browser.
    void ShowImagesFolder();
};

extern RenderParams RParam;
/// Points at `RParam.DOF_Shift` while the focal plane is to be drawn, else null.
extern float* RP_PlanePos;

RenderParams* GetRParam();
/// Change detection of the progressive render (the render tool asks with 0): the settings that
/// change the picture, plus a counter that moves on every call while a light is edited.
int GetRParamHash(int which);
/// The render tool's per-frame update of the edit state, the focal plane and the light list.
void ProcessRParam();
/// The render tool is switched off: the focal plane is no longer drawn.
void EndRParam();
/// Empties `Lights`, appends one default light and returns the new count.
int ResetRParamsLights();
/// Called every frame by the render tool; answers 0.
float ProcessAoParam(int);
/// Appends a light with the defaults to the list, parented to it.
void AddDefaultLight(ClassArray<ExtraLight>& lights);
