/// The numeric member types: `_int`, `_DWORD`, `_float`, `_bool`, `_color`, `_WORD`, `_short`,
/// `_char`, `_BYTE` and `_TextureID`. Each is the type descriptor of members holding one plain
/// value; its operations receive the value's address. The binary form of a value is its bytes.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/ReflectionGlue.h"

#include <cstring>

/// The common behaviour of the member types whose value is one plain V.
template <class V>
class ValueMember : public BaseClass {
public:
    /// Writes a zero value at `data`.
    void reset_class(void* data) override {
        if (data != nullptr) std::memset(data, 0, sizeof(V));
    }
    void SaveBin(void* data, void*, BinStream* stream, Enumerator*, Enumerator*) override {
        if (data != nullptr && stream != nullptr) stream->Write(data, sizeof(V));
    }
    /// Bytes the stream cannot deliver read as zeros.
    void LoadBin(void* data, void*, BinStream* stream, Enumerator*) override {
        if (data == nullptr || stream == nullptr) return;
        unsigned char bytes[sizeof(V)] = {};
        stream->Read(bytes, sizeof(V));
        std::memcpy(data, bytes, sizeof(V));
    }
    /// A field of the same size fits.
    bool CheckCompartabilityWith(const char*, int size) override {
        return size == static_cast<int>(sizeof(V));
    }
};

class _int : public ValueMember<int> {
    MEMBER_TYPE_GLUE(_int)
};

class _DWORD : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_DWORD)
};

class _float : public ValueMember<float> {
    MEMBER_TYPE_GLUE(_float)
    /// Only a field declared "float" fits: an integer of the same size does not.
    bool CheckCompartabilityWith(const char* typeName, int) override {
        return typeName != nullptr && std::strcmp(typeName, "float") == 0;
    }
};

class _bool : public ValueMember<bool> {
    MEMBER_TYPE_GLUE(_bool)
    /// Any non-zero byte is true; it is stored as 1 so that the value is a valid `bool`.
    void LoadBin(void* data, void*, BinStream* stream, Enumerator*) override {
        if (data == nullptr || stream == nullptr) return;
        *static_cast<bool*>(data) = stream->ReadBYTE() != 0;
    }
};

class _color : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_color)
};

class _WORD : public ValueMember<unsigned short> {
    MEMBER_TYPE_GLUE(_WORD)
};

class _short : public ValueMember<short> {
    MEMBER_TYPE_GLUE(_short)
};

class _char : public ValueMember<signed char> {
    MEMBER_TYPE_GLUE(_char)
};

class _BYTE : public ValueMember<unsigned char> {
    MEMBER_TYPE_GLUE(_BYTE)
};

/// A renderer texture id (-1 for none). Resetting an object keeps its textures.
class _TextureID : public ValueMember<int> {
    MEMBER_TYPE_GLUE(_TextureID)
    void reset_class(void*) override {}
};
