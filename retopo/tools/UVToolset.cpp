// The UV tool's toolset row: the UV set choice with the set commands, moving faces to a set, the
// six radio switches of what the pointer works on, selecting and manipulating, the checker
// texture, the brush controls and the island preview.
#include "ClassEngine/reflection/wpcallback.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/TextWidget.h"

namespace {

constexpr int kSwitchGroup = 123;

// A missing set still gets a line, with an empty name, so that line numbers and set indices stay
// equal.
const char* SetName(int k) {
    const RTUVSet* set = PMS.UVSets[k];
    return set != nullptr ? set->Name.GetText() : "";
}

} // namespace

// Builds the row from the current values of the switches. Parts that depend on them, such as the
// brush controls, follow a later change only when this runs again.
void UV_map_Tool::CreateToolset() {
    PenInterface* ui = PenInterface::instance();
    if (ComboBox* sets = ui->AddToolsetComboBox("UVSET_HINT", 100)) {
        for (int k = 0; k < PMS.UVSets.NValues; ++k) sets->AddLine(SetName(k), "");
        // The box works directly on the mesh's current set: line k stands for set k, which is why
        // the set names must come first.
        sets->Target = &Mesh.CurUVSet;
        sets->Current = Mesh.CurUVSet;
        // The lines after the sets run commands and leave the current set alone.
        sets->Limit = PMS.UVSets.NValues;
        sets->AddSeparator();
        const struct {
            const char* text;
            void (UV_map_Tool::*command)();
        } commands[] = {{"add_new_uvset", &UV_map_Tool::add_new_uvset},
                        {"delete_unused_uvsets", &UV_map_Tool::delete_unused_uvsets},
                        {"rename_curr_uvset", &UV_map_Tool::rename_curr_uvset}};
        // Each command line calls its method when the button goes down on it.
        for (const auto& c : commands)
            sets->AddLine(c.text, "")->AddFirstCallback(EV_LBUTTONDOWN, new wpcallback<UV_map_Tool>(this, c.command), false);
    }
    if (ComboBox* move = ui->AddToolsetComboBox("UVMOVE_HINT", 100)) {
        move->AddLine("[moveto]", "");
        move->Target = &MoveToChoice;
        move->Limit = 1;
        for (int k = 0; k < PMS.UVSets.NValues; ++k)
            move->AddLine(SetName(k), "")
                ->AddFirstCallback(EV_LBUTTONDOWN,
                                   new wpcallback<UV_map_Tool>(this, &UV_map_Tool::move_uv_faces, (long long)k), false);
    }
    const struct {
        bool* value;
        const char* text;
        const char* hint;
    } switches[] = {{&uvVerts, "uvVerts", "uvVerts_HINT"}, {&uvEdges, "uvEdges", "uvEdges_HINT"},
                    {&uvFaces, "uvFaces", "uvFaces_HINT"}, {&uvBody, "uvBody", "uvBody_HINT"},
                    {&uvBrush, "uvBrush", "uvBrush_HINT"}, {&uvTweak, "uvTweak", "uvTweak_HINT"}};
    for (const auto& s : switches)
        if (TextWidget* w = ui->AddToolsetChecker(s.value, s.text, s.hint)) w->RadioGroup = kSwitchGroup;
    // Selecting and manipulating are offered only while neither the brush nor the tweak switch is
    // on.
    if (!uvBrush && !uvTweak) {
        ui->AddToolsetDelimiter();
        ui->AddToolsetChecker(&uvSelect, "uvSelect", "uvSelect_HINT");
        ui->AddToolsetChecker(&uvManipulate, "uvManipulate", "uvManipulate_HINT");
    }
    ui->AddToolsetDelimiter();
    if (ComboBox* checker = ui->AddToolsetComboBox("UV_CHECKER_HINT", 100)) {
        // The order of the lines is the value stored in CheckerType: 0 is no checker and 3 the
        // custom texture. A new line in between would change the meaning of the later values.
        for (const char* line : {"NoChecker", "SimpleChecker", "ComplexChecker", "CustomTexture"}) checker->AddLine(line, "");
        checker->Target = &CheckerType;
        checker->Current = CheckerType;
        checker->AddCallback(EV_VALUE_CHANGED, new wpcallback<UV_map_Tool>(this, &UV_map_Tool::ChangeChecker), false);
    }
    if (uvBrush) {
        ui->AddToolsetDelimiter();
        ui->AddToolsetPenControls(false, false);
        ui->AddToolsetDeepControls(false);
        ui->AddToolsetChecker(&PreserveEdges, "PreserveEdges", "PreserveEdges_HINT");
    }
    ui->AddToolsetDelimiter();
    // This switch writes to a static option of the application, so it is not tied to this tool
    // object.
    ui->AddToolsetChecker(&AppOptions::RealtimeUVPreview, "IslandsPreview", "IslandsPreview_HINT");
}
