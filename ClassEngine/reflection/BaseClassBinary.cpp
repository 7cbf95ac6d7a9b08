// The compact binary record of reflected objects: a count byte, then the position byte and the
// value of each member that differs from a fresh default object of the class.

#include "ClassEngine/reflection/BaseClass.h"

#include "ClassEngine/reflection/BinRecordNesting.h"
#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"

#include <cstring>

namespace {

// Positions and the entry count are bytes.
constexpr int kMaxPositions = 256;
constexpr int kMaxEntries = 255;

// The object that reads or writes a member's value: the member object itself for reflected
// members, arrays and holders, else the member's type descriptor.
BaseClass* ValueHandler(OneClassMemberStorage* member, void* address) {
    return member->Class->CheckDirectCasting() ? static_cast<BaseClass*>(address) : member->Class;
}

bool Excluded(Enumerator* exclusions, const char* name) {
    return exclusions != nullptr && exclusions->FindVal(name) != 0xFFFFFFFF;
}

} // namespace

void BaseClass::SaveBin(void* data, void*, BinStream* stream, Enumerator* dictionary,
                        Enumerator* exclusions) {
    if (!CheckDirectCasting() || data == nullptr || stream == nullptr) return;
    BinRecordNesting level(false, false);
    BaseClass* object = static_cast<BaseClass*>(data);
    OneClassStorage* storage = object->GetClassStorage();
    object->RegisterMembers();
    CurrentContext = object;
    const unsigned mask = object->GetClassMask();
    if (storage == nullptr || storage->Members.NValues == 0) {
        stream->WriteBYTE(0);
        return;
    }
    BaseClass* fresh = object->new_element();
    if (fresh != nullptr) fresh->reset_class(fresh);
    MemoryBinStream defaults;
    MemoryBinStream entries;
    int count = 0;
    bool lost = false;
    for (int i = 0; i < storage->Members.NValues; ++i) {
        OneClassMemberStorage* member = storage->Members[i];
        // Properties keep no value in the object; they have no place in the record.
        if (member == nullptr || member->Class == nullptr || member->IsProperty() ||
            (member->Mask & mask) == 0 || Excluded(exclusions, member->Name)) {
            continue;
        }
        void* value = member->ValueAddress(data);
        void* defaultValue = fresh != nullptr ? member->ValueAddress(fresh) : nullptr;
        const long long start = entries.GetWritePos();
        entries.WriteBYTE(static_cast<unsigned char>(i));
        ValueHandler(member, value)->SaveBin(value, member->Extra, &entries, dictionary, exclusions);
        if (defaultValue != nullptr) {
            defaults.SetWritePos(0);
            defaults.WriteBYTE(static_cast<unsigned char>(i));
            ValueHandler(member, defaultValue)
                ->SaveBin(defaultValue, member->Extra, &defaults, dictionary, exclusions);
            const long long length = entries.GetWritePos() - start;
            if (defaults.GetWritePos() == length &&
                std::memcmp(defaults.GetData(), entries.GetData() + start,
                            static_cast<std::size_t>(length)) == 0) {
                entries.SetWritePos(start);
                continue;
            }
        }
        if (i >= kMaxPositions || count == kMaxEntries) {
            // A byte cannot name this member, or the count byte is full: leave it out.
            entries.SetWritePos(start);
            lost = true;
            continue;
        }
        ++count;
    }
    delete fresh;
    if (lost) {
        PrintError("The binary record of class %s cannot hold all its changed members; some "
                   "were left out.\n",
                   object->GetClassName());
    }
    stream->WriteBYTE(static_cast<unsigned char>(count));
    if (entries.GetWritePos() > 0) stream->Write(entries.GetData(), entries.GetWritePos());
    if (level.Outermost() && level.Flagged()) ReportCutBinRecord(object->GetClassName());
}

void BaseClass::LoadBin(void* data, void*, BinStream* stream, Enumerator* dictionary) {
    if (!CheckDirectCasting() || data == nullptr || stream == nullptr) return;
    BinRecordNesting level(true, false);
    BaseClass* object = static_cast<BaseClass*>(data);
    OneClassStorage* storage = object->GetClassStorage();
    object->RegisterMembers();
    CurrentContext = object;
    reset_class(data);
    const int count = stream->ReadBYTE();
    for (int entry = 0; entry < count && !level.Flagged(); ++entry) {
        const int position = stream->ReadBYTE();
        OneClassMemberStorage* member = storage != nullptr && position < storage->Members.NValues
                                            ? storage->Members[position]
                                            : nullptr;
        if (member == nullptr || member->Class == nullptr || member->IsProperty()) {
            // Values carry no length, so nothing after a bad position can be trusted.
            PrintError("Damaged record of class %s: no member at position %d.\n",
                       object->GetClassName(), position);
            level.Flag();
            break;
        }
        void* value = member->ValueAddress(data);
        ValueHandler(member, value)->LoadBin(value, member->Extra, stream, dictionary);
    }
    // A damaged record loads nothing: the object is left as a fresh one.
    if (level.Outermost() && level.Flagged()) reset_class(data);
}
