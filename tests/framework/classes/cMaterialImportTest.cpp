/*
 * Runs the material texture import from the first dialog to the saved file, with the file service
 * passed in as a template parameter. An import asks for one or two sources, converts them, asks
 * where to save, writes a .dds and puts its path into the swatch for that kind of map. The
 * scripted service keeps its state in static members, as the import keeps its last source folder
 * in a global, so each test starts from a reset. Other tests check the normal map arithmetic on
 * single pixels, the overwrite question against real files, and the call made when no import is
 * installed.
 */
#include "framework/classes/cMaterialImportWith.h"
#include "framework/core/CoreHooks.h"
#include "framework/images/cImage.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace comms;
using Type = cMaterial::ImportType;

namespace {

// A copy of what was saved, since the import's own image may be gone by the time a test looks.
struct SavedImage {
    cFormat::Enum Format = cFormat::None;
    int Width = 0, Height = 0, MipMaps = 0;
    std::vector<unsigned char> Bytes;
};

// Where a dialog stood when it opened, noted before the answer moves the remembered place.
struct DialogState {
    std::string Folder, File;
};

// The file service as the import sees it: scripted dialogs, source images in memory, saved
// images recorded. A dialog answer "" cancels.
struct FakeIO {
    // The import reaches the service by type and not through an object, so everything here is
    // static. These two strings are the dialog memory, which the import itself also changes and
    // puts back.
    static inline cStr s_ImageDialogInitialPath;
    static inline cStr s_ImageDialogInitialFile;
    static inline std::vector<std::string> LoadAnswers, SaveAnswers;
    static inline std::vector<DialogState> LoadOpenedAt, SaveOpenedAt;
    // Borrowed pointers: the fixture owns the images, and Reset drops the entries before the next
    // test can load through them.
    static inline std::map<std::string, const cImage*> Sources;
    static inline std::map<std::string, SavedImage> Saved;
    static inline bool FailSave = false;

    static void Reset() {
        s_ImageDialogInitialPath = "Textures";
        s_ImageDialogInitialFile = "";
        LoadAnswers.clear();
        SaveAnswers.clear();
        LoadOpenedAt.clear();
        SaveOpenedAt.clear();
        Sources.clear();
        Saved.clear();
        FailSave = false;
    }
    // Logs the state first, then uses up one scripted answer. An empty list or an empty answer
    // cancels and leaves the dialog memory alone. An accepted answer moves the memory to the
    // chosen file, which lets tests see whether the import restores it.
    static bool Answer(std::vector<std::string>* answers, std::vector<DialogState>* log, cStr* out) {
        log->push_back({s_ImageDialogInitialPath.ToCharPtr(), s_ImageDialogInitialFile.ToCharPtr()});
        if (answers->empty()) return false;
        // Copied before the erase, which would invalidate a reference to the front element.
        const std::string answer = answers->front();
        answers->erase(answers->begin());
        if (answer.empty()) return false;
        *out = answer.c_str();
        s_ImageDialogInitialPath = out->GetFilePath();
        s_ImageDialogInitialFile = *out;
        return true;
    }
    static bool LoadImageDialog(cStr* out) { return Answer(&LoadAnswers, &LoadOpenedAt, out); }
    static bool SaveImageDialog(cStr* out) { return Answer(&SaveAnswers, &SaveOpenedAt, out); }
    // Hands out a copy, so the import can convert its image while the source stays as it was for
    // another load. A path without a source fails like a missing file.
    static bool LoadImage(const char* path, cImage* image) {
        auto source = Sources.find(path);
        return source != Sources.end() && image->Copy(*source->second);
    }
    static bool SaveImage(const char* path, const cImage& image) {
        // Fails before anything is recorded, so Saved stays empty after a failed save.
        if (FailSave) return false;
        SavedImage& saved = Saved[path];
        saved.Format = image.GetFormat();
        saved.Width = image.GetWidth();
        saved.Height = image.GetHeight();
        saved.MipMaps = image.GetMipMapCount();
        // The size covers the whole mipmap chain, and the copy below takes it as one block
        // starting at level 0.
        const int size = image.GetMipMappedSize(0, image.GetMipMapCount());
        saved.Bytes.assign(image.GetPixels(0), image.GetPixels(0) + size);
        return true;
    }
    static cStr EnsureAbsolutePath(const char* path) { return cStr(path); }
    static bool ReplaceReadPath(cStr*) { return false; }
    // The folder that saved paths are made relative to: "/program/Textures/out.dds" reaches the
    // swatch as "Textures/out.dds". It is static because a reference to it is returned.
    static const cStr& GetDefaultSourceFolder() {
        static const cStr folder("/program/");
        return folder;
    }
};

// Fills an image with varied but repeatable bytes, and the caller owns the result. For example,
// byte 7 is (259 + 1) & 255 = 4. One byte is written per channel, which covers only the front of a
// 16-bit or float image; the tests use those formats just to see them refused.
cImage* Pattern(cFormat::Enum format, int width, int height) {
    cImage* image = new cImage(format, width, height, 1, 1);
    const int channels = cFormat::GetChannelCount(format);
    unsigned char* p = image->GetPixels(0);
    for (int i = 0; i < width * height * channels; ++i) p[i] = static_cast<unsigned char>((i * 37 + i / 7) & 255);
    return image;
}

class MaterialImport : public ::testing::Test {
protected:
    testing_classes::FakeServices services;
    std::vector<std::unique_ptr<cImage>> images;

