/*
 * Checks how a sampler state describes itself, which members it registers, how it saves and loads,
 * and how it turns its four indices into a renderer state id. The names behind the indices live in
 * enumerations that are fetched by name through cEnums, apart from the state object, so a state
 * can rebuild them without losing its own values. The id lookup needs a renderer service: a
 * FakeServices object on the stack supplies one and records the request, and without it the lookup
 * yields -1.
 */
#include "framework/classes/cEnum.h"
#include "framework/classes/cEnums.h"
#include "framework/classes/cSamplerState.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <string>

using namespace comms;

namespace {

TEST(SamplerState, DescribesItselfByName) {
    struct Case {
        int filter, s, t, r;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, " (Nearest, Wrap, Wrap, Wrap)"},
        {3, 1, 0, 1, " (Trilinear, Clamp, Wrap, Clamp)"},
        {5, 1, 1, 1, " (Trilinear Aniso, Clamp, Clamp, Clamp)"},
        {4, 0, 1, 0, " (Bilinear Aniso, Wrap, Clamp, Wrap)"},
    };
    for (const Case& c : cases) {
        cSamplerState state;
        state.Filter = c.filter;
        state.s = c.s;
        state.t = c.t;
        state.r = c.r;
        bool done = false;
        EXPECT_EQ(std::string(state.ToString(&done).ToCharPtr()), c.text);
        EXPECT_TRUE(done);
    }
}

TEST(SamplerState, DefaultIsNearestWrapAndRegistersFourIndexMembers) {
    cSamplerState state;
    bool done = false;
    EXPECT_EQ(std::string(state.ToString(&done).ToCharPtr()), " (Nearest, Wrap, Wrap, Wrap)");
    const char* names[] = {"Filter", "s", "t", "r"};
    ASSERT_EQ(state.GetAmountOfElements(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(state.GetElementID(i), names[i]);
}

TEST(SamplerState, ResetRefillsTheEnumerationsAndKeepsTheMembers) {
    cSamplerState state;
    state.Filter = 2;
    // One enumeration is emptied and the other gets a surplus entry, so the counts 6 and 2 further
    // down hold only if CustomCtor rebuilds both lists rather than appending to what is there.
    cEnums::Get("cSamplerState_Filter")->Clear();
    cEnums::Get("cSamplerState_AddressMode")->Add("Mirror");
    state.CustomCtor();
    EXPECT_EQ(state.Filter, 2);
    cEnum* filters = cEnums::Get("cSamplerState_Filter");
    ASSERT_EQ(filters->Values.Count(), 6);
    EXPECT_STREQ(filters->GetNameOfValue(5), "Trilinear Aniso");
    EXPECT_EQ(cEnums::Get("cSamplerState_AddressMode")->Values.Count(), 2);
}

TEST(SamplerState, SavesModesByNameAndReadsThemBack) {
    cSamplerState state;
    state.Filter = 3;
    state.t = 1;
    cStr text;
    ASSERT_TRUE(state.WriteToString(&text));
    EXPECT_NE(std::string(text.ToCharPtr()).find("Trilinear"), std::string::npos) << text.ToCharPtr();
    cSamplerState back;
    ASSERT_TRUE(back.ReadFromString(text));
    EXPECT_EQ(back.Filter, 3);
    EXPECT_EQ(back.s, 0);
    EXPECT_EQ(back.t, 1);
}

TEST(SamplerState, AsksTheRendererForItsCombination) {
    testing_classes::FakeServices fake;
    cSamplerState state;
    state.Filter = 5;
    state.s = 1;
    state.r = 1;
    // t keeps its default 0 between two ones, so the expected 5, 1, 0, 1 also fixes the argument
    // order: filter, s, t, r.
    EXPECT_EQ(state.GetSamplerStateID(), testing_classes::FakeServices::SamplerId(5, 1, 0, 1));
    ASSERT_EQ(fake.SamplerRequests.size(), 1u);
    EXPECT_EQ(fake.SamplerRequests[0], (std::vector<int>{5, 1, 0, 1}));
}

TEST(SamplerState, NoRendererGivesNoState) {
    cSamplerState state;
    EXPECT_EQ(state.GetSamplerStateID(), -1);
}

} // namespace
