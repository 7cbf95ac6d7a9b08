// Unique temporary model files in the user folder's "Temp/".
#include "retopo/tools/RetopoTempMesh.h"

#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

std::string WriteTempMesh(comms::cMeshConatainer& mesh, const char* stem) {
    std::string path;
    // Claiming the name by an exclusive create keeps two merges (or two processes) apart.
    for (int n = 0; n < 1000 && path.empty(); ++n) {
        const std::string name = std::string("Temp/") + stem + "-" + std::to_string(long(getpid())) + "-" +
                                 std::to_string(n) + ".obj";
        // The user folder's path of the name, with its "Temp" folder made on the way; a name in
        // the program folder goes to the write folder as every file the program writes.
        comms::cStr where = comms::cIO::EnsureAbsolutePath(GetSafeFolder(name.c_str()));
        comms::cIO::ReplaceReadPath(&where);
        const std::string candidate = where.ToCharPtr();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            path = candidate;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (path.empty()) {
        comms::cLog::Warning("No temporary file could be made in \"%s\"", GetSafeFolder("Temp/"));
        return "";
    }
    if (!comms::cMeshIO::SaveMesh(mesh, path.c_str())) {
        RemoveTempMesh(path);
        return "";
    }
    return path;
}

void RemoveTempMesh(const std::string& path) {
    if (path.empty()) return;
    std::remove(path.c_str());
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) std::remove((path.substr(0, dot) + ".mtl").c_str());
}
