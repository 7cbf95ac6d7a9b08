/*
 * Registers a static application option instead of a field, so every instance edits the same flag
 * and holds no value itself.
 */
#include "MC/tool/ShowSurfHintClass.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/tool/PickOptionsState.h"

void ShowSurfHintClass::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", AppOptionsPickState::DontShowSurfaceHint, "AppOpt.DontShowSurfaceHint",
                               nullptr, 0xFFFFFFFF);
}
