/*
 * Ties an object's lifetime and name to the named-object table `CPGARB`: the first request for its
 * ID enters it, and its destructor takes it out. A full copy runs the base copy first, then gives
 * the copy a marked name of its own and links it.
 */
#include "ClassEngine/reflection/ReferableBaseClass.h"

#include "ClassEngine/reflection/ClassPointersGarbage.h"
#include "ClassEngine/reflection/CopyContext.h"

#include <cstring>

namespace {
constexpr char kCopyMark[] = "_copy#";
}

ReferableBaseClass::~ReferableBaseClass() { CPGARB.DeleteClass(this); }

unsigned ReferableBaseClass::GetObjectGlobalID() {
    // 0xFFFFFFFF means no ID has been given yet, so later calls skip the table.
    if (ObjectGlobalID == 0xFFFFFFFF) CPGARB.AddClass(this);
    return ObjectGlobalID;
}

bool ReferableBaseClass::FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData,
                                  void* destExtra, CopyContext* context) {
    BaseClass::FullCopy(srcData, srcExtra, dest, destData, destExtra, context);
    if (srcData == nullptr || destData == nullptr || srcData == destData) return true;
    _str* sourceName = static_cast<BaseClass*>(srcData)->GetObjectNamePointer();
    if (sourceName == nullptr || sourceName->GetLength() == 0) return true;
    BaseClass* copy = static_cast<BaseClass*>(destData);
    _str* copyName = copy->GetObjectNamePointer();
    if (copyName == nullptr) return true;
    const char* text = sourceName->GetText();
    // The first mark counts, so tails do not pile up: "Door_copy#2" copied with number 5 becomes
    // "Door_copy#5".
    const char* mark = std::strstr(text, kCopyMark);
    DString name;
    if (mark != nullptr) {
        DString whole(text);
        whole.Limit(static_cast<int>(mark - text));
        name.Assign(whole);
    } else {
        name.Assign(text);
    }
    name.Add(kCopyMark);
    name.Add(context != nullptr ? context->CopyNumber : 0);
    copyName->Assign(name);
    CPGARB.TryToLinkClass(copy);
    return true;
}
