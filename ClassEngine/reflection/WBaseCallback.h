/// `WBaseCallback`: the common part of the widget callback records that widgets keep per event,
/// with the callback pool `wpc_Pool` they are allocated from and `FreeWpc`, which returns one.
/// `wpcallback<T>` (wpcallback.h) is the record that calls a target. The widget system, built
/// later, installs `WidgetCallbackHooks` so that callbacks can see the widget being run and the
/// key being processed.
#pragma once

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/std_OnePoolType.h"

#include <cstddef>
#include <cstdint>

/// What callbacks consult of the widget system; every hook may be left null (no current
/// widget, key code 0, no key held).
struct WidgetCallbackHooks {
    /// The widget whose callbacks are being run (`BaseWidget::CurrentWidget`).
    static inline BaseWidget* (*CurrentWidget)() = nullptr;
    /// Whether `child` is among the direct sub-widgets of `parent` (compared by address).
    static inline bool (*HasSubWidget)(BaseWidget* parent, BaseWidget* child) = nullptr;
    /// The key code of the key message being processed (`Widgets::lastKey`).
    static inline int (*LastKey)() = nullptr;
    /// Whether the key with this virtual-key number (16 Shift, 17 Ctrl, 18 Alt) is held.
    static inline bool (*KeyDown)(int virtualKey) = nullptr;
};

class WBaseCallback : public BaseClass {
public:
    /// One argument of a target: a pointer, integer, boolean or enumerator as a machine word.
    using Word = std::uint64_t;

    WBaseCallback();
    ~WBaseCallback() override = default;

    using BaseClass::call;
    /// Runs the callback for its event: true when the event was handled. This base does
    /// nothing and answers false.
    virtual bool call();

    /// Whether both callbacks call the same target: both a member function or both a plain
    /// function, with equal pointers.
    bool SameTarget(const WBaseCallback& other) const;
    /// Whether the target is a member function (kinds 1-12).
    bool HasMemberTarget() const { return Kind >= 1 && Kind <= 12; }

    /// Records come from `wpc_Pool`, stamped 0x12345678; deleting one returns it there.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block);

    unsigned EventID = 0;
    unsigned AllocStamp = 0;
    unsigned short RemoveAfterCall = 0;
    unsigned short StopWhenHandled = 0;
    BaseWidget* DependentWidget = nullptr;
    unsigned Kind = 0;
    /// The target's bytes: a member-function pointer (both words), or a plain function in the
    /// first word.
    std::uintptr_t Target[2] = {0, 0};
    Word Arguments[5] = {0, 0, 0, 0, 0};

    static constexpr unsigned kAllocatedStamp = 0x12345678;
    static constexpr unsigned kFreedEventID = 0xABCDEFAF;
};

/// The size of every callback record: `wpcallback<T>` adds the same fields for every T.
struct CallbackRecordModel : WBaseCallback {
    void* Object = nullptr;
    unsigned Hotkey = 0;
    unsigned ConstructionStamp = 0;
    bool (*Invoke)(WBaseCallback*) = nullptr;
};
constexpr std::size_t kCallbackRecordSize = sizeof(CallbackRecordModel);

/// Whether the callback may run now: its dependent widget (when set) is a child of the widget
/// being run, and `hotkey` (when not 0) is the key being processed with exactly its modifiers.
/// A missing dependent widget sets the callback's remove-after-call flag.
bool CallbackFiltersPass(WBaseCallback& callback, unsigned hotkey);

/// The pool of every callback record.
extern std_OnePoolType& wpc_Pool;
/// Sets the pool's block size to that of one callback record on the first call.
void InitWpcPool();
/// Marks the record freed (event id 0xABCDEFAF, stamp 0) and returns its block to the pool
/// without running its destructor. Null does nothing.
void FreeWpc(void* record);
