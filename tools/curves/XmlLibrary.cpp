/*
 * Resolves the libxml2 functions at run time and hands them out as one shared table of pointers.
 * LoadXml and LoadXmlForUser both go through the same LibraryOnce with LoadInstalled as the
 * loader, so they share one outcome and one table. LoadXmlFrom does the actual lookup and can also
 * fill a caller's own table from another file.
 */
#include "tools/curves/XmlLibrary.h"

#include "framework/platform/SharedLibrary.h"

namespace {

constexpr const char* kXmlFeature = "SVG drawings can't be read";

comms::LibraryOnce s_Library;
XmlCalls s_Calls;

bool LoadInstalled(comms::cStr* message) { return LoadXmlFrom(kXmlLibraryName, &s_Calls, message); }

} // namespace

bool LoadXmlFrom(const char* fileName, XmlCalls* calls, comms::cStr* message) {
    // Entries are resolved into a local table and copied out only after success, so a failed load
    // leaves the caller's table untouched.
    XmlCalls x = {};
    const comms::LibraryEntry entries[] = {
        {"xmlCreateMemoryParserCtxt", comms::EntrySlot(x.CreateMemoryParserCtxt)},
        {"xmlCtxtUseOptions", comms::EntrySlot(x.CtxtUseOptions)},
        {"xmlParseDocument", comms::EntrySlot(x.ParseDocument)},
        {"xmlFreeParserCtxt", comms::EntrySlot(x.FreeParserCtxt)},
        {"xmlStopParser", comms::EntrySlot(x.StopParser)},
        {"xmlSAX2EntityDecl", comms::EntrySlot(x.SAX2EntityDecl)},
        {"xmlDocGetRootElement", comms::EntrySlot(x.DocGetRootElement)},
        {"xmlFreeDoc", comms::EntrySlot(x.FreeDoc)},
        {"xmlGetProp", comms::EntrySlot(x.GetProp)},
        {"xmlHasProp", comms::EntrySlot(x.HasProp)},
        {"xmlFree", comms::EntrySlot(x.Free)},
    };
    if (!comms::OpenLibraryEntries(fileName, entries, kXmlFeature, message)) return false;
    *calls = x;
    return true;
}

const XmlCalls* LoadXml() { return s_Library.Get(LoadInstalled) ? &s_Calls : nullptr; }

comms::cStr XmlMissingMessage() { return s_Library.MissingMessage(); }

const XmlCalls* LoadXmlForUser() { return s_Library.GetForUser(LoadInstalled) ? &s_Calls : nullptr; }
