// The framework class registry as the program's start-up fills it: the explorer's editable spline
// is filed with the standard classes, in their order, so it can be created by its name.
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

// The standard classes are filed in their fixed order, the editable ones last, so that whatever
// lists the registry lists them so.
std::string FileInOrder() {
    InstallStartupHooks();
    comms::cClass_InitStandardClasses();
    const char* const order[] = {
        "_cFloat",       "_cInt",          "_cStr",          "_cFloat2",       "_cFloat3",       "_cFloat4",
        "_cVec2i",       "_cVec3i",        "_cColor",        "_cBool",         "_cBind",         "_cSliderI",
        "_cSliderF",     "_cEditSliderI",  "_cEditSliderF",  "_cSliderRangedI", "_cSliderRangedF", "_cSeparator",
        "_cImageFile",   "_cModelFile",    "_cAnimFile",     "_cCameraFile",   "_cBspFile",      "_cXmlFile",
        "_cSoundFile",   "_cImageID",      "_cLabel",        "cImageSwatchFile", "cColorEdit",    "cTransform",
        "cSamplerState", "cSpline"};
    const comms::cList<comms::cOneClassStorage*>& records = comms::COMMS_CGARB.Classes;
    int last = -1;
    for (const char* name : order) {
        const comms::cOneClassStorage* record = comms::COMMS_CGARB.FindClass(name);
        if (record == nullptr || record->Prototype == nullptr) return std::string("\"") + name + "\" is not registered";
        int at = 0;
        while (at < records.Count() && records[at] != record) ++at;
        if (at < last) return std::string("\"") + name + "\" is filed before the class listed ahead of it";
        last = at;
    }
    return "";
}

void RunFresh(std::string (*check)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [check] {
        const std::string failure = check();
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        std::fflush(stderr);
        std::_Exit(failure.empty() ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

TEST(ClassRegistryStartup, TheStartupFilesTheSplineSoItCanBeCreatedByName) { RunFresh(CreateSplineByName); }

TEST(ClassRegistryStartup, TheStandardClassesAreFiledInTheirOrder) { RunFresh(FileInOrder); }

} // namespace
