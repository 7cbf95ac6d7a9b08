/// A program folder holding the shipped option presets and an empty user folder of the test's
/// own, with the platform's path rules installed, and helpers to read what the options wrote.
#pragma once

#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/BinFilePaths.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class OptionsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ASSERT_FALSE(root.Path().empty());
        fs::create_directories(Program());
        fs::create_directories(User());
        for (const char* shipped : {"OptionsPresets", "NavigationPresets"}) {
            fs::copy(fs::path(MORV_SHIPPED_DATA) / shipped, fs::path(Program()) / shipped, fs::copy_options::recursive);
        }
        comms::cIO::SetDefaultSourceFolder(Program().c_str());
        comms::cIO::SetDefaultSourceWriteFolder(User().c_str());
        comms::InstallBinFilePaths();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        Logs().clear();
        savedLog = comms::cCoreHooks::Log;
        savedBox = comms::cCoreHooks::MessageBox;
        comms::cCoreHooks::Log = [](const char* text) { Logs().push_back(text); };
        comms::cCoreHooks::MessageBox = [](const char* text, const char*, int) {
            Logs().push_back(std::string("box: ") + text);
            return 1;
        };
        // Reading the options is once per run of the program: each test starts before it.
        WasRead = false;
    }
    void TearDown() override {
        comms::cRender::Free(true);
        BinFile::WriteBudget = -1;
        // The program's log hook goes back: later tests in the run read the log it keeps.
        comms::cCoreHooks::Log = savedLog;
        comms::cCoreHooks::MessageBox = savedBox;
        comms::cIO::SetDefaultSourceWriteFolder("");
        WasRead = false;
    }

    std::string Program() const { return root / "app"; }
    std::string User() const { return root / "user"; }
    std::string UserFile(const std::string& name) const { return User() + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(UserFile(name)); }
    std::string Text(const std::string& name) const { return morv_test::ReadTextFile(UserFile(name)); }
    void Put(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(UserFile(name)).parent_path());
        morv_test::WriteTextFile(UserFile(name), text);
    }
    /// A start that is not the first: the first-run theme is not applied.
    void MarkThemeApplied() const { Put("Temp/resettheme5.dat", "done"); }
    /// The names of the root's child elements, in order.
    std::vector<std::string> Elements(const std::string& name) const;

    static std::vector<std::string>& Logs() {
        static std::vector<std::string> logs;
        return logs;
    }
    /// How many log lines hold `part`.
    static int LogsWith(const std::string& part) {
        int count = 0;
        for (const std::string& line : Logs()) count += line.find(part) != std::string::npos;
        return count;
    }

    static constexpr const char* kFiles[6] = {"Options_Theme.xml",   "Options.xml",         "Options_Windows.xml",
                                              "Options_Hotkeys.xml", "Options_Presets.xml", "Options_Navigation.xml"};

    TempFolder root{"morv_options"};
    comms::cRecordingDevice* device = nullptr;
    comms::cCoreHooks::LogFn savedLog = nullptr;
    comms::cCoreHooks::MessageBoxFn savedBox = nullptr;
};

inline std::vector<std::string> OptionsFixture::Elements(const std::string& name) const {
    xmlQuote element;
    std::vector<std::string> names;
    if (!element.ReadFromFile(UserFile(name).c_str())) return names;
    names.push_back(element.GetQuoteName());
    for (int i = 0; i < element.GetNSubQuotes(); ++i) names.push_back(element.GetSubQuote(i)->GetQuoteName());
    return names;
}
