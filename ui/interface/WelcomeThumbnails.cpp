// The welcome window's thumbnail groups: up to seven thumbnails of a group's folder side by side
// in a 768-pixel row, and their closing once work on a scene begins.
#include "framework/core/cStr.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/TexPreviewMapping.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kRow = 768, kMaxThumbs = 7;
// A group without thumbnails takes the height a full row of seven would have.
constexpr int kDefaultThumbHeight = kRow / kMaxThumbs;

const char* const Folders[3] = {"Textures\\VoxThumbs\\", "Textures\\DPThumbs\\", "Textures\\PThumbs\\"};
const int Codes[3] = {200, 100, 0};

std::vector<std::string> DdsFiles(const char* folder) {
    comms::cList<comms::cStr> all;
    comms::cIO::SearchFiles(folder, &all);
    std::vector<std::string> files;
    for (int i = 0; i < all.Count(); i++) {
        const std::string path = all[i].m_Str;
        if (path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".dds") == 0) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

BaseWidget* AsWidget(long long word) { return reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(word)); }

void DestroyWindow(BaseWidget*& window) {
    if (window) window->Destroy();
    window = nullptr;
}

}  // namespace

BaseWidget* PenInterface::AddThumbnailGroup(BaseWidget* window, int group, int y, int height, int& thumbHeight) {
    auto* frame = new FrameWidget;
    frame->X = 4;
    frame->Y = float(y);
    frame->Width = kRow;
    frame->Height = float(height);
    frame->Color = 0;
    window->AddSubWidget(frame);
    const std::vector<std::string> files = DdsFiles(Folders[group]);
    const int n = std::min(int(files.size()), kMaxThumbs);
    thumbHeight = n > 0 ? kRow / n : kDefaultThumbHeight;
    for (int k = 0; k < n; k++) {
        auto* thumb = new DrawTexRect(files[k].c_str(), 0, 1, 1);
        thumb->X = float(kRow * k / n);
        thumb->Y = 2;
        thumb->Width = float(kRow * (k + 1) / n - kRow * k / n);
        thumb->Height = float(kRow / n);
        thumb->Color = 0xFFC0C0C0;
        Thumbs[group].Add(thumb->Textures[0]);
        thumb->AddCallback(EV_DRAW, UiCall(&PenInterface::ShowMouseOver, 0xFFFFFFFF, 0xFFC0C0C0), false);
        thumb->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::SelectThumbnail, Codes[group] + k), false);
        frame->AddSubWidget(thumb);
    }
    return frame;
}

void PenInterface::CloseThumbnails() {
    if (ColorTexturePreview) ColorTexturePreview->Visible = false;
    for (float& edge : TexPreviewRect) edge = 0;
    // Widgets already dead go first, the windows closed here with the second pass; neither runs
    // while a callback is under way (a thumbnail's own click closes them).
    Widgets::DestroyDeadWidgets();
    for (DynArray<int, 15>& group : Thumbs) {
        for (int i = 0; i < group.NValues; i++)
            if (IRS && group[i] >= 0) IRS->DeleteTexture(group[i]);
        group.Clear();
    }
    DestroyWindow(PenInterfaceFrameState::ConditionsPreview);
    DestroyWindow(SubObjects);
    DestroyWindow(Materials);
    DestroyWindow(LayersMenu);
    DestroyWindow(LayersOptionsMenu);
    TmbErased = true;
    if (TmbWidget) TmbWidget->Visible = false;
    Widgets::DestroyDeadWidgets();
}

bool PenInterface::SetVisibleTmsFont(long long window) {
    // An unpinned window is left to its own closing when the pointer leaves it.
    BaseWidget* w = AsWidget(window);
    if (w && w->Pinned) w->Visible = !TmbErased;
    return false;
}

bool PenInterface::SetVisibleTms(long long group, long long widget) {
    if (BaseWidget* w = AsWidget(widget)) w->Visible = group == TmMode;
    return false;
}

bool PenInterface::CheckCurrTmMode(long long group) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (!w) return false;
    if (CheckMouseOver(w)) TmMode = int(group);
    if (auto* text = dynamic_cast<TextWidget*>(w))
        text->TextColor = group == TmMode ? AppOptions::FontColor : AppOptions::FontColor & 0xC0FFFFFF;
    return false;
}
