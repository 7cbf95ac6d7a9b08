/*
 * Holds the image renderer's settings and ties them to the reflection system. Members are
 * registered with group masks, and `GetClassMask` answers which groups are in view, refreshing the
 * output size and its labels on the way. Saving, loading and copying run in `StoreMode`, which
 * brings every group into view. Light edits set flags on the global `RParam`; `GetRParamHash`
 * reads them to report a changed picture, and `ProcessRParam` clears them once the mouse button is
 * up.
 */
#include "MC/render/RenderParams.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "MC/render/AORenderer.h"
#include "MC/render/RenderFolders.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

RenderParams RParam;
float* RP_PlanePos = nullptr;

namespace {

constexpr unsigned kAlways = 0xFFFFFFFF;

// Slider ranges live for the run: the registry keeps their addresses.
CtrlFSliderRange kLightness{0, 300, 0, 0, 0}, kPercent{0, 100, 0, 0, 0}, kDofDegree{0, 5, 0, 0, 0},
    kDofShift{-200, 200, 0, 0, 0}, kAngleX{-180, 180, 0, 0, 0}, kAngleY{-90, 90, 0, 0, 0}, kUnit{0, 1, 0, 0, 0};
CtrlISliderRange kSteps{100, 2000};
const char* const kResultEditor = "save:*.jpg;*.bmp;*.tga;*.png";

void FillViewSizes() {
    Enumerator* e = ENUM.Get("RVIEWSIZE");
    // Fills the list only while it is empty, so a repeated call adds no duplicates.
    if (e == nullptr || e->GetAmount() != 0) return;
    e->Add("WholeScreen", 0);
    e->Add("CustomRenderSize", 1);
}

// The mask names the groups in which the member appears; it is matched against the host's
// `GetClassMask`.
void Slider(BaseClass* host, float& field, const char* name, CtrlFSliderRange& range, unsigned mask) {
    RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", field, name, &range, mask);
}

// "RENDERSIZE": the output size times 1 to 10.
void FillRenderSizes(int width, int height) {
    Enumerator* sizes = ENUM.Get("RENDERSIZE");
    if (sizes == nullptr) return;
    sizes->Clear();
    // The stored value is the factor less one: for 640 x 480, value 1 is labelled "1280 x 960".
    for (int k = 1; k <= 10; ++k) {
        char name[64];
        std::snprintf(name, sizeof(name), "%d x %d", k * width, k * height);
        sizes->Add(name, static_cast<unsigned>(k - 1));
    }
}

uint32_t U32(int v) { return static_cast<uint32_t>(v); }

// Truncation toward zero that wraps into 32 bits instead of overflowing.
int Trunc(float v) { return static_cast<int>(static_cast<uint32_t>(static_cast<long long>(v))); }

} // namespace

void AddDefaultLight(ClassArray<ExtraLight>& lights) {
    auto* light = new (std::nothrow) ExtraLight;
    if (light == nullptr) return;
    // The parent link is how the light later finds its list, both to choose its mask and to delete
    // itself.
    light->SetParent(&lights);
    lights.Add(light);
}

// ExtraLight.

void ExtraLight::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_DELIMITER("D");
    Slider(this, xPos, "xPos", kAngleX, kAlways);
    Slider(this, yPos, "yPos", kAngleY, kAlways);
    Slider(this, Light_Scatter, "Light_Scatter", kUnit, kAlways);
    REG_MEMBER(_color, Color);
    REG_DELIMITER_EX("122", 1);
    Slider(this, Power, "Power", kUnit, 1);
    NoSaveMode = true;
    REG_METHOD_EX(DelLight, "DelLight", 1);
    // The same value again, for the panel of a lone light; saved once is enough.
    NoSaveMode = true;
    Slider(this, Power, "Power", kUnit, 2);
}

void ExtraLight::reset_class(void* data) {
    if (data == nullptr) return;
    // Assigns only the plain values, so the parent link and `Dir` are kept. The cast goes through
    // `BaseClass` because `data` must point at that base of the object.
    static_cast<ExtraLightValues&>(*static_cast<ExtraLight*>(static_cast<BaseClass*>(data))) = ExtraLightValues();
}

unsigned ExtraLight::GetClassMask() {
    auto* list = dynamic_cast<ClassArray<ExtraLight>*>(GetParent());
    // The bits pair with the masks used at registration: 1 shows `Power` together with `DelLight`,
    // 2 shows `Power` alone, so a lone light offers no deletion.
    return list != nullptr && list->NValues > 1 ? 1 : 2;
}

