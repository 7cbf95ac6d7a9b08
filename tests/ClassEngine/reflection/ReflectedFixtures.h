// Small reflected classes and helpers shared by the reflection tests.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reflection_test {

// A point with three float members, the typical array element.
class Pt3D : public BaseClass {
public:
    float x = 0, y = 0, z = 0;
    REFLECTED_CLASS(Pt3D) {
        REG_MEMBER(_float, x);
        REG_MEMBER(_float, y);
        REG_MEMBER(_float, z);
    }
};

// A class registered as derived from Pt3D.
class WeightedPt : public Pt3D {
public:
    float w = 0;
    REFLECTED_CLASS(WeightedPt) {
        REG_PARENT(Pt3D);
        REG_MEMBER(_float, w);
    }
};

// A registered class unrelated to Pt3D.
class Unrelated : public BaseClass {
public:
    int value = 0;
    REFLECTED_CLASS(Unrelated) { REG_MEMBER(_int, value); }
};

// Counts destructions, to see what a container deletes.
class Tracked : public BaseClass {
public:
    static inline int Destroyed = 0;
    int id = 0;
    ~Tracked() override { ++Destroyed; }
    REFLECTED_CLASS(Tracked) { REG_MEMBER(_int, id); }
};

// Element types that keep the base class name "BaseClass".
class PlainA : public BaseClass {};
class PlainB : public BaseClass {};

// Captures the engine's message boxes for the lifetime of the object.
class EngineMessages {
public:
    EngineMessages() {
        Texts().clear();
        previous = comms::cCoreHooks::MessageBox;
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            Texts().push_back(text != nullptr ? text : "");
            return 1;
        };
    }
    ~EngineMessages() { comms::cCoreHooks::MessageBox = previous; }
    EngineMessages(const EngineMessages&) = delete;
    EngineMessages& operator=(const EngineMessages&) = delete;

    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }
    bool Contains(const std::string& part) const {
        for (const std::string& text : Texts()) {
            if (text.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    comms::cCoreHooks::MessageBoxFn previous = nullptr;
};

// The bytes written so far into a memory stream.
inline std::vector<unsigned char> Bytes(MemoryBinStream& stream) {
    const unsigned char* data = stream.GetData();
    return std::vector<unsigned char>(data, data + stream.GetWritePos());
}

// A memory stream holding the given bytes, ready to be read.
inline void Fill(MemoryBinStream& stream, const std::vector<unsigned char>& bytes) {
    stream.Clear();
    if (!bytes.empty()) stream.Write(bytes.data(), static_cast<long long>(bytes.size()));
    stream.SetReadPos(0);
}

// The bytes of a float, as the binary form writes it.
inline std::vector<unsigned char> FloatBytes(float value) {
    unsigned char bytes[4];
    std::memcpy(bytes, &value, 4);
    return std::vector<unsigned char>(bytes, bytes + 4);
}

// Makes sure a class is in the registry with its prototype.
template <class T>
BaseClass* Registered() {
    T object;
    reg_class(&object, nullptr);
    return _getClassFromPalette(object.GetClassName());
}

} // namespace reflection_test
