// Widget callbacks: kinds and their results, the object, hotkey and dependent-widget filters,
// and the record's pool and stamps.
#include "ClassEngine/reflection/wpcallback.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Records what its targets received.
class Target : public BaseClass {
public:
    std::string got;
    bool Press() { got = "press"; return true; }
    // The result depends on a, so a test can tell that the argument went in and the return value
    // came out.
    bool Pick(int a, BaseWidget* b) {
        got = std::to_string(a) + (b == nullptr ? "/null" : "/widget");
        return a > 0;
    }
    bool Five(int a, int b, int c, int d, bool e) {
        got = std::to_string(a + b + c + d) + (e ? "t" : "f");
        return true;
    }
    void Note(short value) { got = std::to_string(value); }
    virtual bool Hook() { got = "base"; return true; }
};

class Derived : public Target {
public:
    bool Hook() override { got = "derived"; return false; }
};

// Plain functions have no object to write to, so they leave their result here; tests clear it
// before each call.
std::string plainGot;
// Argument words are 64 bits in every build, so a long long comes through whole.
bool PlainBool(long long value) {
    plainGot = std::to_string(value);
    return true;
}
// Each argument gets its own decimal place, so swapped arguments would show: 1, 2, 3 gives "123".
void PlainVoid(unsigned a, unsigned b, unsigned c) { plainGot = std::to_string(a * 100 + b * 10 + c); }

// The widget system as callbacks see it.
class FakeWidgets : public ::testing::Test {
protected:
    // The state is static so that lambdas without captures can reach it. It therefore outlives a
    // test and must be reset here.
    void SetUp() override {
        current = nullptr;
        children.clear();
        lastKey = 0;
        held.clear();
        WidgetCallbackHooks::CurrentWidget = [] { return current; };
        WidgetCallbackHooks::HasSubWidget = [](BaseWidget* parent, BaseWidget* child) {
            // A child counts only under the widget now current, so a lookup with another parent
            // fails.
            return parent == current && children.count(child) != 0;
        };
        WidgetCallbackHooks::LastKey = [] { return lastKey; };
        WidgetCallbackHooks::KeyDown = [](int key) { return held.count(key) != 0; };
    }
    // The hooks are global; clearing them keeps this fixture's state from leaking into the tests
    // that run without it.
    void TearDown() override {
        WidgetCallbackHooks::CurrentWidget = nullptr;
        WidgetCallbackHooks::HasSubWidget = nullptr;
        WidgetCallbackHooks::LastKey = nullptr;
        WidgetCallbackHooks::KeyDown = nullptr;
    }
    // Makes distinct addresses with no widget behind them. They may be compared and stored, but
    // never dereferenced.
    static BaseWidget* Widget(int n) { return reinterpret_cast<BaseWidget*>(0x1000 * n); }

    static inline BaseWidget* current = nullptr;
    static inline std::set<BaseWidget*> children;
    static inline int lastKey = 0;
    static inline std::set<int> held;
};

TEST(Callback, KindsFollowFromTheTargetAndTheArguments) {
    Target object;
    struct Case {
        WBaseCallback* callback;
        unsigned kind;
        bool result;
        const char* got;
    };
    plainGot.clear();
    // The kinds listed fit four runs of six, each counted up by the number of arguments n: 1+n for
    // methods returning bool, 7+n for void methods, 13+n for plain bool functions and 19+n for
    // plain void ones. Five with five arguments is 6, and PlainVoid with three is 22. A void
    // target makes call() return false.
    const Case cases[] = {
        {new wpcallback<Target>(&object, &Target::Press), 1, true, "press"},
        {new wpcallback<Target>(&object, &Target::Pick, 0, nullptr), 3, false, "0/null"},
        {new wpcallback<Target>(&object, &Target::Five, 1, 2, 3, 4, true), 6, true, "10t"},
        {new wpcallback<Target>(&object, &Target::Note, -3), 8, false, "-3"},
        {new wpcallback<Target>(&object, &PlainBool, -40000000000LL), 14, true, "-40000000000"},
        {new wpcallback<Target>(&object, &PlainVoid, 1u, 2u, 3u), 22, false, "123"},
    };
    for (const Case& c : cases) {
        object.got.clear();
        plainGot.clear();
        EXPECT_EQ(c.callback->Kind, c.kind);
        EXPECT_EQ(c.callback->call(), c.result) << c.kind;
        // Kinds from 13 up are plain functions, which write to plainGot instead of the object.
        EXPECT_EQ(c.kind >= 13 ? plainGot : object.got, c.got) << c.kind;
        delete c.callback;
    }
}

