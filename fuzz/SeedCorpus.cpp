// Writes the seed corpus of every fuzz target: a few small valid inputs of each reader, made
// by the program's own writers. Usage: fuzz_seed_corpus <corpus folder>; each target's seeds
// go to <corpus folder>/<target>/.
#include "FuzzFolder.h"
#include "FuzzPaintMesh.h"
#include "FuzzRetopoMesh.h"
#include "FuzzRecord.h"
#include "FuzzScene.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/curves/SplineBox.h"
#include "MC/render/RenderTool.h"
#include "MC/volume/RLE2.h"
#include "MC/volume/RawVoxelFormat.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "app/Startup.h"
#include "framework/scene/fbx/cFbxWriter.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cSurface.h"
#include "framework/classes/cXml.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/cBsp.h"
#include "framework/images/EXR_io.h"
#include "framework/images/cCodecBmp.h"
#include "framework/images/psd_io.h"
#include "framework/render/RgbaImages.h"
#include "framework/scene/tiff32.h"
#include "paint/aux/RectTransformTool.h"
#include "paint/brush/MCLPattern.h"
#include "framework/images/cCodecTga.h"
#include "framework/images/ZipArchives.h"
#include "framework/images/cImage.h"
#include "framework/meshes/cCodecModel.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/meshes/cModel.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cSettings.h"
#include "framework/platform/BinFilePaths.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/tools/HideFile.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnLines.h"
#include "tools/io/SceneWriter.h"
#include "ui/options/AppOptions.h"
#include "framework/images/ZipArchives.h"
#include "framework/scene/cCodecObj.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/OneUVSet.h"
#include "tools/geometry/BasicMesh.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Absolute path of the corpus folder, set in main before the first seeder runs. Seed and MeshSeeds
// append the target's name to it.
std::string g_Corpus;

// Creates the target's folder on demand and replaces a seed of the same name, so a second run
// refreshes the corpus. A stream that failed to open stays failed through write, so the one test
// at the end covers both steps; the failure is reported and the run goes on with the next seed. A
// folder that can't be created throws instead.
void Seed(const char* target, const char* name, const void* data, std::size_t size) {
    const std::filesystem::path folder = std::filesystem::path(g_Corpus) / target;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::fprintf(stderr, "Can't write the seed %s/%s\n", target, name);
}
// Passes the string's own length, so zero bytes inside it are kept. The seeds that start with a
// '\0' selector byte rely on this.
void Seed(const char* target, const char* name, const std::string& text) { Seed(target, name, text.data(), text.size()); }
void Seed(const char* target, const char* name, const Bytes& bytes) { Seed(target, name, bytes.data(), bytes.size()); }
void Seed(const char* target, const char* name, const comms::cFile& file) { Seed(target, name, file.Data, static_cast<std::size_t>(file.Count)); }
void Seed(const char* target, const char* name, MemoryBinStream& stream) {
    Seed(target, name, stream.GetData(), static_cast<std::size_t>(stream.Size()));
}

// Little-endian words of `bytes` bytes.
void Put(Bytes& b, unsigned v, int bytes = 4) {
    // Takes the lowest byte first and drops what lies above the requested count: Put(b, 0x1234, 2)
    // appends 0x34, then 0x12. The count must not exceed 4, as shifting a 32-bit value by 32 is
    // undefined.
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The program has two XML writers, xmlQuote and comms::cXml. Both feed the same target, with text
// that holds <, > or & and so has to be escaped on the way out.
void XmlSeeds() {
    xmlQuote root("Scene");
    root.AddSubQuote("Name", "first & <last>");
    root.AddSubQuote("Count", 3);
    xmlQuote* list = xmlQuote::NewSubQuote("Items");
    list->AddSubQuote("Item", "a");
    list->AddSubQuote("Item", "b");
    root.AddSubQuote(list);
    DString engine;
    root.GetXMLSource(&engine, 0);
    Seed("xml_element", "engine.xml", std::string(engine.GetText()));
    comms::cXml framework("Scene");
    framework.AddSubQuote("Name", "a < b > c");
    framework.AddSubQuote("Count", 7);
    comms::cStr text;
    framework.GetXMLSource(&text, 0);
    Seed("xml_element", "framework.xml", std::string(text.ToCharPtr()));
}

// Saves one filled record twice, first with a null dictionary pointer and then with the fuzz
// record's dictionary, so the two seeds differ in encoding and not in content.
void BinaryRecordSeeds() {
    RegisterFuzzRecord();
    FuzzRecord record;
    record.count = -5;
    record.mask = 0xF0F0;
    record.scale = 0.5f;
    record.flag = true;
    record.word = 300;
    record.name.Assign("label");
    record.origin.y = 2;
    record.points.Add(new FuzzPoint);
    record.copies.Add(new FuzzPoint);
    record.held.ExpandWith("FuzzWeightedPoint", &record.held);
    FuzzRecord* child = new FuzzRecord;
    child->count = 1;
    // 300 characters are more than a single length byte could count.
    child->name.Assign(std::string(300, 'x').c_str());
    record.children.Add(child);
    MemoryBinStream plain;
    record.SaveBin(&record, nullptr, &plain, nullptr, nullptr);
    Seed("binary_record", "plain.bin", plain);
    MemoryBinStream named;
    record.SaveBin(&record, nullptr, &named, &FuzzRecordDictionary(), nullptr);
    Seed("binary_record", "dictionary.bin", named);
}

void SurfaceSeeds() {
    comms::cSurface surface = comms::cSurface::Brass;
    comms::cSurface::Chunk chunk;
    chunk.Tag = 0x54534554;
    chunk.Data.Add(1);
    chunk.Data.Add(2);
    surface.Chunks.Add(chunk);
    surface.Smoothing = true;
    comms::cFile file;
    surface.Store(file);
    Seed("surface_record", "brass.bin", file);
    comms::cFile plain;
    comms::cSurface().Store(plain);
    Seed("surface_record", "default.bin", plain);
}

void BspSeeds() {
    comms::cBsp bsp;
    bsp.AddTriangle(comms::cVec3(0, 0, 0), comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), 1);
    bsp.AddTriangle(comms::cVec3(0, 0, 1), comms::cVec3(1, 0, 1), comms::cVec3(0, 1, 1), 2);
    // This triangle lies in the plane z = 2x and slants across the two parallel ones. For the
    // corners of the second triangle 2x - z gives -1, 1 and -1, so they fall on both sides of that
    // plane, and splitting by it would have to cut the triangle.
    bsp.AddTriangle(comms::cVec3(-1, -1, -2), comms::cVec3(1, -1, 2), comms::cVec3(0, 1, 0), 3);
    bsp.Build(3, 1, 0.001f);
    comms::cFile file;
    bsp.Save(&file);
    Seed("bsp_file", "three.bsp", file);
}

