/// `Delimiter`: the member type without a value that marks separators, captions and rows in
/// generated property panels. Every class registers the one global `GDLM` (static, not saved)
/// under a name that instructs the panel: "D" a line, digits a row of members, else a caption.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

class Delimiter : public BaseClass {
public:
    constexpr Delimiter() = default;
    ~Delimiter() override = default;

    MEMBER_TYPE_GLUE(Delimiter)

    /// A delimiter is always shown as a row of its host, never as a node.
    bool ForceProperty() override { return true; }
    /// Nothing to copy.
    bool FullCopy(void*, void*, BaseClass*, void*, void*, CopyContext*) override { return true; }
    /// A delimiter writes and reads nothing.
    void SaveBin(void*, void*, BinStream*, Enumerator*, Enumerator*) override {}
    void LoadBin(void*, void*, BinStream*, Enumerator*) override {}
};

extern Delimiter GDLM;