bool ExtraLight::OnChangeMember(BaseClass*, void*, void*, const char* memberName) {
    // Matches both `xPos` and `yPos`; other members leave the edit state alone.
    if (memberName == nullptr || std::strstr(memberName, "Pos") == nullptr) return false;
    for (int i = 0; i < RParam.Lights.NValues; ++i) {
        // A light outside `RParam.Lights` matches no entry and marks nothing.
        if (RParam.Lights[i] != this) continue;
        RParam.EditingLight = true;
        RParam.EditedLight = i;
    }
    return false;
}

void ExtraLight::DelLight() {
    auto* list = dynamic_cast<ClassArray<ExtraLight>*>(GetParent());
    if (list == nullptr) return;
    for (int i = 0; i < list->NValues; ++i) {
        if ((*list)[i] == this) {
            list->DelElement(i);
            // Must leave at once: the element just removed is this object, and the list has
            // shifted.
            return;
        }
    }
}

// RenderParams.

void RenderParams::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // The lights are created by class name when the settings are loaded.
    if (auto* prototype = new ExtraLight) {
        reg_class(prototype, nullptr);
        delete prototype;
    }
    FillViewSizes();
    ENUM.Get("RENDERSIZE");
    NoSaveMode = true;
    REG_METHOD(Render);
    REG_ENUM(_index, ViewSize, "RVIEWSIZE");
    // Group 16 is in view only for a custom size; otherwise the size follows the viewport.
    REG_MEMBER_EX(_int, ViewSizeX, "ViewSizeX", nullptr, 16);
    REG_MEMBER_EX(_int, ViewSizeY, "ViewSizeY", nullptr, 16);
    REG_ENUM(_index, RenderSize, "RENDERSIZE");
    REG_MEMBER(_bool, RealtimeRender);
    Slider(this, Lightness, "Lightness", kLightness, kAlways);
    Slider(this, AO_Percent, "AO_Percent", kPercent, kAlways);
    Slider(this, DOF_Degree, "DOF_Degree", kDofDegree, kAlways);
    Slider(this, DOF_Shift, "DOF_Shift", kDofShift, kAlways);
    REG_DELIMITER("D");
    REG_DELIMITER("ExtraLights");
    REG_AUTO(Lights);
    REG_DELIMITER("D");
    NoSaveMode = true;
    REG_METHOD(AddLight);
    REG_DELIMITER("D");
    REG_MEMBER(_bool, ShowDOFPlane);
    REG_MEMBER(_bool, StoreAlphaChannel);
    REG_MEMBER(_bool, Use_AA);
    REG_MEMBER(_bool, WithoutShadow);
    REG_MEMBER(_bool, _32bitRendering);
    REG_MEMBER(_bool, HideGuides);
    REG_MEMBER(_bool, ShowRetopoMesh);
    REG_MEMBER(_bool, RenderFramesSeq);
    // Group 8 belongs to a single image, group 1 to a sequence and group 4 to the part of a
    // sequence.
    REG_AUTO_EX(RenderResult, "RenderResult", const_cast<char*>(kResultEditor), 8);
    REG_AUTO_EX(SequenceName, "SequenceName", nullptr, 1);
    NoSaveMode = true;
    REG_METHOD(ShowImagesFolder);
    REG_MEMBER(_bool, SaveAsBMP);
    REG_MEMBER(_bool, DontOverwriteFiles);
    REG_MEMBER(_bool, ClosedSpline);
    REG_MEMBER(_bool, UseCameraShortcuts);
    RegisterValueMember<CtrlISlider>(this, "CtrlISlider", MaxRenederSteps, "MaxRenederSteps", &kSteps, kAlways);
    REG_MEMBER(_int, NumFinalFrames);
    REG_MEMBER(_bool, CCW);
    REG_MEMBER(_bool, RenderSubSequence);
    REG_DELIMITER_EX("2", 4);
    REG_MEMBER_EX(_int, StartSubFrame, "StartSubFrame", nullptr, 4);
    REG_MEMBER_EX(_int, EndSubFrame, "EndSubFrame", nullptr, 4);
    REG_DELIMITER_EX("D", 2);
    REG_DELIMITER_EX("NeedCameraShortcuts", 2);
}

void RenderParams::reset_class(void* data) {
    if (data == nullptr) return;
    auto* p = static_cast<RenderParams*>(static_cast<BaseClass*>(data));
    // Only the values base is assigned; the list and the two strings are not part of it and are
    // reset one by one.
    static_cast<RenderParamValues&>(*p) = RenderParamValues();
    p->Lights.reset_class(&p->Lights);
    p->RenderResult.Assign("");
    p->SequenceName.Assign("");
}

namespace {

// Runs a whole-object operation with every member in view.
template <class F>
auto InStoreMode(F&& operation) {
    // The previous value is put back rather than false, so one such operation can run inside
    // another without ending the outer one's mode early.
    const bool was = RenderParams::StoreMode;
    RenderParams::StoreMode = true;
    auto result = operation();
    RenderParams::StoreMode = was;
    return result;
}

} // namespace

