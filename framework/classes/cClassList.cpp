#include "framework/classes/cClassList.h"

namespace comms {

namespace {

// Derivation chains of the system are a few steps long; the bound stops a registration cycle.
constexpr int kMaxDerivationDepth = 32;

bool DerivesFrom(const char* name, const char* base, int depth) {
    if (cStr::Compare(name, base) == 0) return true;
    if (depth >= kMaxDerivationDepth) return false;
    const cOneClassStorage* record = COMMS_CGARB.FindClass(name);
    if (record == nullptr) return false;
    for (int i = 0; i < record->Parents.Count(); ++i) {
        if (DerivesFrom(record->Parents[i].ToCharPtr(), base, depth + 1)) return true;
    }
    return false;
}

} // namespace

bool cClass_IsRegisteredAs(const char* name, const char* base) {
    if (name == nullptr || base == nullptr) return false;
    return DerivesFrom(name, base, 0);
}

} // namespace comms