    // Some tests also call this inside a loop, so it must work more than once per test. It leaves
    // images alone, and clears the global import folder so that the first load dialog opens from
    // the dialog memory.
    void SetUp() override {
        FakeIO::Reset();
        cMaterial_ImportPath = "";
        cCoreHooks::MessageBox = nullptr;
    }
    void TearDown() override { cCoreHooks::MessageBox = nullptr; }

    void Source(const char* path, cFormat::Enum format, int width, int height) {
        images.emplace_back(Pattern(format, width, height));
        // The map keeps the raw pointer. Growth of the vector moves the owners but not the images,
        // so earlier pointers stay valid.
        FakeIO::Sources[path] = images.back().get();
    }
    // Takes the arguments by value and returns the copy, which carries Imported. The targets are
    // pointers, so the caller's swatches are still the ones updated.
    static cMaterial_ImportArgs Run(cMaterial_ImportArgs args) {
        cMaterial_ImportWith<cImage, FakeIO>(&args);
        return args;
    }
};

TEST_F(MaterialImport, FormatsAndMipMapsFollowTheKindAndItsSwitches) {
    // Dxt5 is expected where alpha is kept and Dxt1 where it is not. The height rows start from
    // Rgb8, so their alpha comes from the height itself and hangs on heightAsAlpha alone. An 8 x 8
    // source with mipmaps has 4 levels: 8, 4, 2 and 1.
    struct Case {
        const char* what;
        Type::Enum type;
        cFormat::Enum source;
        bool diffuseKeepAlpha, diffuseMips, normalKeepAlpha, heightAsAlpha;
        cFormat::Enum saved;
        int mips;
    } cases[] = {
        {"diffuse without alpha or mips", Type::Diffuse, cFormat::Rgba8, false, false, false, true, cFormat::Dxt1, 1},
        {"interface map", Type::Diffuse, cFormat::Rgba8, true, false, false, true, cFormat::Dxt5, 1},
        {"diffuse with alpha and mips", Type::Diffuse, cFormat::Rgba8, true, true, false, true, cFormat::Dxt5, 4},
        {"rgb diffuse", Type::Diffuse, cFormat::Rgb8, true, true, false, true, cFormat::Dxt1, 4},
        {"height with alpha", Type::Height, cFormat::Rgb8, true, true, false, true, cFormat::Dxt5, 4},
        {"height without alpha", Type::Height, cFormat::Rgb8, true, true, false, false, cFormat::Dxt1, 4},
        {"one-channel normal", Type::Normal, cFormat::R8, true, true, false, true, cFormat::Dxt1, 4},
        {"normal keeping alpha", Type::Normal, cFormat::Rgba8, true, true, true, true, cFormat::Dxt5, 4},
        {"other", Type::Other, cFormat::Rgba8, true, true, true, true, cFormat::Dxt1, 4},
    };
    for (const Case& c : cases) {
        // Clears the record of the previous case; otherwise the check on Saved below could pass on
        // an old file.
        SetUp();
        Source("/src/a.png", c.source, 8, 8);
        FakeIO::LoadAnswers = {"/src/a.png"};
        FakeIO::SaveAnswers = {"/program/Textures/out.dds"};
        cImageSwatchFile target;
        cMaterial_ImportArgs args;
        args.Type = c.type;
        args.DiffuseKeepAlpha = c.diffuseKeepAlpha;
        args.DiffuseMipMaps = c.diffuseMips;
        args.NormalKeepAlpha = c.normalKeepAlpha;
        args.HeightSaveAsAlpha = c.heightAsAlpha;
        // One swatch serves as every target, so the path check below works whichever kind the case
        // imports.
        args.DiffuseTarget = args.NormalTarget = args.OtherTarget = &target;
        const cMaterial_ImportArgs done = Run(args);
        ASSERT_TRUE(done.Imported) << c.what;
        ASSERT_EQ(FakeIO::Saved.count("/program/Textures/out.dds"), 1u) << c.what;
        const SavedImage& saved = FakeIO::Saved["/program/Textures/out.dds"];
        EXPECT_EQ(saved.Format, c.saved) << c.what;
        EXPECT_EQ(saved.MipMaps, c.mips) << c.what;
        EXPECT_STREQ(target.File.ToCharPtr(), "Textures/out.dds") << c.what;
    }
}

TEST_F(MaterialImport, AnotherExtensionTypedStillWritesDds) {
    Source("/src/a.png", cFormat::Rgb8, 4, 4);
    FakeIO::LoadAnswers = {"/src/a.png"};
    FakeIO::SaveAnswers = {"/program/Textures/mine.png"};
    cImageSwatchFile target;
    cMaterial_ImportArgs args;
    // Type keeps its default, under which the import updates DiffuseTarget.
    args.DiffuseTarget = &target;
    EXPECT_TRUE(Run(args).Imported);
    EXPECT_EQ(FakeIO::Saved.count("/program/Textures/mine.dds"), 1u);
    // One record in total shows that nothing was also written under the typed .png name.
    EXPECT_EQ(FakeIO::Saved.size(), 1u);
    EXPECT_STREQ(target.File.ToCharPtr(), "Textures/mine.dds");
}

TEST_F(MaterialImport, ParticlesAreProposedUnderTexturesParticlesAndUpdateNoSwatch) {
    Source("/src/spark.png", cFormat::Rgba8, 8, 8);
    FakeIO::LoadAnswers = {"/src/spark.png"};
    FakeIO::SaveAnswers = {"/program/Textures/Particles/spark.dds"};
    cImageSwatchFile untouched;
    untouched.File = "keep.dds";
    cMaterial_ImportArgs args;
    args.Type = Type::Particle;
    // The same swatch is given as all three targets, so a write to any of them would change its
    // File.
    args.DiffuseTarget = args.NormalTarget = args.OtherTarget = &untouched;
    EXPECT_TRUE(Run(args).Imported);
    ASSERT_EQ(FakeIO::SaveOpenedAt.size(), 1u);
    const cStr proposed(FakeIO::SaveOpenedAt[0].File.c_str());
    const cStr expected("Textures/Particles/spark.dds");
    EXPECT_TRUE(cStr::EqualsPath(&proposed, &expected)) << proposed.ToCharPtr();
    const SavedImage& saved = FakeIO::Saved["/program/Textures/Particles/spark.dds"];
    EXPECT_EQ(saved.Format, cFormat::Dxt1) << "alpha dropped";
    EXPECT_EQ(saved.MipMaps, 1);
    EXPECT_STREQ(untouched.File.ToCharPtr(), "keep.dds");
}

TEST_F(MaterialImport, CancelledOrBadSourcesRestoreTheDialogMemoryAndWriteNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> loads;
        cFormat::Enum format;
    } cases[] = {
        {"cancelled load", {""}, cFormat::Rgb8},
        {"missing file", {"/src/none.png"}, cFormat::Rgb8},
        {"16-bit source", {"/src/a.png"}, cFormat::Rgb16},
        {"float source", {"/src/a.png"}, cFormat::R32f},
    };
    for (const Case& c : cases) {
        SetUp();
        Source("/src/a.png", c.format, 4, 4);
        FakeIO::s_ImageDialogInitialPath = "/remembered/";
        FakeIO::s_ImageDialogInitialFile = "/remembered/x.png";
        FakeIO::LoadAnswers = c.loads;
        // A save answer is ready although none should be used: an import that went on by mistake
        // would then write a file and be noticed.
        FakeIO::SaveAnswers = {"/program/out.dds"};
        cImageSwatchFile target;
        target.File = "old.dds";
        cMaterial_ImportArgs args;
        args.DiffuseTarget = &target;
        EXPECT_FALSE(Run(args).Imported) << c.what;
        EXPECT_TRUE(FakeIO::Saved.empty()) << c.what;
        EXPECT_TRUE(FakeIO::SaveOpenedAt.empty()) << c.what;
        // In the cases that accept a file, the load dialog has already moved the memory to "/src",
        // so the import has to put both strings back on its way out.
        EXPECT_STREQ(FakeIO::s_ImageDialogInitialPath.ToCharPtr(), "/remembered/") << c.what;
        EXPECT_STREQ(FakeIO::s_ImageDialogInitialFile.ToCharPtr(), "/remembered/x.png") << c.what;
        EXPECT_STREQ(target.File.ToCharPtr(), "old.dds") << c.what;
    }
}

