/// `PrimParamView`: the voxel tool's view of the primitive being placed (`PrimParam`), through
/// which the primitives mode's panel shows that primitive's parameters as the tool's own. The
/// view does not own the primitive (the primitive list does) and carries no value of its own:
/// saving, loading and copying it do nothing.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"

class PrimParamView : public BaseClass {
public:
    int GetAmountOfElements() override;
    const char* GetElementID(int index) override;
    BaseClass* GetElementClass(int index) override;
    void* GetElementPtr(int index, void* data) override;
    bool ForceProperty() override { return true; }
    void reset_class(void*) override {}
    void Save(xmlQuote&, void*, void* = nullptr) override {}
    bool Load(xmlQuote&, void*, ErrorPager*, void* = nullptr) override { return true; }
    bool FullCopy(void*, void*, BaseClass*, void*, void*, CopyContext*) override { return true; }
    void SaveBin(void*, void*, BinStream*, Enumerator*, Enumerator*) override {}
    void LoadBin(void*, void*, BinStream*, Enumerator*) override {}

    REFLECTED_CLASS(PrimParamView) {}
};
