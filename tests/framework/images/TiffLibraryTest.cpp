// libtiff and the codecs it brings are loaded by the first TIFF file, not at the program's start;
// a missing or wrong library gives a message that names it.
#include "framework/images/TiffLibrary.h"

#include "tests/support/LoadedAtStart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TiffLibrary, TheProgramStartsWithoutItAndItLoadsOnRequest) {
    const std::string listing = LoadedAtStart(MORVANE_BINARY);
    ASSERT_NE(listing.find("libgtk-x11-2.0"), std::string::npos) << listing;
    for (const char* library : {"libtiff", "libwebp", "libLerc", "libjbig", "libdeflate"})
        EXPECT_EQ(listing.find(library), std::string::npos) << library << " in\n" << listing;

    const TiffCalls* tiff = LoadTiff();
    ASSERT_NE(tiff, nullptr) << TiffMissingMessage().ToCharPtr();
    EXPECT_EQ(LoadTiff(), tiff);
    EXPECT_EQ(LoadTiffForUser(), tiff);
    EXPECT_TRUE(TiffMissingMessage().IsEmpty());
    EXPECT_NE(MappedNow().find(kTiffLibraryName), std::string::npos);
    // A missing file is refused by the loaded library, not by a crash.
    const TIFFErrorHandler old = tiff->SetErrorHandler(nullptr);
    EXPECT_EQ(tiff->Open("/nonexistent/morv.tif", "r"), nullptr);
    tiff->SetErrorHandler(old);
}

TEST(TiffLibrary, AMissingOrWrongLibraryIsNamedInTheMessage) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"libtiff-not-installed.so.6", "the library libtiff-not-installed.so.6 is not installed"},
        {"libz.so.1", "the library libz.so.1 has no TIFFOpen"},
    };
    for (const auto& c : cases) {
        TiffCalls calls = {};
        comms::cStr message;
        EXPECT_FALSE(LoadTiffFrom(c.file, &calls, &message)) << c.file;
        const std::string text = message.ToCharPtr();
        EXPECT_EQ(text.rfind("TIFF images can't be read or written: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(calls.Open, nullptr) << c.file;
    }
}

} // namespace
