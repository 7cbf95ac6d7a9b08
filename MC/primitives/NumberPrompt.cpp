// The shapes' number prompt.
#include "MC/primitives/NumberPrompt.h"

#include <cstring>

#include "framework/core/cStr.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Widgets.h"

float AskNumber(const char* initial, float neutral) {
    // The prompt may return up to 511 characters.
    char buffer[512] = {};
    std::strncpy(buffer, initial, sizeof(buffer) - 1);
    if (!InputText(Widgets::MouseX, Widgets::MouseY, buffer)) return neutral;
    buffer[sizeof(buffer) - 1] = 0;
    float value = neutral;
    return comms::cStr::ToFloat(buffer, &value) ? value : neutral;
}
