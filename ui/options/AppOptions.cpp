// The options object, its global lists in their construction order, and the small helpers
// the reading and writing share.
#include "ui/options/AppOptions.h"

#include "framework/platform/cThread.h"
#include "framework/platform/cTimer.h"

// Constructed in this order: the lists first, the object that registers them after.
ClonesArray<WindowPos> AppOptions::WPos;
int AppOptions::LastAutosaveTime = static_cast<int>(comms::cTimer::GetTimeMs());
_str AppOptions::EditorPath;
ClassArray<OneHotKey> AppOptions::HotKeys;
ClassArray<OneToolPreset> AppOptions::ToolPresets;
OnePreset AppOptions::CurPreset;
ClassArray<_str> AppOptions::RecentFiles;
ClonesArray<_str> AppOptions::ImgPath;
PresetsSettings AppOptions::PresSets;
ClonesArray<SliderState> AppOptions::SlidersStates;
ClonesArray<FolderState> AppOptions::FoldersStates;
NaviSystem AppOptions::Navi;
AppOptions AppOpt;
PresetsManager PrManager;
ClassArray<NaviEvent> EventGarbage;

bool WasRead = false;

AppOptions::AppOptions() {
    LightDirX = -0.450733f;
    LightDirY = -0.013461f;
    LightDirZ = 0.602237f;
    LightAmbient = 0;
    NumProcessors = ComputeNumProcessors();
}

BaseClass* AppOptions::new_element() { return NewReflected<AppOptions>(this); }

OneClassStorage* AppOptions::GetClassStorage() {
    static OneClassStorage* storage = nullptr;
    TestClassStorage(storage);
    if (storage == nullptr) storage = CGARB.GetClass(GetClassName());
    return storage;
}

int AppOptions::ComputeNumProcessors() {
    const int processors = comms::cThread::CpuCount();
    return UsingProcessors > 1 && UsingProcessors < processors ? UsingProcessors : processors;
}

void ValidateFloat(float& value, float fallback) {
    if (static_cast<double>(value) < 0.001 || value > 1000) value = fallback;
}

float GetNZMul() { return AppOptions::NearPlane; }
