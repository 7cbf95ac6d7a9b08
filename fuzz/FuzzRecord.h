/// `FuzzRecord`: a reflected class with a member of every kind a binary record stores (values,
/// a string, a nested object, owning arrays, a polymorphic pointer, nested records), read by the
/// binary record fuzz target and written by its seeds; `RegisterFuzzRecord` registers it.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ClassPtr.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "ClassEngine/reflection/_str.h"

class FuzzPoint : public BaseClass {
public:
    float x = 0, y = 0, z = 0;
    REFLECTED_CLASS(FuzzPoint) {
        REG_MEMBER(_float, x);
        REG_MEMBER(_float, y);
        REG_MEMBER(_float, z);
    }
};

class FuzzWeightedPoint : public FuzzPoint {
public:
    float w = 0;
    _str label;
    REFLECTED_CLASS(FuzzWeightedPoint) {
        REG_PARENT(FuzzPoint);
        REG_MEMBER(_float, w);
        REG_AUTO(label);
    }
};

class FuzzRecord : public BaseClass {
public:
    int count = 0;
    unsigned mask = 0;
    float scale = 0;
    bool flag = false;
    unsigned short word = 0;
    short signedWord = 0;
    unsigned char byte = 0;
    unsigned colour = 0;
    _str name;
    FuzzPoint origin;
    ClassArray<FuzzPoint> points;
    ClonesArray<FuzzPoint> copies;
    ClassPtr<FuzzPoint> held;
    ClassArray<FuzzRecord> children;
    REFLECTED_CLASS(FuzzRecord) {
        REG_MEMBER(_int, count);
        REG_MEMBER(_DWORD, mask);
        REG_MEMBER(_float, scale);
        REG_MEMBER(_bool, flag);
        REG_MEMBER(_WORD, word);
        REG_MEMBER(_short, signedWord);
        REG_MEMBER(_BYTE, byte);
        REG_MEMBER(_color, colour);
        REG_AUTO(name);
        REG_DELIMITER("Parts");
        REG_AUTO(origin);
        REG_AUTO(points);
        REG_AUTO(copies);
        REG_AUTO(held);
        REG_AUTO(children);
    }
};

/// Registers the three classes with their prototypes.
void RegisterFuzzRecord();
/// The string dictionary records are read and written with, as scene files hand one to the
/// records they hold.
Enumerator& FuzzRecordDictionary();
