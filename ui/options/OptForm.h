/// `OptForm`: the options dialog's reflected view of the option variables; its XML form is the
/// options preset format ("OptionsPresets/*.xml"). This holds the interface colours.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

class OptForm : public BaseClass {
public:
    bool ShouldSaveInShortForm() override { return false; }

    REFLECTED_CLASS(OptForm) { RegisterFormMembers(); }

private:
    void RegisterFormMembers();
};
