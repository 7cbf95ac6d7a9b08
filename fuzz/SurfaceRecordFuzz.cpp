// Feeds arbitrary bytes to the binary surface record reader: it may not crash or read past the
// file, and whatever it read must be written back whole.
#include "framework/classes/cSurface.h"
#include "framework/platform/cFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    comms::cFile file;
    file.Copy(data, static_cast<int>(size), "fuzz");
    comms::cSurface surface;
    surface.ReStore(file);
    if (file.Pos < 0 || file.Pos > file.Count) abort();
    comms::cFile out;
    if (!surface.Store(out)) abort();
    return 0;
}
