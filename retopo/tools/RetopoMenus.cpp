// What the retopology tool offers besides its modes: the toolset row, the "Retopo" menu of the
// menu bar, the command lists of the panel and the lines of the windows menu.
#include "retopo/tools/RetopoTool.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/wpcallback.h"
#include "MC/tool/VoxelSculptTool.h"
#include "retopo/tools/UVUndo.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <cstring>
#include <string>

namespace {

using Command = void (*)(RetopoTool&);

// One line of a command list: the text id shown and the function behind it. The functions are
// lambdas without captures, which convert to plain pointers, so they get the tool as an argument.
struct Item {
    const char* Text;
    Command Run;
};

// The position in the array is the index by which ActivateExtraCommand finds the command, so a
// line and its action are kept together in one entry.
const Item kStrokes[] = {
    {"ClearLines",
     [](RetopoTool& t) {
         UV_Undo::Drop(false);
         t.Strokes.Clear();
     }},
    {"SmoothLines",
     [](RetopoTool& t) {
         UV_Undo::Drop(false);
         t.Strokes.Smooth();
     }},
    {"DelStroke", [](RetopoTool&) { DelRetopoStroke(); }},
};

const Item kEdges[] = {
    {"sfTransform", [](RetopoTool& t) { t.sfTransform(); }}, {"seSpin", [](RetopoTool& t) { t.seSpin(); }},
    {"seSpinBack", [](RetopoTool& t) { t.seSpinBack(); }},   {"seExtrude", [](RetopoTool& t) { t.seExtrude(); }},
    {"seSplit", [](RetopoTool& t) { t.seSplit(); }},         {"seCollapse", [](RetopoTool& t) { t.seCollapse(); }},
    {"seDelete", [](RetopoTool& t) { t.seDelete(); }},       {"seEdgeLoop", [](RetopoTool& t) { t.seEdgeLoop(); }},
    {"seEdgeRing", [](RetopoTool& t) { t.seEdgeRing(); }},   {"seSelSharp", [](RetopoTool& t) { t.seSelSharp(); }},
    {"seBevel", [](RetopoTool& t) { t.seBevel(); }},
};

// Hiding is offered here without expanding, contracting or deleting the hidden faces, which have
// On... handlers instead.
const Item kFaces[] = {
    {"sfTransform", [](RetopoTool& t) { t.sfTransform(); }}, {"sfDelete", [](RetopoTool& t) { t.sfDelete(); }},
    {"sfClone", [](RetopoTool& t) { t.sfClone(); }},         {"sfSubdiv", [](RetopoTool& t) { t.sfSubdiv(); }},
    {"sfHide", [](RetopoTool& t) { t.sfHide(); }},           {"sfInvHidden", [](RetopoTool& t) { t.sfInvHidden(); }},
    {"sfUnhide", [](RetopoTool& t) { t.sfUnhide(); }},
};

// Several of these run the same methods as the menu bar but under shorter ids, such as ClearTM for
// ClearTopoMesh, so the two places look up separate texts.
const Item kGeneral[] = {
    {"sfTransform", [](RetopoTool& t) { t.sfTransform(); }},
    {"ImportRM", [](RetopoTool& t) { t.ImportRawMesh(); }},
    {"ExportRM", [](RetopoTool& t) { t.ExportRawMesh(); }},
    {"SnapRT", [](RetopoTool& t) { t.SnapToModel(); }},
    {"ApplyTS", [](RetopoTool& t) { t.ApplyTopoSubdiv(); }},
    {"ClearTM", [](RetopoTool& t) { t.ClearTopoMesh(); }},
    {"ApplyTSm", [](RetopoTool& t) { t.ApplyTopoSmooth(); }},
    {"ApplyTSym", [](RetopoTool& t) { t.ApplyTopoSymm(); }},
};

// A light view of one of the constant arrays above. It owns nothing and can be returned by value.
struct List {
    const char* Name;
    const Item* Items;
    int Count;
};

// The count is deduced from the array type, so adding an entry to a list needs no second change.
template <size_t N>
List Of(const char* name, const Item (&items)[N]) {
    return {name, items, int(N)};
}

// The list of the mode and selection kinds; the UV modes (0 to 2) have the UV tool's lists.
List CurrentList(const RetopoTool& t) {
    if (t.UV_WorkMode == 12) return Of("RETOPOCMD_STROKES", kStrokes);
    // Edges are tested before faces, so they win if both flags are set. Mode 13 with just vertices
    // falls through to the general list.
    if (t.UV_WorkMode == 13 && t.TweakEdges) return Of("RETOPOCMD_EDGE", kEdges);
    if (t.UV_WorkMode == 13 && t.TweakFaces) return Of("RETOPOCMD_FACE", kFaces);
    return Of("RETOPOCMD", kGeneral);
}

bool UvMode(const RetopoTool& t) { return t.UV_WorkMode >= 0 && t.UV_WorkMode <= 2; }

template <class F>
void Line(TextMenu* menu, const char* id, F command, bool hint = true) {
    // The hint id is the line's id with _HINT added: "Unwrap" asks for "Unwrap_HINT". Callers that
    // pass false get an empty hint id.
    const std::string hintId = hint ? std::string(id) + "_HINT" : std::string();
    TextWidget* line = menu->AddLine(id, hintId.c_str());
    line->AddCallback(EV_LBUTTONDOWN, command, true);
}

// The callbacks are bound to the global tool, not to the object that builds the menu. The overload
// below stores a number along with the method, so one method can serve several lines.
WBaseCallback* Call(void (RetopoTool::*command)()) { return new wpcallback<RetopoTool>(&m_RetopoTool, command); }
WBaseCallback* Call(void (RetopoTool::*command)(long long), long long p) {
    return new wpcallback<RetopoTool>(&m_RetopoTool, command, p);
}

// These callbacks are plain functions without an argument, so each corner count needs its own. The
// 5 stands for five corners or more in SelNGon.
void SelectTriangles() { m_RetopoTool.SelNGon(3); }
void SelectQuads() { m_RetopoTool.SelNGon(4); }
void SelectNGons() { m_RetopoTool.SelNGon(5); }

void Check(TextMenu* menu, const char* id, bool* value) {
    // The line keeps a pointer to the flag, so the flag must live as long as the menu.
    menu->AddLine(id, (std::string(id) + "_HINT").c_str())->CheckTarget = value;
}

// Group 0 leaves the checkers independent of each other; any other number is put on each of them
// as their common RadioGroup. The checkers appear in the order of the list, each with its id plus
// _HINT as the hint.
void Checkers(PenInterface* ui, std::initializer_list<std::pair<bool*, const char*>> items, int group) {
    for (const auto& item : items) {
        TextWidget* w = ui->AddToolsetChecker(item.first, item.second, (std::string(item.second) + "_HINT").c_str());
        if (w != nullptr && group != 0) w->RadioGroup = group;
    }
}

} // namespace

