/// libxml2, loaded by the first SVG drawing read rather than linked: the program's start then maps
/// none of it nor what it brings (ICU and its data, lzma). The headers give only the types.
#pragma once

#include "framework/core/cStr.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlversion.h>

/// The libxml2 entry points the SVG reader uses. `Free` is the library's deallocator variable,
/// read at each call, as `xmlFree` is.
struct XmlCalls {
    decltype(&xmlCreateMemoryParserCtxt) CreateMemoryParserCtxt;
    decltype(&xmlCtxtUseOptions) CtxtUseOptions;
    decltype(&xmlParseDocument) ParseDocument;
    decltype(&xmlFreeParserCtxt) FreeParserCtxt;
    decltype(&xmlStopParser) StopParser;
    decltype(&xmlSAX2EntityDecl) SAX2EntityDecl;
    decltype(&xmlDocGetRootElement) DocGetRootElement;
    decltype(&xmlFreeDoc) FreeDoc;
    decltype(&xmlGetProp) GetProp;
    decltype(&xmlHasProp) HasProp;
    xmlFreeFunc* Free;
};

/// The library file as its package installs it, for the interface of the headers built against.
constexpr const char* kXmlLibraryName = "libxml2.so.2";
static_assert(LIBXML_VERSION >= 20900 && LIBXML_VERSION < 30000, "kXmlLibraryName names another interface");
#ifdef LIBXML_THREAD_ALLOC_ENABLED
#error "the deallocator is a per-thread function here, not the variable the table reads"
#endif

/// The library, loaded by the first call from any thread and kept; nullptr when it is missing or
/// lacks an entry point, and then `XmlMissingMessage` says which. Every later call gives the same
/// answer without looking again.
const XmlCalls* LoadXml();
/// Why `LoadXml` gave nullptr; empty while it has not failed.
comms::cStr XmlMissingMessage();
/// `LoadXml` for a drawing the user reads: when it gives nullptr the message is logged, and shown
/// in a box the first time this happens on the main thread.
const XmlCalls* LoadXmlForUser();

/// Loads the named file and fills `calls` from it; false with the user's message in `message`
/// when it cannot be loaded or lacks an entry point. The library stays loaded on success.
bool LoadXmlFrom(const char* fileName, XmlCalls* calls, comms::cStr* message);
