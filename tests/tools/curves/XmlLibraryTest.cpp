// libxml2 and what it brings are loaded by the first SVG drawing, not at the program's start; a
// missing or wrong library gives a message that names it.
#include "tools/curves/XmlLibrary.h"

#include "tests/support/LoadedAtStart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the program's start first, then loads the library into the test's own process and parses
// with it.
TEST(XmlLibrary, TheProgramStartsWithoutItAndItLoadsOnRequest) {
    const std::string listing = LoadedAtStart(MORVANE_BINARY);
    // A library that the program does load at its start has to be in the listing. Otherwise an
    // empty listing would pass the checks for absence below.
    ASSERT_NE(listing.find("libgtk-x11-2.0"), std::string::npos) << listing;
    for (const char* library : {"libxml2", "libicuuc", "libicudata"})
        EXPECT_EQ(listing.find(library), std::string::npos) << library << " in\n" << listing;

    const XmlCalls* xml = LoadXml();
    ASSERT_NE(xml, nullptr) << XmlMissingMessage().ToCharPtr();
    // Both ways of loading give the same table again, and a successful load leaves no message
    // behind.
    EXPECT_EQ(LoadXml(), xml);
    EXPECT_EQ(LoadXmlForUser(), xml);
    EXPECT_TRUE(XmlMissingMessage().IsEmpty());
    EXPECT_NE(MappedNow().find(kXmlLibraryName), std::string::npos);

    // The table's calls and the library's own deallocator work together on a small document.
    const char document[] = "<svg width=\"3\"><g/></svg>";
    xmlParserCtxtPtr ctxt = xml->CreateMemoryParserCtxt(document, int(std::strlen(document)));
    ASSERT_NE(ctxt, nullptr);
    xml->ParseDocument(ctxt);
    xmlDocPtr doc = ctxt->myDoc;
    // xmlFreeParserCtxt doesn't free the document. Once taken out of the context, it belongs to
    // the test, which frees it at the end.
    ctxt->myDoc = nullptr;
    xml->FreeParserCtxt(ctxt);
    ASSERT_NE(doc, nullptr);
    xmlNode* root = xml->DocGetRootElement(doc);
    ASSERT_NE(root, nullptr);
    // The returned string is a copy that the caller must free with the library's own deallocator.
    // Free points at the library's function pointer, hence the extra dereference.
    xmlChar* width = xml->GetProp(root, reinterpret_cast<const xmlChar*>("width"));
    ASSERT_NE(width, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(width), "3");
    (*xml->Free)(width);
    EXPECT_EQ(xml->HasProp(root, reinterpret_cast<const xmlChar*>("height")), nullptr);
    // Comes last, since root is a node inside the document.
    xml->FreeDoc(doc);
}

// Covers the two ways to fail: a file that can't be opened, and a real library that opens but
// lacks the needed function.
TEST(XmlLibrary, AMissingOrWrongLibraryIsNamedInTheMessage) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"libxml2-not-installed.so.2", "the library libxml2-not-installed.so.2 is not installed"},
        {"libz.so.1", "the library libz.so.1 has no xmlCreateMemoryParserCtxt"},
    };
    for (const auto& c : cases) {
        XmlCalls calls = {};
        comms::cStr message;
        EXPECT_FALSE(LoadXmlFrom(c.file, &calls, &message)) << c.file;
        const std::string text = message.ToCharPtr();
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix.
        EXPECT_EQ(text.rfind("SVG drawings can't be read: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(calls.CreateMemoryParserCtxt, nullptr) << c.file;
    }
}

} // namespace
