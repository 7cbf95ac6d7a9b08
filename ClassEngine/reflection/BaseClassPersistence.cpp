// XML persistence and deep copying of reflected objects. Until the XML form and the copier are
// in place these operations do nothing and report failure, so that no caller mistakes them for
// a save, a load or a copy that happened.

#include "ClassEngine/reflection/BaseClass.h"

void BaseClass::Save(xmlQuote&, void*, void*) {}

bool BaseClass::Load(xmlQuote&, void*, ErrorPager*, void*) { return false; }

void BaseClass::LoadPostProcess(void*, void*) {}

bool BaseClass::ReadFromFile(const char*) { return false; }

bool BaseClass::SafeReadFromFile(const char*) { return false; }

bool BaseClass::WriteToFile(const char*) { return false; }

bool BaseClass::Copy(BaseClass*, bool) { return false; }

bool BaseClass::FullCopy(void* srcData, void*, BaseClass*, void* destData, void*, CopyContext*) {
    return srcData == destData;
}
