// The native model file: its byte layout, its fixed-point values, the files it refuses to read
// or to write, and the material names read from model files at start-up.
#include "ModelFixtures.h"
#include "MeshTestFiles.h"

#include "framework/classes/cMaterial.h"
#include "framework/classes/cMaterials.h"
#include "framework/classes/cMaterialsReports.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cCodecModel.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

using comms::cBounds;
using comms::cCodecModel;
using comms::cFile;
using comms::cModel;
using comms::cVec3;
using meshtest::LogMark;
using meshtest::TempDir;

namespace {

// Models are encoded to bytes and decoded again, in memory through the codec or on disk through
// cIO, and the bytes between are measured, patched or cut. Encoded and Decoded do the memory trip,
// while At and Put read and overwrite single fields at offsets worked out from the layout. A file
// is a 5-byte start, the joints, the mesh count and static flag, the meshes, and 24 bytes of
// bounds. Tests that use cIO call InstallMeshCodecs first. A refused read has to leave the model
// empty, so several tests fill it beforehand.
std::string Bytes(const cFile& file) { return std::string(reinterpret_cast<const char*>(file.Data), file.Count); }

void Fill(cFile* file, const std::string& bytes) { file->Copy(bytes.data(), static_cast<int>(bytes.size()), "test"); }

// EXPECT is used because gtest's ASSERT macros return without a value and so can't stand in a
// function that returns a string. After a failed encode the caller still gets whatever the file
// holds.
std::string Encoded(const cModel& model) {
    cFile file;
    EXPECT_TRUE(cCodecModel().Encode(model, &file));
    return Bytes(file);
}

// The model is the caller's, so a test can look at what a refused read leaves in it.
bool Decoded(const std::string& bytes, cModel* model) {
    cFile file;
    Fill(&file, bytes);
    return cCodecModel().Decode(file, model);
}

// Copies the bytes out because fields follow each other without padding and may sit at odd
// offsets, such as the joint count at 3. The offset isn't checked: the caller must keep the whole
// field inside the string.
template <class T> T At(const std::string& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The type of the value sets how many bytes are overwritten. Calls with a plain literal therefore
// name the type: a bare -1 would be an int and spill over the two bytes after a 16-bit field.
template <class T> void Put(std::string* bytes, size_t offset, T value) { std::memcpy(&(*bytes)[offset], &value, sizeof value); }

// "cm", 0, no joints, no meshes, the static flag and six bound floats: 32 bytes.
std::string EmptyFile(uint8_t flag) {
    // The length is given because the text holds zero bytes; without it the string would end after
    // "cm". Byte 2 is the zero, 3 and 4 the joint count, 5 and 6 the mesh count, 7 the flag.
    std::string b("cm\0\0\0\0\0\0", 8);
    b[7] = static_cast<char>(flag);
    for (float f : {-1.0f, -2.0f, -3.0f, 4.0f, 5.0f, 6.0f}) b.append(reinterpret_cast<const char*>(&f), 4);
    return b;
}

// A model with something in it, so that a failed read can be seen to empty it.
void Occupy(cModel* model) { modeltest::MakeSkinned(model); }

} // namespace

TEST(ModelCodec, TheEmptyFileReadsWithItsStoredBounds) {
    const std::string empty = EmptyFile(1);
    ASSERT_EQ(empty.size(), 32u);
    cModel model;
    // The model starts out skinned, so the zero counts below show that a successful read replaces
    // old content too.
    Occupy(&model);
    ASSERT_TRUE(Decoded(empty, &model));
    EXPECT_TRUE(model.IsStatic);
    EXPECT_EQ(model.Meshes.Count(), 0);
    EXPECT_EQ(model.Joints.Count(), 0);
    EXPECT_EQ(model.Bounds, cBounds(cVec3(-1, -2, -3), cVec3(4, 5, 6)));
    // Writing it again gives the same bytes.
    EXPECT_EQ(Encoded(model), empty);
}

TEST(ModelCodec, DamagedHeadersAndCutFilesAreRefusedAndLeaveTheModelEmpty) {
    std::string thirdByte = EmptyFile(1);
    thirdByte[2] = 1;
    std::string magic = EmptyFile(1);
    magic[1] = 'M';
    std::string negativeJoints = EmptyFile(1);
    // Offset 3 is the joint count, after the two letters and the zero byte.
    Put<int16_t>(&negativeJoints, 3, -1);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"flag 2", EmptyFile(2)}, {"third byte 1", thirdByte}, {"magic", magic}, {"joint count -1", negativeJoints}};
    for (const auto& c : cases) {
        cModel model;
        Occupy(&model);
        EXPECT_FALSE(Decoded(c.bytes, &model)) << c.what;
        // Empty here means static, without meshes or joints and with empty bounds, whichever field
        // was refused.
        EXPECT_TRUE(model.IsStatic && model.Meshes.Count() == 0 && model.Joints.Count() == 0) << c.what;
        EXPECT_EQ(model.Bounds, cBounds::Empty) << c.what;
    }
    cModel skinned;
    modeltest::MakeSkinned(&skinned);
    for (const std::string& whole : {EmptyFile(1), Encoded(skinned)}) {
        // Each length short of the whole is tried, from no bytes up to one byte missing, so a cut
        // inside a field and one between two fields are both covered.
        for (size_t n = 0; n < whole.size(); ++n) {
            cModel model;
            Occupy(&model);
            ASSERT_FALSE(Decoded(whole.substr(0, n), &model)) << n << " of " << whole.size();
            ASSERT_EQ(model.Meshes.Count(), 0);
        }
    }
}

