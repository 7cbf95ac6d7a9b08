// Tool presets: the brush each tool (or sub-mode) had when it was left, brought back when it is
// entered again.
#include "ui/options/AppOptions.h"

#include "paint/brush/GeneralPen.h"

#include <cstring>
#include <new>

namespace {

bool HaveCurrentShape() { return GeneralPen::CurrentShapePtr != nullptr; }

} // namespace

// Looks for an exact name first. When none matches, a new preset captures the pen as it stands and
// joins the list, so a tool entered for the first time gets a preset of the brush already in hand.
OneToolPreset* AppOptions::GetToolPreset(const char* name) {
    if (name != nullptr) {
        for (int i = 0; i < ToolPresets.NValues; ++i) {
            OneToolPreset* preset = ToolPresets[i];
            if (preset != nullptr && std::strcmp(preset->Name.GetText(), name) == 0) return preset;
        }
    }
    OneToolPreset* preset = new (std::nothrow) OneToolPreset;
    if (preset == nullptr) return nullptr;
    PresetsManager::CreatePreset(*preset);
    preset->SetDefOptions();
    preset->Name.Assign(name != nullptr ? name : "");
    return ToolPresets.Add(preset) >= 0 ? preset : nullptr;
}

void AppOptions::StoreToolPreset(const char* name) {
    if (!HaveCurrentShape()) return;
    OneToolPreset* preset = GetToolPreset(name);
    if (preset == nullptr) return;
    // The lookup may return an entry from an earlier visit, so the brush is captured again here to
    // replace the old one.
    PresetsManager::CreatePreset(*preset);
    preset->SetDefOptions();
}

void AppOptions::ActivateToolPreset(const char* name) {
    if (!HaveCurrentShape()) return;
    OneToolPreset* preset = GetToolPreset(name);
    if (preset == nullptr) return;
    PresetsSettings& s = preset->Sets;
    // These flags are rewritten on each activation, so the current tool options decide what an
    // older preset brings back. Shape, strip and focal share one switch.
    s.StoreMaterial = false;
    s.StorePenShape = s.StoreStrip = s.StoreFocal = StorePenShapeForTools;
    s.StoreRadius = StorePenRadiusForTools;
    PresetsManager::ActivatePreset(*preset);
}
