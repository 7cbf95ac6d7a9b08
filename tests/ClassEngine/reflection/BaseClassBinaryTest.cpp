/*
 * Pins down the binary record that a reflected object writes and reads. SaveBin compares the
 * object with its class defaults and writes a count byte, then a position byte and a payload for
 * each member that differs; a nested object's payload is a record of the same form. LoadBin
 * applies those entries and puts members the record does not mention back to their defaults.
 * Positions follow the order of registration, so reordering the registrations in Settings changes
 * the expected bytes throughout.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/Enumerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace reflection_test;

namespace {

class Settings : public BaseClass {
public:
    static inline int shared = 0;
    int count = 0;
    float scale = 0;
    _str name;
    bool flag = false;
    Pt3D origin;
    ClassArray<Pt3D> points;
    ClassPtr<Pt3D> held;
    REFLECTED_CLASS(Settings) {
        REG_MEMBER(_int, count);     // 0
        REG_MEMBER(_float, scale);   // 1
        REG_MEMBER(_str, name);      // 2
        // A delimiter holds no data but takes a position, which is why the next member is number
        // 4.
        REG_DELIMITER("D");          // 3
        // Marks the registration that follows as static. The flag after it is again saved as a
        // member of the object.
        StaticMode = true;
        REG_MEMBER(_int, shared);    // 4
        REG_MEMBER(_bool, flag);     // 5
        REG_AUTO(origin);            // 6
        REG_AUTO(points);            // 7
        REG_AUTO(held);              // 8
    }
};

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Registered<Settings>();
        Registered<Pt3D>();
    }
    // Gives the bytes saved without a dictionary; members named in exclusions are skipped.
    std::vector<unsigned char> Record(Settings& object, Enumerator* exclusions = nullptr) {
        MemoryBinStream stream;
        object.SaveBin(&object, nullptr, &stream, nullptr, exclusions);
        return Bytes(stream);
    }
};

TEST_F(Fixture, AnObjectEqualToItsDefaultsWritesOneZeroByte) {
    Settings object;
    EXPECT_EQ(Record(object), (std::vector<unsigned char>{0}));
    Settings::shared = 7;  // static members are one value for both sides of the comparison
    EXPECT_EQ(Record(object), (std::vector<unsigned char>{0}));
}

TEST_F(Fixture, OnlyChangedMembersAreWrittenUnderTheirPositions) {
    Settings object;
    object.flag = true;
    // One entry, position 5 (flag), value 1.
    EXPECT_EQ(Record(object), (std::vector<unsigned char>{1, 5, 1}));
    object.name.Assign("ab");
    object.origin.z = 1.0f;
    // Three entries in order of position, not of assignment: 2 is the name with length 2 and its
    // text, 5 is the flag, and 6 is the origin, whose nested record has one entry at position 2,
    // its z, followed by the float.
    std::vector<unsigned char> expected = {3, 2, 2, 'a', 'b', 5, 1, 6, 1, 2};
    const std::vector<unsigned char> z = FloatBytes(1.0f);
    expected.insert(expected.end(), z.begin(), z.end());
    EXPECT_EQ(Record(object), expected);
}

// The string member's payload inside the object record, with and without a dictionary that
// the record hands down to its members.
TEST_F(Fixture, StringMembersUseTheShortLongOrDictionaryForm) {
    Enumerator dictionary;
    dictionary.Add("alpha");
    dictionary.Add("beta");
    dictionary.Add("gamma");
    const struct {
        std::string text;
        bool withDictionary;
        std::vector<unsigned char> head;  // the bytes before the text itself
        std::size_t size;
    } cases[] = {
        {std::string(253, 'x'), false, {1, 2, 253}, 3 + 253},
        {std::string(254, 'y'), false, {1, 2, 254, 254, 0}, 5 + 254},
        {"gamma", true, {1, 2, 255, 2, 0}, 5},
        {"gamma", false, {1, 2, 5}, 3 + 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        Settings object;
        object.name.Assign(c.text.c_str());
        Enumerator* used = c.withDictionary ? &dictionary : nullptr;
        MemoryBinStream stream;
        object.SaveBin(&object, nullptr, &stream, used, nullptr);
        const std::vector<unsigned char> bytes = Bytes(stream);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + c.head.size()), c.head);
        Settings loaded;
        // Loading takes the same dictionary as saving, since in that form the record holds an
        // index and not the text.
        loaded.LoadBin(&loaded, nullptr, &stream, used);
        EXPECT_EQ(std::string(loaded.name.GetText()), c.text);
    }
}

TEST_F(Fixture, ARecordRestoresEveryMemberAndResetsTheRest) {
    Settings saved;
    saved.count = -3;
    saved.scale = 0.5f;
    saved.name.Assign("label");
    saved.origin.y = 4.0f;
    Pt3D* point = new Pt3D;
    point->x = 9.0f;
    saved.points.Add(point);
    // This point is at its defaults, yet it must still count as an element after loading.
    saved.points.Add(new Pt3D);
    saved.held.ExpandWith("Pt3D", &saved.held);
    saved.held.ptr->z = 2.0f;
    MemoryBinStream stream;
    saved.SaveBin(&saved, nullptr, &stream, nullptr, nullptr);

    Settings loaded;
    // The flag and the extra point are set so that the load has something to undo: the record has
    // no entry for the flag, and the old point must not remain beside the two loaded ones.
    loaded.flag = true;
    loaded.points.Add(new Pt3D);
    loaded.LoadBin(&loaded, nullptr, &stream, nullptr);
    EXPECT_EQ(loaded.count, -3);
    EXPECT_FLOAT_EQ(loaded.scale, 0.5f);
    EXPECT_STREQ(loaded.name.GetText(), "label");
    EXPECT_FALSE(loaded.flag);
    EXPECT_FLOAT_EQ(loaded.origin.y, 4.0f);
    ASSERT_EQ(loaded.points.NValues, 2);
    EXPECT_FLOAT_EQ(loaded.points[0]->x, 9.0f);
    // A loaded element's parent is the array that holds it, not the Settings object.
    EXPECT_EQ(loaded.points[0]->GetParent(), &loaded.points);
    ASSERT_NE(loaded.held.ptr, nullptr);
    EXPECT_FLOAT_EQ(loaded.held.ptr->z, 2.0f);

    MemoryBinStream zero;
    // A record with no entries resets everything: the array is emptied and the held object goes.
    Fill(zero, {0});
    loaded.LoadBin(&loaded, nullptr, &zero, nullptr);
    EXPECT_EQ(loaded.count, 0);
    EXPECT_EQ(loaded.points.NValues, 0);
    EXPECT_EQ(loaded.held.ptr, nullptr);
}

TEST_F(Fixture, ExcludedMembersAreLeftOut) {
    Settings object;
    object.count = 5;
    object.flag = true;
    Enumerator exclusions;
    exclusions.Add("count");
    // The count byte covers only what is written, and flag keeps position 5 although an earlier
    // member is left out.
    EXPECT_EQ(Record(object, &exclusions), (std::vector<unsigned char>{1, 5, 1}));
}

TEST_F(Fixture, APositionThatNamesNoMemberIsReportedAndEndsTheReading) {
    EngineMessages messages;
    Settings object;
    MemoryBinStream stream;
    // Announces two entries, the first at position 40 where Settings ends at 8. The size of an
    // unknown member's payload cannot be told, so the valid flag entry behind it must not be
    // applied either.
    Fill(stream, {2, 40, 1, 5, 1});
    object.LoadBin(&object, nullptr, &stream, nullptr);
    EXPECT_FALSE(object.flag);
    EXPECT_TRUE(messages.Contains("Settings"));
}

class WithProperty : public BaseClass {
public:
    int stored = 0;
    int Get() { return stored; }
    void Set(int value) { stored = value; }
    REFLECTED_CLASS(WithProperty) {
        REG_INT_PROPERTY(_int, "Value", &WithProperty::Get, &WithProperty::Set);
    }
};

// A property has no place in the object: its position must not let a record write anywhere.
TEST_F(Fixture, PropertiesAreNeitherWrittenNorRead) {
    Registered<WithProperty>();
    EngineMessages messages;
    WithProperty object;
    object.stored = 4;
    MemoryBinStream out;
    object.SaveBin(&object, nullptr, &out, nullptr, nullptr);
    // The stored 4 differs from the initial 0, yet no entry appears, because the value is
    // reachable only through Get and Set.
    EXPECT_EQ(Bytes(out), (std::vector<unsigned char>{0}));
    MemoryBinStream in;
    // One entry at position 0, the property's own, with four bytes behind it as an int would have.
    Fill(in, {1, 0, 0xEF, 0xBE, 0xAD, 0xDE});
    object.LoadBin(&object, nullptr, &in, nullptr);
    EXPECT_EQ(object.Get(), 4);
    EXPECT_FALSE(messages.Texts().empty());
}

TEST_F(Fixture, ObjectsWithoutMembersAndDescriptorsWriteTheirOwnForm) {
    Tracked empty;  // one member, at its default
    MemoryBinStream stream;
    empty.SaveBin(&empty, nullptr, &stream, nullptr, nullptr);
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{0}));
    // A plain object is no reflected object: it writes nothing at all.
    BaseClass plain;
    plain.SaveBin(&plain, nullptr, &stream, nullptr, nullptr);
    // The stream already holds the one byte from the save above, so an unchanged position shows
    // that the plain object added nothing.
    EXPECT_EQ(stream.GetWritePos(), 1);
}

} // namespace
