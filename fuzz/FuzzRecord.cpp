/*
 * Registers the reflected classes and supplies one shared name dictionary.
 */
#include "FuzzRecord.h"

namespace {

template <class T>
void Register() {
    T object;
    reg_class(&object, nullptr);
}

} // namespace

void RegisterFuzzRecord() {
    Register<FuzzPoint>();
    Register<FuzzWeightedPoint>();
    Register<FuzzRecord>();
}

Enumerator& FuzzRecordDictionary() {
    // Built on the first call and never deleted, so the reference stays valid through exit.
    static Enumerator* names = [] {
        Enumerator* made = new Enumerator;
        made->Add("FuzzPoint");
        made->Add("FuzzWeightedPoint");
        made->Add("label");
        return made;
    }();
    return *names;
}
