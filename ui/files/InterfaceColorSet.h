/// `IntfWrapper`: one set of interface colours and the two control style switches, as a record
/// of its own, so that colour sets can be made, saved and loaded by class name (a list of them
/// is "ClassArray.IntfWrapper"). The members carry the names of the options they stand for.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class IntfWrapper : public BaseClass {
public:
    /// Packed colours, first component in the lowest byte.
    unsigned TopBackgroundColor = 0, BottomBackgroundColor = 0, GridColor = 0, InterfaceColor = 0, HeadersColor = 0;
    unsigned FontColor = 0, HeadersFontColor = 0, ButtonsColor = 0, HighlightColor = 0;
    bool ControlsIn3D = false, ControlsWithGradient = false;

    REFLECTED_CLASS(IntfWrapper);
};

/// Registers `IntfWrapper` and its list with the class registry; safe to run again.
void RegisterInterfaceColorSets();