// A changed byte may still give a valid file, for example inside a coordinate, so success isn't an
// error here. What must hold is that a model that reads has whole triangles, indices below its
// vertex count and parents below its joint count.
TEST(ModelCodec, AnyDamagedByteReadsAsASoundModelOrNone) {
    cModel model;
    modeltest::MakeSkinned(&model);
    const std::string good = Encoded(model);
    for (size_t at = 0; at < good.size(); ++at) {
        // In the high byte of a signed count, 0x7F makes it huge and 0x80 or 0xFF makes it
        // negative; 0x00 clears the byte.
        for (unsigned char value : {0x00, 0x7F, 0x80, 0xFF}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(value);
            cModel read;
            if (!Decoded(bytes, &read)) {
                ASSERT_EQ(read.Meshes.Count(), 0) << at;
                continue;
            }
            for (int m = 0; m < read.Meshes.Count(); ++m) {
                const cModel::Mesh& mesh = read.Meshes[m];
                // Uses the flag as read, not as written, since the damaged byte may be the flag
                // itself and decides which vertex list is filled.
                const int vertices = read.IsStatic ? mesh.StaticVertices.Count() : mesh.AnimVertices.Count();
                ASSERT_EQ(mesh.Indices.Count() % 3, 0) << at;
                for (int i = 0; i < mesh.Indices.Count(); ++i) ASSERT_LT(mesh.Indices[i], vertices) << at;
            }
            for (int j = 0; j < read.Joints.Count(); ++j) ASSERT_LT(read.Joints[j].Parent, read.Joints.Count()) << at;
        }
    }
}

TEST(ModelCodec, ParentsAndIndicesMustNameWhatTheFileHolds) {
    cModel model;
    modeltest::MakeSkinned(&model);
    const std::string good = Encoded(model);
    // Joint 1 ("arm") starts after joint 0: 5 + (2 + 4 + 2 + 12 + 6); its parent follows its name.
    const size_t parent = 5 + 26 + 2 + 3;
    // Confirms that the offset really is the parent field before it is patched; a change of layout
    // or fixture then fails here and not in a puzzling way below.
    ASSERT_EQ(At<int16_t>(good, parent), 0);
    struct Case {
        int16_t value;
        bool reads;
    } cases[] = {{-1, true}, {1, true}, {2, false}, {-2, false}};
    // With two joints a parent may be from -1, for none, to 1. The values 2 and -2 lie just
    // outside that range.
    for (const Case& c : cases) {
        std::string bytes = good;
        Put(&bytes, parent, c.value);
        cModel read;
        EXPECT_EQ(Decoded(bytes, &read), c.reads) << c.value;
    }
    // The first index of the mesh, after the joints, the mesh header, two names and the count.
    const size_t index = 5 + 26 + 25 + 3 + 6 + 11 + 4;
    ASSERT_EQ(At<uint16_t>(good, index), 0);
    std::string bytes = good;
    Put<uint16_t>(&bytes, index, 4);  // one past the four vertices
    cModel read;
    EXPECT_FALSE(Decoded(bytes, &read));
    Put<uint16_t>(&bytes, index, 3);
    EXPECT_TRUE(Decoded(bytes, &read));
    // Meshes are triangle lists: a file whose count leaves part of a triangle is refused, however
    // sound the rest of it is.
    const int32_t count = At<int32_t>(good, index - 4);
    ASSERT_EQ(count % 3, 0);
    std::string partial = good;
    Put<int32_t>(&partial, index - 4, count - 1);
    // Taking out the last index as well keeps the vertex count right after the indices. With six
    // indices the count becomes 5 and bytes 90 and 91 go, so the refusal can only come from the
    // count not dividing by 3.
    partial.erase(index + 2 * static_cast<size_t>(count - 1), 2);
    EXPECT_FALSE(Decoded(partial, &read));
    // The same model was filled by the successful read above, so this shows that the refusal
    // cleared it.
    EXPECT_EQ(read.Meshes.Count(), 0);
}

