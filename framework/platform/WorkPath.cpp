#include "framework/platform/WorkPath.h"

#include "framework/platform/Main.h"
#include "framework/platform/ResFile.h"
#include "framework/platform/cIO.h"

namespace comms {

namespace {

constexpr int kMaxDataPath = 511;
constexpr unsigned long long kNoHandle = static_cast<unsigned long long>(-1);

cStr ReadDataPathFile() {
    const unsigned long long handle = RReset("morv_data_path.txt");
    if (handle == kNoHandle) return cStr();
    char text[kMaxDataPath + 1] = {};
    const unsigned int read = RBlockRead(handle, text, kMaxDataPath);
    RClose(handle);
    return cMain_DataPathLine(text, static_cast<int>(read));
}

} // namespace

cStr cMain_DataPathLine(const char* text, int length) {
    if (length > kMaxDataPath) length = kMaxDataPath;
    int end = 0;
    // A folder name written by an editor ends in a line break, which is no part of the name.
    while (end < length && text[end] != '\0' && text[end] != '\r' && text[end] != '\n') ++end;
    cStr line;
    line.Copy(text, 0, end);
    return line;
}

cStr cMain_ResolveWorkPath() {
    cMain_WorkPath.Clear();
    cStr folder = cIO::GetEnvironmentVariable("MORV_FILES_PATH");
    if (folder.IsEmpty()) folder = ReadDataPathFile();
    if (folder.IsEmpty()) {
        folder = cIO::GetUserFolder();
        folder.Append("/MorvaneV3", 0, 10);
        cMain_WorkPath = folder;
    }
    cIO::SetDefaultSourceWriteFolder(folder.ToCharPtr());
    // The log and the settings are written from the first line of a first start on.
    cIO::CreatePath(folder.ToCharPtr());
    return folder;
}

} // namespace comms
