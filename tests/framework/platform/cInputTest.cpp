// The input service without a window: key names and classes, the event queue with its current
// values, down times, and the character synthesis with the framework's key repeat.
#include "framework/platform/cInput.h"

#include "framework/platform/cTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

using comms::cInput;

namespace {

// Letter codes run without a gap from 52 for A to 77 for Z, which Poll relies on.
constexpr int kA = 52, kB = 53, kC = 54, kBackSpace = 25, kEnter = 39, kEsc = 0, kShift = 47, kControl = 48;

// What `Char` means depends on `IsCode`: a typed "a" is 97 with `IsCode` false, while Backspace is
// its key code 25 with `IsCode` true.
struct CharSeen {
    int Char;
    bool IsCode;
};

// The input service keeps its state in statics and globals, so each test has to start by clearing
// what the one before it left.
class InputQueue : public ::testing::Test {
protected:
    void SetUp() override {
        cInput::Init();
        cInput::FreeEvents();
        // A repeat time left over from an earlier test could make a key held in this one type
        // again.
        for (int c = 0; c < cInput::CodeCount; ++c) comms::cInput_CharsStartRepeatTimeSec[c] = 0;
        comms::cInput_KeyboardState = cInput::KeyboardState();
        // The queue is already empty, so this matters for the call that returns null: it also
        // resets per-event values such as the wheel delta.
        while (cInput::GetEvent() != nullptr) {
        }
    }
    void TearDown() override { cInput::FreeEvents(); }

    // The event is made on the heap because the queue takes it over; whoever gets it back from
    // GetEvent deletes it. The code is not checked here, so that tests can pass bad ones.
    static cInput::Event* Key(int code, bool pressed, float x = 0, float y = 0) {
        cInput::Event* e = new cInput::Event;
        e->Type = cInput::Event::Key;
        e->Code = code;
        e->Pressed = pressed;
        e->Pos = comms::cVec2(x, y);
        return e;
    }

    // A keyboard poll in which the given keys are held, each typing its letter in lower case.
    static cInput::KeyboardState Poll(std::initializer_list<int> held) {
        cInput::KeyboardState state;
        // Each letter gets its character whether it is held or not, from 52 for "a" to 77 for "z".
        // Only `Keys` says what is down.
        for (int c = kA; c <= 77; ++c) state.Chars[c] = 'a' + (c - kA);
        // Backspace has a character in the poll, yet the service is expected to report its code 25
        // and not this 8.
        state.Chars[kBackSpace] = 8;
        for (int code : held) state.Keys[code] = true;
        return state;
    }

    // Takes every queued event; returns the characters of the `Char` events.
    static std::vector<CharSeen> DrainChars() {
        std::vector<CharSeen> seen;
        while (cInput::Event* e = cInput::GetEvent()) {
            // Other event types are dropped here, but they still pass through GetEvent and so
            // still update the current values.
            if (e->Type == cInput::Event::CharType) seen.push_back({e->Char, e->CharIsCode});
            delete e;
        }
        return seen;
    }
};

// Valid codes run from 0 to 121; the codes just outside, -1 and 122, give an empty name.
TEST(InputKeyNames, NamesByCode) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{-1, ""}, {122, ""}, {0, "Esc"}, {12, "F12"}, {38, "\\"}, {39, "Enter"}, {47, "Shift"},
                 {51, "~"}, {52, "A"}, {77, "Z"}, {92, "Decimal"}, {93, "LeftButton"}, {97, "WheelDown"},
                 {116, "(A)"}, {121, "RightTrigger"}};
    for (const auto& c : cases) EXPECT_STREQ(cInput::ToString(c.code).ToCharPtr(), c.name) << c.code;
}

// The round trip also proves that no two keys share a name, even in different letter case, since
// ToCode could return only one of them.
TEST(InputKeyNames, ToCodeInvertsEveryNameIgnoringCase) {
    for (int code = 0; code < cInput::CodeCount; ++code) {
        EXPECT_EQ(cInput::ToCode(cInput::ToString(code).ToCharPtr()), code);
    }
    EXPECT_EQ(cInput::ToCode("esc"), 0);
    EXPECT_EQ(cInput::ToCode("numpad5"), 83);
    EXPECT_EQ(cInput::ToCode("NoSuchKey"), -1);
    // The empty name that ToString gives for a bad code must not turn into a key.
    EXPECT_EQ(cInput::ToCode(""), -1);
}

