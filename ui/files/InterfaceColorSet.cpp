/*
 * Gives each field of a colour set a registered member name and makes the record known to the
 * class registry. The strings are independent of the C++ names: five are plain upper case, the
 * other six carry an `AppOptions::` prefix, so renaming a field leaves its registered name
 * unchanged. Registration works through an instance, which is why temporary objects are built for
 * it.
 */
#include "ui/files/InterfaceColorSet.h"

#include "ClassEngine/reflection/ClassArray.h"

void IntfWrapper::RegisterMemberList() {
    REG_MEMBER_EX(_color, TopBackgroundColor, "TOP_BACKGR_COLOR", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, BottomBackgroundColor, "BTM_BACKGR_COLOR", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, GridColor, "GRID_COLOR", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, InterfaceColor, "INTERFACE_COLOR", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, HeadersColor, "HEADERS_COLOR", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, FontColor, "AppOptions::FontColor", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, HeadersFontColor, "AppOptions::HeadersFontColor", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, ButtonsColor, "AppOptions::ButtonsColor", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_color, HighlightColor, "AppOptions::HighlightColor", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_bool, ControlsIn3D, "AppOptions::ControlsIn3D", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_bool, ControlsWithGradient, "AppOptions::ControlsWithGradient", nullptr, 0xFFFFFFFF);
}

void RegisterInterfaceColorSets() {
    // Both objects serve registration alone and die on return; the element class goes in before
    // the list that holds it.
    IntfWrapper set;
    reg_class(&set, nullptr);
    ClassArray<IntfWrapper> list;
    reg_class(&list, nullptr);
}
