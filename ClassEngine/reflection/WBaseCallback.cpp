#include "ClassEngine/reflection/WBaseCallback.h"

namespace {

// The pool outlives every static widget: records freed while the process ends (by widget arrays
// destroyed after this file's statics) must still find it, so it is made on first use and
// never destroyed.
std_OnePoolType& Pool() {
    static std_OnePoolType* pool = new std_OnePoolType;
    return *pool;
}

} // namespace

std_OnePoolType& wpc_Pool = Pool();

namespace {

// The block `operator new` handed out last, so that the constructor can stamp it: a stamp
// written before construction would not survive it.
void* FreshPoolBlock = nullptr;

} // namespace

void InitWpcPool() {
    static bool initialised = false;
    if (initialised) return;
    initialised = true;
    Pool().SetQuantSize(static_cast<int>(kCallbackRecordSize));
}

void FreeWpc(void* record) {
    if (record == nullptr) return;
    WBaseCallback* callback = static_cast<WBaseCallback*>(record);
    callback->EventID = WBaseCallback::kFreedEventID;
    callback->AllocStamp = 0;
    Pool().Free(record);
}

WBaseCallback::WBaseCallback() {
    if (FreshPoolBlock == this) AllocStamp = kAllocatedStamp;
    FreshPoolBlock = nullptr;
}

void* WBaseCallback::operator new(std::size_t size) noexcept {
    InitWpcPool();
    // Every record has the size of one block; anything larger cannot come from the pool.
    if (size > kCallbackRecordSize) return nullptr;
    void* block = Pool().Allocate();
    FreshPoolBlock = block;
    return block;
}

void WBaseCallback::operator delete(void* block) { Pool().Free(block); }

bool WBaseCallback::call() { return false; }

bool WBaseCallback::SameTarget(const WBaseCallback& other) const {
    return HasMemberTarget() == other.HasMemberTarget() && Target[0] == other.Target[0] &&
           Target[1] == other.Target[1];
}

bool CallbackFiltersPass(WBaseCallback& callback, unsigned hotkey) {
    if (callback.DependentWidget != nullptr) {
        BaseWidget* current = WidgetCallbackHooks::CurrentWidget != nullptr
                                  ? WidgetCallbackHooks::CurrentWidget()
                                  : nullptr;
        if (current == nullptr || WidgetCallbackHooks::HasSubWidget == nullptr ||
            !WidgetCallbackHooks::HasSubWidget(current, callback.DependentWidget)) {
            callback.RemoveAfterCall = 1;
            return false;
        }
    }
    if (hotkey != 0) {
        auto held = [](int virtualKey) {
            return WidgetCallbackHooks::KeyDown != nullptr && WidgetCallbackHooks::KeyDown(virtualKey);
        };
        const int lastKey = WidgetCallbackHooks::LastKey != nullptr ? WidgetCallbackHooks::LastKey() : 0;
        if (static_cast<int>(hotkey & 0xFF) != lastKey) return false;
        if (((hotkey & 0x100) != 0) != held(17)) return false;
        if (((hotkey & 0x200) != 0) != held(18)) return false;
        if (((hotkey & 0x400) != 0) != held(16)) return false;
    }
    return true;
}
