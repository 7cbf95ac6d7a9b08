// Writing the mesh container as OBJ with its MTL library and one OBJ per morph target.
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "framework/meshes/MeshFloatText.h"
#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshObj.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace comms {

namespace {

constexpr int kNoObject = 10000000;  // above every object index
// The map keywords written, by slot.
const char* const kMapKeys[4] = {"map_Kd ", "map_Ks ", "bump ", "map_bump "};

// The attribute lets the compiler check the arguments of each call against its format string, the
// second parameter.
void Put(cData& data, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Put(cData& data, const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    // vsnprintf returns the full length without the terminator, so a result of 1023 still fits and
    // 1024 does not.
    if (n < static_cast<int>(sizeof(line))) {
        data.Write(line, n);
        return;
    }
    // Long names: format again into a buffer of the needed size.
    std::vector<char> big(static_cast<size_t>(n) + 1);
    // The first pass has used up the argument list, so it must be started again before the second.
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    data.Write(big.data(), n);
}

// Writes the same fixed colors for every material; only the name and the maps come from the mesh.
// Slots without a file get no line. A map read from a "disp " entry goes out as "bump ", since
// both share slot 2.
void WriteMtl(const cMeshConatainer& mesh, const char* path) {
    cData mtl;
    mtl.SetFilePn(path, true);
    for (int m = 0; m < mesh.Materials.Count(); ++m) {
        const cSurface& s = mesh.Materials[m];
        Put(mtl,
            "newmtl %s\nNs 100.000\nd 1.00000\nillum 2\nKd 1.00000 1.00000 1.00000\nKa 0.00000 0.00000 0.00000\n"
            "Ks 1.00000 1.00000 1.00000\nKe 0.00000e+0 0.00000e+0 0.00000e+0\n",
            s.Name.ToCharPtr());
        for (int slot = 0; slot < 4; ++slot)
            if (!s.Maps[slot].File.IsEmpty()) Put(mtl, "%s%s\n", kMapKeys[slot], s.Maps[slot].File.ToCharPtr());
    }
    mtl.Finish();  // a library that cannot be written leaves the OBJ without maps, as designed
}

// Elements grouped by the object that first uses them, in index order within each group.
struct Groups {
    std::vector<int> start;  // per object, into `items`
    std::vector<int> items;

    // A counting sort: counts are stored one place further on, so that summing them gives each
    // object's first place in `items`. Owners {1, 0, 1} with 2 objects give start {0, 1, 3} and
    // items {1, 0, 2}. Elements still owned by kNoObject are left out.
    void Build(const std::vector<int>& owner, int objects) {
        start.assign(static_cast<size_t>(objects) + 1, 0);
        for (int o : owner)
            if (o < objects) ++start[static_cast<size_t>(o) + 1];
        for (int i = 0; i < objects; ++i) start[static_cast<size_t>(i) + 1] += start[static_cast<size_t>(i)];
        items.assign(static_cast<size_t>(start[static_cast<size_t>(objects)]), 0);
        // A separate copy of the starts advances while filling, because `start` itself must keep
        // the group limits for the writer.
        std::vector<int> fill(start.begin(), start.end() - 1);
        for (int i = 0; i < static_cast<int>(owner.size()); ++i) {
            const int o = owner[static_cast<size_t>(i)];
            if (o < objects) items[static_cast<size_t>(fill[static_cast<size_t>(o)]++)] = i;
        }
    }
};

// The lowest object index wins, whatever the order of the polygons. Indices outside the list,
// including the -1 of a missing part, are ignored.
void Claim(std::vector<int>& owner, int index, int object) {
    if (index < 0 || index >= static_cast<int>(owner.size())) return;
    int& o = owner[static_cast<size_t>(index)];
    if (object < o) o = object;
}

} // namespace

// Writes the mesh itself into `data`, then each morph target into a file of its own next to it.
// Only the extra files are finished here; finishing `data` is left to the caller.
void cMeshObj::Encode(cMeshConatainer& mesh, cData* data) {
    if (data == nullptr) return;
    EncodeObj(mesh, *data, nullptr);
    // Targets keep their records: saving leaves the caller's mesh as it was.
    for (int t = 0; t < mesh.MorphTargets.Count(); ++t) {
        const cMeshConatainer::MorphTarget* target = mesh.MorphTargets[t];
        if (target == nullptr) continue;
        cStr path = data->FilePn;
        // Cuts the four characters of ".obj", so "face.obj" with a target "smile" gives
        // "face_smile.obj".
        if (path.Length() > 5) path.Copy(data->FilePn.ToCharPtr(), 0, data->FilePn.Length() - 4);
        path.AppendFormat("_%s.obj", target->Name.ToCharPtr());
        cData extra;
        extra.SetFilePn(path.ToCharPtr(), true);
        EncodeObj(mesh, extra, &target->Offsets);
        extra.Finish();
    }
    MT_ChunksWriter::EndAll();
}

// Writes the objects one after another, each with the elements it owns and then its faces.
// Elements belong to the lowest object that uses them, so whatever a face refers to has been
// written in its own group or an earlier one.
void cMeshObj::EncodeObj(cMeshConatainer& mesh, cData& data, const cList<cVec3>* offsets) {
    const int objects = mesh.Objects.Count() < kNoObject ? mesh.Objects.Count() : kNoObject;
    Put(data, "# Wavefront Obj file\r\n# %s\r\n# verts: %d uv-s: %d\r\n", mesh.Name.ToCharPtr(),
        mesh.Positions.Count(), mesh.TexCoords.Count());

    const cStr folder = data.FilePn.GetFilePath();
    cStr base = data.FilePn.GetFileName();
    base.RemoveFileExtension();
    base.Append(".mtl", 0, 4);
    cStr mtlPath = folder;
    mtlPath.Append(base, 0, base.Length());
    // Each OBJ gets a library under its own base name, morph target files included. The mtllib
    // line holds only the file name, since the library lies in the same folder.
    WriteMtl(mesh, mtlPath.ToCharPtr());
    Put(data, "mtllib %s\r\n", base.ToCharPtr());

    // Elements that no polygon claims keep kNoObject, fall into no group and are not written.
    std::vector<int> posOwner(static_cast<size_t>(mesh.Positions.Count()), kNoObject);
    std::vector<int> texOwner(static_cast<size_t>(mesh.TexCoords.Count()), kNoObject);
    std::vector<int> nrmOwner(static_cast<size_t>(mesh.Normals.Count()), kNoObject);
    const cList<cVec<int, 3>>& raw = mesh.Raw;
    // A head with a zero or negative count is stepped over as a single record, so the walk always
    // moves forward.
    auto next = [&](int i) { return i + (raw[i][0] > 0 ? raw[i][0] : 0) + 1; };
    // The last corner must exist too: a head at 4 with 3 corners needs record 7, so at least 8
    // records.
    auto complete = [&](int i) { return raw[i][0] > 0 && i + raw[i][0] < raw.Count(); };
    // One corner without a normal turns normal numbers off in all faces of the file, so that
    // corners with and without them are not mixed.
    bool withNormals = true;
    for (int i = 0; i < raw.Count(); i = next(i)) {
        if (!complete(i)) continue;
        const int o = raw[i][2];
        if (o < 0) continue;
        for (int k = 1; k <= raw[i][0]; ++k) {
            const cVec<int, 3>& c = raw[i + k];
            Claim(posOwner, c[0], o);
            Claim(texOwner, c[1], o);
            if (!withNormals) continue;
            if (c[2] < 0)
                withNormals = false;
            else
                Claim(nrmOwner, c[2], o);
        }
    }
    Groups pos, tex, nrm;
    pos.Build(posOwner, objects);
    tex.Build(texOwner, objects);
    nrm.Build(nrmOwner, objects);
    // File numbers start at 1 and run on through all objects, while the order of writing differs
    // from the mesh order. These tables map a mesh index to its file number; 0 means not written.
    std::vector<int> posNum(posOwner.size(), 0), texNum(texOwner.size(), 0), nrmNum(nrmOwner.size(), 0);
    int posWritten = 0, texWritten = 0, nrmWritten = 0, faces = 0;
    const bool hasTex = mesh.TexCoords.Count() > 0;
    auto number = [](const std::vector<int>& num, int index) {
        return index >= 0 && index < static_cast<int>(num.size()) ? num[static_cast<size_t>(index)] : 0;
    };

    for (int o = 0; o < objects; ++o) {
        Put(data, "\r\ng %s\r\n", mesh.Objects[o].Name.ToCharPtr());
        const size_t so = static_cast<size_t>(o);
        for (int j = pos.start[so]; j < pos.start[so + 1]; ++j) {
            const int i = pos.items[static_cast<size_t>(j)];
            // The offset is added to a copy, so the mesh keeps its base shape. Positions beyond
            // the end of the offset list go out unmoved.
            cVec3 p = mesh.Positions[i];
            if (offsets != nullptr && i < offsets->Count()) p += (*offsets)[i];
            Put(data, "\r\nv %s", Write3Floats(sfloat(p.x), sfloat(p.y), sfloat(p.z)));
            posNum[static_cast<size_t>(i)] = ++posWritten;
        }
        Put(data, "\r\n# %d positions\r\n", pos.start[so + 1] - pos.start[so]);
        for (int j = tex.start[so]; j < tex.start[so + 1]; ++j) {
            const int i = tex.items[static_cast<size_t>(j)];
            const cVec2& t = mesh.TexCoords[i];
            Put(data, "\r\nvt %s", Write2Floats(sfloat(t.x), sfloat(t.y)));
            texNum[static_cast<size_t>(i)] = ++texWritten;
        }
        Put(data, "\r\n# %d texture coordinates\r\n", tex.start[so + 1] - tex.start[so]);
        for (int j = nrm.start[so]; j < nrm.start[so + 1]; ++j) {
            const int i = nrm.items[static_cast<size_t>(j)];
            cVec3 n = mesh.Normals[i];
            // A zero normal has no direction, so the Y axis is written instead.
            if (n.Length() == 0.0f) n = cVec3::AxisY;
            Put(data, "\r\nvn %s", Write3Floats(sfloat(n.x), sfloat(n.y), sfloat(n.z)));
            nrmNum[static_cast<size_t>(i)] = ++nrmWritten;
        }
        Put(data, "\r\n# %d normals\r\n", nrm.start[so + 1] - nrm.start[so]);

        // Starting from -1 makes each group name its material again, even if the previous group
        // ended with the same one.
        int lastMaterial = -1;
        for (int i = 0; i < raw.Count(); i = next(i)) {
            if (raw[i][2] != o || !complete(i)) continue;
            const int material = cMeshConatainer::MaterialOf(raw[i][1]);
            if (material != lastMaterial && material < mesh.Materials.Count())
                Put(data, "\r\nusemtl %s\r\n", mesh.Materials[material].Name.ToCharPtr());
            lastMaterial = material;
            data.Write("f", 1);
            for (int k = 1; k <= raw[i][0]; ++k) {
                const cVec<int, 3>& c = raw[i + k];
                const int p = number(posNum, c[0]);
                const bool cornerTex = c[1] >= 0 && c[1] < mesh.TexCoords.Count();
                // Normals are decided for the whole file, texture coordinates for each corner.
                // Position 5 with normal 2 and no texture coordinate gives "5//2"; the empty
                // middle part keeps the 2 from being read as a texture number.
                if (withNormals && (!hasTex || !cornerTex))
                    Put(data, " %d//%d", p, number(nrmNum, c[2]));
                else if (!withNormals && cornerTex)
                    Put(data, " %d/%d", p, number(texNum, c[1]));
                else if (!withNormals)
                    Put(data, " %d", p);
                else
                    Put(data, " %d/%d/%d", p, number(texNum, c[1]), number(nrmNum, c[2]));
            }
            data.Write("\r\n", 2);
            ++faces;
        }
    }
    Put(data, "\r\n# %d faces\r\n", faces);
}

} // namespace comms
