#include "app/StandIns.h"

#include "framework/core/CoreHooks.h"
#include "framework/core/cColor.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"

void Interface_OnUrl(const char*) { ShowMessageBox(comms::cCoreHooks::Localised("NON_PICTURE_WARNING"), " ", 0); }

bool Interface_OnDownload(int) { return true; }
