// The frame the shader panel draws around the picture of the current layer's shader. A member of
// the voxel tool, defined here beside the preview list it reads; only the panel's pictures call it.
#include "MC/render/ShaderPreviews.h"

#include "MC/render/VoxShaderParams.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetHooks.h"

#include <strings.h>

void VoxelSculptTool::ShowCurrShader(long long index) {
    if (index < 0 || index >= ShPrevList.NValues || CurVObj == nullptr) return;
    const VoxShaderParams* params = CurVObj->ShaderParams;
    const char* current = params != nullptr && params->Name.GetText() != nullptr ? params->Name.GetText() : "";
    const char* entry = ShPrevList[static_cast<int>(index)]->Name.GetText();
    if (strcasecmp(entry != nullptr ? entry : "", current) != 0) return;
    const BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return;
    rsRestoreShader();
    rsFrame(Rct{w->ScreenX, w->ScreenY, w->Width, w->Height}, 0, WidgetOptionsHooks::FontColor);
    rsFlush(true, true, true, true);
}