TEST(ModelCodec, FixedPointFieldsAsStored) {
    cModel model;
    modeltest::AddStaticTriangles(&model, "", {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)});
    model.Meshes[0].StaticVertices[0].Tangent = cVec3(0.5f, -0.5f, 0);
    model.UpdateBounds();
    const std::string bytes = Encoded(model);
    // Header 5, mesh header 3, two empty names 4, index count and indices 10, vertex count 4.
    const size_t vertex = 5 + 3 + 4 + 10 + 4;
    // A static vertex takes 38 bytes: 12 for the position, 8 for the texture coordinate and 6 each
    // for normal, tangent and bitangent. Three of them and the 24 bytes of bounds make 164 in all.
    ASSERT_EQ(bytes.size(), vertex + 3 * 38 + 24);
    EXPECT_EQ(At<int16_t>(bytes, vertex + 20), 0);
    EXPECT_EQ(At<int16_t>(bytes, vertex + 24), 32767);  // normal z
    // 0.5 * 32767 is 16383.5, and the fraction is cut off towards zero, so the negative value
    // gives -16383 and not -16384.
    EXPECT_EQ(At<int16_t>(bytes, vertex + 26), 16383);  // tangent x
    EXPECT_EQ(At<int16_t>(bytes, vertex + 28), -16383);
    cModel read;
    ASSERT_TRUE(Decoded(bytes, &read));
    EXPECT_EQ(read.Meshes[0].StaticVertices[0].Normal.z, 1.0f);
    // Reading divides by 32767, so 1 comes back exactly but 0.5 comes back as about 0.49998.
    EXPECT_EQ(read.Meshes[0].StaticVertices[0].Tangent.x, 16383.0f / 32767.0f);
}

TEST(ModelCodec, OrientationsStoreTheirPositiveHalfAndJointIndicesTheirWholePart) {
    cModel model;
    modeltest::MakeSkinned(&model);  // the arm turns by (0, 0, 0.6, -0.8)
    model.Meshes[0].AnimVertices[0].Indices = comms::cVec4(1.7f, 0, 0, 0);
    const std::string bytes = Encoded(model);
    // A quaternion and its negative are the same turn, so the one with w not below zero is stored
    // and w itself is left out. Here (0, 0, 0.6, -0.8) becomes (0, 0, -0.6, 0.8); z is the third
    // 16-bit value, hence the last 4 in the offset, and holds -19660.
    EXPECT_EQ(At<int16_t>(bytes, 5 + 26 + 2 + 3 + 2 + 12 + 4), static_cast<int16_t>(-0.6f * 32767));
    cModel read;
    ASSERT_TRUE(Decoded(bytes, &read));
    EXPECT_NEAR(read.Joints[1].Orient.z, -0.6f, 1e-4f);
    // w is rebuilt from the unit length: the square root of 1 - 0.36 is 0.8.
    EXPECT_NEAR(read.Joints[1].Orient.w, 0.8f, 1e-4f);
    EXPECT_EQ(read.Meshes[0].AnimVertices[0].Indices.x, 1.0f);
}