TEST_F(MaterialImport, CancelledOrFailedSaveLeavesTheTarget) {
    Source("/src/a.png", cFormat::Rgb8, 4, 4);
    for (bool failSave : {false, true}) {
        // Both answers are used up by each pass and must be set again.
        FakeIO::LoadAnswers = {"/src/a.png"};
        // The first pass cancels the save dialog. The second accepts a path and then fails in
        // SaveImage, so the target may change only after a successful save.
        FakeIO::SaveAnswers = {failSave ? "/program/out.dds" : ""};
        FakeIO::FailSave = failSave;
        cImageSwatchFile target;
        target.File = "old.dds";
        cMaterial_ImportArgs args;
        args.DiffuseTarget = &target;
        EXPECT_FALSE(Run(args).Imported) << failSave;
        EXPECT_STREQ(target.File.ToCharPtr(), "old.dds") << failSave;
    }
}

TEST_F(MaterialImport, DialogsOpenWhereTheLastImportFoundItsSource) {
    Source("/photos/wood.png", cFormat::Rgb8, 4, 4);
    Source("/scans/bark.png", cFormat::Rgb8, 4, 4);
    FakeIO::s_ImageDialogInitialPath = "/start/";
    FakeIO::s_ImageDialogInitialFile = "/start/last.png";
    FakeIO::LoadAnswers = {"/photos/wood.png", "/scans/bark.png"};
    FakeIO::SaveAnswers = {"/program/Textures/wood.dds", "/program/Textures/bark.dds"};
    // The first import has a target without a file and the second a target with one, which decides
    // where the save dialog opens.
    cImageSwatchFile empty, named;
    named.File = "Textures/Old/bark.dds";
    cMaterial_ImportArgs first;
    first.DiffuseTarget = &empty;
    ASSERT_TRUE(Run(first).Imported);
    cMaterial_ImportArgs second;
    second.DiffuseTarget = &named;
    ASSERT_TRUE(Run(second).Imported);

    ASSERT_EQ(FakeIO::LoadOpenedAt.size(), 2u);
    EXPECT_EQ(FakeIO::LoadOpenedAt[0].Folder, "/start/");
    // The folder is kept but the remembered file name is cleared, so the old file is not offered
    // as the source.
    EXPECT_EQ(FakeIO::LoadOpenedAt[0].File, "");
    // The folder of the first import's source, taken from cMaterial_ImportPath, and not "/start/"
    // from the dialog memory.
    EXPECT_EQ(FakeIO::LoadOpenedAt[1].Folder, "/photos/");
    EXPECT_EQ(FakeIO::LoadOpenedAt[1].File, "");
    ASSERT_EQ(FakeIO::SaveOpenedAt.size(), 2u);
    // The load dialog had moved the memory to the source's folder, so "/start/" shows that it was
    // restored before the save dialog opened.
    EXPECT_EQ(FakeIO::SaveOpenedAt[0].Folder, "/start/") << "an empty target opens where the dialogs were";
    EXPECT_EQ(FakeIO::SaveOpenedAt[0].File, "");
    EXPECT_EQ(FakeIO::SaveOpenedAt[1].Folder, "Textures/Old/");
    EXPECT_EQ(FakeIO::SaveOpenedAt[1].File, "Textures/Old/bark.dds");
    EXPECT_STREQ(cMaterial_ImportPath.ToCharPtr(), "/scans/");
}

