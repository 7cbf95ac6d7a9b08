// The layers panel row of a layer: its cache icon, the callbacks of its label, its context menu
// of layer commands, the per-frame label and surface-mode update, and drops of other rows.
#include "MC/volume/CommandDialogs.h"
#include "MC/volume/LayerCache.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerPanelState.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VoxelMenuCommands.h"
#include "ClassEngine/reflection/wpcallback.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Layer = VoxTreeBranch;
using Cb = wpcallback<VoxTreeBranch>;

// A null `a` counts as no match, so OnAcceptDrag can pass member names without checking them; `b`
// must not be null.
bool Is(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

// Both textures are looked up once, on the first call, so IRS must exist by then. The theme is
// asked on each call, so a row created after a theme change gets the matching icons.
int LayersIcons() {
    static const int dark = IRS->GetTextureID("textures/dark/LayersIcons.tga", false);
    static const int light = IRS->GetTextureID("textures/light/LayersIcons.tga", false);
    return IsDark() ? dark : light;
}

void OnClick(BaseWidget* w, WBaseCallback* callback) { w->AddCallback(EV_LBUTTONDOWN, callback, false); }

// A menu line calling `fn` on the layer with the given arguments.
template <class... P, class... A>
FrameWidget* Entry(FrameWidget* menu, Layer* layer, const char* id, const char* hint, void (Layer::*fn)(P...), A... args) {
    FrameWidget* line = menu->AddLine(id, hint, true);
    OnClick(line, new Cb(layer, fn, args...));
    return line;
}

template <class... P, class... A>
void SubEntry(TextMenu* sub, Layer* layer, const char* id, const char* hint, void (Layer::*fn)(P...), A... args) {
    OnClick(sub->AddLine(id, hint), new Cb(layer, fn, args...));
}

// One line per listed layer but this one (its name as it stands), calling fn with its handle.
void LayerLines(TextMenu* sub, Layer* layer, const DynArray<VORenderQueue, 15>& list, const char* hint,
                void (Layer::*fn)(long long)) {
    // The list is a snapshot taken when the menu is built, and the callback keeps the other
    // layer's handle rather than its pointer. The row's own layer is left out because these
    // commands need a second layer.
    for (int i = 0; i < list.NValues; ++i) {
        Layer* other = list[i].Layer;
        if (other == nullptr || other == layer) continue;
        SubEntry(sub, layer, (std::string("#") + other->Name.GetText()).c_str(), hint, fn, other->Handle());
    }
}

bool ToggleOption(bool* option) {
    *option = !*option;
    return true;
}

// The check mark of a menu line bound to an option.
bool ShowOption(bool* option, const char* id) {
    // Runs as a draw callback and rewrites the text of the widget being drawn, so the mark also
    // follows changes made to the option elsewhere.
    auto* line = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    if (line != nullptr) line->Text.Assign((std::string(*option ? "[x] " : "[ ] ") + TextManager::GetText(id)).c_str());
    return false;
}

void BuildMenu(Layer* layer, BaseWidget* row) {
    FrameWidget* menu = row->AssignPropPanel(false);
    // Collected once and shared by the merge, move, subtract, intersect and change-parent submenus
    // below.
    DynArray<VORenderQueue, 15> list;
    RootVTree.ProcessNode(list, false, false);
    Entry(menu, layer, "DelVoxTree", "DelVoxTree_HINT", &Layer::Del);
    Entry(menu, layer, "AddVoxTree", "AddVoxTree_HINT", &Layer::AddMember);
    Entry(menu, layer, "RenameVoxTree", "RenameVoxTree_HINT", &Layer::Rename);
    // Entry deduces its parameter types from the method pointer, so an overloaded method needs a
    // cast to pick one version. The argument is 0 for this layer alone and 1 for its subtree on
    // the next line.
    Entry(menu, layer, "SaveVoxHRB", "SaveVoxHRB_HINT", static_cast<void (Layer::*)(long long)>(&Layer::SaveHRB), 0LL);
    Entry(menu, layer, "SaveVoxSubtreeHRB", "SaveVoxSubtreeHRB_HINT",
          static_cast<void (Layer::*)(long long)>(&Layer::SaveHRB), 1LL);
    Entry(menu, layer, "MergeVoxHRB", "MergeVoxHRB_HINT", static_cast<void (Layer::*)()>(&Layer::MergeHRB));
    AddCustomMenu(menu, "Voxels", layer, nullptr, nullptr, true);
    Entry(menu, layer, "EditShaderSettings", "EditShaderSettings_HINT", &Layer::EditShader);
    TextMenu* import = menu->AddPropPanelSubmenu(menu->AddLine("Import", "", true));
    SubEntry(import, layer, "MergeCloud", "MergeCloud_HINT", &Layer::ImportPointsCloud);
    SubEntry(import, layer, "MergeObject", "MergeObject_HINT", &Layer::ImportModel);
    TextMenu* exporting = menu->AddPropPanelSubmenu(menu->AddLine("Export", "", true));
    SubEntry(exporting, layer, "ExportScene", "ExportScene_HINT", &Layer::ExportScene);
    SubEntry(exporting, layer, "ExportObject", "ExportObject_HINT", &Layer::ExportObject);
    SubEntry(exporting, layer, "ExportPatternForMerge", "ExportPatternForMerge_HINT", &Layer::ExportPatternForMerge);
    SubEntry(exporting, layer, "ExportCurveProfile", "ExportCurveProfile_HINT", &Layer::ExportCurveProfile);
    Entry(menu, layer, "CloneInstance", "CloneInstance_HINT", &Layer::CloneInst2);
    Entry(menu, layer, "CloneVoxTree", "CloneVoxTree_HINT", &Layer::Clone2);
    Entry(menu, layer, "CloneSymm", "CloneSymm_HINT", &Layer::CloneSymm2);
    Entry(menu, layer, "CloneDegrade", "CloneDegrade_HINT", &Layer::CloneDegrade);
    Entry(menu, layer, "CloneSpace", "CloneSpace_HINT", &Layer::CloneSpace);
    Entry(menu, layer, "IncDencity2X", "IncDencity2X_HINT", &Layer::IncDencity2X);
    Entry(menu, layer, "DecDencity2X", "DecDencity2X_HINT", &Layer::DecDencity2X);
    Entry(menu, layer, "ToGlobalSpace", "ToGlobalSpace_HINT", &Layer::MakeUniform);
    Entry(menu, layer, "Resample", "Resample_HINT", static_cast<void (Layer::*)()>(&Layer::Resample));
    TextMenu* hull = menu->AddPropPanelSubmenu(menu->AddLine("MakeHull", "MakeHull_HINT", true));
    SubEntry(hull, layer, "MakeVoxHull", "MakeVoxHull_HINT", &Layer::MakeHull);
    SubEntry(hull, layer, "MakeSurfHull", "MakeSurfHull_HINT", &Layer::MakeHull2);
    Entry(menu, layer, "CloseHoles", "CloseHoles_HINT", &Layer::CloseHoles);
    Entry(menu, layer, "ExtrudeVO", "ExtrudeVO_HINT", &Layer::Extrude);
    Entry(menu, layer, "TransformVoxTree", "TransformVoxTree_HINT", &Layer::TransformIt);
    Entry(menu, layer, "AxialSymmetry", "AxialSymmetry_HINT", &Layer::ApplyAxialSymmetry);
    menu->AddPropPanelElement("", "", false);
    // The line exists only when the option is bound. Its callbacks keep the pointer, so the option
    // must outlive the menu; RunQuadrangulation reads the same flag to choose between the wizard
    // and the cluster remesher.
    if (bool* option = LayerCommandHooks::EdgeLoopFriendlyQuadrangulation) {
        FrameWidget* line = menu->AddLine("EdgeLoopFriendlyQuadrangulation", "EdgeLoopFriendlyQuadrangulation_HINT", true);
        OnClick(line, new wpcallback<BaseWidget>(line, &ToggleOption, option));
        line->AddCallback(EV_DRAW,
                          new wpcallback<BaseWidget>(line, &ShowOption, option, "EdgeLoopFriendlyQuadrangulation"), false);
    }
    Entry(menu, layer, "Quadrangulate", "Quadrangulate_HINT", &Layer::Quadrangulate);
    // A missing AllowPtex pointer counts as allowed; only a bound flag that is false hides the
    // line.
    if (LayerCommandHooks::AllowPtex == nullptr || *LayerCommandHooks::AllowPtex) {
        Entry(menu, layer, "QuadrangulateAndMergePtex", "QuadrangulateAndMergePtex_HINT", &Layer::QuadrangulateAndMerge, 1LL);
    }
    // The number travels as afterAction through Quadrangulate2 to QuadAfterAction and, on the
    // cluster route, on to MergeRetopoIntoScene. The three merge lines differ only in this value,
    // so it must match what those hooks expect.
    Entry(menu, layer, "QuadrangulateAndMerge", "QuadrangulateAndMerge_HINT", &Layer::QuadrangulateAndMerge, 0LL);
    Entry(menu, layer, "QuadrangulateAndMergeDP", "QuadrangulateAndMergeDP_HINT", &Layer::QuadrangulateAndMerge, 2LL);
    Entry(menu, layer, "CombineChildren", "CombineChildrens_HINT", &Layer::CombineChildren);
    TextMenu* flip = menu->AddPropPanelSubmenu(menu->AddLine("Flip", "", true));
    // The three numbers are switches for x, y and z, and Flip treats any nonzero value as on; each
    // line here mirrors a single axis.
    SubEntry(flip, layer, "#VoxFlipX", "VoxFlipX_HINT", &Layer::Flip, 1LL, 0LL, 0LL);
    SubEntry(flip, layer, "#VoxFlipY", "VoxFlipY_HINT", &Layer::Flip, 0LL, 1LL, 0LL);
    SubEntry(flip, layer, "#VoxFlipZ", "VoxFlipZ_HINT", &Layer::Flip, 0LL, 0LL, 1LL);
    Entry(menu, layer, "MergeVisible", "MergeAllVisible_HINT", &Layer::MergeVisible);
    Entry(menu, layer, "MergeSubtree", "MergeSubtree_HINT", &Layer::MergeSubtree);
    // The command runs on this row's layer and the picked layer is the argument. OnAcceptDrag
    // keeps the same direction, with the dragged layer in the place of this one.
    LayerLines(menu->AddPropPanelSubmenu(menu->AddLine("MergeTo", "MergeTo_HINT", true)), layer, list, "MergeToObj_HINT",
               &Layer::MergeObj);
    LayerLines(menu->AddPropPanelSubmenu(menu->AddLine("MoveTo", "MoveTo_HINT", true)), layer, list, "MoveToObj_HINT",
               &Layer::MoveObj);
    LayerLines(menu->AddPropPanelSubmenu(menu->AddLine("SubtractFrom", "SubtractFrom_HINT", true)), layer, list, "",
               &Layer::SubObj);
    LayerLines(menu->AddPropPanelSubmenu(menu->AddLine("IntersectWith", "IntersectWith_HINT", true)), layer, list, "",
               &Layer::IntrsObj);
    TextMenu* parent = menu->AddPropPanelSubmenu(menu->AddLine("ChangeParent", "ChangeParent_HINT", true));
    // The root is offered by hand, with 0 in place of a layer handle; the listed layers follow it.
    SubEntry(parent, layer, "#Root", "ChangeParentElm_HINT", &Layer::ChangeParent, 0LL);
    LayerLines(parent, layer, list, "ChangeParentElm_HINT", &Layer::ChangeParent);
}

// Climbs until a widget has no parent, so a widget already at the top is returned itself. `w` must
// not be null.
BaseWidget* TopWidget(BaseWidget* w) {
    while (BaseWidget* up = w->GetParentWidget()) w = up;
    return w;
}

// The row's text: the name, with the voxel density against the parent unless about 1.
std::string RowLabel(const VoxTreeBranch& layer) {
    // The scale is the length of the matrix elements Tr[4] to Tr[6]. Volume is read further down
    // without a check, so callers must have made sure it exists, as ControlName does.
    const double s = std::sqrt(static_cast<double>(layer.Tr[4]) * layer.Tr[4] + static_cast<double>(layer.Tr[5]) * layer.Tr[5] +
                               static_cast<double>(layer.Tr[6]) * layer.Tr[6]);
    const std::string name = layer.Name.GetText();
    // A layer without scale has no density to show.
    if ((s > 0.95 && s < 1.05) || !(s > 0) || !std::isfinite(s) || layer.Volume->InCache) return name;
    char prefix[64];
    // The prefix shows 1 / s, with one decimal for enlarged layers and cut to a whole number for
    // reduced ones: s = 2 gives "[0.5]", s = 0.5 gives "[2x]" and s = 0.3 gives "[3x]".
    if (s > 1) std::snprintf(prefix, sizeof prefix, "[%.01f]", 1 / s);
    else std::snprintf(prefix, sizeof prefix, "[%dx]", static_cast<int>(1 / s));
    return prefix + name;
}

} // namespace

