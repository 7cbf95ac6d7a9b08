// The autosave timer: due once per interval while autosave is on and the scene has unsaved
// changes, with a countdown drawn during its last 29 seconds.
#include "ui/options/AppOptions.h"

#include "framework/platform/cTimer.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/tools/UndoMaster.h"

#include <cstdio>

namespace {

int NowMs() { return static_cast<int>(comms::cTimer::GetTimeMs()); }

} // namespace

bool AppOptions::CheckAutosave() {
    if (!Autosave || !UndoMaster::SomeChanged()) {
        PostponeAutosave();
        return false;
    }
    const int now = NowMs();
    const long long interval = static_cast<long long>(AutosaveTime) * 60000;
    const long long elapsed = static_cast<long long>(now) - LastAutosaveTime;
    if (elapsed > interval) {
        LastAutosaveTime = now;
        return true;
    }
    const long long seconds = (interval - elapsed) / 1000;
    if (seconds >= 30) return false;
    char text[64];
    std::snprintf(text, sizeof(text), "Autosave: %d s", static_cast<int>(seconds));
    rsRestoreShader();
    DrawText(InitVP.width / 2 - 30, 100, 0x80FF0000u, text);
    // The glyphs wait in their own queue; the countdown belongs to this frame.
    FlushUText();
    rsFlush(true, true, true, true);
    return false;
}

void AppOptions::PostponeAutosave() { LastAutosaveTime = NowMs(); }