TEST_F(MaterialImport, NormalPlusHeightCombinesOnlyImagesOfOneSize) {
    Source("/src/height.png", cFormat::Rgb8, 8, 8);
    Source("/src/normal8.png", cFormat::Rgb8, 8, 8);
    Source("/src/normal4.png", cFormat::Rgb8, 4, 4);
    // Returns the saved bytes of one import. The height stays out of alpha so that a comparison
    // sees only the combined colours. It uses EXPECT because a failing ASSERT returns without a
    // value, which a function returning bytes cannot do.
    const auto import = [](Type::Enum type, std::vector<std::string> loads) {
        FakeIO::LoadAnswers = loads;
        FakeIO::SaveAnswers = {"/program/n.dds"};
        cImageSwatchFile target;
        cMaterial_ImportArgs args;
        args.Type = type;
        args.HeightSaveAsAlpha = false;
        args.NormalTarget = &target;
        EXPECT_TRUE(Run(args).Imported);
        return FakeIO::Saved["/program/n.dds"].Bytes;
    };
    const auto heightOnly = import(Type::Height, {"/src/height.png"});
    // The normal map is loaded first. At 4 x 4 it does not fit the 8 x 8 height map, so it is
    // ignored and the bytes equal those of the height alone. The import still succeeds.
    EXPECT_EQ(import(Type::NormalPlusHeight, {"/src/normal4.png", "/src/height.png"}), heightOnly);
    EXPECT_NE(import(Type::NormalPlusHeight, {"/src/normal8.png", "/src/height.png"}), heightOnly);
}