Enumerator* RetopoTool::GetExtraCommandsEnum() {
    if (UvMode(*this)) return GetExtraCommandsEnumTemp(false);
    const List list = CurrentList(*this);
    Enumerator* e = ENUM.Get(list.Name);
    // ENUM hands out the enumerator by name, so it is filled just while empty; otherwise each call
    // would append the commands again. Since every list has its own name, the commands of one mode
    // do not show up in another.
    if (e != nullptr && e->GetAmount() == 0) {
        e->Add("*Commands");
        for (int k = 0; k < list.Count; ++k) e->Add(list.Items[k].Text);
    }
    return e;
}

void RetopoTool::ActivateExtraCommand(int i) {
    if (UvMode(*this)) {
        ActivateExtraCommandTemp(i, false);
        return;
    }
    // The list is worked out again from the present mode, so i must come from the enumerator of
    // that same mode. It indexes Items directly: in the edge list 1 runs seSpin. An index outside
    // the list does nothing.
    const List list = CurrentList(*this);
    if (i >= 0 && i < list.Count) list.Items[i].Run(*this);
}

int RetopoTool::CreateCustomMenu(BaseWidget* bar, int x) {
    auto* header = new TextWidget;
    header->Text.Assign(TextManager::GetText("Retopo"));
    header->X = float(x);
    header->Y = 0;
    header->Height = float(PenInterface::MenuHeight - PenInterface::ToolsetHeight);
    header->TextSize = 12;
    // The text and its size are set before the width is measured. The 8 is room round the text and
    // the 4 in the return value a gap before the next header: a text 40 wide gives a header of 48
    // and a result of 52.
    header->Width = header->GetRealWidth() + 8;
    bar->AddSubWidget(header);
    if (PenInterface* ui = PenInterface::instance()) ui->EnableTMHL(header);
    auto* menu = new TextMenu(3, 1, "Retopo");
    menu->IsTopMenu = true;
    header->AddSubWidget(menu);

    Line(menu, "ImportRawMesh", Call(&RetopoTool::ImportRawMesh));
    Line(menu, "ExportRawMesh", Call(&RetopoTool::ExportRawMesh));
    Line(menu, "ExportSelected", Call(&RetopoTool::ExportSelected));
    Line(menu, "UseCurrMesh", Call(&RetopoTool::UseCurrMesh));
    menu->AddSeparator();
    // The submenu hangs on a line of its own that has no hint and no command. Its three lines
    // replace the face selection, or add to it with Shift held, since they end in SelNGon.
    TextMenu* faces = menu->AddSubmenu(menu->AddLine("SelectFaces", ""), "SelectFaces");
    Line(faces, "SelectTriangles", new wpcallback<BaseWidget>(faces, SelectTriangles));
    Line(faces, "SelectQuads", new wpcallback<BaseWidget>(faces, SelectQuads));
    Line(faces, "SelectNGons", new wpcallback<BaseWidget>(faces, SelectNGons));
    menu->AddSeparator();
    Line(menu, "Unwrap", Call(&RetopoTool::Unwrap));
    Line(menu, "Close_Holes", Call(&RetopoTool::CloseHoles));
    Line(menu, "ClearTopoMesh", Call(&RetopoTool::ClearTopoMesh));
    Line(menu, "ApplyTopoSubdiv", Call(&RetopoTool::ApplyTopoSubdiv));
    Line(menu, "ApplyTopoSmooth", Call(&RetopoTool::ApplyTopoSmooth));
    Line(menu, "ApplyTopoSymm", Call(&RetopoTool::ApplyTopoSymm));
    Line(menu, "ApplyTopoSymmCurr", Call(&RetopoTool::ApplyTopoSymmCur));
    Line(menu, "BakeTexture", Call(&RetopoTool::BakeTexture));
    menu->AddSeparator();
    Check(menu, "MergeSelectedOnly", &MergeOnlySelected);
    Check(menu, "MergeCoarsedMesh", &MergeCoarsedMesh);
    // This block runs the same three merge methods as the one below it, with 1 as the argument in
    // place of 0. The separator is inside the condition, so no empty section is left when the
    // block is dropped.
    if (PenInterface::AllowPtex) {
        menu->AddSeparator();
        Line(menu, "MergeIntoScenePtex", Call(&RetopoTool::MergeIntoScene, 1));
        Line(menu, "MergeHullIntoScenePtex", Call(&RetopoTool::MergeHullIntoScene, 1));
        Line(menu, "MergePatchIntoScenePtex", Call(&RetopoTool::MergePatchIntoScene, 1));
    }
    menu->AddSeparator();
    Line(menu, "MergeIntoScene", Call(&RetopoTool::MergeIntoScene, 0));
    Line(menu, "MergeHullIntoScene", Call(&RetopoTool::MergeHullIntoScene, 0));
    Line(menu, "MergePatchIntoScene", Call(&RetopoTool::MergePatchIntoScene, 0));
    menu->AddSeparator();
    Line(menu, "MergeForDPNM", Call(&RetopoTool::MergeIntoSceneDPNM));
    Line(menu, "MergePatchIntoSceneDP", Call(&RetopoTool::MergePatchIntoSceneDP));
    menu->AddSeparator();
    Line(menu, "STORE_RETOPO_MESH", Call(&RetopoTool::STORE_MESH));
    Line(menu, "RESTORE_RETOPO_MESH", Call(&RetopoTool::RESTORE_MESH));
    return int(header->Width + 4);
}