TEST(InputKeyNames, MouseCodesAndCharacterClasses) {
    EXPECT_FALSE(cInput::IsMouseCode(92));
    EXPECT_TRUE(cInput::IsMouseCode(93));
    EXPECT_TRUE(cInput::IsMouseCode(97));
    EXPECT_FALSE(cInput::IsMouseCode(98));
    // Class 1 keys type their character, class 2 keys report their code, and class 0 keys type
    // nothing. The samples sit at the edges: 38 and 40 are class 1, while 39, Enter, between them
    // is class 0.
    const struct {
        int code, cls;
    } cases[] = {{13, 1}, {24, 1}, {38, 1}, {40, 1}, {46, 1}, {50, 1}, {51, 1}, {77, 1}, {25, 2}, {26, 2},
                 {29, 2}, {34, 2}, {37, 2}, {0, 0}, {27, 0}, {28, 0}, {39, 0}, {47, 0}, {78, 0}, {92, 0}, {93, 0}};
    for (const auto& c : cases) EXPECT_EQ(cInput::GetCharClass(c.code), c.cls) << c.code;
}

TEST_F(InputQueue, RejectsNullAndOutOfRangeKeys) {
    cInput::AddEvent(nullptr, false);
    cInput::AddEvent(Key(122, true), false);
    cInput::AddEvent(Key(-1, true), false);
    EXPECT_EQ(cInput::GetEvents()->Count(), 0);
    cInput::AddEvent(Key(121, true), false);
    EXPECT_EQ(cInput::GetEvents()->Count(), 1);
}

// The last argument puts an event at the front, so adding 1, 2 and then 3 with true gives the
// order 3, 1, 2.
TEST_F(InputQueue, FrontInsertionAndOldestFirst) {
    cInput::AddEvent(Key(1, true), false);
    cInput::AddEvent(Key(2, true), false);
    cInput::AddEvent(Key(3, true), true);
    int order[3];
    for (int& code : order) {
        cInput::Event* e = cInput::GetEvent();
        ASSERT_NE(e, nullptr);
        code = e->Code;
        delete e;
    }
    EXPECT_EQ(order[0], 3);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 2);
    EXPECT_EQ(cInput::GetEvent(), nullptr);
}

// GetEvent does more than remove an event: it sets the current pointer, wheel and double-click
// values from it. The service keeps these values itself, so they can be read after the event is
// deleted.
TEST_F(InputQueue, CurrentValuesDescribeTheEventBeingHandled) {
    *cInput::GetMousePosition() = comms::cVec2(0, 0);
    cInput::Event* move = new cInput::Event;
    move->Type = cInput::Event::Move;
    move->Pos = comms::cVec2(10, 20);
    move->Delta = comms::cVec2(3, -4);
    cInput::AddEvent(move, false);
    cInput::Event* wheel = Key(97, true, 5, 6);
    wheel->Wheel = -1;
    cInput::AddEvent(wheel, false);
    cInput::Event* dbl = Key(93, true, 7, 8);
    dbl->DoubleClick = true;
    cInput::AddEvent(dbl, false);
    // The position 99, 99 on a keyboard key has to be ignored; the pointer is expected to stay at
    // 7, 8 from the click before it.
    cInput::AddEvent(Key(kA, true, 99, 99), false);

    delete cInput::GetEvent();
    EXPECT_EQ(cInput::GetMouseDelta()->x, 3);
    EXPECT_EQ(cInput::GetMouseDelta()->y, -4);
    EXPECT_EQ(cInput::GetMousePosition()->x, 10);

    delete cInput::GetEvent();
    // The delta belongs to the move alone and falls back to zero with the next event, while the
    // position carries on.
    EXPECT_EQ(cInput::GetMouseDelta()->x, 0);
    EXPECT_EQ(cInput::GetWheelDelta(), -1);
    EXPECT_EQ(cInput::GetMousePosition()->x, 5);
    // A wheel step is not reported as held, even though its event has `Pressed` set.
    EXPECT_FALSE(cInput::IsDown(97));

    delete cInput::GetEvent();
    EXPECT_TRUE(cInput::IsDoubleClick());
    EXPECT_EQ(cInput::GetWheelDelta(), 0);

    // A keyboard key leaves the pointer where it was.
    delete cInput::GetEvent();
    EXPECT_FALSE(cInput::IsDoubleClick());
    EXPECT_EQ(cInput::GetMousePosition()->x, 7);
    EXPECT_EQ(cInput::GetMousePosition()->y, 8);

    EXPECT_EQ(cInput::GetEvent(), nullptr);
    EXPECT_EQ(cInput::GetWheelDelta(), 0);
}

// A double click counts only on a press; on a release the flag is dropped.
TEST_F(InputQueue, DoubleClickOnReleaseOrKeyIsIgnored) {
    cInput::Event* release = Key(93, false);
    release->DoubleClick = true;
    cInput::AddEvent(release, false);
    delete cInput::GetEvent();
    EXPECT_FALSE(cInput::IsDoubleClick());
}

