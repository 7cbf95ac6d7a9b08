// The welcome window: a header and description per kind of work, the thumbnails of the kind
// under the mouse, the start-up switch, the link to the last scene and the theme box.
#include "framework/platform/ResFile.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "framework/render/TextHelpers.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetPaint.h"

#include <algorithm>
#include <string>
#include <strings.h>

namespace {

// The width holds the 768-unit thumbnail row, which starts at 4 and so ends at 772. The height
// only serves to centre the window at first; BuildWelcomeWindow sets the real one.
constexpr int kWidth = 777, kHeight = 265;
// What RReset returns for a file it cannot open.
constexpr unsigned long long kNoFile = static_cast<unsigned long long>(-1);

// Creates a widget, sets its place and size before the parent receives it, and returns it for
// further settings.
template <class W>
W* Add(BaseWidget* parent, float x, float y, float w, float h) {
    W* widget = new W;
    widget->X = x;
    widget->Y = y;
    widget->Width = w;
    widget->Height = h;
    parent->AddSubWidget(widget);
    return widget;
}

// The viewer's viewport size; 0 x 0 without a viewer.
void ViewportSize(int& w, int& h) {
    const comms::cViewer* viewer = comms::cRender::s_Viewer;
    w = viewer ? int(viewer->Viewport.GetWidth()) : 0;
    h = viewer ? int(viewer->Viewport.GetHeight()) : 0;
}

// Compares the part at each position of the text, ignoring case. An empty text never matches,
// which is how LastScene skips empty entries.
bool ContainsNoCase(const char* text, const char* part) {
    const size_t n = std::strlen(part);
    for (const char* p = text; *p; p++)
        if (strncasecmp(p, part, n) == 0) return true;
    return false;
}

// The most recent scene file when it can still be read (the user's copy first, as every read
// of the program); "" otherwise.
std::string LastScene() {
    // Walks from the end of the list, where the newest entries are. A null entry counts as an
    // empty path and is skipped.
    for (int i = AppOptions::RecentFiles.NValues - 1; i >= 0; i--) {
        const char* path = AppOptions::RecentFiles[i] ? AppOptions::RecentFiles[i]->GetText() : "";
        if (!ContainsNoCase(path, ".hrb")) continue;
        const unsigned long long file = RReset(path);
        // Only the newest scene is tried: when it cannot be opened, the search ends without
        // offering an older one.
        if (file == kNoFile) return "";
        RClose(file);
        return path;
    }
    return "";
}

}  // namespace

// The window is built hidden, and a separate watcher under Root shows it. The watcher is needed
// because the callback has to run while the window itself is still invisible.
void PenInterface::CreateThumbnails() {
    if (!AppOptions::ShowThumbs) return;
    TmbErased = false;
    int vw = 0, vh = 0;
    ViewportSize(vw, vh);
    // ViewportSize gives 0 x 0 without a viewer, so that case ends here too, as does a viewport
    // too small for the window.
    if (vw < 850 || vh < 500 || !Root) return;
    BaseWidget* watcher = Add<BaseWidget>(Root, 0, 0, 0, 0);
    // Halving in whole numbers keeps the window on whole pixels: a 1280 x 720 viewport gives 251
    // and 227, with Root's own X then taken off the first.
    const Rct place{float(int((vw - kWidth) / 2)) - Root->X, float(int((vh - kHeight) / 2)), kWidth, kHeight};
    BaseWidget* window =
        CreatePopUpWindow("!SELECT_TOOL", "SELECT_TOOL", place, false, 0, 0, 0, 0, false, false, false);
    // Hidden until the watcher's first draw shows it.
    window->Visible = false;
    watcher->AddCallback(EV_DRAW, UiCall(&PenInterface::SetVisibleTmsFont, window), true);
    BuildWelcomeWindow(window);
}

