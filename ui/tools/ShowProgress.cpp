/*
 * Shows a progress box while a long operation keeps the main loop from drawing. Callers may report
 * often: a wall-clock gate, kept in `PrevTime`, drops calls until 500 ms have passed. An accepted
 * call sets the window title, then draws the box, text and bar, ends the current frame and begins
 * the next, so it must run while a frame is open.
 */
#include "framework/platform/cMessageBox.h"
#include "framework/platform/cTimer.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StoredToolData.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

int PrevTime = -1;
bool InPoorState = false;

void BasicTool::ShowProgress(int done, int total, const char* text) {
    // The frame clock stands still while a long operation holds the main thread, so the wall
    // clock (counted from the first call) paces the updates.
    static const double start = comms::cTimer::AcquireClockSeconds();
    const int now = static_cast<int>((comms::cTimer::AcquireClockSeconds() - start) * 1000.0);
    // The first call only starts the interval; nothing is shown for operations shorter than 500
    // ms.
    if (PrevTime < 0) PrevTime = now;
    if (now - PrevTime <= 499) return;
    // The 64-bit product avoids overflow once `done` passes about 21 million.
    const int percent = total != 0 ? static_cast<int>(static_cast<long long>(done) * 100 / total) : 0;
    char title[32];
    std::snprintf(title, sizeof title, "%d%%", percent);
    comms::cMain_SetWindowTitle(title);
    // `PrevTime` is not moved while paused, so after the interval each call still refreshes the
    // title.
    if (comms::cTimer::GetSystemPause()) return;
    PrevTime = now;
    if (InPoorState || comms::cRender::GetInstance() == nullptr) return;

    IRS->SetViewPort(InitVP);
    rsRestoreShader();
    const bool hasText = text != nullptr && text[0] != '\0';
    int textWidth = 100000;
    int lineHeight = 0;
    if (hasText) {
        // A measuring pass: `textWidth` goes in as the limit and is read back as the width for the
        // box.
        DrawMultilineText(0, 0, text, 12, 0, textWidth, 0, 1, false);
        lineHeight = GetTextHeight();
    }
    const float vw = InitVP.width, vh = InitVP.height;
    const float boxW = hasText ? std::max(static_cast<float>(textWidth + 32), 260.0f) : 260.0f;
    const float boxH = hasText ? static_cast<float>(lineHeight + 28) : 31.0f;
    const float boxX = std::floor((vw - boxW) / 2);
    const float boxY = std::floor((vh - (hasText ? static_cast<float>(lineHeight + 27) : 30.0f)) / 2);
    DrawFrame(Rct{boxX, boxY, boxW, boxH}, -1, Rct{0, 0, 1, 1}, WidgetOptionsHooks::InterfaceColor, -2, 1,
              1);
    if (hasText) {
        DrawCenetrAlignedText(static_cast<int>(boxX + boxW / 2), static_cast<int>(boxY + 4), text, 100000, 12,
                              WidgetOptionsHooks::FontColor);
        FlushText();
    }
    if (total != 0) {
        const float inner = boxW - 16;
        const float barY = hasText ? boxY + static_cast<float>(lineHeight) + 7 + 2 : boxY + 12;
        // Capping `done` keeps the bar inside the box. With a box width of 260, `inner` is 244,
        // and 50 of 100 gives a bar of 121; the smallest bar is 9.
        const float part = static_cast<float>(std::min(done, total)) * inner / static_cast<float>(total);
        const float barW = std::floor(std::max(10.0f, part)) - 1;
        rsRect(Rct{std::floor((vw - inner) / 2), barY, barW, 12}, 0, 0xFF00FF00);
    }
    rsFlush(true, true, true, true);
    // Ending the frame brings the box to the screen now; a new one is begun because the
    // interrupted code expects an open frame.
    comms::cRender::EndFrame();
    comms::cRender::BeginFrame();
}

void ShowGlobalProgress(const char* textId, int done, int total) {
    BasicTool::ShowProgress(done, total, TextManager::GetText(textId));
}
