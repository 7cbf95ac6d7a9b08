/*
 * Keeps an enumeration value as a plain int inside another object and exchanges it with XML by
 * entry name, so a saved file does not depend on the numbers. Save and Load both take the
 * enumeration from the extra pointer, while copying moves the bare int and needs none.
 */
#include "framework/classes/_cIndex.h"

#include "framework/classes/cEnum.h"
#include "framework/classes/cErrorPager.h"
#include "framework/classes/cXml.h"

#include <cstring>

namespace comms {

void _cIndex::CallCtor(void* data) { *static_cast<int*>(data) = 0; }

bool _cIndex::Save(cXml& xml, void* data, void* extra) {
    const cEnum* enumeration = static_cast<const cEnum*>(extra);
    if (enumeration == nullptr) return true;
    const char* name = enumeration->GetNameOfValue(*static_cast<int*>(data));
    xml.Assign_string(name != nullptr ? name : "");
    return true;
}

bool _cIndex::Load(cXml& xml, void* data, cErrorPager* pager, void* extra) {
    const cEnum* enumeration = static_cast<const cEnum*>(extra);
    if (enumeration == nullptr) {
        if (pager != nullptr) pager->xml_print(xml, "cEnum not assigned for type \"_cIndex\" for variable %s\n", xml.GetQuoteName());
        return false;
    }
    int* value = static_cast<int*>(data);
    const char* text = xml.Get_string();
    if (text[0] != '\0') {
        const int entry = enumeration->FindName(text);
        // An entry whose value is -1 cannot be loaded by name: with values 5, -1, 7, naming the
        // second entry gives 5, as an unknown name does.
        if (entry >= 0 && entry < enumeration->Values.Count() && enumeration->Values[entry] != -1) {
            *value = enumeration->Values[entry];
            return true;
        }
    }
    *value = enumeration->Values.Count() > 0 ? enumeration->Values[0] : 0;
    return true;
}

bool _cIndex::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    std::memmove(dest, src, sizeof(int));
    return true;
}

bool _cIndex::CompatibleWith(const char*, int size) { return size == 4; }

} // namespace comms
