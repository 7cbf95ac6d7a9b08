// The file commands' fixture with a program folder ("app") and a user folder ("user") of the
// test's own, in which every pen library is listed afresh and emptied again afterwards.
#pragma once

#include "FileCommandsFixture.h"

#include "tests/framework/images/StoredZip.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/ItemsFolder.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace filetest {

class LibraryFolders : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        program = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        std::filesystem::create_directories(Path("app"));
        std::filesystem::create_directories(Path("user"));
        comms::cIO::SetDefaultSourceFolder(Path("app").c_str());
        comms::cIO::SetDefaultSourceWriteFolder(Path("user").c_str());
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        GeneralPen::ObjFolder.RootPath.Assign("VoxStamps\\Objects\\");
        GeneralPen::SplFolder.RootPath.Assign("VoxStamps\\Splines\\");
        for (ItemsFolder* f : Libraries()) {
            f->ReadFolderInfo();
            f->SetCurrentFolder(0);
        }
    }
    void TearDown() override {
        Widgets::LastDroppedFile.Assign("");
        for (ItemsFolder* f : Libraries()) {
            f->Folders.reset_class(&f->Folders);
            f->CurrentFolder = 0;
            f->InitItems();
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cIO::SetDefaultSourceFolder(program.c_str());
        FileCommandTest::TearDown();
    }
    static std::vector<ItemsFolder*> Libraries() {
        return {&GeneralPen::PFolder, &GeneralPen::SFolder, &GeneralPen::MFolder,
                &GeneralPen::MskFolder, &GeneralPen::ObjFolder, &GeneralPen::SplFolder};
    }
    std::filesystem::path User(const std::string& below) const { return std::filesystem::path(Path("user")) / below; }
    /// A stored ZIP archive of the entries outside the libraries; its path.
    std::string Package(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
        WriteText(Path("outside/" + name), StoredZip(entries));
        return Path("outside/" + name);
    }
    /// An 8 x 8 image outside the libraries, written as PNG whatever the name says; its path.
    std::string Picture(const std::string& name) {
        std::filesystem::create_directories(Path("outside"));
        comms::cImage image(comms::cFormat::Rgba8, 8, 8, 1, 1);
        EXPECT_TRUE(comms::cIO::SaveImage(Path("outside/stone.png").c_str(), image));
        if (name != "stone.png") std::filesystem::rename(Path("outside/stone.png"), Path("outside/" + name));
        return Path("outside/" + name);
    }
    static void Drop(const std::string& path) { Widgets::LastDroppedFile.Assign(path.c_str()); }
    std::string program;
};

} // namespace filetest
