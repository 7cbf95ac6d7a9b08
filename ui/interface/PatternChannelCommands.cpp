// The pattern menu's per-channel buttons of the current pen style: choose the image, show its
// preview, paint with or without the image, switch the channel off.
#include "framework/platform/cLog.h"
#include "framework/render/RgbaImages.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DrawTexRect.h"

#include <map>
#include <string>

namespace {

bool ValidChannel(long long channel) { return channel >= 0 && channel < 4; }

// The preview of each channel image, by file name: -1 until made. An image whose preview cannot
// be made is shown white from the frame after the failure on.
std::map<std::string, int>& Previews() {
    static std::map<std::string, int> previews;
    return previews;
}

void EnableAndSave(long long channel, bool enable) {
    GeneralPen::EnableChannel[channel] = enable;
    GeneralPen::SavePen();
}

} // namespace

bool PenInterface::SelectCurrentTexture(long long channel) {
    if (!ValidChannel(channel) || GeneralPen::CurrentPenPtr == nullptr) return false;
    if (DebugAddMaterial) comms::cLog::Message("Select texture: %d", int(channel));
    GeneralPen::CurrentPenPtr->SelectTexture(int(channel));
    if (DebugAddMaterial) comms::cLog::Message("Select texture done");
    GeneralPen::EnableChannel[channel] = true;
    return false;
}

bool PenInterface::AssignPatternTexture(long long channel, long long widgetWord) {
    auto* widget = dynamic_cast<DrawTexRect*>(reinterpret_cast<BaseWidget*>(widgetWord));
    if (widget == nullptr || !ValidChannel(channel)) return false;
    const OnePenStyle* style = GeneralPen::CurrentPenPtr;
    const char* name = style != nullptr ? style->TextureNames[channel].GetText() : "";
    widget->Shader = StdShader;
    if (name[0] == 0) {
        static const int icons = GetBaseIcons();
        widget->SetIcon(icons, 47, 4, 16);
        return false;
    }
    auto cached = Previews().try_emplace(name, -1).first;
    if (cached->second == -1) cached->second = GetPreviewOfTexture(name, 64, 64).TextureID;
    widget->Textures[0] = cached->second;
    if (cached->second == -1) cached->second = WhiteTexture;
    widget->Textures[1] = widget->Textures[2] = WhiteTexture;
    widget->uv = {0, 0, 1, 1};
    return false;
}

bool PenInterface::SelectBlank(long long channel, long long useTexture) {
    if (!ValidChannel(channel)) return false;
    if (GeneralPen::CurrentPenPtr != nullptr) GeneralPen::CurrentPenPtr->ChannelEnabled[channel] = useTexture != 0;
    EnableAndSave(channel, true);
    return false;
}

bool PenInterface::DisablePattern(long long channel) {
    if (ValidChannel(channel)) EnableAndSave(channel, false);
    return false;
}
