#include "app/StandIns.h"

#include "framework/core/cColor.h"
#include "framework/render/cRender.h"

extern bool IsInExitState;

Rct WorkVP = {0, 0, 0, 0};
int ntot = 0;
bool SettingsShowGrid = false;
bool SettingsWireframe = false;

void RenderBackground(const Rct&, float) {
    comms::cRender::Clear(true, true, comms::cColor(0.25f, 0.3f, 0.35f, 1.0f), 1.0f);
}

void SetupVPTM() {}

void ProcessNavy() {}

void TestObj() {}

int onexit() {
    IsInExitState = true;
    return 0;
}

void SaveSettingsOnExit() {}
