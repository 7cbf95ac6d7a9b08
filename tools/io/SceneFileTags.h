/// The block tags of the native scene file and the helpers that frame its blocks (every block
/// is a packed four-character tag, a 32-bit payload size and the payload) and walk the tools' chunks.
#pragma once

#include "MC/volume/VoxSceneFile.h"
#include "ui/tools/BasicTool.h"

#include <string>

namespace scenetags {

constexpr unsigned kMESH = TagWord("MESH");
constexpr unsigned kRNDR = TagWord("RNDR");
constexpr unsigned kNSYZ = TagWord("NSYZ");
constexpr unsigned kNBLN = TagWord("NBLN");
constexpr unsigned kSSPC = TagWord("SSPC");
constexpr unsigned kMSSK = TagWord("MSSK");
constexpr unsigned kEPTH = TagWord("EPTH");
constexpr unsigned kSYPL = TagWord("SYPL");
constexpr unsigned kLR01 = TagWord("LR01");
constexpr unsigned kMTLS = TagWord("MTLS");
constexpr unsigned kMTEX = TagWord("MTEX");
constexpr unsigned kOBJS = TagWord("OBJS");
constexpr unsigned kRNTS = TagWord("RNTS");
constexpr unsigned kUVST = TagWord("UVST");
constexpr unsigned kSUBD = TagWord("SUBD");
constexpr unsigned kVMAP = TagWord("VMAP");
constexpr unsigned kVMTP = TagWord("VMTP");
constexpr unsigned kPOS0 = TagWord("POS0");
constexpr unsigned kUVS0 = TagWord("UVS0");
constexpr unsigned kSAR7 = TagWord("SAR7");
constexpr unsigned kMAQ2 = TagWord("MAQ2");
constexpr unsigned kMAQ1 = TagWord("MAQ1");
constexpr unsigned kPBF1 = TagWord("PBF1");
constexpr unsigned kSURF = TagWord("SURF");
constexpr unsigned kSUR1 = TagWord("SUR1");

/// The format version the first block carries in its size field.
constexpr unsigned kVersion = 1;

/// The geometry-and-faces version of a tag: 2..9 for "SUR2".."SUR9", 5..7 for "SAR5".."SAR7",
/// 0 for "SURF", 1 for "SUR1"; -1 for any other tag.
int GeometryVersion(unsigned tag);

/// The tag's four characters in reading order, for the log.
std::string TagText(unsigned tag);

/// Calls `f(tool, chunk, magic)` for every save chunk of every installed tool, in tool order,
/// with the tool's current save-chunk index set; magic 0 (no chunk) included. Stops when `f`
/// returns true.
template <class F>
void ForEachToolChunk(F f) {
    for (int t = 0; t < BasicTool::Tools.NValues; ++t) {
        BasicTool* tool = BasicTool::Tools[t];
        if (tool == nullptr) continue;
        const int chunks = tool->GetNumSaveChunks();
        for (int c = 0; c < chunks; ++c) {
            tool->SaveChunkIndex = c;
            if (f(tool, c, tool->GetSaveMagic())) return;
        }
    }
}

} // namespace scenetags