TEST(ModelCodec, SkinnedRoundTripKeepsWhatTheFormatHolds) {
    cModel model;
    modeltest::MakeSkinned(&model);
    model.Bounds = cBounds(cVec3(-7, -7, -7), cVec3(0.5f, 0.5f, 0.5f));  // stored as given, not recomputed
    cModel read;
    ASSERT_TRUE(Decoded(Encoded(model), &read));
    EXPECT_FALSE(read.IsStatic);
    EXPECT_EQ(read.Bounds, model.Bounds);
    ASSERT_EQ(read.Joints.Count(), 2);
    EXPECT_EQ(read.Joints[1].Name, "arm");
    EXPECT_EQ(read.Joints[1].Parent, 0);
    EXPECT_EQ(read.Joints[1].Position, model.Joints[1].Position);
    ASSERT_EQ(read.Meshes.Count(), 1);
    const cModel::Mesh& a = model.Meshes[0];
    const cModel::Mesh& b = read.Meshes[0];
    EXPECT_EQ(b.Name, "body");
    EXPECT_EQ(b.MaterialName, "Import/Uv");
    // The file carries the material's name but no id, which stays -1 until GetMaterialsID looks it
    // up.
    EXPECT_EQ(b.MaterialID, -1);
    EXPECT_EQ(b.StaticVertices.Count(), 0);
    ASSERT_EQ(b.Indices.Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Indices[i], a.Indices[i]);
    ASSERT_EQ(b.AnimVertices.Count(), 4);
    // One fixed-point step is the most that cutting off the fraction can lose. Positions and
    // texture coordinates are stored as floats and so are compared exactly.
    const float step = 1.0f / 32767;
    for (int i = 0; i < 4; ++i) {
        const comms::cVertex::Anim &x = a.AnimVertices[i], &y = b.AnimVertices[i];
        EXPECT_EQ(y.Pos, x.Pos);
        EXPECT_EQ(y.TexCoord.x, x.TexCoord.x);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(y.Normal[k], x.Normal[k], step);
            EXPECT_NEAR(y.Tangent[k], x.Tangent[k], step);
            EXPECT_NEAR(y.BiTangent[k], x.BiTangent[k], step);
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(y.Indices[k], x.Indices[k]);
            EXPECT_NEAR(y.Weights[k], x.Weights[k], step);
        }
    }
}

TEST(ModelCodec, ModelsTheFormatCannotHoldAreRefusedAndTheOldFileKept) {
    TempDir dir;
    const std::string path = dir.File("m.cModel");
    comms::InstallMeshCodecs();
    cModel good;
    modeltest::MakeSkinned(&good);
    // A good file goes to the path first, so that each refused save below has something it could
    // spoil.
    ASSERT_TRUE(comms::cIO::SaveModel(path.c_str(), good));
    const std::string saved = meshtest::Read(path);
    ASSERT_FALSE(saved.empty());

    const struct {
        const char* what;
        void (*spoil)(cModel*);
    } cases[] = {
        {"65537 vertices", [](cModel* m) { m->Meshes[0].AnimVertices.SetCount(65537); }},
        {"zero byte in a name", [](cModel* m) { m->Joints[0].Name.Copy("a\0b", 0, 3); }},
        {"zero byte in a material", [](cModel* m) { m->Meshes[0].MaterialName.Copy("x\0y", 0, 3); }},
        {"index past the vertices", [](cModel* m) { m->Meshes[0].Indices[2] = 4; }},
        {"part of a triangle", [](cModel* m) { m->Meshes[0].Indices.Add(0); }},
        {"joint index 256", [](cModel* m) { m->Meshes[0].AnimVertices[1].Indices.y = 256; }},
    };
    for (const auto& c : cases) {
        cModel model;
        modeltest::MakeSkinned(&model);
        c.spoil(&model);
        cFile file;
        EXPECT_FALSE(cCodecModel().Encode(model, &file)) << c.what;
        // A refused encode must hand back an empty file, not the part written before the fault was
        // found.
        EXPECT_EQ(file.Count, 0) << c.what;
        LogMark mark;
        EXPECT_FALSE(comms::cIO::SaveModel(path.c_str(), model)) << c.what;
        EXPECT_EQ(mark.Lines("Can't encode model file \"" + path + "\""), 1) << c.what;
        // Compared byte for byte: a save that opened the path for writing before it knew the
        // encoding had worked would fail here.
        EXPECT_EQ(meshtest::Read(path), saved) << c.what;
    }
    cModel limit;
    modeltest::MakeSkinned(&limit);
    limit.Meshes[0].AnimVertices.SetCount(65536);
    EXPECT_TRUE(comms::cIO::SaveModel(path.c_str(), limit));
}

