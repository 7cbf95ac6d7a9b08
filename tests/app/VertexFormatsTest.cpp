// The application's four vertex formats: registered after the renderer's twelve built-in ones,
// so they get the ids 12 to 15, with their elements in order.
#include "app/AppCallbacks.h"

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace comms;

namespace {

// One expected element of a format. `count` is the number of components of `type`, so Float with 2
// takes 8 bytes and UByte with 4 takes 4.
struct Element {
    std::string name;
    cVertexUsage::Enum usage;
    cVertexType::Enum type;
    int count;
};

class VertexFormats : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording device has to be installed before Init, so that the formats Init registers
        // land in its VertexFormats list, which the test counts and reads.
        device = new cRecordingDevice;
        cRender::SetInstance(device);
        ASSERT_TRUE(cRender::Init(nullptr, 0));
    }
    void TearDown() override { cRender::Free(true); }
    cRecordingDevice* device = nullptr;
};

TEST_F(VertexFormats, GetTheIdsTwelveToFifteenWithTheirElementsInOrder) {
    // The ids checked below follow from this count: one built-in format more or fewer would shift
    // all four.
    ASSERT_EQ(device->VertexFormats.size(), 12u);
    cMain_RegisterVertexFormats();
    EXPECT_EQ(VertexUVTS::FormatID, 12);
    EXPECT_EQ(VertexTS::FormatID, 13);
    EXPECT_EQ(VertexPC::FormatID, 14);
    EXPECT_EQ(VertexTBN::FormatID, 15);
    ASSERT_EQ(device->VertexFormats.size(), 16u);

    using U = cVertexUsage;
    using T = cVertexType;
    // Rows stand in id order: VertexUVTS, VertexTS, VertexPC, VertexTBN.
    const std::vector<Element> expected[4] = {
        {{"TexCoord", U::TexCoord, T::Float, 2}, {"Color", U::None, T::UByte, 4}, {"Specular", U::None, T::UByte, 4}},
        {{"Pos", U::Position, T::Float, 3},
         {"TexCoord", U::TexCoord, T::Float, 2},
         {"Color", U::None, T::UByte, 4},
         {"Specular", U::None, T::UByte, 4}},
        {{"Pos", U::Position, T::Float, 3}, {"Color", U::None, T::UByte, 4}},
        {{"Pos", U::Position, T::Float, 3},
         {"TexCoord", U::TexCoord, T::Float, 2},
         {"N", U::None, T::UByte, 4},
         {"T", U::None, T::UByte, 4},
         {"B", U::None, T::UByte, 4}},
    };
    // Bytes per vertex, the sum of a row's elements without padding: 8+4+4, 12+8+4+4, 12+4 and
    // 12+8+4+4+4.
    const int sizes[4] = {16, 28, 16, 32};
    for (int f = 0; f < 4; ++f) {
        const cVertex::Format& format = device->VertexFormats[12 + f];
        // Fatal on a mismatch, because the loop below runs to format.Count() and would index past
        // the end of a shorter expected row.
        ASSERT_EQ(format.Count(), static_cast<int>(expected[f].size())) << "format " << 12 + f;
        for (int e = 0; e < format.Count(); ++e) {
            EXPECT_EQ(std::string(format[e].Name.ToCharPtr()), expected[f][e].name) << f << "/" << e;
            EXPECT_EQ(format[e].Usage, expected[f][e].usage) << f << "/" << e;
            EXPECT_EQ(format[e].Type, expected[f][e].type) << f << "/" << e;
            EXPECT_EQ(format[e].Count, expected[f][e].count) << f << "/" << e;
        }
        EXPECT_EQ(cRender::GetVertexSize(12 + f), sizes[f]) << "format " << 12 + f;
    }
}

} // namespace
