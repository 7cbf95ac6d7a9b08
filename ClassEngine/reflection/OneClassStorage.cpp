/*
 * Builds and searches the record of one reflected class. CreateMember fills the member list and
 * its name index, while AddNameOnce fills the parent and child lists that CheckAll later searches
 * through CheckString. Texts are stored as CopyText copies, which the record owns and its
 * destructor releases.
 */
#include "ClassEngine/reflection/OneClassStorage.h"

#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "framework/core/ExMalloc.h"

#include <cstring>
#include <new>

namespace {

// The list holds bare pointers, so the texts must be freed before Clear forgets them.
void FreeNames(DynArray<char*, 15>& list) {
    for (int i = 0; i < list.NValues; ++i) _ExFree(list[i]);
    list.Clear();
}

} // namespace

OneClassStorage::~OneClassStorage() {
    // Records live for the whole run; this only matters for records that never entered it.
    for (int i = 0; i < Members.NValues; ++i) delete Members[i];
    FreeNames(Children);
    FreeNames(Parents);
    _ExFree(Category);
}

char* OneClassStorage::CopyText(const char* text) {
    if (text == nullptr) return nullptr;
    const std::size_t length = std::strlen(text);
    // The extra byte carries the terminating zero, which the memcpy below copies along.
    char* copy = static_cast<char*>(_ExMalloc(static_cast<int>(length + 1)));
    if (copy != nullptr) std::memcpy(copy, text, length + 1);
    return copy;
}

OneClassMemberStorage* OneClassStorage::CreateMember(const char* name) {
    OneClassMemberStorage* member = new (std::nothrow) OneClassMemberStorage;
    if (member == nullptr) return nullptr;
    // Add reports failure with a negative result. Deleting the member then also frees its name
    // through the destructor.
    if (!member->SetName(name) || Members.Add(member) < 0) {
        delete member;
        return nullptr;
    }
    // The name is indexed last, so a member that failed to enter the list leaves no trace here.
    MemberNames.add(name);
    return member;
}

void OneClassStorage::SetCategory(const char* category) {
    // The first category wins. If its copy fails, Category stays null and a later call can still
    // set it.
    if (category == nullptr || Category != nullptr) return;
    Category = CopyText(category);
}

bool OneClassStorage::CheckString(const DynArray<char*, 15>* array, const char* pattern,
                                  bool exact) {
    if (array == nullptr || pattern == nullptr || pattern[0] == 0) return false;
    for (int i = 0; i < array->NValues; ++i) {
        const char* entry = (*array)[i];
        if (entry == nullptr || entry[0] == 0) continue;
        // With an entry "PointLight", the pattern "Light" matches when exact is false and fails
        // when it is true. Case matters in both modes.
        if (exact ? std::strcmp(entry, pattern) == 0 : std::strstr(entry, pattern) != nullptr) {
            return true;
        }
    }
    return false;
}

bool OneClassStorage::CheckAll(const char* pattern, bool inParents, bool inChildren,
                               bool exact) const {
    return (inParents && CheckString(&Parents, pattern, exact)) ||
           (inChildren && CheckString(&Children, pattern, exact));
}

void OneClassStorage::AddNameOnce(DynArray<char*, 15>& list, const char* name) {
    if (name == nullptr) return;
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] != nullptr && std::strcmp(list[i], name) == 0) return;
    }
    char* copy = CopyText(name);
    // Ownership passes to the list only when Add succeeds; otherwise the copy is freed here.
    if (copy != nullptr && list.Add(copy) < 0) _ExFree(copy);
}