TEST(ModelCodec, CutFilesFailWithOneWarningNamingThem) {
    TempDir dir;
    comms::InstallMeshCodecs();
    cModel model;
    modeltest::MakeSkinned(&model);
    const std::string whole = Encoded(model);
    const std::string cut = dir.File("cut.cModel");
    for (int k = 0; k < 16; ++k) {
        // Multiplying before dividing spreads the cuts over the whole file. At k = 0 the file is
        // empty, and at k = 15 about a sixteenth is missing.
        meshtest::Write(cut, whole.substr(0, whole.size() * k / 16));
        cModel read;
        Occupy(&read);
        LogMark mark;
        EXPECT_FALSE(comms::cIO::LoadModel(cut.c_str(), &read)) << k;
        // Exactly one line may name the file, so a failure must be neither silent nor reported
        // again by a second layer.
        EXPECT_EQ(mark.Lines("\"" + cut + "\""), 1) << k << mark.Since();
        EXPECT_EQ(read.Meshes.Count(), 0) << k;
    }
}

TEST(ModelCodec, MaterialNamesOfAModelFileAreCollectedOnceEach) {
    TempDir dir;
    comms::InstallMeshCodecs();
    // Stops the test here if the hook wasn't installed, because the call below goes through this
    // pointer.
    ASSERT_NE(comms::cMaterialsReportHooks::ModelMaterialNames, nullptr);
    cModel model;
    for (const char* material : {"Metal/Iron", "", "Wood_Oak", "Metal/Iron"}) {
        modeltest::AddStaticTriangles(&model, material, {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)});
    }
    const std::string path = dir.File("a.cModel");
    ASSERT_TRUE(comms::cIO::SaveModel(path.c_str(), model));
    comms::cList<comms::cStr> names;
    // The list starts with a name the model uses too, so the count of 2 shows three things: a name
    // already present isn't added again, the empty name is skipped, and the repeated "Metal/Iron"
    // goes in once.
    names.Add(comms::cStr("Wood_Oak"));
    ASSERT_TRUE(comms::cMaterialsReportHooks::ModelMaterialNames(path.c_str(), &names));
    ASSERT_EQ(names.Count(), 2);
    EXPECT_EQ(names[1], "Metal/Iron");
    EXPECT_FALSE(comms::cMaterialsReportHooks::ModelMaterialNames(dir.File("none.cModel").c_str(), &names));
}

TEST(ModelCodec, TheUnusedMaterialsReportLeavesOutWhatTheModelFilesUse) {
    TempDir dir;
    comms::InstallMeshCodecs();
    std::filesystem::create_directories(dir.File("Models/Sub"));
    cModel model;
    modeltest::AddStaticTriangles(&model, "Metal/Iron", {cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(0, 1, 0)});
    ASSERT_TRUE(comms::cIO::SaveModel(dir.File("Models/Sub/a.cModel").c_str(), model));
    // Written in lower case and with an underscore, yet it has to count as a use of Metal/Gold.
    // The first file lies in a subfolder, so the search for model files must go down into folders.
    model.Meshes[0].MaterialName = "metal_gold";
    ASSERT_TRUE(comms::cIO::SaveModel(dir.File("Models/b.cModel").c_str(), model));

    comms::cMaterials materials;
    auto* group = new comms::cMaterialsGroup;
    group->SetParent(&materials.Groups);
    materials.Groups.List.Add(group);
    auto* metal = new comms::cMaterialsLibrary;
    metal->Name = "Metal";
    metal->SetParent(&group->Libraries);
    group->Libraries.List.Add(metal);
    for (const char* name : {"Iron", "Gold", "Lead"}) {
        auto* material = new comms::cMaterial;
        material->MaterialName = name;
        material->SetParent(&metal->Materials);
        metal->Materials.List.Add(material);
    }
    comms::cMaterials* previousMaterials = comms::g_Materials;
    const comms::cStr previousFolder = comms::cIO::GetDefaultSourceFolder();
    // The global now points at a local object, so it must be put back before the test returns. No
    // ASSERT stands between here and the restoring lines, since a failing one would leave early
    // and skip them.
    comms::g_Materials = &materials;
    comms::cIO::SetDefaultSourceFolder((dir.path + "/").c_str());
    // Needs g_Materials set to the list above, because the name is looked up there; the id is
    // checked once the globals are restored.
    model.GetMaterialsID();
    LogMark mark;
    comms::cMaterials_ListUnusedMaterials<comms::cIO, comms::cLog>();
    comms::cIO::SetDefaultSourceFolder(previousFolder.ToCharPtr());
    comms::g_Materials = previousMaterials;
    EXPECT_NE(model.Meshes[0].MaterialID, -1);
    // Iron is used by the file in the subfolder and Gold by the other, which leaves Lead as the
    // single entry.
    EXPECT_NE(mark.Since().find("Unused materials (1):\r\nMetal/Lead"), std::string::npos) << mark.Since();
}
