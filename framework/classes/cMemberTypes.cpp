#include "framework/classes/cMemberTypes.h"

#include "framework/classes/cErrorPager.h"
#include "framework/classes/cXml.h"

#include <cstring>

namespace comms {

namespace {

// Decimals of every float written, the precision of the framework's edit boxes.
constexpr int kPrecision = 3;

void Report(cErrorPager* pager, cXml& xml, const char* message) {
    if (pager != nullptr) pager->xml_print(xml, message, xml.Get_string());
}

bool IsType(const char* typeName, const char* expected) {
    return typeName != nullptr && std::strcmp(typeName, expected) == 0;
}

void SaveFloats(cXml& xml, const void* data, int count) {
    xml.Assign_string(cStr::ToString(static_cast<const float*>(data), count, kPrecision, " "));
}

// At least `count` numbers must read; the first `count` are taken.
bool LoadFloats(cXml& xml, void* data, int count, cErrorPager* pager, const char* message) {
    float* values = static_cast<float*>(data);
    for (int i = 0; i < count; ++i) values[i] = 0.0f;
    cList<float> read;
    if (!cStr::ToFloatArray(xml.Get_string(), &read) || read.Count() < count) {
        Report(pager, xml, message);
        return false;
    }
    for (int i = 0; i < count; ++i) values[i] = read[i];
    return true;
}

void SaveInts(cXml& xml, const void* data, int count) {
    xml.Assign_string(cStr::ToString(static_cast<const int*>(data), count, " "));
}

// Exactly `count` numbers must read.
bool LoadInts(cXml& xml, void* data, int count, cErrorPager* pager, const char* message) {
    int* values = static_cast<int*>(data);
    for (int i = 0; i < count; ++i) values[i] = 0;
    cList<int> read;
    if (!cStr::ToIntArray(xml.Get_string(), &read) || read.Count() != count) {
        Report(pager, xml, message);
        return false;
    }
    for (int i = 0; i < count; ++i) values[i] = read[i];
    return true;
}

bool CopyBytes(const void* src, void* dest, size_t size) {
    std::memmove(dest, src, size);
    return true;
}

} // namespace

// ---- _cInt -------------------------------------------------------------------------------

void _cInt::CallCtor(void* data) { *static_cast<int*>(data) = 0; }

bool _cInt::Save(cXml& xml, void* data, void*) {
    xml.Assign_int(*static_cast<int*>(data));
    return true;
}

bool _cInt::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    if (cStr::ToInt(xml.Get_string(), static_cast<int*>(data))) return true;
    Report(pager, xml, "unable to read dword from XML: %s\n");
    return false;
}

bool _cInt::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, sizeof(int));
}

bool _cInt::CompatibleWith(const char*, int size) { return size == 4; }

// ---- _cFloat -----------------------------------------------------------------------------

void _cFloat::CallCtor(void* data) { *static_cast<float*>(data) = 0.0f; }

bool _cFloat::Save(cXml& xml, void* data, void*) {
    SaveFloats(xml, data, 1);
    return true;
}

bool _cFloat::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    if (cStr::ToFloat(xml.Get_string(), static_cast<float*>(data))) return true;
    Report(pager, xml, "unable to read float from XML: %s\n");
    return false;
}

bool _cFloat::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, sizeof(float));
}

bool _cFloat::CompatibleWith(const char* typeName, int) { return IsType(typeName, "float"); }

// ---- _cBool ------------------------------------------------------------------------------

void _cBool::CallCtor(void* data) { *static_cast<unsigned char*>(data) = 0; }

bool _cBool::Save(cXml& xml, void* data, void*) {
    xml.Assign_string(*static_cast<unsigned char*>(data) != 0 ? "true" : "false");
    return true;
}

bool _cBool::Load(cXml& xml, void* data, cErrorPager*, void*) {
    const char* text = xml.Get_string();
    while (*text == ' ') ++text;
    *static_cast<unsigned char*>(data) = std::strncmp(text, "true", 4) == 0 ? 1 : 0;
    return true;
}

bool _cBool::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, 1);
}

bool _cBool::CompatibleWith(const char*, int size) { return size == 1; }

// ---- _cStr and _cLabel -------------------------------------------------------------------

void _cStr::CallCtor(void* data) { static_cast<cStr*>(data)->Clear(); }

bool _cStr::Save(cXml& xml, void* data, void*) {
    xml.Assign_string(*static_cast<cStr*>(data));
    return true;
}

bool _cStr::Load(cXml& xml, void* data, cErrorPager*, void*) {
    *static_cast<cStr*>(data) = xml.Get_string();
    return true;
}

bool _cStr::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    *static_cast<cStr*>(dest) = *static_cast<cStr*>(src);
    return true;
}

bool _cLabel::Save(cXml&, void*, void*) { return true; }

bool _cLabel::Load(cXml&, void* data, cErrorPager*, void*) {
    static_cast<cStr*>(data)->Clear();
    return true;
}

