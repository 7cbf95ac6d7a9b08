/// The framework's member types: descriptors of values that live inside a reflected object
/// (numbers, booleans, strings, vectors, colours, sliders, file names, labels, separators).
/// Each one resets, saves, loads, copies and type-checks the value at the address it is given;
/// its class name is its key in the registry and picks the class explorer's control.
#pragma once

#include "framework/classes/cClass.h"
#include "framework/classes/cClassStorage.h"

namespace comms {

/// Name, storage record and `new_element` of a member type.
#define COMMS_MEMBER_TYPE(ClassName)                                               \
public:                                                                            \
    const char* GetClassName() override { return #ClassName; }                     \
    cClass* new_element() override { return new ClassName; }                       \
    cOneClassStorage* GetClassStorage() override {                                 \
        static cOneClassStorage* storage = nullptr;                                \
        if (storage == nullptr) storage = COMMS_CGARB.GetClass(GetClassName());    \
        return storage;                                                            \
    }

/// 32-bit integer, default 0, "%d".
class _cInt : public cClass {
    COMMS_MEMBER_TYPE(_cInt)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    /// Fails with "unable to read dword from XML" when no digit is read (the value stays 0).
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/// Integer sliders: an `_cInt` whose extra holds the minimum and maximum.
class _cSliderI : public _cInt {
    COMMS_MEMBER_TYPE(_cSliderI)
};
class _cEditSliderI : public _cInt {
    COMMS_MEMBER_TYPE(_cEditSliderI)
};

/// 32-bit float, default 0, three decimals.
class _cFloat : public cClass {
    COMMS_MEMBER_TYPE(_cFloat)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    /// Fails with "unable to read float from XML" (the value stays 0).
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

class _cSliderF : public _cFloat {
    COMMS_MEMBER_TYPE(_cSliderF)
};
class _cEditSliderF : public _cFloat {
    COMMS_MEMBER_TYPE(_cEditSliderF)
};

/// One byte, false by default; "true" or "false". Loads true only for "true" after blanks.
class _cBool : public cClass {
    COMMS_MEMBER_TYPE(_cBool)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/// A `cStr`, empty by default, saved as it is.
class _cStr : public cClass {
    COMMS_MEMBER_TYPE(_cStr)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
};

// File paths: strings edited with a file chooser of that kind of file.
class _cImageFile : public _cStr {
    COMMS_MEMBER_TYPE(_cImageFile)
};
class _cSoundFile : public _cStr {
    COMMS_MEMBER_TYPE(_cSoundFile)
};
class _cModelFile : public _cStr {
    COMMS_MEMBER_TYPE(_cModelFile)
};
class _cAnimFile : public _cStr {
    COMMS_MEMBER_TYPE(_cAnimFile)
};
class _cCameraFile : public _cStr {
    COMMS_MEMBER_TYPE(_cCameraFile)
};
class _cBspFile : public _cStr {
    COMMS_MEMBER_TYPE(_cBspFile)
};
class _cXmlFile : public _cStr {
    COMMS_MEMBER_TYPE(_cXmlFile)
};

/// A text shown by the editor; never written, and empty after every load.
class _cLabel : public _cStr {
    COMMS_MEMBER_TYPE(_cLabel)
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
};

/// A key binding: an integer, -1 by default and when it does not parse.
class _cBind : public cClass {
    COMMS_MEMBER_TYPE(_cBind)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/// A render texture id: -1 by default, never written, and -1 after every load.
class _cImageID : public cClass {
    COMMS_MEMBER_TYPE(_cImageID)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/// A separator row of the editor, registered without data and name.
class _cSeparator : public cClass {
    COMMS_MEMBER_TYPE(_cSeparator)
    void CallCtor(void*) override {}
    bool Save(cXml&, void*, void*) override { return true; }
    bool Load(cXml&, void*, cErrorPager*, void*) override { return true; }
    bool FullCopy(void*, void*, cClass*, void*, void*, cClassCopyContext*) override { return true; }
    bool ForceProperty() override { return true; }
};

/// Two, three or four floats, blank-separated, three decimals each. Loading needs at least that
/// many numbers (more are ignored); otherwise every component stays 0.
class _cFloat2 : public cClass {
    COMMS_MEMBER_TYPE(_cFloat2)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

class _cFloat3 : public cClass {
    COMMS_MEMBER_TYPE(_cFloat3)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

class _cFloat4 : public cClass {
    COMMS_MEMBER_TYPE(_cFloat4)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/// Red, green, blue, alpha as four floats.
class _cColor : public _cFloat4 {
    COMMS_MEMBER_TYPE(_cColor)
    bool CompatibleWith(const char* typeName, int size) override;
};

/// A float slider that keeps value, minimum and maximum in the member (default 0, 0, 1).
class _cSliderRangedF : public _cFloat3 {
    COMMS_MEMBER_TYPE(_cSliderRangedF)
    void CallCtor(void* data) override;
};

/// Two or three integers, blank-separated. Loading needs exactly that many numbers; otherwise
/// every component stays 0.
class _cVec2i : public cClass {
    COMMS_MEMBER_TYPE(_cVec2i)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

class _cVec3i : public cClass {
    COMMS_MEMBER_TYPE(_cVec3i)
    void CallCtor(void* data) override;
    bool Save(cXml& xml, void* data, void* extra) override;
    bool Load(cXml& xml, void* data, cErrorPager* pager, void* extra) override;
    bool FullCopy(void* src, void*, cClass*, void* dest, void*, cClassCopyContext*) override;
    bool CompatibleWith(const char* typeName, int size) override;
};

/// An integer slider that keeps value, minimum and maximum in the member (default 0, 0, 1).
class _cSliderRangedI : public _cVec3i {
    COMMS_MEMBER_TYPE(_cSliderRangedI)
    void CallCtor(void* data) override;
};

} // namespace comms
