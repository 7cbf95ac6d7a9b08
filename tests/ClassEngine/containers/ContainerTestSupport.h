/// Helpers of the container tests: a byte stream with the reading side of the class engine's
/// streams, and a scope that makes the global allocator fail on request.
#pragma once

#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"

#include <cstring>
#include <string>
#include <vector>

namespace containers_test {

/// Reads from a fixed byte buffer; `Read` copies what is left, as the real streams do.
class ByteStream {
public:
    explicit ByteStream(std::vector<unsigned char> bytes) : m_Bytes(std::move(bytes)) {}
    template <class T>
    static ByteStream Of(const std::vector<T>& values, std::size_t extraBytes = 0) {
        std::vector<unsigned char> bytes(values.size() * sizeof(T) + extraBytes, 0xAB);
        if (!values.empty()) std::memcpy(bytes.data(), values.data(), values.size() * sizeof(T));
        return ByteStream(std::move(bytes));
    }

    long long Read(void* data, long long length) {
        long long k = Size() - m_ReadPos;
        if (length < k) k = length;
        if (k <= 0) return 0;
        std::memcpy(data, m_Bytes.data() + m_ReadPos, static_cast<std::size_t>(k));
        m_ReadPos += k;
        ++m_Reads;
        return k;
    }
    long long Size() const { return static_cast<long long>(m_Bytes.size()); }
    long long GetReadPos() const { return m_ReadPos; }
    int Reads() const { return m_Reads; }

private:
    std::vector<unsigned char> m_Bytes;
    long long m_ReadPos = 0;
    int m_Reads = 0;
};

/// While alive, allocations fail: all of them, or those after the first `allowed` ones. The
/// out-of-memory report (log, headless box) goes to a quiet log.
class AllocationFailure {
public:
    explicit AllocationFailure(int allowed = 0) {
        s_Allowed = allowed;
        m_Log = comms::cCoreHooks::Log;
        comms::cCoreHooks::Log = [](const char*) {};
        ExMallocFail = [](int) { return s_Allowed-- <= 0; };
    }
    ~AllocationFailure() {
        ExMallocFail = nullptr;
        comms::cCoreHooks::Log = m_Log;
    }
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

private:
    static inline int s_Allowed = 0;
    comms::cCoreHooks::LogFn m_Log;
};

} // namespace containers_test
