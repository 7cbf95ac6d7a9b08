// The framework class registry as the program's start-up fills it: the explorer's editable spline
// is filed with the standard classes, so it can be created by its name.
#include "app/Startup.h"

#include "framework/classes/cClass.h"
#include "framework/classes/cClassInit.h"
#include "framework/classes/cClassStorage.h"
#include "framework/render/cSpline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Registration happens once per process, so the check runs in a fresh copy of the test program
// that has built no framework object before the start-up's hooks are in.
std::string CreateSplineByName() {
    InstallStartupHooks();
    comms::cClass_InitStandardClasses();
    if (comms::cClass_GetClassFromPalette("cSpline") == nullptr) return "\"cSpline\" is not registered";
    std::unique_ptr<comms::cClass> made(comms::cClass_NewMemberType("cSpline"));
    auto* spline = dynamic_cast<comms::cSpline*>(made.get());
    if (spline == nullptr) return "the class made under \"cSpline\" is not a spline";
    // Made through its class: its reflective defaults are set and its members are registered.
    if (spline->SetUniformSampledNodeCount != 10 || spline->WidgetID != -1) return "the spline lacks its defaults";
    if (spline->GetAmountOfElements() == 0) return "the spline's members are not registered";
    return "";
}

TEST(ClassRegistryStartup, TheStartupFilesTheSplineSoItCanBeCreatedByName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        const std::string failure = CreateSplineByName();
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        std::fflush(stderr);
        std::_Exit(failure.empty() ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

} // namespace
