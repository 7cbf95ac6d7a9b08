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
    /// Copies the value's bytes.
    bool FullCopy(void* srcData, void*, BaseClass*, void* destData, void*, CopyContext*) override {
        if (srcData != nullptr && destData != nullptr) std::memmove(destData, srcData, sizeof(V));
        return true;
    }
};

#define VALUE_MEMBER_XML                                                                    \
    void Save(xmlQuote& element, void* data, void* extra = nullptr) override;              \
    bool Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra = nullptr) override;

class _int : public ValueMember<int> {
    MEMBER_TYPE_GLUE(_int)
    VALUE_MEMBER_XML
};

class _DWORD : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_DWORD)
    VALUE_MEMBER_XML
};

class _float : public ValueMember<float> {
    MEMBER_TYPE_GLUE(_float)
    VALUE_MEMBER_XML
    /// Only a field declared "float" fits: an integer of the same size does not.
    bool CheckCompartabilityWith(const char* typeName, int) override {
        return typeName != nullptr && std::strcmp(typeName, "float") == 0;
    }
};

class _bool : public ValueMember<bool> {
    MEMBER_TYPE_GLUE(_bool)
    VALUE_MEMBER_XML
    /// Any non-zero byte is true; it is stored as 1 so that the value is a valid `bool`.
    void LoadBin(void* data, void*, BinStream* stream, Enumerator*) override {
        if (data == nullptr || stream == nullptr) return;
        *static_cast<bool*>(data) = stream->ReadBYTE() != 0;
    }
};

class _color : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_color)
    VALUE_MEMBER_XML
};

class _WORD : public ValueMember<unsigned short> {
    MEMBER_TYPE_GLUE(_WORD)
    VALUE_MEMBER_XML
};

class _short : public ValueMember<short> {
    MEMBER_TYPE_GLUE(_short)
    VALUE_MEMBER_XML
};

class _char : public ValueMember<signed char> {
    MEMBER_TYPE_GLUE(_char)
    VALUE_MEMBER_XML
};

class _BYTE : public ValueMember<unsigned char> {
    MEMBER_TYPE_GLUE(_BYTE)
    VALUE_MEMBER_XML
};

/// A renderer texture id (-1 for none), saved as the texture's file path. Resetting an object
/// keeps its textures. The renderer installs the two look-ups; without them no path is written
/// and every path reads as -1.
class _TextureID : public ValueMember<int> {
    MEMBER_TYPE_GLUE(_TextureID)
    VALUE_MEMBER_XML
    void reset_class(void*) override {}

    /// The file path of a texture ("" when it has none).
    static inline const char* (*GetTextureName)(int id) = nullptr;
    /// The id of the texture of a file path, loaded when needed; -1 when it cannot be.
    static inline int (*GetTextureID)(const char* path, bool clamp) = nullptr;
};
