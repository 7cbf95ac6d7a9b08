// Feeds arbitrary bytes to the binary record reader of reflected objects (`LoadBin`) over a
// class with a member of every stored kind: values, strings in all three forms, a nested
// object, owning arrays, a polymorphic pointer and nested records. Nothing may crash, and the
// object read must write back.
#include "FuzzRecord.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/CoreHooks.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    RegisterFuzzRecord();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryBinStream stream;
    stream.Write(data, static_cast<long long>(size));
    FuzzRecord record;
    record.LoadBin(&record, nullptr, &stream, &FuzzRecordDictionary());
    MemoryBinStream out;
    record.SaveBin(&record, nullptr, &out, nullptr, nullptr);
    return 0;
}
