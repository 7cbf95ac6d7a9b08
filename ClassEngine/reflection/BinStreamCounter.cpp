#include "ClassEngine/reflection/BinStreamCounter.h"

void BinStreamCounter::Write(const void*, long long length) {
    // Wraps like the 32-bit counter it is, without signed overflow.
    count = static_cast<int>(static_cast<unsigned int>(count) + static_cast<unsigned int>(length));
}

long long BinStreamCounter::Read(void*, long long length) { return length; }

void BinStreamCounter::WriteToFile(const char*) {}

void BinStreamCounter::ReadFromFile(const char*) {}

void BinStreamCounter::SetReadPos(long long) {}

void BinStreamCounter::SetWritePos(long long) {}