void VoxTreeBranch::EditShader() {
    if (LayerPanelHooks::EditShader != nullptr) LayerPanelHooks::EditShader(*this);
    else comms::cLog::Warning("The shader settings are not available");
}

void VoxTreeBranch::OnCreateControl(const char*, BaseWidget* control) {
    auto* row = dynamic_cast<FrameWidget*>(control);
    if (row == nullptr || std::memcmp(row->Name.GetText(), "$Root", 6) != 0) return;
    // A layer without a volume gets only its colours: no cache icon, no rename or draw callbacks
    // and no command menu.
    if (Volume == nullptr) {
        row->Color = 0;
        row->TextColor = WidgetOptionsHooks::FontColor;
        return;
    }
    auto* icon = new DrawTexRect;
    // The picture is chosen once, from the cache state at creation. After that only the
    // ControlCaching hook, if bound, is given the icon and the volume on each draw.
    icon->SetIcon(LayersIcons(), Volume->InCache ? 15 : 14, 16, 1);
    icon->X = icon->Y = 0;
    icon->Width = icon->Height = 16;
    icon->SetHint("UnCache_HINT");
    row->AddSubWidget(icon);
    if (LayerPanelHooks::ControlCaching != nullptr) {
        row->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(row, LayerPanelHooks::ControlCaching, static_cast<BaseWidget*>(icon), Volume), false);
    }
    // The volume's address travels through the callback as an integer, and CacheClick has to turn
    // it back into a pointer.
    OnClick(icon, new wpcallback<BaseWidget>(icon, &CacheClick, reinterpret_cast<long long>(Volume)));
    row->AddCallback(EV_LBUTTONDBLCLK, new Cb(this, &VoxTreeBranch::Rename), false);
    row->AddCallback(EV_DRAW, new Cb(this, &VoxTreeBranch::ControlName), false);
    // ControlName finds its row through BaseWidget::CurrentWidget, which a draw would normally
    // set. Pushing the row lets it be called directly here, so the label and colours are right
    // before the first draw; the push and the pop must stay paired.
    row->PushCurrentWidget();
    ControlName();
    BaseWidget::PopCurrentWidget();
    BuildMenu(this, row);
}

