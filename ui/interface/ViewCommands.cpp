// The view commands behind the navigation controls' menus (views, camera presets, pivot,
// navigation presets, background, reference images) and the orthographic camera switch.
#include "ui/interface/TexPreview.h"

#include "ui/interface/PenInterface.h"

#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/tools/StdPenTool.h"
#include "ui/options/AppOptions.h"
#include "ui/options/NaviSystem.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <cstring>

namespace {

using A = AppOptions;

// The number is cast without a check, so callers must pass a value of OrthoView. Without a viewer
// nothing happens.
void SetView(int view) {
    if (comms::cFreeViewer* viewer = GetFreeViewer())
        viewer->SetView(static_cast<comms::cFreeViewer::OrthoView::Enum>(view));
}

void EditNavigation() {
    NaviKeyPressStage = 0;
    ClassArray<_str> buttons;
    buttons.Add(new _str("OK"));
    buttons.Add(new _str("Cancel"));
    // The panel works on the live A::Navi, and the options are written once the modal box has
    // closed.
    ShowModalMessageBox(TextManager::GetText("NAVI_DECRIPTION"), TextManager::GetText("NAVI_SETUP"), buttons, 0,
                        &A::Navi, nullptr, nullptr);
    AppOpt.Write(true);
}

// The preset is named by the chosen menu line; a name that would leave the presets folder is
// refused, and the bindings stay empty as for an unreadable file.
void LoadNavigationPreset() {
    // The callback runs on the clicked menu line, so its text is the preset's file name without
    // the extension. This is why the command must run before anything changes CurrentWidget.
    auto* line = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    const char* name = line != nullptr ? line->Text.GetText() : "";
    // The old bindings go before the name is checked, and ActiveEvent becomes -1 because an index
    // into the emptied list would point at nothing.
    A::Navi.Events.reset_class(&A::Navi.Events);
    A::Navi.ActiveEvent = -1;
    // "MyKeys" becomes "NavigationPresets/MyKeys.navigation", while "a/b", "a\b" and any name
    // holding ".." are refused.
    if (name == nullptr || name[0] == 0 || std::strpbrk(name, "/\\") != nullptr || std::strstr(name, "..") != nullptr) {
        comms::cLog::Message("Not a navigation preset name: %s", name != nullptr ? name : "");
    } else {
        _str path("NavigationPresets/");
        path.Add(name);
        path.Add(".navigation");
        LoadNaviPreset(A::Navi, path.GetText(), false);
    }
    // Reached on both paths, so after a refused name the empty bindings are what is saved.
    AppOpt.Write(true);
}

// The three ranges are tested before the switch, so a new single code must lie outside 1 to 6, 11
// to 15 and 300 to 302. Unknown codes do nothing.
void RunViewCommand(long long code) {
    if (code >= 1 && code <= 6) {
        // Menu order differs from the viewer's numbering: code 1 gives view 3, code 2 view 6 and
        // code 6 view 5.
        static constexpr int kViews[6] = {3, 6, 1, 4, 2, 5};
        SetView(kViews[code - 1]);
        return;
    }
    if (code >= 11 && code <= 15) {
        // Code 11 is pivot type 0, so code 13 stores 2. The choice is written to the options at
        // once.
        A::PivotType = static_cast<int>(code - 11);
        AppOpt.Write(true);
        return;
    }
    if (code >= 300 && code <= 302) {
        // The hook may be unset, in which case the command does nothing.
        if (VoxelToolOptionHooks::SelectRefImage) VoxelToolOptionHooks::SelectRefImage(static_cast<int>(code - 300));
        return;
    }
    switch (code) {
        case 7: StdPenTool::AddCamShortcut(); break;
        case 8: StdPenTool::DelCamShortcut(-1); break;
        case 9: StdPenTool::ActivateCamShortcut(-1, true); break;
        case 10: StdPenTool::ActivateCamShortcut(1, true); break;
        case 16: EditNavigation(); break;
        case 255:
            LoadNavigationPreset();
            A::UseBackgrImage = 0;
            break;
        // The three modes can be read from the cases below: 0 goes with the top and bottom
        // colours, 1 with BackgrImage and 2 with SkyBoxImage. Editing one of these also switches
        // to its mode, so the user sees the result without a second command.
        case 257: A::UseBackgrImage = 0; break;
        case 258: A::UseBackgrImage = 1; break;
        case 259: A::UseBackgrImage = 2; break;
        case 260:
            A::UseBackgrImage = 0;
            ShowColorPickerDialog(A::TopBackgroundColor);
            break;
        case 261:
            A::UseBackgrImage = 0;
            ShowColorPickerDialog(A::BottomBackgroundColor);
            break;
        case 262:
            SelectTexture(&A::BackgrImage);
            A::UseBackgrImage = 1;
            break;
        case 263:
            SelectTexture(&A::SkyBoxImage);
            A::UseBackgrImage = 2;
            break;
        case 303:
            if (VoxelToolModeHooks::ActivateRefImages) VoxelToolModeHooks::ActivateRefImages(true);
            break;
        default: break;
    }
}

// The menu keeps showing its title: the combo box holding the chosen line goes back to line 0.
void ResetMenuBox() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    // Looks at the widget itself, its parent and its grandparent, and stops there; a line nested
    // deeper would leave the box as it is.
    for (int depth = 0; depth < 3 && w != nullptr; ++depth, w = w->GetParentWidget()) {
        if (auto* box = dynamic_cast<ComboBox*>(w)) {
            box->Current = 0;
            return;
        }
    }
}

} // namespace

// The command runs first because loading a navigation preset reads the chosen line; only then is
// the box put back to its title.
bool PenInterface::SelView(long long code) {
    RunViewCommand(code);
    ResetMenuBox();
    return true;
}

// Only the flag changes here; ShowOrtho reads it when it picks the icon.
bool PenInterface::ToggleOrthoCamera() {
    isOrthoCamera = !isOrthoCamera;
    return true;
}
