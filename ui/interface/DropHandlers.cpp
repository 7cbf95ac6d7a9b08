// Drops on the window and the models window, the web-address warning, download and package
// progress.
#include "ui/interface/DropHandlers.h"

#include "MC/tool/CurveProfileImport.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "framework/render/IRenderSystem.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/StillImageHooks.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kZipSteps = 50;
constexpr float kDownloadRefreshMs = 200;

} // namespace

bool PenInterface::OnDropBg() {
    const char* path = Widgets::LastDroppedFile.GetText();
    const int texture = IRS->GetTextureID(path, false);
    // Checked before either option is written, so a failed load changes neither; the drop still
    // counts as handled.
    if (texture == -1) {
        comms::cLog::Message("\"%s\" cannot be loaded as a picture; the background stays as it was", path);
        return true;
    }
    AppOptions::UseBackgrImage = 1;
    AppOptions::BackgrImage = texture;
    return true;
}

bool PenInterface::OnDropReference() {
    using H = StillImageHooks;
    // Assigning needs both hooks, while activation below depends only on its own.
    if (H::GetCurrStill != nullptr && H::AssignTexture != nullptr)
        H::AssignTexture(H::GetCurrStill(false), Widgets::LastDroppedFile.GetText());
    if (H::Activate != nullptr) H::Activate(true);
    return true;
}

bool DropFile(long long curveProfile) {
    const char* path = Widgets::LastDroppedFile.GetText();
    if (curveProfile != 0) ImportCurveProfile(path);
    else ImportMergeProfile(path);
    return true;
}

bool DropVox(long long curveProfile) {
    const BaseWidget* dropped = BaseWidget::DroppedWidget;
    // False is returned whenever nothing is exported: no dropped widget, another name, or no
    // current layer.
    if (dropped == nullptr || std::strcmp(dropped->Name.GetText(), "$Root") != 0) return false;
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer == nullptr) return false;
    if (curveProfile != 0) layer->ExportCurveProfile();
    else layer->ExportPatternForMerge();
    return true;
}

void Interface_OnUrl(const char*) { ShowMessageBox(TextManager::GetText("NON_PICTURE_WARNING"), " ", 0); }

bool Interface_OnDownload(int bytes) {
    // Starting at -200 lets the very first call through even at time 0.
    static float last = -kDownloadRefreshMs;
    const float now = comms::cTimer::GetTimeMs();
    // After a line at 1000 ms, a call at 1150 is skipped and one at 1200 is shown. A clock that
    // has gone backwards shows at once, where the difference alone would silence it until time
    // caught up.
    if (now - last < kDownloadRefreshMs && now >= last) return true;
    last = now;
    char text[256];
    std::snprintf(text, sizeof text, "%s (%d kB)", TextManager::GetText("DOWNLOAD_PROGRESS"), bytes / 1000);
    ShowFloatingWarning(text, 0);
    return true;
}

void _ZipProgress(float fraction) {
    // Kept between packages, so a new one starting at 0 after a finished one at 50 is shown again.
    // Within a run, 0.50 and 0.51 both give step 25 and draw once.
    static int lastStep = 0;
    const int step = static_cast<int>(fraction * kZipSteps);
    if (step == lastStep) return;
    BasicTool::ShowProgress(step, kZipSteps, nullptr);
    lastStep = step;
}
