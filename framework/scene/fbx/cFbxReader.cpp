/*
 * Turns a path or a byte buffer into a node tree by choosing between the binary and the ASCII
 * parser. Load calls Read, which loads the bytes and passes them to ReadMemory; the reason for a
 * failure travels back as text, and Load alone logs it.
 */
#include "framework/scene/fbx/cFbxReader.h"

#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/scene/fbx/FbxParsers.h"

#include <cstring>
#include <vector>

namespace comms {

cFbxReader::Result cFbxReader::ReadMemory(const uint8_t* data, size_t size, cFbxTree* tree, std::string* error) {
    std::string why;
    *tree = cFbxTree();
    // The size is tested first so that memcmp can't run past a short buffer. Whatever lacks the
    // magic goes to the ASCII parser, which then has to refuse what isn't FBX.
    const bool binary = size >= sizeof(kFbxBinaryMagic) && std::memcmp(data, kFbxBinaryMagic, sizeof(kFbxBinaryMagic)) == 0;
    const bool ok = binary ? ParseFbxBinary(data, size, tree, &why) : ParseFbxAscii(data, size, tree, &why);
    if (ok) return Ok;
    *tree = cFbxTree();
    if (error != nullptr) *error = why;
    return Damaged;
}

cFbxReader::Result cFbxReader::Read(const char* path, cFbxTree* tree, std::string* error) {
    *tree = cFbxTree();
    // Through the program's file sources, so a user's copy of a data file is preferred.
    cFile file;
    // A null path is reported as CantOpen, like a file that fails to load.
    if (path == nullptr || !cIO::LoadFile(path, &file, false)) {
        if (error != nullptr) *error = "cannot open or read the file";
        return CantOpen;
    }
    return ReadMemory(file.GetData(), size_t(file.GetCount()), tree, error);
}

bool cFbxReader::Load(const char* path, cFbxTree* tree) {
    std::string error;
    const Result r = Read(path, tree, &error);
    if (r == Ok) return true;
    cLog::Warning(r == CantOpen ? "Unable to open file \"%s\"%s%s" : "Unable to import file \"%s\"%s%s", path,
                  cLog::EndLn.ToCharPtr(), error.c_str());
    return false;
}

} // namespace comms
