/*
 * Manages the member's name, a heap copy that the record owns and frees.
 */
#include "ClassEngine/reflection/OneClassMemberStorage.h"

#include "ClassEngine/reflection/OneClassStorage.h"
#include "framework/core/ExMalloc.h"

OneClassMemberStorage::~OneClassMemberStorage() { _ExFree(Name); }

bool OneClassMemberStorage::SetName(const char* name) {
    char* copy = OneClassStorage::CopyText(name != nullptr ? name : "");
    if (copy == nullptr) return false;
    // The old name goes after the copy exists, so failure keeps it and passing Name itself works.
    _ExFree(Name);
    Name = copy;
    return true;
}
