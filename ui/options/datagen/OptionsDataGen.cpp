// Writes the option presets the program ships, through the options' own writers: the dark
// interface theme (the options' initial colours), the default navigation bindings and two pen
// presets of the default brush.
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptForm.h"

#include <cstdio>
#include <string>

namespace {

struct Binding {
    const char* Combination;
    const char* Action;
    bool InsideObject;
};

// Camera moves on the right and middle buttons anywhere, and on the left button with Alt or
// outside the object; the pen is tweaked with Ctrl and the right button.
const Binding kBindings[] = {
    {"RMB", "NAVI_ROTATE", true},
    {"MMB", "NAVI_MOVE_SCREEN", true},
    {"LMB", "NAVI_ROTATE", false},
    {"ALT+LMB", "NAVI_ROTATE", true},
    {"ALT+MMB", "NAVI_MOVE_SCREEN", true},
    {"ALT+RMB", "NAVI_SCALE", true},
    {"CTRL+RMB", "NAVI_START_TWEAK_PEN_PARAMS", true},
};

bool WriteNavigation(const std::string& path) {
    NaviSystem navi;
    navi.RegisterMembers();
    Enumerator* actions = ENUM.Get("NAVIEVENTS");
    // Added in reverse: each new binding goes to the front.
    for (int i = static_cast<int>(sizeof(kBindings) / sizeof(kBindings[0])) - 1; i >= 0; --i) {
        navi.AddEvent();
        NaviEvent* binding = navi.Events[0];
        binding->Combination.Assign(kBindings[i].Combination);
        binding->ActionType = static_cast<int>(actions->FindVal(kBindings[i].Action));
        binding->InsideObject = kBindings[i].InsideObject;
    }
    return navi.WriteToFile(path.c_str());
}

bool WritePresets(const std::string& path) {
    PresetsManager presets;
    GeneralPen::Color = comms::cVec4(0.25f, 0.8f, 0.25f, 1);
    GeneralPen::Color2 = comms::cVec4(0, 0, 0, 1);
    const float radii[] = {20, 5};
    for (float radius : radii) {
        GeneralPen::PenRadius = radius;
        OnePreset* preset = new OnePreset;
        PresetsManager::CreatePreset(*preset);
        preset->Name.Assign(radius > 10 ? "Preset #2" : "Preset #1");
        presets.Presets.Add(preset);
    }
    return presets.WriteToFile(path.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: optionsdatagen <data folder>\n");
        return 2;
    }
    const std::string data = argv[1];
    OptForm theme;
    const bool ok = theme.WriteToFile((data + "/OptionsPresets/DefaultDark.Options.xml").c_str()) &&
                    WriteNavigation(data + "/NavigationPresets/Morvane.navigation") &&
                    WritePresets(data + "/Presets.xml");
    return ok ? 0 : 1;
}