void Rle2Seeds() {
    const struct {
        const char* name;
        std::vector<unsigned short> values;
    } cases[] = {
        {"runs.rle", std::vector<unsigned short>(100, 40000)},
        {"ramp.rle", {0, 1, 2, 3, 100, 100, 100, 65535, 0, 30000, 30001}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned short> values = c.values;
        MemoryBinStream stream;
        // For the 100 equal values n is 99, written as the bytes 99 and 0; the target computes 1 +
        // 99 and asks the decoder for 100. The target keeps just the low 13 bits of the word, so a
        // seed of more than 8192 values would be asked for with the wrong count.
        const int n = static_cast<int>(values.size()) - 1;  // the target asks for 1 + the word
        stream.WriteBYTE(static_cast<unsigned char>(n & 0xFF));
        stream.WriteBYTE(static_cast<unsigned char>(n >> 8));
        StoreRLE2(&stream, values.data(), n + 1);
        Seed("rle2", c.name, stream);
    }
}

void RawVoxelSeeds() {
    const struct {
        const char* name;
        unsigned x, y, z, bits;
    } cases[] = {{"ball8.raw", 6, 6, 6, 8}, {"slab16.raw", 9, 3, 2, 16}, {"cube32.raw", 2, 2, 2, 32}};
    for (const auto& c : cases) {
        // Five 4-byte words come first, then the voxels without padding. The 9 x 3 x 2 slab of
        // 16-bit values is therefore 20 + 54 * 2 = 128 bytes long.
        Bytes b;
        Put(b, kRawVoxelTag);
        Put(b, c.x);
        Put(b, c.y);
        Put(b, c.z);
        Put(b, c.bits);
        const long long voxels = static_cast<long long>(c.x) * c.y * c.z;
        for (long long i = 0; i < voxels; ++i) {
            // The casts below cut the fraction off: 0.25 becomes 63 in 8 bits (63.75) and 16383 in
            // 16 bits (16383.75), while 1.0 gives the full 255 or 65535. A width other than 8, 16
            // or 32 would match none of the three tests and leave the file with a header alone.
            const float f = (i % 3 == 0) ? 1.0f : 0.25f;
            if (c.bits == 8) b.push_back(static_cast<unsigned char>(f * 255));
            if (c.bits == 16) Put(b, static_cast<unsigned>(f * 65535), 2);
            if (c.bits == 32) {
                unsigned w;
                // Copies the bits of the float into a word, so that Put can write them low byte
                // first like the header; a cast would convert the value instead.
                std::memcpy(&w, &f, 4);
                Put(b, w);
            }
        }
        Seed("raw_voxels", c.name, b);
    }
}

// Curve sets: an empty one and two linked curves with a closed, sharp, profiled one.
// A small FBX node tree in binary of both record widths, and the same in ASCII.
void FbxSeeds() {
    // The tree is put together from the leaves up: a node gets its properties and children before
    // it is handed to its parent, so nothing has to be changed in a node that already sits in the
    // tree.
    comms::cFbxTree tree;
    comms::cFbxNode geometry;
    geometry.Name = "Geometry";
    geometry.Props = {comms::cFbxProperty::MakeInt('L', 140), comms::cFbxProperty::MakeText("Cube"),
                      comms::cFbxProperty::MakeText("Mesh")};
    comms::cFbxNode vertices;
    vertices.Name = "Vertices";
    std::vector<double> corners;
    // Gives -1, 0, 1 over and over: 48 numbers, or 16 points that all lie at (-1, 0, 1). The
    // polygon below needs points 0 to 3 of them.
    for (int i = 0; i < 48; ++i) corners.push_back(i % 3 - 1);
    vertices.Props = {comms::cFbxProperty::MakeArray('d', corners)};
    comms::cFbxNode polygons;
    polygons.Name = "PolygonVertexIndex";
    // FBX marks the last corner of a polygon by storing the bitwise complement of its index. Here
    // -4 is ~3, so the list is one quad over the points 0, 1, 2 and 3.
    polygons.Props = {comms::cFbxProperty::MakeIntArray('i', {0, 1, 2, -4})};
    geometry.Children = {vertices, polygons};
    comms::cFbxNode objects;
    objects.Name = "Objects";
    objects.Children = {geometry};
    tree.Root.Children = {objects};
    Seed("fbx_reader", "mesh7400.fbx", comms::cFbxWriter::ToBytes(tree));
    // From version 7500 on, binary FBX uses 64-bit fields in its node headers where older versions
    // use 32-bit ones. Changing the version alone therefore writes the same tree in the wider
    // layout.
    tree.Version = 7500;
    Seed("fbx_reader", "mesh7500.fbx", comms::cFbxWriter::ToBytes(tree));
    // The array announces six values and breaks onto a new line after the third, and Shading has a
    // bare letter as its value instead of a quoted string or a number.
    Seed("fbx_reader", "mesh.txt.fbx",
         std::string("; FBX 7.4.0 project file\nObjects:  {\n\tGeometry: 140, \"Geometry::Cube\", \"Mesh\" {\n"
                     "\t\tVertices: *6 {\n\t\t\ta: 0,1,2.5,\n-1,0,1\n\t\t}\n\t\tShading: T\n\t}\n}\n"));
}

void CurveSetSeeds() {
    SplineBox empty;
    MemoryBinStream none;
    empty.Store(&none);
    Seed("curve_set", "empty", none);
    SplineBox box;
    for (int i = 0; i < 3; ++i) box.AddScreenPoint2(comms::cVec3(float(i), 0, 0), 2, 3, comms::cVec3::Zero);
    const int c = box.AddCurve();
    box.AddPointToCurve(c, box.AddPoint(comms::cVec3(0, 4, 0), comms::cVec3(1, 1, 1)), nullptr);
    // Index 1 names a point that the loop above laid down, so the new curve shares it with the
    // first one; that is the link in the seed's name. The point added just before belongs to the
    // new curve.
    box.AddPointToCurve(c, 1, nullptr);
    box.Curves[1].Closed = true;
    box.Curves[1].Refs[0].Flags = SplinePointAtrib::kSharp;
    box.Curves[1].ProfileKind = 3;
    MemoryBinStream linked;
    box.Store(&linked);
    Seed("curve_set", "linked", linked);
}

void HideSeeds() {
    // The empty list gives a mesh without faces; the other gives three faces with the middle one
    // hidden, so that both states of the flag are in the file.
    for (const std::vector<int>& shown : {std::vector<int>{}, std::vector<int>{1, 0, 1}}) {
        PolyMesh mesh;
        for (int v : shown) {
            OneFace f = OneFace::Fresh();
            f.Visible = v != 0;
            mesh.Faces.Add(f);
        }
        MemoryBinStream file;
        WriteHideFile(mesh, file);
        Seed("hide_reader", shown.empty() ? "no_faces.hide" : "three_faces.hide", file);
    }
}

// Turns the undo step just recorded into a seed. Both callers read step 0, so the steps have to be
// removed from the disk in between; the bytes are already in memory when that happens.
void TakeStep(const char* name) {
    std::ifstream in(UndoMaster::StepPath(0), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const Bytes step((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Seed("undo_replay", name, step);
    UndoMaster::RemoveAllFromDisk();
}

void UndoSeeds() {
    InstallStartupHooks();
    // Set after InstallStartupHooks, so that this answer stands whatever that call installs. With
    // a fixed figure the recording doesn't depend on how much room the machine has.
    UndoHooks::FreeMegabytes = [] { return 100000; };
    UndoMaster::Init();
    MakeFuzzScene();
    CurVObj->CreateBackup(0, 0, 0);
    Volume_Undo::Drop();
    TakeStep("volume.dat");
    // The scene is built afresh, so that the flip step starts from the same state as the volume
    // step and not from what the first recording left behind.
    MakeFuzzScene();
    VoxFlipUndo::Drop(true, false, true);
    TakeStep("flip.dat");
    ClearFuzzScene();
}

void TextTableSeeds() {
    TextItem prototype;
    reg_class(&prototype, nullptr);
    ClonesArray<TextItem> table;
    const char* pairs[][2] = {{"OK", "OK"}, {"CANCEL", "Cancel"}, {"ENCODING", "UTF8"}};
    for (const auto& pair : pairs) {
        TextItem* item = new TextItem;
        item->ID.Assign(pair[0]);
        item->Text.Assign(pair[1]);
        table.Add(item);
    }
    // Save fills this element from the table, and GetXMLSource then turns the element into the
    // text that becomes the seed.
    xmlQuote element("ClonesArray");
    table.Save(element, &table, nullptr);
    DString text;
    element.GetXMLSource(&text, 0);
    Seed("text_table", "text.xml", std::string(text.GetText()));
}

void SettingsSeeds() {
    comms::cSettings* prototype = new comms::cSettings;
    comms::cClass_RegClass(prototype, "");
    delete prototype;
    comms::cSettings settings;
    // Three settings of different kinds are given values: a flag, one entry of an array of numbers
    // and a string holding a path.
    settings.ShowGrid = true;
    settings.TimeScale[0] = 1.5f;
    settings.MenuSceneXmlFile = "Scenes/menu.xml";
    comms::cStr text;
    settings.WriteToText(&text);
    Seed("settings_file", "Settings.xml", std::string(text.ToCharPtr()));
}

void ImageSeeds() {
    // Three RGB pixels make a row of 9 bytes, which BMP pads to 12 and TGA does not, so the two
    // seeds also differ in row layout.
    comms::cImage image(comms::cFormat::Rgb8, 3, 2, 1, 1);
    // The cast keeps the low 8 bits of the product, so the values wrap: byte 6 is 222, byte 7 is
    // 259 - 256 = 3.
    for (int i = 0; i < image.GetMipMappedSize(0, 1); ++i) image.GetPixels(0)[i] = static_cast<unsigned char>(i * 37);
    comms::cFile bmp, tga;
    comms::cCodecBmp().Encode(image, &bmp);
    comms::cCodecTga().Encode(image, &tga);
    Seed("image_readers", "small.bmp", bmp);
    Seed("image_readers", "small.tga", tga);
}

void VoxelSceneSeeds() {
    MakeFuzzScene();
    MemoryBinStream record;
    VTree[0]->Store(record, nullptr, false);
    Seed("voxel_scene_reader", "volume.bin", record);
    // The scene lives in globals such as VTree and CurVObj, so it is cleared here rather than left
    // for the seeders that follow.
    ClearFuzzScene();
}

void ModelSeeds() {
    comms::cModel sphere;
    sphere.GenSphere(comms::cVec3(0, 0, 0), 1.0f, 4, 4);
    comms::cFile native, obj;
    comms::cCodecModel().Encode(sphere, &native);
    comms::cCodecObj().Encode(sphere, &obj);
    Seed("model_readers", "sphere.cModel", native);
    Seed("model_readers", "sphere.obj", obj);
    // A parent of -1 marks the root joint. The three vertices have one weight each with a bias of
    // 1; weight 0 hangs on the root, and weights 1 and 2 on the arm. The counts in the header
    // lines have to agree with the entries that follow them.
    Seed("model_readers", "tri.md5mesh",
         std::string("MD5Version 10\ncommandline \"\"\nnumJoints 2\nnumMeshes 1\njoints {\n"
                     "\t\"root\" -1 ( 0 0 0 ) ( 0 0 0 )\n\t\"arm\" 0 ( 1 0 0 ) ( 0 0 0.7 )\n}\n"
                     "mesh {\n\tshader \"m\"\n\tnumverts 3\n\tvert 0 ( 0 0 ) 0 1\n\tvert 1 ( 1 0 ) 1 1\n"
                     "\tvert 2 ( 0 1 ) 2 1\n\tnumtris 1\n\ttri 0 0 1 2\n\tnumweights 3\n"
                     "\tweight 0 0 1 ( 1 0 0 )\n\tweight 1 1 1 ( 0 1 0 )\n\tweight 2 1 1 ( 0 0 1 )\n}\n"));
    // The last two numbers of a hierarchy line are the flags of the animated components and the
    // index of the first one. Flag 1 is the x position and flag 8 the x part of the rotation, so
    // frame 1, with its values 2 and 0.5, moves the root to x = 2 and sets the arm's rotation x to
    // 0.5. The joints match those of the mesh seed by name and order.
    Seed("model_readers", "two.md5anim",
         std::string("MD5Version 10\ncommandline \"\"\nnumFrames 2\nnumJoints 2\nframeRate 24\n"
                     "numAnimatedComponents 2\nhierarchy {\n\t\"root\" -1 1 0\n\t\"arm\" 0 8 1\n}\n"
                     "bounds {\n\t( -1 -1 -1 ) ( 1 1 1 )\n\t( -1 -1 -1 ) ( 1 1 1 )\n}\n"
                     "baseframe {\n\t( 0 0 0 ) ( 0 0 0 )\n\t( 1 0 0 ) ( 0 0 0 )\n}\n"
                     "frame 0 {\n\t0 0\n}\nframe 1 {\n\t2 0.5\n}\n"));
}

// The mesh readers' seeds: a small plane through each mesh codec, and the triangle-mesh
// library's PLY form of two triangles.
void MeshSeeds() {
    // The mesh writers take a path and write the file themselves, so they write straight into the
    // corpus and bypass Seed; this is why the folder has to be created here.
    const std::filesystem::path folder = std::filesystem::path(g_Corpus) / "mesh_readers";
    std::filesystem::create_directories(folder);
    comms::cMeshConatainer::PlaneArgs args;
    std::unique_ptr<comms::cMeshConatainer> plane(comms::cMeshConatainer::GenPlane(args));
    if (plane->Objects.Count() == 0) {  // the OBJ writer writes the polygons of named objects only
        comms::cMeshConatainer::Object object;
        object.Name = "plane";
        object.Transform = comms::cMat4::Identity;
        plane->Objects.Add(object);
    }
    // The three calls differ in the file name alone, so its extension decides the format.
    for (const char* name : {"plane.obj", "plane.stl", "plane.ply"}) {
        comms::cMeshIO::SaveMesh(*plane, (folder / name).string().c_str());
    }
    // Material file that goes with an OBJ; left in the folder, it would count as one more seed.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(folder / "plane.mtl");
    BasicMesh triangles;
    const unsigned int a = triangles.AddVertex(comms::cVec3(0, 0, 0), BasicMesh::kAutoId, 0, 0, 0);
    const unsigned int b = triangles.AddVertex(comms::cVec3(1, 0, 0), BasicMesh::kAutoId, 0, 1, 0);
    const unsigned int c = triangles.AddVertex(comms::cVec3(0, 1, 0), BasicMesh::kAutoId, 0, 0, 1);
    const unsigned int d = triangles.AddVertex(comms::cVec3(1, 1, 0), BasicMesh::kAutoId, 0, 1, 1);
    // The two triangles share the edge between b and c and run through it in opposite directions,
    // so they have the same winding and face the same way.
    triangles.AddTriangle(a, b, c, 0);
    triangles.AddTriangle(b, d, c, 0);
    triangles.WriteToPly((folder / "two.ply").string().c_str());
}

// The pen libraries' files, each behind the byte that picks its reader.
void PenLibrarySeeds() {
    // StoreDistortion and WriteToFile write to a path, so their output goes to the scratch folder
    // first and is read back to get the selector byte in front: 0 for a distortion, 1 for a
    // material, 2 for pen settings. If one of these writers fails, its seed is left out.
    const std::filesystem::path folder = std::filesystem::path(FuzzFolder());
    TexturePattern pattern;
    pattern.Grid = new DistortedGrid(4);
    pattern.Grid->Nodes[5] = comms::cVec2(0.25f, -0.125f);
    const std::string distortion = (folder / "seed.distortion").string();
    if (StoreDistortion(&pattern, distortion.c_str())) {
        std::ifstream in(distortion, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The selector is built with a count because the literal "\0" would convert to an empty
        // string and add no byte at all.
        Seed("pen_library", "grid.distortion", std::string(1, '\0') + bytes);
    }
    OnePenStyle material;
    material.TextureNames[1].Assign("colour.tga");
    material.TextureNames[3].Assign("specular.tga");
    xmlQuote xml("OnePenStyle");
    material.ToXML(xml);
    DString text;
    xml.GetXMLSource(&text, 0);
    Seed("pen_library", "material.xml", std::string(1, '\1') + text.GetText());
    PatternPen pen;
    pen.Jitter = 2;
    pen.Spacing = 3;
    const std::string settings = (folder / "seed.xml").string();
    if (pen.WriteToFile(settings.c_str())) {
        std::ifstream in(settings, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Seed("pen_library", "settings.xml", std::string(1, '\2') + bytes);
    }
}

// A pens package of a folder with a pen picture and its settings, as the pens palette packs one.
void PenPackageSeeds() {
    const std::filesystem::path folder = std::filesystem::path(FuzzFolder()) / "package" / "Leaves";
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the packer reads it. Eighteen zero bytes are as long as a TGA header and carry
    // no pixels.
    std::ofstream(folder / "leaf_COLOR.tga", std::ios::binary) << std::string(18, '\0');
    std::ofstream(folder / "leaf_COLOR.xml", std::ios::binary) << "<PatternPen/>";
    const std::string archive = (std::filesystem::path(FuzzFolder()) / "seed.penpack").string();
    // The packer is given the parent of Leaves, so the Leaves folder itself is part of what gets
    // packed. If packing fails, there is no seed.
    if (!comms::cIO_CreateZip(folder.parent_path().string().c_str(), archive.c_str(), false, nullptr)) return;
    std::ifstream in(archive, std::ios::binary);
    Seed("pen_package", "leaves.penpack", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The render settings chunk as the render tool writes it, and a texture-coordinate record of two
// corners of one polygon.
void SceneChunkSeeds() {
    MemoryBinStream rend;
    m_RenderTool.SaveData(rend);
    // The target takes an even first byte as the render settings and an odd one as the
    // texture-coordinate record, hence '\0' here and '\1' below. The string is built with an
    // explicit length, as binary data may hold zero bytes that would otherwise end it early.
    Seed("scene_chunks", "rend.bin", std::string(1, '\0') + std::string(reinterpret_cast<const char*>(rend.GetData()), static_cast<std::size_t>(rend.Size())));
    OneUVSet set;
    set.TexCoords.Add(OneUVSet::UV{0, 0});
    set.TexCoords.Add(OneUVSet::UV{1, 0.5f});
    set.Polygons.Add(OneUVSet::PolyRecord{2, 0, 0});
    set.Polygons.Add(OneUVSet::PolyRecord{0, 0, -1});
    set.Polygons.Add(OneUVSet::PolyRecord{1, 1, -1});
    MemoryBinStream uv;
    set.Store(uv);
    Seed("scene_chunks", "uvset.bin", std::string(1, '\1') + std::string(reinterpret_cast<const char*>(uv.GetData()), static_cast<std::size_t>(uv.Size())));
    set.Free();
}

// A scene of two quads with a painted layer, written as the scene save writes it.
void SceneFileSeeds() {
    // The device has to be in place before Init is called. OptionsSeeds repeats this pair of
    // calls, so it doesn't depend on this function having run.
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    comms::cRender::Init(nullptr, 0);
    InitClassList();
    PolyMesh mesh;
    BuildFuzzPaintMesh(mesh);
    MemoryBinStream file;
    WriteSceneBlocks(mesh, file);
    Seed("scene_file", "two_quads.hrb", std::string(reinterpret_cast<const char*>(file.GetData()), static_cast<std::size_t>(file.Size())));
}

// The retopology tool's chunk (two quads and one stroke), the UV tool's chunk (the same quads)
// and a UV chunk of one long face, each after the byte that picks it.
void RetopoChunkSeeds() {
    ClusteredMesh quads;
    BuildFuzzRetopoMesh(quads);
    MemoryBinStream uv;
    // The target looks at whether this byte is odd: 1 sends the rest to the UV tool's chunk, and
    // the 0 further down to the retopology tool's.
    uv.WriteBYTE(1);
    quads.StoreInfo(uv);
    Seed("retopo_chunks", "quads.uvm1", uv);
    DrawnLines strokes;
    auto* stroke = new OneDrawnStroke;
    stroke->Points.Add(OneDrawnPoint{comms::cVec3(0, 0, 1), comms::cVec3(0, 0, 1)});
    stroke->Points.Add(OneDrawnPoint{comms::cVec3(1, 0, 1), comms::cVec3(0, 0, 1)});
    strokes.Append(stroke);
    MemoryBinStream retopo;
    retopo.WriteBYTE(0);
    // The mesh record comes first and the strokes follow it directly, with nothing between them to
    // mark the border, so the order must be the one the reader uses.
    quads.StoreInfo(retopo);
    strokes.Store(&retopo);
    Seed("retopo_chunks", "quads_stroke.rtp1", retopo);

    // One face whose 16,000 corners cycle over three vertices, so that the same three edges come
    // back again and again as in a hostile file; small enough for the run's longest input
    // (64 KiB), which a longer seed would be cut to.
    ClusteredMesh cycling;
    for (int v = 0; v < 3; ++v) cycling.GetNewVert(comms::cVec3(float(v), float(v % 2), 0), comms::cVec3(0, 0, 1));
    DynArray<unsigned int, 15> ring;
    // 16,000 indexes of 4 bytes are 64,000 bytes, which leaves 1,536 of the 65,536 for the
    // selector byte, the three vertices and the rest of the record. The last index is 15999 % 3 =
    // 0, so the ring ends on the vertex it began with.
    for (unsigned i = 0; i < 16000; ++i) ring.Add(i % 3);
    cycling.FromDA(cycling.GetNewFace(-1, -1), ring);
    MemoryBinStream cycled;
    cycled.WriteBYTE(1);
    cycling.StoreInfo(cycled);
    Seed("retopo_chunks", "cycling_face.uvm1", cycled);
}

// Returns the whole file byte for byte. A file that is missing or can't be opened gives an empty
// string and no message.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The six option files as the options write them, and a navigation preset.
void OptionsSeeds() {
    // Both folders are redirected before the options are first read, so that Read and Write work
    // in the scratch folder and not on a user's own settings.
    comms::cIO::SetDefaultSourceFolder(FuzzFolder().c_str());
    comms::cIO::SetDefaultSourceWriteFolder(FuzzFolder().c_str());
    comms::InstallBinFilePaths();
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    comms::cRender::Init(nullptr, 0);
    AppOpt.Read();
    // The entries are added after Read and before Write, so that they end up in the files on top
    // of what Read set up.
    AppOpt.AddHotKey("UNDO", 'Z', false, true, false, false, false);
    AppOpt.AddFileToRecent("Samples/head.3b");
    AppOpt.GetSliderState("LAYERS", true);
    AppOptions::Navi.AddEvent();
    AppOptions::Navi.Events[0]->Combination.Assign("ALT+RMB");
    AppOpt.Write(false);
    for (const char* file : {"Options.xml", "Options_Theme.xml", "Options_Windows.xml", "Options_Hotkeys.xml",
                             "Options_Presets.xml", "Options_Navigation.xml"}) {
        Seed("options_file", file, FileText(FuzzFolder() + file));
    }
    // A single preset has its own file and its own target, apart from the Options_Navigation.xml
    // that Write produces.
    const std::string preset = FuzzFolder() + "Seed.navigation";
    AppOptions::Navi.WriteToFile(preset.c_str());
    Seed("navi_preset", "Seed.navigation", FileText(preset));
}

} // namespace

// Extension packages: a folder tree packed as the program packs one.
void ExtPackageSeeds() {
    const std::filesystem::path tree = std::filesystem::path(FuzzFolder()) / "ext";
    std::filesystem::create_directories(tree / "Shaders");
    // As with the pen package, these temporary streams close their files at the end of the
    // statement, before the tree is packed.
    std::ofstream(tree / "Shaders" / "a.glsl") << "void main() {}\n";
    std::ofstream(tree / "readme.txt") << std::string(300, 'r');
    const std::string package = FuzzFolder() + "seed.mrvpack";
    if (!comms::cIO_CreateZip(tree.c_str(), package.c_str(), false, nullptr)) return;
    std::ifstream in(package, std::ios::binary);
    Seed("ext_package", "tree.mrvpack", std::string(std::istreambuf_iterator<char>(in), {}));
}

// Layered PSDs as other programs write them, laid out by hand: an indexed 3 x 2 layer of zip
// indexes with its palette, and an RGB one of zip row differences (compression words 2 and 3).
void ForeignPsdSeeds() {
    // PSD stores numbers with the high byte first, the reverse of Put above: put(s, 0x1234, 2)
    // appends 0x12, then 0x34.
    const auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int k = bytes - 1; k >= 0; --k) s += char(v >> (8 * k));
    };
    const auto zipped = [](const std::string& raw) {
        // compressBound gives the largest size the result can take. compress then sets size to the
        // length it really used, and resize cuts the string to that.
        uLongf size = compressBound(uLong(raw.size()));
        std::string out(size, '\0');
        compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
        out.resize(size);
        return out;
    };
    // These are PSD's own colour mode numbers, 2 for indexed and 3 for RGB.
    for (const int mode : {2, 3}) {
        const int channels = mode == 2 ? 1 : 3;
        // The length 6 is given because the fourth byte is zero and would end the string there. As
        // indexes the rows are 1 2 3 and 0 1 2; as differences they add up along each row to 1 3 6
        // and 0 1 3.
        const std::string data = zipped(std::string("\x01\x02\x03\x00\x01\x02", 6));
        std::string layer;
        // The sides are in the order top, left, bottom, right, which makes 2 rows of 3 pixels.
        for (const uint32_t side : {0u, 0u, 2u, 3u}) put(layer, side, 4);
        put(layer, uint32_t(channels), 2);
        // A channel's length counts the 2-byte compression word in front of its data, hence the +
        // 2.
        for (int c = 0; c < channels; ++c) put(layer, uint32_t(c), 2), put(layer, uint32_t(data.size() + 2), 4);
        layer += "8BIMnorm";
        put(layer, 0xff000000u, 4);
        // The 12 bytes of extra data are an empty mask block, empty blending ranges and the name
        // "p", stored as a length byte, the letter and two bytes of padding.
        put(layer, 12, 4), put(layer, 0, 4), put(layer, 0, 4), put(layer, 0x01700000u, 4);
        for (int c = 0; c < channels; ++c) put(layer, mode == 2 ? 2 : 3, 2), layer += data;
        // 256 palette entries of three bytes make 768. An RGB file has an empty block here, so its
        // length is written as 0.
        std::string palette(mode == 2 ? 768 : 0, '\x40');
        std::string psd = "8BPS";
        put(psd, 1, 2), psd += std::string(6, '\0'), put(psd, 3, 2), put(psd, 2, 4), put(psd, 3, 4), put(psd, 8, 2);
        put(psd, uint32_t(mode), 2), put(psd, uint32_t(palette.size()), 4), psd += palette, put(psd, 0, 4);
        // The inner length covers the 2-byte layer count and the layer. The outer one adds 8 for
        // the inner length field itself and for the empty global mask that follows the layer. A
        // change to the layout has to be carried into both.
        put(psd, uint32_t(layer.size() + 2 + 8), 4), put(psd, uint32_t(layer.size() + 2), 4), put(psd, 1, 2);
        psd += layer;
        put(psd, 0, 4), put(psd, 0, 2);
        // The merged picture, uncompressed after a compression word of 0: 3 x 2 pixels in the
        // header's 3 channels are 18 bytes.
        psd += std::string(18, '\0');
        Seed("psd_reader", mode == 2 ? "indexed-zip.psd" : "rgb-zip-differences.psd", psd);
    }
}

// Pictures, pen patterns and brush sets: PSD, EXR and TIFF files as the program writes them.
// No part of the program writes ABR files, so the two brush sets are laid out by hand.
void PictureSeeds() {
    const std::string at = FuzzFolder();
    psd_io layered;
    layered.Width = 5;
    layered.Height = 4;
    // One layer takes 5 x 4 = 20 pixels, and the second one starts 4 words further on, so 24 words
    // are needed to keep its last pixel inside the array.
    std::vector<uint32_t> words(24);
    // The largest product, 23 * 0x0b0d11, still fits in 24 bits, so the top byte stays 0xff and
    // the pixels remain opaque.
    for (int i = 0; i < 24; ++i) words[i] = 0xff000000u | unsigned(i * 0x0b0d11);
    layered.AddRGBMASK(words.data(), "Colour");
    layered.AddRGBMASK(words.data() + 4, "Shifted");
    layered.Layers[1]->BlendOp = 3;
    layered.Write((at + "two.psd").c_str());
    Seed("psd_reader", "two.psd", FileText(at + "two.psd"));
    psd_io deep;
    deep.Width = 3;
    deep.Height = 2;
    deep.Depth = 16;
    // 3 x 2 pixels with 3 channels are 18 samples; the largest value, 17 * 3001 = 51017, fits in
    // 16 bits.
    std::vector<uint16_t> samples(18);
    for (int i = 0; i < 18; ++i) samples[i] = static_cast<uint16_t>(i * 3001);
    deep.AddMultichannel16bit(samples.data(), 3, "deep");
    deep.Write((at + "deep.psd").c_str());
    Seed("psd_reader", "deep.psd", FileText(at + "deep.psd"));

    EXR_io exr;
    exr.SetSize(4, 3);
    for (const char* name : {"R", "G", "B", "Y"}) {
        float* pixels = exr.AddChannel(name);
        // Subtracting the letter's character code makes the samples negative and keeps the
        // channels apart: R runs from -82 to -79.25, G from -71 to -68.25. The channel is filled
        // before the next AddChannel call, so the pointer isn't used beyond it.
        for (int i = 0; i < 12; ++i) pixels[i] = static_cast<float>(i) * 0.25f - name[0];
    }
    exr.Store((at + "four.exr").c_str());
    Seed("exr_reader", "four.exr", FileText(at + "four.exr"));
    Seed("float_tiff", "four.exr", FileText(at + "four.exr"));

    for (int bits : {8, 16, 32}) {
        tiff_io tiff;
        tiff.Create(4, 3, bits == 32 ? 1 : 3, bits);
        // The largest sample is (3 + 2 + 2) / 8 = 0.875, so the values stay between 0 and 1 and
        // fit the integer depths too.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                for (int c = 0; c < tiff.GetNumChannels(); ++c) tiff.SetPixel(x, y, (x + y + c) / 8.0f, c);
        const std::string name = "rows" + std::to_string(bits) + ".tif";
        tiff.write((at + name).c_str());
        Seed("float_tiff", name.c_str(), FileText(at + name));
    }

    MCLPattern pattern;
    pattern.CreateEmpty(4, 3);
    // The low byte of the colour word counts up from 0x10 to 0x1b. The second value runs from -0.5
    // to 0.6 and so takes both signs, the third rises from 0 to 11/12, and the fourth repeats 0,
    // 0.5, 1.
    for (int i = 0; i < 12; ++i) pattern.Texels()[i] = MCLTexel{0x80402010u + unsigned(i), i * 0.1f - 0.5f, i / 12.f, (i % 3) / 2.f};
    pattern.SaveToTIFF((at + "pen.tif").c_str());
    pattern.SaveToPSD((at + "pen.psd").c_str());
    Seed("pen_pattern", "pen.tif", FileText(at + "pen.tif"));
    Seed("pen_pattern", "pen.psd", FileText(at + "pen.psd"));
    Seed("psd_reader", "pen.psd", FileText(at + "pen.psd"));
    comms::cImage png;
    if (CreateRgbaImage(png, 3, 2)) {
        // Writes each pixel as one 32-bit word with a half-set top byte; i * 40 reaches 200 at
        // most and stays in the low byte.
        for (int i = 0; i < 6; ++i) reinterpret_cast<unsigned*>(png.GetPixels(0))[i] = 0x7f000000u | unsigned(i * 40);
        SaveRgbaImage(png, (at + "leaf.png").c_str());
        Seed("pen_pattern", "leaf.png", FileText(at + "leaf.png"));
    }

    // Version 1: a computed record and a raw 3 x 2 stamp; version 2: a named, packed 4 x 1 stamp.
    Bytes v1 = {0, 1, 0, 2, 0, 1, 0, 0, 0, 14};
    // The first record states a size of 14, and these zeros are its body; the second record has to
    // start right behind them.
    v1.resize(v1.size() + 14, 0);
    // Near the end come the bounds 0, 0, 2, 3 (top, left, bottom, right), the depth 8 and a 0 for
    // uncompressed data. The six bytes after that are the 2 x 3 pixels.
    const Bytes sampled1 = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 8, 0, 10, 60, 110, 160, 210, 250};
    v1.insert(v1.end(), sampled1.begin(), sampled1.end());
    Seed("abr_convert", "one.abr", v1);
    // The stamp's name is one UTF-16 letter behind its length. Its single row is packed into 2
    // bytes, as the 0, 2 before them says: 0xfd is -3 as a signed byte and repeats the next byte 1
    // + 3 times, giving four pixels of 90.
    const Bytes v2 = {0, 2, 0, 1, 0, 2, 0, 0, 0, 40, 0, 0, 0, 0, 0, 25, 0, 0, 0, 1, 0, 'a', 1, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 8, 1, 0, 2, 0xfd, 90};
    Seed("abr_convert", "two.abr", v2);
}

// A closed square in plain operators, and lines and a curve in a file made by "Adobe", with the
// body after the setup.
void EpsSeeds() {
    Seed("eps_import", "square.eps", std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%EndPageSetup\n0 0 m 100 0 l 100 100 l h\n%%Trailer\n"));
    // Operators follow their numbers, as in PostScript. This file writes mo, li, cv and cp where
    // the first one has m, l and h; cv takes six numbers, two control points and the end point.
    Seed("eps_import", "adobe.eps",
         std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Adobe\n%%EndSetup\n"
                     "0 0 mo 0 100 100 100 100 0 cv 0 -50 li cp 5 5 mo clp 9 9 li\n%%PageTrailer\n"));
}

// A stored rectangle of a 3 x 2 captured image with a five-point outline.
void RectSeeds() {
    using T = RectTransformTool;
    T::PBUFF.Clear();
    T::BasicRect = Rct{1, 1, 3, 2};
    T::SrcCurve.Clear();
    // The comparisons count as 0 or 1, which gives the corners (1,1), (4,1), (4,3), (1,3) and
    // (1,1) again: the outline of the rectangle, closed on its first point.
    for (int i = 0; i < 5; ++i) {
        OneSelPoint p;
        p.x = float(1 + 3 * (i == 1 || i == 2));
        p.y = float(1 + 2 * (i == 2 || i == 3));
        T::SrcCurve.Add(p);
    }
    // The pixels set are columns 1 to 3 and rows 1 to 2, the area BasicRect describes from its
    // corner (1,1).
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) T::PBUFF.GetPix0(unsigned(1 + i), unsigned(1 + j))->Opacity = 1;
    MemoryBinStream record;
    T::WriteRectRecord(record);
    Seed("rect_record", "small.rect", record);
    // The tool keeps its state in static members, so the captured image would otherwise outlive
    // this function.
    T::PBUFF.Clear();
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Made absolute before a seeder runs, so that the corpus doesn't move if the working directory
    // changes later.
    g_Corpus = std::filesystem::absolute(argv[1]).string();
    FuzzFolder();
    // Answers a message box with 1 at once, so that the run doesn't stop to wait for a user.
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    XmlSeeds();
    BinaryRecordSeeds();
    SurfaceSeeds();
    BspSeeds();
    Rle2Seeds();
    RawVoxelSeeds();
    // This call installs the startup hooks, and the seeders after it run with them in place.
    // Moving a seeder across this line changes the hooks it sees.
    UndoSeeds();
    TextTableSeeds();
    SettingsSeeds();
    ImageSeeds();
    VoxelSceneSeeds();
    ModelSeeds();
    MeshSeeds();
    PenLibrarySeeds();
    PenPackageSeeds();
    SceneChunkSeeds();
    SceneFileSeeds();
    RetopoChunkSeeds();
    OptionsSeeds();
    CurveSetSeeds();
    FbxSeeds();
    HideSeeds();
    ExtPackageSeeds();
    PictureSeeds();
    ForeignPsdSeeds();
    RectSeeds();
    EpsSeeds();
    return 0;
}