TEST(Callback, KindsOutsideTheTableAndAMissingObjectCallNothing) {
    Target object;
    // 0 and 25 lie just outside the valid range of 1 to 24. The target itself stays valid, so an
    // empty result shows that the kind alone stopped the call.
    for (unsigned kind : {0u, 25u, 0xFFFFFFFFu}) {
        wpcallback<Target>* callback = new wpcallback<Target>(&object, &Target::Press);
        callback->Kind = kind;
        EXPECT_FALSE(callback->call()) << kind;
        EXPECT_EQ(object.got, "") << kind;
        delete callback;
    }
    plainGot.clear();
    // A plain function does not use the object, yet a null object still stops the call. The record
    // is not marked for removal by this.
    wpcallback<Target>* plain = new wpcallback<Target>(nullptr, &PlainBool, 5L);
    EXPECT_FALSE(plain->call());
    EXPECT_EQ(plainGot, "");
    EXPECT_EQ(plain->RemoveAfterCall, 0);
    delete plain;
    WBaseCallback base;
    EXPECT_FALSE(base.call());
}

TEST(Callback, AVirtualTargetRunsTheObjectsOverride) {
    Derived object;
    wpcallback<Target>* callback = new wpcallback<Target>(&object, &Target::Hook);
    // Both the text and the false result differ from those of the base method, so either would
    // reveal a call that missed the override.
    EXPECT_FALSE(callback->call());
    EXPECT_EQ(object.got, "derived");
    delete callback;
}

// Two separate records with one method match; another method of the same class does not, and
// neither does a plain function.
TEST(Callback, TargetsAreTheSameOnlyForTheSamePointerOfTheSameForm) {
    Target object;
    wpcallback<Target>* a = new wpcallback<Target>(&object, &Target::Press);
    wpcallback<Target>* b = new wpcallback<Target>(&object, &Target::Press);
    wpcallback<Target>* c = new wpcallback<Target>(&object, &Target::Hook);
    wpcallback<Target>* d = new wpcallback<Target>(&object, &PlainBool, 1L);
    EXPECT_TRUE(a->SameTarget(*b));
    EXPECT_FALSE(a->SameTarget(*c));
    EXPECT_FALSE(a->SameTarget(*d));
    // The casts give the braced list a single element type, which the loop needs.
    for (WBaseCallback* callback : {static_cast<WBaseCallback*>(a), static_cast<WBaseCallback*>(b),
                                    static_cast<WBaseCallback*>(c), static_cast<WBaseCallback*>(d)}) {
        delete callback;
    }
}

TEST_F(FakeWidgets, AHotkeyNeedsItsKeyAndExactlyItsModifiers) {
    struct Case {
        // The low byte is the key and the bits above it are the modifiers: 0x141 is key 0x41 with
        // 17 held, and 0x641 is the same key with 18 and 16 held.
        unsigned hotkey;
        int lastKey;
        std::set<int> held;
        bool fires;
    };
    // Modifiers must match exactly, so an extra one blocks the call just as a missing one does. A
    // key byte of 0 is still compared: 0x100 fires with last key 0 but not with 0x41. Only a
    // hotkey of 0 turns the filter off and fires whatever is pressed.
    const Case cases[] = {
        {13, 13, {}, true},           {13, 13, {16}, false},        {13, 27, {}, false},
        {0x141, 0x41, {17}, true},    {0x141, 0x41, {}, false},     {0x141, 0x41, {17, 16}, false},
        {0x141, 0x41, {17, 18}, false}, {0x100, 0, {17}, true},     {0x100, 0x41, {17}, false},
        {0x641, 0x41, {18, 16}, true}, {0, 99, {16, 17, 18}, true},
    };
    Target object;
    for (const Case& c : cases) {
        lastKey = c.lastKey;
        held = c.held;
        wpcallback<Target>* callback = new wpcallback<Target>(&object, &Target::Press);
        callback->Hotkey = c.hotkey;
        EXPECT_EQ(callback->call(), c.fires) << std::hex << c.hotkey << " key " << c.lastKey;
        // A hotkey that does not match only skips this call; the record stays for the next key.
        EXPECT_EQ(callback->RemoveAfterCall, 0);
        delete callback;
    }
}