TEST_F(MaterialImport, NormalPlusHeightStopsWhenTheNormalMapIsNotColour) {
    Source("/src/grey.png", cFormat::R8, 4, 4);
    Source("/src/height.png", cFormat::Rgb8, 4, 4);
    FakeIO::LoadAnswers = {"/src/grey.png", "/src/height.png"};
    FakeIO::SaveAnswers = {"/program/n.dds"};
    cImageSwatchFile target;
    cMaterial_ImportArgs args;
    args.Type = Type::NormalPlusHeight;
    args.NormalTarget = &target;
    EXPECT_FALSE(Run(args).Imported);
    // The second answer was never asked for: the one-channel normal map ends the import before the
    // height dialog opens.
    EXPECT_EQ(FakeIO::LoadOpenedAt.size(), 1u);
}

TEST(MaterialImportCombine, TheSumKeepsTheNormalMapsDepth) {
    // A normal along +x plus a flat height normal stays along +x: depth comes from the normal map.
    unsigned char normal[3] = {255, 128, 128};
    unsigned char height[3] = {128, 128, 255};
    // The result replaces the second buffer, and the last argument is the number of pixels. A byte
    // of 128 stands for about 0 and 255 for 1, so x is 1 + 0, y is 0 + 0, and z is the normal
    // map's 0 instead of the height's 1.
    cMaterial_CombineNormals(normal, height, 1);
    EXPECT_NEAR(height[0], 255, 1) << "the byte is the integer part";
    EXPECT_NEAR(height[1], 128, 1);
    EXPECT_NEAR(height[2], 128, 1);
    // Two tilts towards +y and +x add up to a diagonal.
    unsigned char n2[3] = {128, 218, 218};
    unsigned char h2[3] = {218, 128, 218};
    cMaterial_CombineNormals(n2, h2, 1);
    EXPECT_NEAR(h2[0], h2[1], 1);
    // 218 stands for about 0.71, so x and y each get 0.71 from one input and 0 from the other. The
    // limit of 180 is about 0.41, clearly tilted away from the middle value 128.
    EXPECT_GT(h2[0], 180);
}