// Runs on each draw and compares VoxSurf, the box the user can tick, with PrevVoxSurf, its last
// settled value. If they differ the user has changed the box and the volume must follow or the
// change is undone; if they agree the box follows the volume.
bool VoxTreeBranch::ControlName() {
    if (Volume == nullptr || !ApproveThis()) return false;
    auto* row = dynamic_cast<FrameWidget*>(BaseWidget::CurrentWidget);
    if (VoxSurf == PrevVoxSurf) {
        VoxSurf = Volume->SurfMode;
    } else if (Volume->SurfMode && Volume->InCache) {
        // A cached volume cannot leave surface mode, so the box is ticked again and a message
        // explains it. As this runs in the middle of drawing, the viewport is set to InitVP before
        // the message box is shown.
        VoxSurf = true;
        IRS->SetViewPort(InitVP);
        ShowCommandBox("CantGetBackToVoxels", " ", false, nullptr);
    } else if (VoxSurf) {
        // Ticking the box only sets the flag, with no conversion here. The tool in use is
        // remembered in VoxPrevTool before the tool last used for surfaces takes over; in the
        // other order the surface tool itself would be remembered.
        Volume->SurfMode = true;
        if (LayerTreeHooks::CurrentMode != nullptr) VoxPrevTool = LayerTreeHooks::CurrentMode();
        if (LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(SurfPrevTool, true);
    } else if (LayerPanelHooks::DetectPureGeometry != nullptr && LayerPanelHooks::DetectPureGeometry(*Volume) != 0) {
        // Only triangles: the box stays ticked until the voxelization question is answered.
        VoxedTB = this;
        // The question needs a widget to hang on: the interface root if the hook supplies one,
        // else the topmost parent of this row, else none, and then nothing is asked.
        BaseWidget* root = LayerPanelHooks::InterfaceRoot != nullptr ? LayerPanelHooks::InterfaceRoot()
                           : row != nullptr                        ? TopWidget(row)
                                                                   : nullptr;
        if (root != nullptr && LayerPanelHooks::AskAboutVoxelization != nullptr) {
            // An empty widget whose draw callback asks the question, so it is put from that
            // widget's own drawing and not from inside this row's.
            auto* asking = new BaseWidget;
            asking->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(asking, LayerPanelHooks::AskAboutVoxelization), false);
            root->AddSubWidget(asking);
        }
        // Setting both values makes them agree again; otherwise the next draw would see the same
        // change and add another question.
        VoxSurf = PrevVoxSurf = true;
        return false;
    } else {
        LeaveSurfaceMode(*Volume);
    }
    PrevVoxSurf = VoxSurf;
    if (row == nullptr) return false;
    const std::string label = RowLabel(*this);
    // The text and hint are assigned only when the label differs, since this runs on each draw.
    if (label != row->Text.GetText()) {
        row->Text.Assign(label.c_str());
        row->SetHint("VOXLAYER_DESC");
    }
    using O = WidgetOptionsHooks;
    // Instances share one volume, so a test of the volume alone would highlight them together;
    // !Instance leaves them out. The masks only clear bits of the top byte: 0xFF becomes 0xA0 for
    // the current row and 0x20 for the others, while the colour bytes stay.
    if (Volume == CurVObj && !Instance) {
        row->Color = O::HighlightColor & 0xA0FFFFFFu;
        row->TextColor = O::FontHighlightColor;
    } else {
        row->Color = O::ButtonsColor & 0x20FFFFFFu;
        row->TextColor = O::FontColor;
    }
    row->HoverColor = O::HighlightColor & 0x80FFFFFFu;
    return false;
}