TEST_F(FakeWidgets, ADependentWidgetThatIsGoneMarksTheCallbackForRemoval) {
    Target object;
    wpcallback<Target>* callback = new wpcallback<Target>(&object, &Target::Press);
    // The filter asks whether this widget is still a child of the current one, so both must be set
    // up before the call.
    callback->DependentWidget = Widget(2);
    current = Widget(1);
    children = {Widget(2), Widget(3)};
    EXPECT_TRUE(callback->call());
    EXPECT_EQ(callback->RemoveAfterCall, 0);

    children = {Widget(3)};
    // Cleared so that the text of the earlier successful call cannot pass for a new one.
    object.got.clear();
    EXPECT_FALSE(callback->call());
    EXPECT_EQ(callback->RemoveAfterCall, 1);
    EXPECT_EQ(object.got, "");

    // No children, or no widget being run, is the same as a widget gone.
    for (BaseWidget* running : {Widget(1), static_cast<BaseWidget*>(nullptr)}) {
        children.clear();
        current = running;
        // The mark from the previous call would otherwise satisfy the check below even if this
        // call left it alone.
        callback->RemoveAfterCall = 0;
        EXPECT_FALSE(callback->call());
        EXPECT_EQ(callback->RemoveAfterCall, 1);
    }
    delete callback;
}

TEST(Callback, RecordsComeFromTheCallbackPoolAndCarryTheirStamps) {
    Target object;
    wpcallback<Target>* callback = new wpcallback<Target>(&object, &Target::Pick, 7, nullptr);
    EXPECT_EQ(wpc_Pool.GetQuantSize(), static_cast<int>(kCallbackRecordSize));
    // The record must have exactly the size of a pool block, so a field added to it means changing
    // kCallbackRecordSize as well.
    EXPECT_EQ(sizeof(*callback), kCallbackRecordSize);
    EXPECT_EQ(callback->AllocStamp, WBaseCallback::kAllocatedStamp);
    EXPECT_EQ(callback->ConstructionStamp, 0xABCDEFABu);
    // Arguments are kept as words in call order; the null widget becomes 0.
    EXPECT_EQ(callback->Arguments[0], 7u);
    EXPECT_EQ(callback->Arguments[1], 0u);
    EXPECT_EQ(callback->Hotkey, 0u);
    EXPECT_EQ(callback->DependentWidget, nullptr);
    EXPECT_EQ(callback->StopWhenHandled, 0);
    EXPECT_EQ(callback->GetParent(), nullptr);
    // Counted while the record is still in use, so giving it back must raise the number by one.
    const int freeBefore = wpc_Pool.GetFreeCount();
    FreeWpc(callback);
    EXPECT_EQ(wpc_Pool.GetFreeCount(), freeBefore + 1);
    // The pool hands the same block out next, without the old record's stamp.
    wpcallback<Target>* again = new wpcallback<Target>(&object, &Target::Press);
    EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(callback));
    EXPECT_EQ(again->AllocStamp, WBaseCallback::kAllocatedStamp);
    // A plain delete returns the block to the pool just as FreeWpc does.
    delete again;
    EXPECT_EQ(wpc_Pool.GetFreeCount(), freeBefore + 1);

    // A record on the stack is no pool record.
    wpcallback<Target> local(&object, &Target::Press);
    // The stamp comes from the pool allocation and not from the constructor, which is how the two
    // sorts of record can be told apart.
    EXPECT_EQ(local.AllocStamp, 0u);
}

TEST(Callback, FreeWpcMarksTheRecordFreed) {
    Target object;
    wpcallback<Target>* callback = new wpcallback<Target>(&object, &Target::Press);
    callback->EventID = 12;
    unsigned char* block = reinterpret_cast<unsigned char*>(callback);
    FreeWpc(callback);
    // The event id and stamp words lie behind the base part; the pool only tags the first word.
    const WBaseCallback* freed = reinterpret_cast<const WBaseCallback*>(block);
    EXPECT_EQ(freed->EventID, WBaseCallback::kFreedEventID);
    EXPECT_EQ(freed->AllocStamp, 0u);
    // Null is accepted and does nothing.
    FreeWpc(nullptr);
}

} // namespace
