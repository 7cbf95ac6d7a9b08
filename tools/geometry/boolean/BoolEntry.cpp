// The entries of the booleans: `boolean` with its jittered retries, and `TestBool` on the PLY
// files of the working folder.
#include "tools/geometry/boolean/bool_struct.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/ShowMessageBox.h"

#include <filesystem>
#include <string>

namespace {

constexpr int kAttempts = 4;
constexpr double kJitter = 10;

std::string InWorkingFolder(const char* name) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string(name) : (here / name).string();
}

} // namespace

bool BasicMesh::boolean(BasicMesh& a, BasicMesh& b, bool) {
    bool_struct bs;
    bs.A = &a;
    bs.B = &b;
    bs.DropOutsideA = bs.DropOutsideB = true;
    // A degenerate contact is met before anything is made; moving b a little usually clears it.
    // Meshes beyond the working lists stay beyond them however b moves, so b is left as it was.
    bool made = false;
    for (int attempt = 0; attempt < kAttempts && !made && !bs.BeyondLimits; ++attempt) {
        made = bs.do_boolean();
        if (!made && !bs.BeyondLimits) b.randshift(kJitter);
    }
    bs.Result.RemoveDeadVerts(*this);
    return made;
}

void TestBool() {
    BasicMesh m1, m2, m3;
    // The reader names a missing or damaged file in its warning.
    if (!m1.ReadFromPly(InWorkingFolder("!arg1.ply").c_str()) || !m2.ReadFromPly(InWorkingFolder("!arg2.ply").c_str()))
        return;
    m1.scale(128);
    m2.scale(128);
    m1.invertNormals();
    m2.invertNormals();
    if (!m3.boolean(m1, m2, false)) {
        // The inputs stay as they were and an earlier result is not replaced by an empty one.
        ShowMessageBox(comms::cCoreHooks::Localised("BOOL_NOT_MADE"), " ", 0);
        return;
    }
    m3.invertNormals();
    m3.WriteToPly(InWorkingFolder("!rt.ply").c_str());
}