// Keys held at the drop choose the action: Shift+Ctrl intersects, Shift+Alt merges, Shift alone
// moves the content, and Ctrl alone subtracts. Without Shift or Ctrl the layer itself changes its
// place in the tree, or a copy of it is placed there when Alt is held.
bool VoxTreeBranch::OnAcceptDrag(BaseClass* dragged, const char* sourceMember, const char* targetMember,
                                 const iRct& targetRect) {
    auto* source = dynamic_cast<VoxTreeBranch*>(dragged);
    // Only the row of another layer that has a volume is accepted, and a layer dropped on itself
    // is ignored.
    if (!Is(sourceMember, "Root") || source == nullptr || source == this || source->Volume == nullptr) return false;
    const bool shift = _SHIFT(), ctrl = _CTRL(), alt = _ALT();
    // Shift is tested before Ctrl, so Shift+Ctrl intersects and never reaches the subtraction
    // below.
    if (shift) {
        if (ctrl) source->IntrsObj(Handle());
        else if (alt) source->MergeObj(Handle());
        else source->MoveObj(Handle());
        return false;
    }
    if (ctrl) {
        source->SubObj(Handle());
        return false;
    }
    const bool onRow = Is(targetMember, "Root"), onPlus = Is(targetMember, "+");
    if (!onRow && !onPlus) return false;
    // A layer moved into its own subtree would be cut off from the tree with it.
    if (!alt && find_ptr(source, this)) return false;
    Volume_Undo::Drop();
    int from = 0, at = 0;
    // FindParent returns the parent and writes the child's index into its last argument. Both
    // parents must be found before anything is created or removed, so a failed search leaves the
    // tree as it was.
    VoxTreeBranch* oldParent = FindParent(&RootVTree, source, from);
    VoxTreeBranch* parent = FindParent(&RootVTree, this, at);
    if (oldParent == nullptr || parent == nullptr) return false;
    VoxTreeBranch* moved = source;
    if (alt) {
        moved = new VoxTreeBranch;
        // The copy takes the matrix and volume transform of the layer it is dropped on, not those
        // of its source.
        moved->SetMatrix(GetMatrix());
        moved->Name.Assign((std::string(source->Name.GetText()) + "_copy").c_str());
        const unsigned id = CurVTree->AddSpace(Volume->Transform, moved->Name.GetText());
        // An id of 0 means no space was created; the new layer is not in the tree yet, so deleting
        // it is all the cleanup needed.
        if (id == 0) {
            delete moved;
            return false;
        }
        moved->VobID = static_cast<int>(id);
        // Relies on AddSpace appending the new volume at the end of CurVTree, so nothing may add
        // another one between the two calls.
        moved->Volume = (*CurVTree)[CurVTree->NValues - 1];
        source->Volume->CopyTo(moved->Volume, true);
    } else {
        oldParent->ChildObjects.Del(from, 1);
    }
    FindParent(&RootVTree, this, at);  // the removal may have moved this layer up
    if (onRow) {
        moved->Level = parent->Level + 1;
        // The upper half of the row inserts before this layer, the lower half after it. With
        // children A, B, C and A dropped on C, the removal moves C from index 2 to 1, so the
        // result is B, A, C for index 1 or B, C, A for index 2.
        const int index = Widgets::MouseY < targetRect.y + targetRect.h / 2 ? at : at + 1;
        parent->ChildObjects.Insert(index, moved);
        moved->Parent = parent;
        moved->SetParent(&parent->ChildObjects);
    } else {
        // This layer stands one level below its parent, so its new child stands two below. A drop
        // on the plus appends at the end of the children.
        moved->Level = parent->Level + 2;
        ChildObjects.Add(moved);
        moved->Parent = this;
        moved->SetParent(&ChildObjects);
    }
    if (alt) VolumeObject::SetCur(moved);
    // The moved layer can bring its own subtree along, and only its own Level was set above, so
    // this call has to come after that.
    RefreshLevels(moved);
    return false;
}
