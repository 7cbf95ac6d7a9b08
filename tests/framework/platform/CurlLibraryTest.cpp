// libcurl is loaded by the first download, not at the program's start; a missing or wrong library
// gives a message that names it.
#include "framework/platform/CurlLibrary.h"

#include "tests/support/LoadedAtStart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CurlLibrary, TheProgramStartsWithoutItAndItLoadsOnRequest) {
    const std::string listing = LoadedAtStart(MORVANE_BINARY);
    ASSERT_NE(listing.find("libgtk-x11-2.0"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("libcurl"), std::string::npos) << listing;

    const comms::CurlCalls* curl = comms::LoadCurl();
    ASSERT_NE(curl, nullptr) << comms::CurlMissingMessage().ToCharPtr();
    EXPECT_EQ(comms::LoadCurl(), curl);
    EXPECT_TRUE(comms::CurlMissingMessage().IsEmpty());
    CURL* handle = curl->EasyInit();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(curl->EasySetopt(handle, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
    curl->EasyCleanup(handle);
}

TEST(CurlLibrary, AMissingOrWrongLibraryIsNamedInTheMessage) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"libcurl-not-installed.so.4", "the library libcurl-not-installed.so.4 is not installed"},
        // A library that loads but is not libcurl.
        {"libz.so.1", "the library libz.so.1 has no curl_global_init"},
    };
    for (const auto& c : cases) {
        comms::CurlCalls calls = {};
        comms::cStr message;
        EXPECT_FALSE(comms::LoadCurlFrom(c.file, &calls, &message)) << c.file;
        EXPECT_NE(std::string(message.ToCharPtr()).find(c.says), std::string::npos) << message.ToCharPtr();
        EXPECT_EQ(calls.EasyInit, nullptr) << c.file;
    }
}

} // namespace
