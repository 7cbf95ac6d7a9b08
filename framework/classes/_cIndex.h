/// `comms::_cIndex`: an integer member holding a value of a `cEnum` (its extra pointer), saved
/// as the name of that value. Index members share the registered prototype as member type.
#pragma once

#include "framework/classes/cMemberTypes.h"

namespace comms {

class _cIndex : public cClass {
    COMMS_MEMBER_TYPE(_cIndex)
    void CallCtor(void* data) override;
    /// Writes the name of the value, or "" when no entry carries it; nothing without an enum.
    bool Save(cXml& xml, void* data, void* extra) override;
    /// Takes the value of the named entry; an unknown or empty name gives the first value (0
    /// for an empty enumeration). Fails, value unchanged, without an enumeration.
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

} // namespace comms