void RetopoTool::CreateToolSpecificWindows(TextMenu* menu, const char* name) {
    // The tool adds its two lines just to the menu named "Popups". The call to the voxel tool
    // below is made for every menu, so its lines come after these.
    if (menu != nullptr && name != nullptr && std::strcmp(name, "Popups") == 0) {
        Line(menu, "RetopoGroups", Call(&RetopoTool::ShowRtpGroups), false);
        Line(menu, "UV_PREV", Call(&RetopoTool::ShowUvWindow), false);
    }
    m_VoxelSculptTool.CreateToolSpecificWindows(menu, name);
}

void RetopoTool::CreateToolset() {
    PenInterface* ui = PenInterface::instance();
    if (ui == nullptr) return;
    // The row is put together from the state at this moment. A change of mode or of a flag tested
    // below alters which controls are present once the row is built again.
    const int mode = UV_WorkMode;
    if (mode >= 3 && mode <= 15) {
        ui->AddToolsetChecker(&AutoSnap, "AutoSnap", "AutoSnap_HINT");
        if (ComboBox* snapping = ui->AddToolsetComboBox("SnappingMethod_HINT", 120)) {
            for (const char* line : {"SnapToOuter", "SnapToNearestAlongNormal", "SnapToNearestVertex"})
                snapping->AddLine(line, (std::string(line) + "_HINT").c_str());
            // Target is where the choice is written, and Current is set by hand so that the box
            // opens on the value in force. The other boxes with both fields follow the same
            // pattern.
            snapping->Target = &AppOptions::SnappingMethod;
            snapping->Current = AppOptions::SnappingMethod;
        }
    }
    if (UvMode(*this)) {
        // A mesh without UV sets gets one named "Default" first, so that the box below has a line
        // for CurUVSet to refer to.
        if (Mesh.UVSets.NValues == 0) {
            auto* set = new RetopoUVSet;
            set->Name.Assign("Default");
            set->SetParent(&Mesh.UVSets);
            Mesh.UVSets.Add(set);
        }
        if (ComboBox* sets = ui->AddToolsetComboBox("UVSET_HINT", 100)) {
            for (int k = 0; k < Mesh.UVSets.NValues; ++k) sets->AddLine(Mesh.UVSets[k]->Name.GetText(), "");
            sets->Target = &Mesh.CurUVSet;
            sets->Current = Mesh.CurUVSet;
            sets->Limit = Mesh.UVSets.NValues;
            sets->AddSeparator();
            const std::pair<const char*, void (UV_map_Tool::*)()> commands[] = {
                {"add_new_uvset", &UV_map_Tool::add_new_uvsetR},
                {"delete_unused_uvsets", &UV_map_Tool::delete_unused_uvsetsR},
                {"rename_curr_uvset", &UV_map_Tool::rename_curr_uvsetR}};
            for (const auto& c : commands)
                sets->AddLine(c.first, "")->AddFirstCallback(EV_LBUTTONDOWN, new wpcallback<UV_map_Tool>(this, c.second),
                                                             false);
        }
        if (ComboBox* move = ui->AddToolsetComboBox("UVMOVE_HINT", 100)) {
            move->AddLine("[moveto]", "");
            move->Target = &MoveToChoice;
            move->Limit = 1;
            for (int k = 0; k < Mesh.UVSets.NValues; ++k)
                move->AddLine(Mesh.UVSets[k]->Name.GetText(), "")
                    ->AddFirstCallback(EV_LBUTTONDOWN,
                                       new wpcallback<UV_map_Tool>(this, &UV_map_Tool::move_uv_facesR, (long long)k), false);
        }
        // The six flags share radio group 123, so they act as one choice. The selecting and
        // manipulating checkers that follow are independent, and are left out for the brush and
        // tweak choices.
        Checkers(ui, {{&uvVerts, "uvVerts"}, {&uvEdges, "uvEdges"}, {&uvFaces, "uvFaces"}, {&uvBody, "uvBody"},
                      {&uvBrush, "uvBrush"}, {&uvTweak, "uvTweak"}},
                 123);
        if (!uvBrush && !uvTweak) {
            ui->AddToolsetDelimiter();
            Checkers(ui, {{&uvSelect, "uvSelect"}, {&uvManipulate, "uvManipulate"}}, 0);
        }
        ui->AddToolsetDelimiter();
        if (ComboBox* checker = ui->AddToolsetComboBox("UV_CHECKER_HINT", 100)) {
            for (const char* line : {"NoChecker", "SimpleChecker", "ComplexChecker", "CustomTexture"})
                checker->AddLine(line, "");
            checker->Target = &CheckerType;
            checker->Current = CheckerType;
        }
        if (uvBrush) {
            ui->AddToolsetDelimiter();
            ui->AddToolsetPenControls(false, false);
            ui->AddToolsetDeepControls(false);
        }
    }
    // The radius depends on NeedRadiusControl, while the extrusion and bias sliders are present in
    // each mode. RetopoExtrusion is also the value ExportTo passes when it builds the mesh to be
    // saved.
    if (NeedRadiusControl()) ui->AddToolsetSlider("PEN_RADIUS", "PEN_RADIUS_HINT", 120, &PenFrameState::PenRadius, 0, 50);
    ui->AddToolsetSlider("RetopoExtrusion", "RetopoExtrusion_HINT", 180, &RetopoExtrusion, 0, 10);
    ui->AddToolsetSlider("ViewBias", "ViewBias_HINT", 180, &ViewBias, 0, 10);
    switch (mode) {
    case 4:
        ui->AddToolsetDelimiter();
        ui->AddToolsetText("EdgeExtrudeMethod", "EdgeExtrudeMethod_HINT");
        if (ComboBox* method = ui->AddToolsetComboBox("EdgeExtrudeMethod_HINT", 90)) {
            for (const char* line : {"ExtrudeTrapezoid", "ExtrudeDirect", "ExtrudeParallel", "ExtrudeTwoPoints"})
                method->AddLine(line, (std::string(line) + "_HINT").c_str());
            method->Target = &EdgeExtrudeMethod;
            method->Current = EdgeExtrudeMethod;
        }
        ui->AddToolsetSlider("SnapForce", "SnapForce_HINT", 180, &SnapForce, 1, 200);
        break;
    case 6:
        ui->AddToolsetDelimiter();
        // Here loops and rings are alternatives to vertices, faces and edges within radio group 3.
        // Mode 13 uses the same group number, which cannot clash because one row holds the
        // controls of one mode.
        Checkers(ui, {{&TweakVerts, "TweakVerts"}, {&TweakFaces, "TweakFaces"}, {&TweakEdges, "TweakEdges"},
                      {&TweakEdgeLoops, "TweakEdgeLoops"}, {&TweakEdgeRings, "TweakEdgeRings"}},
                 3);
        break;
    case 7:
        ui->AddToolsetDelimiter();
        Checkers(ui, {{&KeepEdgesWhileSmoothing, "KeepEdgesWhileSmoothing"}}, 0);
        break;
    case 9:
        ui->AddToolsetDelimiter();
        // Group 0 lets rings and loops be on together here, unlike in mode 6.
        Checkers(ui, {{&TweakEdgeRings, "TweakEdgeRings"}, {&TweakEdgeLoops, "TweakEdgeLoops"}}, 0);
        break;
    case 11:
        ui->AddToolsetDelimiter();
        Checkers(ui, {{&TweakEdgeLoops, "TweakEdgeLoops"}}, 0);
        break;
    case 12:
        ui->AddToolsetDelimiter();
        Checkers(ui, {{&SoftSplines, "SoftSplines"}}, 0);
        ui->AddToolsetSlider("NumCylinderSegments", "NumCylinderSegments_HINT", 150, &NumCylinderSegments, 3, 32);
        ui->AddToolsetSlider("AutoSplineDencity", "AutoSplineDencitys_HINT", 150, &AutoSplineDencity, 0.1f, 4);
        break;
    case 13:
        ui->AddToolsetDelimiter();
        Checkers(ui, {{&TweakVerts, "TweakVerts"}, {&TweakEdges, "TweakEdges"}, {&TweakFaces, "TweakFaces"}}, 3);
        break;
    default:
        break;
    }
    // The direction and snap controls appear when at least one symmetry bit is set, whatever the
    // mode, and close the row.
    if (PenFrameState::SymmetryMask != 0) {
        ui->AddToolsetDelimiter();
        Checkers(ui, {{&InvSymmDirection, "InvSymmDirection"}}, 0);
        ui->AddToolsetSlider("SymmSnapValue", "SymmSnapValue_HINT", 180, &AppOptions::SymmSnapValue, 0, 10);
    }
}
