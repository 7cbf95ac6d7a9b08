// A fresh program folder ("app") and user folder ("user") per test for the pen libraries, with
// the image codecs and a recording render device, so that images load and previews are made.
// The pen's item lists are emptied (and their items freed) before and after each test.
#pragma once

#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include "tests/support/ProcessFolder.h"
#include "ClassEngine/reflection/BinFile.h"
#include "framework/platform/BinFilePaths.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Gives each test an empty library on disk and points the process-wide file, image and render
// services at it. SetUp saves the current program folder and BinFile hooks, installs its own,
// starts the renderer on a recording device and clears the pen lists. TearDown clears the lists
// while the renderer is still up and then puts the saved settings back. A derived fixture that
// overrides either method must call the one here.
class LibraryTestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previousProgram = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        const std::string pattern = MakeTempFolder("morv-pens-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        program = root + "/app";
        user = root + "/user";
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(user);
        // Reading starts at the program folder and writing goes to the user folder, so tests can
        // tell shipped files from the user's own.
        comms::cIO::SetDefaultSourceFolder(program.c_str());
        comms::cIO::SetDefaultSourceWriteFolder(user.c_str());
        // Saved before InstallBinFilePaths replaces them, otherwise TearDown would put back the
        // replacements.
        resolve = BinFile::Resolve;
        resolveRead = BinFile::ResolveRead;
        userFile = BinFile::UserFile;
        comms::InstallBinFilePaths();
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        EmptyLists();
    }

    void TearDown() override {
        EmptyLists();
        comms::cRender::Free(true);
        comms::cRender::s_Images = nullptr;
        BinFile::Resolve = resolve;
        BinFile::ResolveRead = resolveRead;
        BinFile::UserFile = userFile;
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cIO::SetDefaultSourceFolder(previousProgram.c_str());
        // The error_code overload doesn't throw, so a folder that can't be removed does not fail
        // the test.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The lists own what the folders put there.
    static void EmptyLists() {
        for (auto* list : {&GeneralPen::RadialShapes, &GeneralPen::Strips}) {
            // The objects are deleted first and the list is cleared afterwards, because clearing
            // forgets the pointers needed for the deletes.
            for (int i = 0; i < list->NValues; ++i) delete (*list)[i];
            list->Clear();
        }
        for (int i = 0; i < GeneralPen::Pens.NValues; ++i) delete GeneralPen::Pens[i];
        GeneralPen::Pens.Clear();
        // The empty mask at index 0 is a null pointer, for which delete does nothing.
        for (int i = 0; i < GeneralPen::Patterns.NValues; ++i) delete GeneralPen::Patterns[i];
        GeneralPen::Patterns.Clear();
        // Cleared without deleting its entries, unlike the lists above.
        GeneralPen::SelectedShapes.Clear();
        // These pointed into the lists just freed and would dangle; the matching indices go back
        // to 0 with them.
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::CurrentStripPtr = nullptr;
        GeneralPen::CurrentPenPtr = nullptr;
        GeneralPen::CurrentPatternPtr = nullptr;
        GeneralPen::CurrentShape = GeneralPen::CurrentStrip = GeneralPen::CurrentPen = GeneralPen::CurrentPattern = 0;
    }

    static void Write(const std::string& path, const std::string& content) { morv_test::WriteTextFile(path, content); }
    static std::string Read(const std::string& path) { return morv_test::ReadTextFile(path); }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    // A small image file of one colour (0xAARRGGBB).
    static void WriteImage(const std::string& path, unsigned colour, int size = 8) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        comms::cImage image;
        // A fatal assertion in a helper only leaves the helper. The failure is recorded, but the
        // calling test goes on.
        ASSERT_TRUE(CreateRgbaImage(image, size, size));
        unsigned* p = reinterpret_cast<unsigned*>(image.GetPixels(0));
        for (int i = 0; i < size * size; ++i) p[i] = colour;
        ASSERT_TRUE(SaveRgbaImage(image, path.c_str()));
    }

    // Declared with decltype so that the saved values follow the types of the hooks.
    decltype(BinFile::Resolve) resolve = nullptr;
    decltype(BinFile::ResolveRead) resolveRead = nullptr;
    decltype(BinFile::UserFile) userFile = nullptr;
    std::string previousProgram;
    std::string root;
    std::string program;
    std::string user;
};