// The timer takes a plain function, which cannot carry state of its own, so the fake time lives in
// this variable.
double s_WallClock = 0;
double FakeClock() { return s_WallClock; }

// One slot holds two things in turn: the timer's time at the press while the key is down, then the
// length of the press once it is released. AddEvent updates it, so no GetEvent call is needed.
TEST_F(InputQueue, DownTimeHoldsPressTimeThenPressLength) {
    comms::cTimer::SetClockSource(FakeClock);
    comms::cTimer::Reset();
    s_WallClock = 100;
    comms::cTimer::Acquire();
    // The second reading moves the timer past zero, so that a stored press time can be told from
    // an empty slot.
    s_WallClock = 100.5;
    comms::cTimer::Acquire();
    const float pressedAt = comms::cTimer::GetTimeSec();
    ASSERT_GT(pressedAt, 0.0f);
    cInput::AddEvent(Key(kA, true), false);
    EXPECT_FLOAT_EQ(cInput::GetDownTimeSec(kA), pressedAt);
    s_WallClock = 101.25;
    comms::cTimer::Acquire();
    cInput::AddEvent(Key(kA, false), false);
    // The clock moved from 100.5 to 101.25, but the expected length comes from the timer itself,
    // so the check does not assume that it follows the clock exactly.
    EXPECT_NEAR(cInput::GetDownTimeSec(kA), comms::cTimer::GetTimeSec() - pressedAt, 1e-5);
    EXPECT_GT(cInput::GetDownTimeSec(kA), 0.5f);
    EXPECT_EQ(cInput::GetDownTimeSec(122), 0.0f);
    // The clock source is shared by the whole program, so the fake must not outlive this test.
    comms::cTimer::SetClockSource(nullptr);
    comms::cTimer::Reset();
}

// A held key types at once, repeats after 0.4 s and then every 0.04 s. Pressed at 10.0, it is next
// due at 10.40 and 10.44. By 10.642 the times 10.48, 10.52, 10.56, 10.60 and 10.64 have passed,
// which makes the five. The polls fall slightly after each due time to leave room for float
// rounding.
TEST_F(InputQueue, HeldLetterTypesThenRepeatsAfterDelayAtRate) {
    cInput::AcquireChars(Poll({kA}), 10.0f);
    std::vector<CharSeen> seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 97);
    EXPECT_FALSE(seen[0].IsCode);
    EXPECT_TRUE(cInput::IsDown(kA));

    cInput::AcquireChars(Poll({kA}), 10.39f);
    EXPECT_TRUE(DrainChars().empty());
    cInput::AcquireChars(Poll({kA}), 10.401f);
    EXPECT_EQ(DrainChars().size(), 1u);
    cInput::AcquireChars(Poll({kA}), 10.42f);
    EXPECT_TRUE(DrainChars().empty());
    cInput::AcquireChars(Poll({kA}), 10.442f);
    EXPECT_EQ(DrainChars().size(), 1u);
    // A frame 0.2 s late emits the five repeats it missed at once.
    cInput::AcquireChars(Poll({kA}), 10.642f);
    EXPECT_EQ(DrainChars().size(), 5u);

    cInput::AcquireChars(Poll({}), 10.7f);
    EXPECT_TRUE(DrainChars().empty());
    EXPECT_FALSE(cInput::IsDown(kA));
    // Long past any due time, so a repeat that survived the release would show here.
    cInput::AcquireChars(Poll({}), 12.0f);
    EXPECT_TRUE(DrainChars().empty());
}

// The capital comes from the poll's `Chars`; the service passes it on and does not work out Shift
// itself. Shift adds no character of its own.
TEST_F(InputQueue, ShiftedPollTypesTheCapital) {
    cInput::KeyboardState shifted = Poll({kShift, kA});
    shifted.Chars[kA] = 'A';
    cInput::AcquireChars(shifted, 1.0f);
    std::vector<CharSeen> seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 65);
}

TEST_F(InputQueue, ControlGivesCodesAndEditingKeysAlwaysDo) {
    cInput::AcquireChars(Poll({kControl}), 1.0f);
    // With Control held, C arrives as its key code 54 and not as the character 99.
    cInput::AcquireChars(Poll({kControl, kC}), 1.1f);
    std::vector<CharSeen> seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 54);
    EXPECT_TRUE(seen[0].IsCode);

    // Lets go of Control first, so the code that follows for Backspace cannot be due to it.
    cInput::AcquireChars(Poll({}), 1.2f);
    cInput::AcquireChars(Poll({kBackSpace}), 1.3f);
    seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 25);
    EXPECT_TRUE(seen[0].IsCode);
}

