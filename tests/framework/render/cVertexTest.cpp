// Vertex format rules, element lookup and the built-in formats registered at start-up.
#include "RenderFixture.h"

using namespace comms;

namespace {

// A value that names no component type has size 0 instead of failing, whether it is above the
// known ones or negative.
TEST(VertexType, ComponentSizes) {
    EXPECT_EQ(cVertexType::SizeOf(cVertexType::Float), 4);
    EXPECT_EQ(cVertexType::SizeOf(cVertexType::UByte), 1);
    EXPECT_EQ(cVertexType::SizeOf(2), 0);
    EXPECT_EQ(cVertexType::SizeOf(-1), 0);
}

struct AttribCase {
    cVertexUsage::Enum usage;
    cVertexType::Enum type;
    int count;
    bool valid;
};

// The rows test the edges of each rule. Plain data takes bytes in fours, and floats from 1 but not
// 0 or 5; a position takes 3 or 4 floats, a normal 3 but not 4. A usage of 8 is refused although
// its type and count are ordinary.
TEST(VertexAttrib, ValidCombinations) {
    using U = cVertexUsage;
    using T = cVertexType;
    const AttribCase cases[] = {
        {U::None, T::UByte, 3, false},   {U::None, T::UByte, 4, true},     {U::None, T::Float, 1, true},
        {U::None, T::Float, 5, false},   {U::None, T::Float, 0, false},    {U::Position, T::Float, 3, true},
        {U::Position, T::Float, 4, true}, {U::Position, T::Float, 2, false}, {U::Position, T::UByte, 4, false},
        {U::Normal, T::Float, 3, true},  {U::Normal, T::Float, 4, false},  {U::TexCoord, T::Float, 1, false},
        {U::TexCoord, T::Float, 2, true}, {U::TexCoord, T::Float, 4, true}, {U::Tangent, T::Float, 3, true},
        {U::BiTangent, T::Float, 2, false}, {U::Indices, T::Float, 4, true}, {U::Weights, T::Float, 3, false},
        {static_cast<U::Enum>(8), T::Float, 3, false},
    };
    for (const AttribCase& c : cases) {
        cVertex::Attrib a;
        a.Usage = c.usage;
        a.Type = c.type;
        a.Count = c.count;
        EXPECT_EQ(a.IsValid(), c.valid) << c.usage << " " << c.type << " " << c.count;
    }
}

using VertexFormatTest = RenderFixture;

TEST_F(VertexFormatTest, BuiltInsHoldTheirIdsAndSizes) {
    using namespace cVertex;
    // Listed in id order, since the loop expects each id to equal its index and uses that index to
    // find the size.
    const int ids[] = {PositionColored::FormatID, PositionColoredTextured::FormatID, PositionColoredTextured2::FormatID,
                       PositionNormal::FormatID, PositionNormalColored::FormatID, PositionNormalTextured::FormatID,
                       PositionOnly::FormatID, PositionRhw::FormatID, PositionTextured::FormatID, Bump::FormatID,
                       Anim::FormatID, ShadowVolume::FormatID};
    // Sizes in bytes: three position floats make 12, a 4-byte colour 16, a pair of texture floats
    // 24, and a second pair 32.
    const int sizes[] = {16, 24, 32, 24, 28, 32, 12, 16, 20, 56, 88, 132};
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(ids[i], i);
        EXPECT_EQ(cRender::GetVertexSize(i), sizes[i]) << i;
    }
    EXPECT_EQ(PositionOnly::FormatID, 6);
    EXPECT_EQ(ShadowVolume::FormatID, 11);
    EXPECT_EQ(device->VertexFormats[11].Count(), 9);
    EXPECT_STREQ(device->VertexFormats[2][3].Name.ToCharPtr(), "TexCoord1");
}

// Either output pointer may be null when the caller does not need it.
TEST_F(VertexFormatTest, HasUsageFindsTheFirstElementOfTheUsage) {
    int offset = -5, count = -5;
    EXPECT_TRUE(device->VertexFormats[1].HasUsage(cVertexUsage::TexCoord, &offset, &count));
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(device->VertexFormats[2].HasUsage(cVertexUsage::TexCoord, &offset, nullptr));
    EXPECT_EQ(offset, 16);  // "TexCoord0"; "TexCoord1" has no usage
    EXPECT_TRUE(device->VertexFormats[10].HasUsage(cVertexUsage::Weights, &offset, &count));
    EXPECT_EQ(offset, 72);
    // Reset because the lookups above overwrote them; a failed lookup must leave both outputs
    // untouched.
    offset = count = -5;
    EXPECT_FALSE(device->VertexFormats[0].HasUsage(cVertexUsage::Normal, &offset, &count));
    EXPECT_EQ(offset, -5);
    EXPECT_EQ(count, -5);
}

// Add returns the index of the new element, and the size grows with it: 12 bytes of position plus
// one float is 16. Built-in formats take ids 0 to 11, so the first one added gets 12.
TEST_F(VertexFormatTest, ApplicationFormatsFollowTheBuiltIns) {
    cVertex::Format f;
    EXPECT_EQ(f.Add("Pos", cVertexUsage::Position, cVertexType::Float, 3), 0);
    EXPECT_EQ(f.Add("Extra", cVertexUsage::None, cVertexType::Float, 1), 1);
    EXPECT_EQ(f.GetVertexSize(), 16);
    EXPECT_EQ(cRender::AddVertexFormat(f), 12);
    // One invalid element, here three bytes, makes the whole format refused with -1, although its
    // first two elements were accepted before.
    f.Add("Bad", cVertexUsage::None, cVertexType::UByte, 3);
    EXPECT_EQ(cRender::AddVertexFormat(f), -1);
}

} // namespace
