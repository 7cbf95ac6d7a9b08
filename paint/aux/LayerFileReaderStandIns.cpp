// The least form of the layer set readers until the auxiliary paint tools build them: each
// says in the log that it read nothing and leaves the layers as they are.
#include "paint/aux/LayerFileReaders.h"

#include "framework/platform/cLog.h"

namespace {

bool NotRead(const char* what, const char* path) {
    comms::cLog::Message("%s: layer files cannot be read yet, \"%s\" left unread", what, path != nullptr ? path : "");
    return false;
}

} // namespace

bool LoadLayersFromPSD(const char* path) { return NotRead("LoadLayersFromPSD", path); }
bool LoadSpecLayersFromPSD(const char* path) { return NotRead("LoadSpecLayersFromPSD", path); }
bool LoadLayersFromEXR(const char* path) { return NotRead("LoadLayersFromEXR", path); }
bool LoadLayersFromEXRPSD(const char* path) { return NotRead("LoadLayersFromEXRPSD", path); }