// ---- _cBind and _cImageID ----------------------------------------------------------------

void _cBind::CallCtor(void* data) { *static_cast<int*>(data) = -1; }

bool _cBind::Save(cXml& xml, void* data, void*) {
    xml.Assign_int(*static_cast<int*>(data));
    return true;
}

bool _cBind::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    int* value = static_cast<int*>(data);
    if (cStr::ToInt(xml.Get_string(), value)) return true;
    *value = -1;
    Report(pager, xml, "Parsing error during \"int\" read from XML: %s\n");
    return false;
}

bool _cBind::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, sizeof(int));
}

bool _cBind::CompatibleWith(const char* typeName, int size) { return IsType(typeName, "int") && size == 4; }

void _cImageID::CallCtor(void* data) { *static_cast<int*>(data) = -1; }

bool _cImageID::Save(cXml&, void*, void*) { return true; }

bool _cImageID::Load(cXml&, void* data, cErrorPager*, void*) {
    // Texture ids belong to one run of the renderer; they are rebuilt, never read back.
    *static_cast<int*>(data) = -1;
    return true;
}

bool _cImageID::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, sizeof(int));
}

bool _cImageID::CompatibleWith(const char* typeName, int size) { return IsType(typeName, "int") && size == 4; }

// ---- Float vectors -----------------------------------------------------------------------

void _cFloat2::CallCtor(void* data) { std::memset(data, 0, 2 * sizeof(float)); }
bool _cFloat2::Save(cXml& xml, void* data, void*) {
    SaveFloats(xml, data, 2);
    return true;
}
bool _cFloat2::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    return LoadFloats(xml, data, 2, pager, "Parsing error during \"_cFloat2\" read from XML: %s\n");
}
bool _cFloat2::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, 2 * sizeof(float));
}
bool _cFloat2::CompatibleWith(const char* typeName, int size) { return size == 8 && IsType(typeName, "cVec2"); }

void _cFloat3::CallCtor(void* data) { std::memset(data, 0, 3 * sizeof(float)); }
bool _cFloat3::Save(cXml& xml, void* data, void*) {
    SaveFloats(xml, data, 3);
    return true;
}
bool _cFloat3::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    return LoadFloats(xml, data, 3, pager, "Parsing error during \"_cFloat3\" read from XML: %s\n");
}
bool _cFloat3::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, 3 * sizeof(float));
}
bool _cFloat3::CompatibleWith(const char* typeName, int size) {
    return size == 12 && (IsType(typeName, "cVec3") || IsType(typeName, "cAngles"));
}

void _cFloat4::CallCtor(void* data) { std::memset(data, 0, 4 * sizeof(float)); }
bool _cFloat4::Save(cXml& xml, void* data, void*) {
    SaveFloats(xml, data, 4);
    return true;
}
bool _cFloat4::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    return LoadFloats(xml, data, 4, pager, "Parsing error during \"_cFloat4\" read from XML: %s\n");
}
bool _cFloat4::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, 4 * sizeof(float));
}
bool _cFloat4::CompatibleWith(const char* typeName, int size) { return size == 16 && IsType(typeName, "cVec4"); }

bool _cColor::CompatibleWith(const char* typeName, int size) { return size == 16 && IsType(typeName, "cColor"); }

void _cSliderRangedF::CallCtor(void* data) {
    float* values = static_cast<float*>(data);
    values[0] = 0.0f;
    values[1] = 0.0f;
    values[2] = 1.0f;
}

// ---- Integer vectors ---------------------------------------------------------------------

void _cVec2i::CallCtor(void* data) { std::memset(data, 0, 2 * sizeof(int)); }
bool _cVec2i::Save(cXml& xml, void* data, void*) {
    SaveInts(xml, data, 2);
    return true;
}
bool _cVec2i::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    return LoadInts(xml, data, 2, pager, "Parsing error during \"_cVec2i\" read from XML: %s\n");
}
bool _cVec2i::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, 2 * sizeof(int));
}
bool _cVec2i::CompatibleWith(const char* typeName, int size) { return IsType(typeName, "cVec.int.2") && size == 8; }

void _cVec3i::CallCtor(void* data) { std::memset(data, 0, 3 * sizeof(int)); }
bool _cVec3i::Save(cXml& xml, void* data, void*) {
    SaveInts(xml, data, 3);
    return true;
}
bool _cVec3i::Load(cXml& xml, void* data, cErrorPager* pager, void*) {
    return LoadInts(xml, data, 3, pager, "Parsing error during \"_cVec3i\" read from XML: %s\n");
}
bool _cVec3i::FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) {
    return CopyBytes(src, dest, 3 * sizeof(int));
}
bool _cVec3i::CompatibleWith(const char* typeName, int size) { return IsType(typeName, "cVec.int.3") && size == 12; }

void _cSliderRangedI::CallCtor(void* data) {
    int* values = static_cast<int*>(data);
    values[0] = 0;
    values[1] = 0;
    values[2] = 1;
}

} // namespace comms
