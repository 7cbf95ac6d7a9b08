// The large picture hint of the shader previews: a hint "@@@SHD" followed by the file of the
// shader's large preview shows the picture with the shader's name and the usage text.
#include "MC/tool/VoxelSculptTool.h"

#include "framework/core/cStr.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <string>
#include <strings.h>

namespace {

// Recognises preview hints by their prefix, reports the size they need and draws them. Both public
// methods return false for a null hint or one without the prefix. They take the text height from
// the same UsageTextHeight, so the reported size and the drawn panels agree. The loaded picture is
// kept in CurrBigTexture between calls and replaced when a different name arrives.
constexpr const char* kShaderHint = "@@@SHD";

bool ShaderHint(const char* hint) { return hint != nullptr && std::strncmp(hint, kShaderHint, 6) == 0; }

int UsageTextHeight() {
    int width = 256;
    return DrawMultilineText(0, 0, TextManager::GetText("SHADER_USAGE_HINT"), 12, 0, width, 10000, 0, false);
}

// Searches again from the start after each cut, so a match formed by joining the two sides goes
// too. The part must not be empty, because it would be found at 0 forever.
// "Shaders/Custom/Gold/mcubes_256.tga" ends up as "Gold" after the two calls below.
std::string WithoutPart(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

}  // namespace

bool VoxelSculptTool::GetSpecificHintRect(const char* hint, int& w, int& h) {
    if (!ShaderHint(hint)) return false;
    w = 260;
    // The 280 is the 16 high title bar, the 260 picture panel and the 4 added to the text panel's
    // height.
    h = UsageTextHeight() + 280;
    return true;
}

bool VoxelSculptTool::HandleUnusualHint(const char* hint, int x, int y) {
    if (!ShaderHint(hint)) return false;
    const char* name = hint + 6;
    // The name is stored even when loading gives -1, so a picture that failed is not requested
    // again each frame, only after another name has been shown.
    if (strcasecmp(name, CurrBigTexName.ToCharPtr()) != 0) {
        CurrBigTexName = name;
        if (CurrBigTexture != -1) IRS->DeleteTexture(CurrBigTexture);
        CurrBigTexture = IRS->GetTextureID(name, false);
    }
    if (CurrBigTexture == -1) return true;
    static const int screenShader = IRS->GetScreenShader("hud_smooth");
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    rsRect(Rct{fx, fy, 260, 16}, 0, WidgetOptionsHooks::HeadersColor);
    rsRect(Rct{fx, fy + 16, 260, 260}, 0, WidgetOptionsHooks::InterfaceColor);
    rsFlush(true, false, false, false);
    const std::string title = WithoutPart(WithoutPart(name, "Shaders/Custom/"), "/mcubes_256.tga");
    DrawCenetrAlignedText(x + 130, y, title.c_str(), 10000, 12, WidgetOptionsHooks::FontColor);
    rsSetShader(screenShader);
    rsSetTexture(CurrBigTexture, 0);
    rsRect(Rct{fx + 2, fy + 18, 256, 256}, Rct{0, 0, 1, 1}, 0, 0xFFFFFFFF);
    // The picture has to be flushed while its shader is still set, before the restore below.
    rsFlush(true, false, false, false);
    rsRestoreShader();
    const int height = UsageTextHeight();
    rsRect(Rct{fx, fy + 276, 260, static_cast<float>(height + 4)}, 0, WidgetOptionsHooks::InterfaceColor);
    rsFlush(true, false, false, false);
    int width = 256;
    DrawMultilineText(x + 2, y + 278, TextManager::GetText("SHADER_USAGE_HINT"), 12, WidgetOptionsHooks::FontColor, width,
                      100000, 0, true);
    return true;
}
