// Feeds arbitrary bytes to the reader of exchange requests as the frame step reads
// "Exchange/import.txt": the lines, the option tokens applied to the export settings, the
// "[TexOutput:" lines and the checks of every path. Nothing may crash.
#include "FuzzFolder.h"

#include "ui/files/ExchangeRequest.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The user folder the paths are checked against lives in the fuzz folder.
    setenv("HOME", FuzzFolder().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size >= size_t(kExchangeRequestLimit)) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    const ExchangeRequest request = ParseExchangeRequest(text);
    ExchangePathAllowed(request.Path);
    ExchangePathAllowed(request.ReturnPath);
    for (const std::string& line : request.OptionLines) {
        std::string value;
        if (TexOutputValue(line, value)) ExchangePathAllowed(value);
        ApplyExportOptions(line);
    }
    return 0;
}
