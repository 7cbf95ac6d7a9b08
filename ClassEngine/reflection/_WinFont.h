/// `_WinFont`: the member type of font members. The class engine neither saves, loads, copies
/// nor resets a font; only the property panel edits it.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class _WinFont : public BaseClass {
public:
    _WinFont() = default;
    ~_WinFont() override = default;

    MEMBER_TYPE_GLUE(_WinFont)

    void reset_class(void*) override {}
    void Save(xmlQuote&, void*, void* = nullptr) override {}
    bool Load(xmlQuote&, void*, ErrorPager*, void* = nullptr) override { return true; }
    bool FullCopy(void*, void*, BaseClass*, void*, void*, CopyContext*) override { return true; }
    /// A field whose type name contains "int" fits.
    bool CheckCompartabilityWith(const char* typeName, int size) override;
};
