/*
 * Writes a mesh's materials as LWO2 "CLIP" and "SURF" chunks. WriteClips runs first and returns a
 * table of clip numbers, four slots per material, which WriteSurface then uses to refer to the
 * images. Nested blocks are assembled in temporary memory files and appended to their parent once
 * complete, while fixed-size values get a header whose size is given by hand. A surface's kept
 * "NODS" data is read back, completed and written again, so its existing nodes survive.
 */
#include "framework/meshes/LwoSurfaces.h"

#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/LwoNodes.h"
#include "framework/meshes/LwoWriter.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cFile.h"

#include <string>

namespace comms {

namespace {

// Colour, specular, bump and normal map: the map slots that reach the file.
constexpr int kWrittenSlots = 4;
constexpr int kNormalMapSlot = 3;
// The clip text buffer holds 511 characters and its terminator.
constexpr int kClipTextLimit = 511;
// The smoothing angle of a surface that has none: the float nearest pi / 3.
constexpr float kDefaultSmoothing = 1.0471976f;

// `uvSets` is indexed unchecked and needs an entry for every surface; a set number outside
// TextureNames is allowed and gives an empty name.
const char* UvSetName(const cMeshConatainer& mesh, const std::vector<int>& uvSets, int surface) {
    const int set = uvSets[static_cast<size_t>(surface)];
    // A surface whose UV set has no name names none.
    return set >= 0 && set < mesh.TextureNames.Count() ? mesh.TextureNames[set].ToCharPtr() : "";
}

std::string ClipText(const cStr& fileName) {
    // Works on a copy, since removing the path changes the string. NeedFullTexPathNow is shared
    // state and has to be set before the export starts.
    cStr text = fileName;
    if (!AppExchange::NeedFullTexPathNow) text.RemoveFilePath();
    return std::string(text.ToCharPtr()).substr(0, kClipTextLimit);
}

void AddStil(const char* text, cFile& parent) {
    cFile body;
    WriteS0(text, body);
    AddSubChunk(parent, LwoId("STIL"), body);
}

// Writes one "CLIP" per distinct clip text and gives each used slot its clip number; slots
// without a file get -1.
std::vector<int> WriteClips(const cMeshConatainer& mesh, cFile& out) {
    // Row m starts at m * 4, so material 2, slot 1 is entry 9. The -1 stays in slots without a
    // file.
    std::vector<int> clips(static_cast<size_t>(mesh.Materials.Count()) * kWrittenSlots, -1);
    std::vector<std::string> names;
    for (int m = 0; m < mesh.Materials.Count(); ++m)
        for (int slot = 0; slot < kWrittenSlots; ++slot) {
            const cStr& file = mesh.Materials[m].Maps[slot].File;
            if (file.IsEmpty()) continue;
            // Texts are compared after the path is removed and the length cut, so with short paths
            // two files of the same name in different folders share one clip.
            const std::string text = ClipText(file);
            size_t found = 0;
            while (found < names.size() && names[found] != text) ++found;
            if (found == names.size()) {
                names.push_back(text);
                cFile body;
                // The name is already in the list, so numbering starts at 1 and agrees with found
                // + 1 below: the third distinct text has size 3 and index 2.
                WriteU4(static_cast<uint32_t>(names.size()), body);
                AddStil(text.c_str(), body);
                cFile flag;
                const unsigned char bytes[4] = {0x08, 0x00, 0x00, 0x80};
                flag.WriteBytes(bytes, 4);
                AddSubChunk(body, LwoId("FLAG"), flag);
                AddChunk(out, LwoId("CLIP"), body);
            }
            clips[static_cast<size_t>(m) * kWrittenSlots + static_cast<size_t>(slot)] =
                static_cast<int>(found) + 1;
        }
    return clips;
}

void WriteValue(unsigned int tag, float value, cFile& body) {
    // The 6 covers the 4-byte float and the U2 after it; a change to the fields needs a new size
    // here.
    WriteSubHeader(tag, 6, body);
    WriteFloat(value, body);
    WriteU2(0, body);
}

// The ordinal of a block with clip number `clip`: the step is chosen for at least as many blocks
// as the clip number, so the one character never wraps to the terminator.
void WriteOrdinal(int surfaces, int clip, cFile& body) {
    // With 5 surfaces and clip 3 the count is 15, the step 8 and the character 0x98. With 1
    // surface, 3 > 3 fails, so the count becomes 4, the step 16 and the character 0xB0.
    const int count = 3 * surfaces > clip ? 3 * surfaces : clip + 1;
    char ordinal[2];
    make_ord(count, clip, ordinal);
    // Clip 128 is written at step 1, and 128 - 128 is 0, which would make the ordinal an empty
    // string.
    if (ordinal[0] == 0) ordinal[0] = 1;
    WriteS0(ordinal, body);
}

void WriteBlock(unsigned int channel, int clip, int surfaces, const char* uvName, cFile& body) {
    cFile header;
    WriteOrdinal(surfaces, clip, header);
    cFile chan;
    WriteU4(channel, chan);
    AddSubChunk(header, LwoId("CHAN"), chan);
    cFile opacity;
    WriteU2(0, opacity);
    WriteFloat(1.0f, opacity);
    WriteU2(0, opacity);
    AddSubChunk(header, LwoId("OPAC"), opacity);

    cFile block;
    // The ordinal, channel and opacity belong inside "IMAP", which opens the block; projection,
    // image, wrap and UV map follow as its siblings.
    AddSubChunk(block, LwoId("IMAP"), header);
    WriteSubHeader(LwoId("PROJ"), 2, block);
    WriteU2(5, block);
    cFile image;
    WriteVX(static_cast<uint32_t>(clip), image);
    AddSubChunk(block, LwoId("IMAG"), image);
    WriteSubHeader(LwoId("WRAP"), 4, block);
    WriteU2(1, block);
    WriteU2(1, block);
    cFile uv;
    WriteS0(uvName, uv);
    AddSubChunk(block, LwoId("VMAP"), uv);
    AddSubChunk(body, LwoId("BLOK"), block);
}

void AddNormalMapNode(LwoNodeRoot& root, const cSurface& surface, const char* uvName) {
    // The node name must match the source name given to AddConnector below, because connections
    // refer to nodes by name.
    LwoNodeTree* tag = root.AddServer("NormalMap", "NormalMap (HDB)");
    if (tag == nullptr) return;
    LwoNodeTree* data = NewLwoTree(LwoId("NDTA"));
    // The tree owns each node from here on, and filling it afterwards works because the pointer
    // stays valid.
    tag->AddChild(data);
    data->AddChild(NewLwoData(LwoId("IINY"), {0, 0, 0, 1}));
    LwoNodeTree* image = NewLwoTree(LwoId("IIMG"));
    data->AddChild(image);
    LwoNodeTree* clip = NewLwoTree(LwoId("CLIP"));
    image->AddChild(clip);
    // The node keeps the full stored path, whatever the clips keep.
    clip->AddChild(NewLwoString(LwoId("STIL"), surface.Maps[kNormalMapSlot].File.ToCharPtr()));
    data->AddChild(NewLwoData(LwoId("IMAP"), {0, 0, 0, 5}));
    data->AddChild(NewLwoString(LwoId("IUVI"), uvName));
    // The target is the node named after the surface, which WriteNodes adds before calling this.
    root.AddConnector("NormalMap (HDB)", "Normal", surface.Name.ToCharPtr(), "Normal");
}

void WriteNodes(const cSurface& surface, bool normalMap, const char* uvName, cFile& body) {
    LwoNodeRoot root;
    for (int i = 0; i < surface.Chunks.Count(); ++i) {
        const cSurface::Chunk& kept = surface.Chunks[i];
        // Other kept chunks are passed over. Several "NODS" chunks would all be joined in the one
        // root.
        if (static_cast<unsigned int>(kept.Tag) != LwoId("NODS")) continue;
        cFile graph;
        graph.Copy(kept.Data.m_List, kept.Data.Count(), "NODS");
        root.Restore(graph);
    }
    // Has to come after the restore, or the defaults would be added beside a graph that already
    // has them, and before AddServer, which returns null without "NNDS".
    root.CheckStandartNodes();
    root.AddServer("Surface", surface.Name.ToCharPtr());
    if (normalMap) AddNormalMapNode(root, surface, uvName);
    cFile nodes;
    root.Store(nodes);
    AddSubChunk(body, LwoId("NODS"), nodes);
}

// `clips` points at this material's four entries in the table from WriteClips. Slots 0 and 1
// become texture blocks and slot 3 a node, while slot 2 is not used here.
void WriteSurface(const cMeshConatainer& mesh, int m, const int* clips, const char* uvName,
                  cFile& out) {
    const cSurface& s = mesh.Materials[m];
    cFile body;
    WriteS0(s.Name.ToCharPtr(), body);
    WriteS0("", body);
    WriteSubHeader(LwoId("SMAN"), 4, body);
    // The stored angle is turned into its supplement: a SmoothingAngle of 2.0 is written as about
    // 1.1416.
    WriteFloat(s.Smoothing ? static_cast<float>(3.1415926 - static_cast<double>(s.SmoothingAngle))
                           : kDefaultSmoothing,
               body);
    // Three 4-byte floats and a U2 make 14 bytes.
    WriteSubHeader(LwoId("COLR"), 14, body);
    WriteFloat(s.Color.r, body);
    WriteFloat(s.Color.g, body);
    WriteFloat(s.Color.b, body);
    WriteU2(0, body);
    // The file holds one number here, so the green component stands for the whole colour, as it
    // does for specular and gloss.
    WriteValue(LwoId("DIFF"), s.Diffuse.g, body);
    WriteValue(LwoId("SPEC"), s.Specular.g, body);
    WriteValue(LwoId("LUMI"), s.Luminosity, body);
    WriteValue(LwoId("REFL"), s.Reflection, body);
    WriteValue(LwoId("TRAN"), s.Transparency, body);
    WriteValue(LwoId("TRNL"), s.Translucency, body);
    WriteValue(LwoId("GLOS"), s.Gloss.g, body);
    WriteValue(LwoId("BUMP"), s.BumpStrength, body);
    const int surfaces = mesh.Materials.Count();
    if (clips[0] > 0) WriteBlock(LwoId("COLR"), clips[0], surfaces, uvName, body);
    if (clips[1] > 0) WriteBlock(LwoId("SPEC"), clips[1], surfaces, uvName, body);
    // Written for every surface, so one without a normal map still gets a graph with its "Surface"
    // node.
    WriteNodes(s, clips[kNormalMapSlot] > 0, uvName, body);
    AddChunk(out, LwoId("SURF"), body);
}

} // namespace

void AddLwoClipsAndSurfaces(const cMeshConatainer& mesh, const std::vector<int>& surfaceUvSet,
                            cFile& out) {
    if (mesh.Materials.Count() == 0) return;
    // Surfaces refer to clips by number, so the table must be finished before the first surface is
    // written.
    const std::vector<int> clips = WriteClips(mesh, out);
    for (int m = 0; m < mesh.Materials.Count(); ++m)
        WriteSurface(mesh, m, &clips[static_cast<size_t>(m) * kWrittenSlots],
                     UvSetName(mesh, surfaceUvSet, m), out);
}

} // namespace comms