// Lays the window out from top to bottom: headers, descriptions, thumbnails, then the bottom line
// with the switch, the link and the theme box. Heights are known only after the texts are measured
// and the thumbnails loaded, so the window's own height is set last.
void PenInterface::BuildWelcomeWindow(BaseWidget* window) {
    window->Width = kWidth;
    int D = 0;
    for (int i = 0; i < 3; i++) {
        float wrap = 240;
        const std::string id = "TOOL_DESCR" + std::to_string(i);
        // D becomes the height of the tallest description, measured at the same wrap width of 240
        // the frames use. All three frames share it, so the thumbnails can start at one height.
        D = std::max(D, WidgetPaint::DrawMultilineText(0, 0, TextManager::GetText(id.c_str()), 12, 0, wrap, false));
    }
    FrameWidget* descriptions[3];
    for (int i = 0; i < 3; i++) {
        auto* header = Add<TextWidget>(window, float(3 + 256 * i), 4, 256, 20);
        header->Text.Assign(TextManager::GetText(("TOOL_HDR" + std::to_string(i)).c_str()));
        auto* d = Add<FrameWidget>(window, float(11 + 256 * i), 32, 248, float(D + 5));
        d->Text.Assign(TextManager::GetText(("TOOL_DESCR" + std::to_string(i)).c_str()));
        d->WrapWidth = 240;
        d->TextColor = AppOptions::FontColor;
        d->Color = 0x01000000;
        d->HoverColor = 0x20FFFFFF;
        // While the mouse is over a description, this callback makes its number the current
        // TmMode, which decides the thumbnails shown below.
        d->AddCallback(EV_DRAW, UiCall(&PenInterface::CheckCurrTmMode, i), false);
        descriptions[i] = d;
    }
    int height = 256, thumbHeight = 0;
    for (int g = 0; g < 3; g++) {
        // The three groups lie on the same spot, and the draw callback added next shows a group
        // only while TmMode is its number.
        BaseWidget* frame = AddThumbnailGroup(window, g, D + 40, height, thumbHeight);
        descriptions[g]->AddCallback(EV_DRAW, UiCall(&PenInterface::SetVisibleTms, g, frame), false);
        height = thumbHeight;
    }
    // With D at 60 and thumbnails 109 high, H starts at 218 and ends at 241 after the two
    // additions below; the switch, placed at 213, is moved to 221.
    int H = D + 49 + thumbHeight;
    auto* show = Add<TextWidget>(window, 4, float(H - 5), 180, 15);
    show->CheckTarget = &AppOptions::ShowThumbs;
    show->Text.Assign(TextManager::GetText("ShowOnStratup"));
    H += 15;
    const std::string scene = LastScene();
    H += 8;
    show->Y += 8;
    int w = 0;
    if (!scene.empty()) {
        // Either kind of slash ends the folder part, so "scenes/a.hrb" is shown as "a.hrb"; a path
        // without one is shown whole.
        const size_t slash = scene.find_last_of("/\\");
        const std::string text = std::string(TextManager::GetText("Continue_from_last_time")) + " - " +
                                 (slash == std::string::npos ? scene : scene.substr(slash + 1));
        const int tw = GetTextWidth(text.c_str());
        // Aligned to the right: whatever the text's width, the link ends at 773, 4 units from the
        // window's edge.
        auto* link = Add<FrameWidget>(window, float(kWidth - tw - 12), float(H - 24), float(tw + 8), 18);
        link->Text.Assign(text.c_str());
        link->Name.Assign(scene.c_str());
        // Shown literally, and read back by the command as the file to open.
        link->Hint.Assign(scene.c_str());
        link->HoverColor = AppOptions::HighlightColor;
        link->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::OpenElement), true);
        w = tw + 10;
    }
    // The box ends at 772 without a link. A link text 200 wide makes w 210, so the box spans 372
    // to 562 and the link starts at 565.
    auto* theme = Add<ComboBox>(window, float(582 - w), float(H - 25), 190, 19);
    theme->AddLine("[Interface_theme]", "");
    theme->AddLine("Dark_theme", "Dark_theme_TINT");
    theme->AddLine("Light_theme", "Light_theme_TINT");
    theme->AddLine("Grey_theme", "Grey_theme_TINT");
    theme->AddLine("YellowTheme", "YellowTheme_HINT");
    theme->AddCallback(EV_VALUE_CHANGED, UiCall(&PenInterface::ChooseComboTheme), true);
    window->Height = float(H);
    // Corrects the first centring for the real height: an H of 241 moves the window down by 25, an
    // H above 293 moves it up.
    window->Y -= float((H - 292) / 2);
}
