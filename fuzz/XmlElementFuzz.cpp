// Feeds arbitrary text to both XML element parsers (the class engine's and the framework's):
// neither may crash, hang or read past the text, and an element that parses must print.
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/classes/cXml.h"
#include "framework/core/CoreHooks.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    // The class engine's parser reads up to the terminator, as it does with a file's text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    xmlQuote element;
    if (element.Load(text.c_str()) > 0) {
        DString printed;
        element.GetXMLSource(&printed, 0);
    }
    comms::cXml framework;
    if (framework.ReadFromText(reinterpret_cast<const char*>(data), static_cast<int>(size))) {
        comms::cStr printed;
        framework.GetXMLSource(&printed, 0);
    }
    return 0;
}