void RenderParams::Save(xmlQuote& element, void* data, void* extra) {
    InStoreMode([&] {
        BaseClass::Save(element, data, extra);
        // `InStoreMode` keeps the result in a variable, which cannot be void, so a value is
        // returned here and ignored.
        return true;
    });
}

bool RenderParams::Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    return InStoreMode([&] { return BaseClass::Load(element, data, pager, extra); });
}

bool RenderParams::Copy(BaseClass* dest, bool keep) {
    return InStoreMode([&] { return BaseClass::Copy(dest, keep); });
}

unsigned RenderParams::GetClassMask() {
    // Saving and loading see every member; the size labels then follow the object's own size,
    // which is read before the size index, so the index's name means the same on both sides.
    if (StoreMode) {
        FillRenderSizes(ViewSizeX, ViewSizeY);
        return 0xFFFFFFFF;
    }
    // Kept before the fields are overwritten, because the mask below is built from the size as it
    // was on entry.
    const int rememberedX = ViewSizeX, rememberedY = ViewSizeY;
    const int viewW = static_cast<int>(InitVP.width), viewH = static_cast<int>(InitVP.height);
    if (ViewSize != 1) {
        ViewSizeX = viewW;
        ViewSizeY = viewH;
    }
    FillRenderSizes(ViewSizeX, ViewSizeY);
    // A custom size is only ever lowered, each side on its own, so the proportions may change.
    if (ViewSize == 1) {
        if (ViewSizeX > viewW) ViewSizeX = viewW;
        if (ViewSizeY > viewH) ViewSizeY = viewH;
    }
    // The size sum sits above the low eight bits, clear of the group bits, so the answer usually
    // changes with the size: 640 + 480 contributes 1120 << 8.
    unsigned mask = static_cast<unsigned>(rememberedX + rememberedY) << 8;
    if (ViewSize == 1) mask |= 16;
    // 5 combines the sequence group 1 with the range group 4. A custom-sized single image
    // therefore has 24 in its low bits, a custom-sized partial sequence 21.
    mask |= !RenderFramesSeq ? 8 : RenderSubSequence ? 5 : 1;
    return mask;
}

void RenderParams::Render() {
    AOR.Reset(false);
    AOR.RenderFrames(0, false, true);
}

void RenderParams::AddLight() { AddDefaultLight(Lights); }

void RenderParams::ShowImagesFolder() {
    const std::string folder = SequenceFolder(SequenceName.GetText());
    comms::cIO::CreatePath(folder.c_str());
    comms::cIO::Explore(folder.c_str());
}

// The render tool's helpers.

RenderParams* GetRParam() { return &RParam; }

int GetRParamHash(int) {
    static int counter = 0;
    const RenderParams& p = RParam;
    if (p.EditingLight) ++counter;
    // With the default settings this gives 25102: 1000 times 25.1, plus 2 for `Use_AA`. Each light
    // is then folded into the running value.
    int h = Trunc(1000.0f * (p.AO_Percent + p.DOF_Degree + p.DOF_Shift) + 2.0f * p.ShowDOFPlane + 2.0f * p.Use_AA +
                  static_cast<float>(p._32bitRendering));
    for (int i = 0; i < p.Lights.NValues; ++i) {
        const ExtraLight* light = p.Lights[i];
        if (light == nullptr) continue;
        h = Trunc(static_cast<float>(U32(h) + light->Color) + 1000.0f * light->Power);
        h = Trunc(static_cast<float>(U32(h)) + 1000.0f * (light->xPos + light->yPos));
    }
    // Added as unsigned, so a large counter wraps instead of overflowing.
    return static_cast<int>(U32(h) + U32(counter));
}

void ProcessRParam() {
    // Tested before the flag is cleared below, so `EditedLight` outlives the button's release by
    // one call and becomes -1 on the next.
    if (!RParam.EditingLight) RParam.EditedLight = -1;
    if (!_KEY(1)) RParam.EditingLight = false;
    // Points at the live field, so whoever reads it sees the slider's current value without
    // another update.
    RP_PlanePos = RParam.ShowDOFPlane ? &RParam.DOF_Shift : nullptr;
    // Keeps the list from staying empty, for instance after its last light was deleted.
    if (RParam.Lights.NValues == 0) AddDefaultLight(RParam.Lights);
}

void EndRParam() { RP_PlanePos = nullptr; }

int ResetRParamsLights() {
    RParam.Lights.reset_class(&RParam.Lights);
    // If the light cannot be allocated the list stays empty, and the count returned shows it.
    AddDefaultLight(RParam.Lights);
    return RParam.Lights.NValues;
}

float ProcessAoParam(int) { return 0; }