TEST_F(InputQueue, ReleasingControlStopsEveryRepeat) {
    cInput::AcquireChars(Poll({kControl, kC}), 1.0f);
    DrainChars();
    // C stays down while Control goes up. It must neither go on repeating as a code nor start
    // typing as a letter, and 3.0 is well past the repeat due at 1.4.
    cInput::AcquireChars(Poll({kC}), 1.1f);
    cInput::AcquireChars(Poll({kC}), 3.0f);
    EXPECT_TRUE(DrainChars().empty());
}

// When two keys go down in the same poll, the lower code wins: A at 52 before B at 53.
TEST_F(InputQueue, OnlyTheLowestNewKeyTypesAndStopsOthersRepeating) {
    cInput::AcquireChars(Poll({kA, kB}), 1.0f);
    std::vector<CharSeen> seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 'a');
    // Long after, only A repeats: B never got a repeat time.
    cInput::AcquireChars(Poll({kA, kB}), 1.41f);
    seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 'a');

    // A new key stops A's repeat.
    cInput::AcquireChars(Poll({kA, kB, kC}), 1.42f);
    seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 'c');
    // C went down at 1.42 and is due at 1.82, so one repeat is expected. Had A kept its repeat, it
    // would have been due from 1.44 on and would show up here too.
    cInput::AcquireChars(Poll({kA, kB, kC}), 1.83f);
    seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, 'c');
}

// Four seconds held is far past the repeat delay, and still nothing is typed, although IsDown
// shows that the poll was taken in.
TEST_F(InputQueue, KeysWithoutCharactersNeverType) {
    cInput::AcquireChars(Poll({kEnter, kEsc, 1, 80, 88}), 1.0f);
    cInput::AcquireChars(Poll({kEnter, kEsc, 1, 80, 88}), 5.0f);
    EXPECT_TRUE(DrainChars().empty());
    EXPECT_TRUE(cInput::IsDown(kEnter));
}

TEST_F(InputQueue, MultiByteCharacterTypesMinusOne) {
    cInput::KeyboardState poll = Poll({kA});
    // The value -1 must come through as a character, neither dropped as invalid nor marked as a
    // code.
    poll.Chars[kA] = -1;
    cInput::AcquireChars(poll, 1.0f);
    std::vector<CharSeen> seen = DrainChars();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Char, -1);
    EXPECT_FALSE(seen[0].IsCode);
}

} // namespace

namespace {

// While a key event is handled, Shift, Control and Alt answer with the modifiers that came with
// it, whatever the frame's keyboard poll holds; other events and other keys keep the poll.
TEST_F(InputQueue, KeyEventModifiersAnswerForTheModifierKeysWhileItIsHandled) {
    constexpr int kAlt = 49;
    // `modifiers` travels with the event and `polled` is what the frame's poll holds; the three
    // flags are the expected answers. Zero means that no modifier was held, which overrules the
    // poll, while -1 means unknown and leaves the answer to the poll.
    struct Case {
        int modifiers;
        std::initializer_list<int> polled;
        bool shift, control, alt;
    };
    const Case cases[] = {
        {cInput::ControlHeld, {}, false, true, false},           // Ctrl+S typed and let go within one frame
        {0, {kControl}, false, false, false},                    // Ctrl pressed after the key, before the poll
        {cInput::ShiftHeld | cInput::AltHeld, {}, true, false, true},
        {-1, {kControl, kShift}, true, true, false},             // not known: the poll answers
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.modifiers);
        // Set directly and not through AcquireChars, which would queue character events of its own
        // ahead of the key.
        comms::cInput_KeyboardState = Poll(k.polled);
        cInput::Event* key = Key(kA, true);
        key->Modifiers = k.modifiers;
        cInput::AddEvent(key, false);
        // Waits behind the key, so that taking it shows the answers switching back to the poll.
        cInput::Event* move = new cInput::Event;
        move->Type = cInput::Event::Move;
        cInput::AddEvent(move, false);

        delete cInput::GetEvent();
        EXPECT_EQ(cInput::IsDown(kShift), k.shift);
        EXPECT_EQ(cInput::IsDown(kControl), k.control);
        EXPECT_EQ(cInput::IsDown(kAlt), k.alt);
        EXPECT_FALSE(cInput::IsDown(kA)) << "other keys keep the poll";
        // The next event is no key: the poll answers again.
        delete cInput::GetEvent();
        // In the second case Control reads as up during the key event and as down again here,
        // because the poll held it all along.
        EXPECT_EQ(cInput::IsDown(kControl), std::find(k.polled.begin(), k.polled.end(), kControl) != k.polled.end());
        EXPECT_EQ(cInput::GetEvent(), nullptr);
    }
}

} // namespace
