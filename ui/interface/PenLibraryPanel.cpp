// The pen shape panel ("Pen") and the pen options panel ("PenOpt"): each rebuilds its window
// only when the hash of what it shows changed.
#include "ui/interface/PenLibraryScheme.h"

#include "ui/interface/InterfaceWidgets.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/PanelWidget.h"

#include <string>

namespace {

using UI = PenInterface;

// Two panel callbacks fill BaseWidget::CurrentWidget, one with an icon for each entry of
// GeneralPen::RadialShapes, the other with the current shape and its controls. Both return false
// on every path, whether or not they rebuild. Icon callbacks and menu lines hold list indices
// fixed at build time, so a changed list needs a rebuild before they are used again.
void BuildPenWindowMenu(BaseWidget* window) {
    FrameWidget* menu = window->AssignDockPropPanel();
    if (menu == nullptr) return;
    // Folder 0 is the root, where there is no CREATE_PACKAGE line.
    const bool inRoot = GeneralPen::PFolder.CurrentFolder == 0;
    AddLibraryLine(menu, "RefreshPensPreview", "", UiCall(&UI::RefreshPensPreviews));
    AddLibraryLine(menu, "ID_PENOPTLIST", "", UiCall(&UI::ShowSomeMenu, 25));
    AddFolderAddLines(menu, 0);
    AddElementLine(menu, "ADD_PACKAGE", "ADD_PACKAGE_HINT", &UI::AddPackage, 0);
    if (!inRoot) AddElementLine(menu, "CREATE_PACKAGE", "CREATE_PACKAGE_HINT", &UI::CreatePackage, 0);
    AddFolderEditLines(menu, 0, "RENAME_FOLDER", "DELETE_FOLDER");
    AddFolderSubmenu(menu, 0, "PEN_SHAPE_FOLDER_HINT");
    AddIconSizeLines(menu, 0);
}

// The index and the shape must belong to the same list entry: deleting and moving go by index, the
// PSD exchange by pointer.
void BuildPenItemMenu(DrawTexRect* icon, int index, BasicPenShape* shape) {
    FrameWidget* menu = icon->AssignPropPanel(true);
    AddLibraryLine(menu, "ID_PENOPTLIST", "", UiCall(&UI::ShowSomeMenu, 25));
    AddLibraryLine(menu, "DELETE_PEN", "DELETE_PEN_HINT", UiCall(&UI::DeletePen, index));
    AddPatternExchangeLines(menu, shape);
    AddMoveToFolderLines(menu, 0, index, "COPY_PEN");
}

} // namespace

bool PenInterface::DrawPenSubmenu() {
    BaseWidget* window = BaseWidget::CurrentWidget;
    if (window == nullptr) return false;
    const int count = GeneralPen::RadialShapes.NValues;
    // Swapping one set of 12 pens for another 12 can leave all five inputs equal, which is why the
    // folder commands also reset PrevPenHash through InvalidateSet.
    const int hash = LibraryPanelHash(GeneralPen::CurrentPen, count, window->Width, window->Height, AppOptions::PenIconSize);
    if (LibraryPanelUnchanged(PrevPenHash, hash)) return false;
    LibraryPanelBuild build(window, count, AppOptions::PenIconSize, 16);
    BuildPenWindowMenu(window);
    build.Container()->AddCallback(EV_DROP_FILE, UiCall(&UI::OnDropPen, 0), false);
    for (int i = 0; i < count; ++i) {
        DrawTexRect* icon = build.AddItem(i, 0xE0000000u);
        // The previews are stored upside down.
        icon->uv.y = 1;
        // With the start at 1 and a height of -1, the texture is read from 1 back to 0.
        icon->uv.h = -1;
        icon->Hint.Assign(("@@@PEN" + std::to_string(i)).c_str());
        icon->AddCallback(EV_DRAW, UiCall(&UI::PenShapeTextureMenu, i), false);
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPenShape, i), false);
        DrawWidgetOnce(icon);
        // Only PatternPen entries get an item menu; the cast gives null for other shapes.
        if (dynamic_cast<PatternPen*>(GeneralPen::RadialShapes[i]) != nullptr)
            BuildPenItemMenu(icon, i, GeneralPen::RadialShapes[i]);
    }
    build.AddButton("ADD_NEW_PEN_HINT", UiCall(&UI::AddPenShape));
    build.Finish("PENS");
    return false;
}

bool PenInterface::DrawPenOptions() {
    BaseWidget* window = BaseWidget::CurrentWidget;
    if (window == nullptr) return false;
    const int count = GeneralPen::RadialShapes.NValues;
    const int current = GeneralPen::CurrentShape;
    // This hash follows CurrentShape, while the shape panel's follows CurrentPen.
    const int hash = LibraryPanelHash(current, count, window->Width, window->Height, AppOptions::PenIconSize);
    // A window that has lost its children is rebuilt even when the hash is the same.
    if (hash == PrevPenOptHash && window->SubWidgets.NValues > 0) return false;
    PrevPenOptHash = hash;
    window->DestroySubWidgets();
    auto* panel = new PanelWidget;
    panel->X = panel->Y = 0;
    panel->Width = panel->Height = 40;
    panel->Color = 0xE0000000u;
    window->AddSubWidget(panel);
    auto* icon = new DrawTexRect;
    icon->Width = icon->Height = 40;
    icon->Color = 0xFFFFFFFFu;
    icon->Hint.Assign(("@@@PEN" + std::to_string(current)).c_str());
    // The index stays right because a new current shape changes the hash and so rebuilds this
    // icon.
    icon->AddCallback(EV_DRAW, UiCall(&UI::PenShapeTextureMenu, current), false);
    icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPenShape, current), false);
    panel->AddSubWidget(icon);
    // A window 200 high leaves 156 for the controls, from 42 to 198. At a height of 52 or less the
    // rest is at most 8 and the controls are left out.
    const float rest = window->Height - 44;
    if (rest > 8) {
        BaseWidget* holder = AddPlain(window, 0, 42, window->Width, rest);
        // Without a current shape the holder stays empty but still gets its scroller.
        if (BasicPenShape* shape = CurrentPenShape()) {
            WidgetPaint::Rect area{2, 2, holder->Width - 21, holder->Height};
            CreateControlWithBaseClass(holder, area, "", nullptr, shape, shape, nullptr);
        }
        holder->AssignScroller("PENOPT");
    }
    window->_setup_positions();
    return false;
}