// Works in a real folder, because the file service has no call that tells whether a file exists;
// the import finds that out on the disk. Saves still go to memory, so the files on disk do not
// change during a test.
class ImportOverwrite : public MaterialImport {
protected:
    std::filesystem::path folder;
    // Static because the hook below captures nothing. Asked counts the questions, and Reply is the
    // button given back: 4 declines and 8 agrees.
    static inline int Asked = 0;
    static inline int Reply = 4;
    void SetUp() override {
        // Comes first because the base set-up removes the message hook that is installed below.
        MaterialImport::SetUp();
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("morv_import_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // an import looks for it.
        std::ofstream((folder / "rock.dds").string()) << "old";
        Asked = 0;
        cCoreHooks::MessageBox = [](const char*, const char*, int flags) {
            ++Asked;
            EXPECT_NE(flags & 8, 0) << "a Yes/No question";
            return Reply;
        };
        Source("/src/rock.png", cFormat::Rgb8, 4, 4);
    }
    void TearDown() override {
        MaterialImport::TearDown();
        std::filesystem::remove_all(folder);
    }
    // Imports the same source to the chosen path and tells whether it was written. The answers are
    // set on each call, so a test may call it repeatedly.
    bool ImportTo(const std::string& chosen) {
        FakeIO::LoadAnswers = {"/src/rock.png"};
        FakeIO::SaveAnswers = {chosen};
        cImageSwatchFile target;
        cMaterial_ImportArgs args;
        args.DiffuseTarget = &target;
        return Run(args).Imported;
    }
};

TEST_F(ImportOverwrite, AsksBeforeReplacingADdsTheUserDidNotChoose) {
    Reply = 4;
    // The user picked rock.png, but the import would write rock.dds, which exists and was not what
    // they agreed to replace.
    EXPECT_FALSE(ImportTo((folder / "rock.png").string()));
    EXPECT_EQ(Asked, 1);
    EXPECT_TRUE(FakeIO::Saved.empty()) << "No keeps the old file";

    Reply = 8;
    // The same choice raises the question again, since the old rock.dds is still on disk, and
    // Asked goes from 1 to 2.
    EXPECT_TRUE(ImportTo((folder / "rock.png").string()));
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(FakeIO::Saved.count((folder / "rock.dds").string()), 1u);
}

TEST_F(ImportOverwrite, ChoosingTheDdsItselfOrANewNameAsksNothing) {
    EXPECT_TRUE(ImportTo((folder / "rock.dds").string()));
    // The name becomes fresh.dds, which does not exist, so there is nothing to replace.
    EXPECT_TRUE(ImportTo((folder / "fresh.png").string()));
    EXPECT_EQ(Asked, 0);
}

TEST(MaterialImportHook, WithoutAnInstalledImportNothingIsImported) {
    cMaterial_ImportArgs args;
    cMaterial_Import(&args);
    EXPECT_FALSE(args.Imported);
    // A null argument is accepted as well; returning from the call is the whole check.
    cMaterial_Import(nullptr);
}

} // namespace
