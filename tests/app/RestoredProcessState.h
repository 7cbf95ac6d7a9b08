/// Puts back, as each test ends, the process-wide state that the program's start-up changes inside
/// a test: the file service's folders (the write folder is the process's own, as the test main
/// made it), the environment it reads, the current folder, the log's
/// file and the message and log boxes that the window's opening installs. A test
/// binary run whole then starts every test from what the binary started with, and nothing a
/// later test logs or writes lands in the shipped data folder: a test after which the data
/// folder holds a name it did not hold at its start fails.
#pragma once

#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace inprocess {

class RestoredProcessState : public ::testing::EmptyTestEventListener {
public:
    // Taken before the first test, as the binary was started.
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        m_Source = comms::cIO::GetDefaultSourceFolder().m_Str;
        m_Folder = CurrentFolder();
        m_MessageBox = comms::cMessageBoxHost::s_Show;
        m_LogWindow = comms::cLog::s_Window;
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_Values.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void OnTestStart(const ::testing::TestInfo&) override { m_DataNames = DataNames(); }
    // Runs after the fixture is gone, so it also covers fixtures that restore nothing.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        // The start-up's log file is resolved against the folders of the moment: left on, every
        // later test's log lines would go into whatever folder is the default then.
        comms::cLog::EnableAutoSaveToFile(false, "");
        for (const std::string& name : DataNames())
            if (m_DataNames.count(name) == 0)
                ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left \"" << name
                              << "\" in the shipped data folder";
        comms::cIO::SetDefaultSourceWriteFolder(testsupport::ProcessFolder());
        comms::cIO::SetDefaultSourceFolder(m_Source.c_str());
        comms::cMessageBoxHost::s_Show = m_MessageBox;
        comms::cLog::s_Window = m_LogWindow;
        for (size_t i = 0; i < m_Values.size(); ++i) {
            if (m_Values[i]) setenv(kNames[i], m_Values[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
        if (!m_Folder.empty() && chdir(m_Folder.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << m_Folder;
    }

private:
    static constexpr const char* kNames[] = {"HOME", "MORV_FILES_PATH", "DISPLAY"};
    // The names at the top of the shipped data folder (none where the binary has no such folder).
    static std::set<std::string> DataNames() {
        std::set<std::string> names;
#ifdef MORV_DATA_DIR
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(MORV_DATA_DIR, error))
            names.insert(entry.path().filename().string());
#endif
        return names;
    }
    static std::string CurrentFolder() {
        std::vector<char> buffer(4096);
        return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string();
    }
    std::string m_Source;
    std::string m_Folder;
    std::set<std::string> m_DataNames;
    comms::cMessageBoxHost::ShowFn m_MessageBox = nullptr;
    comms::cLog::WindowFn m_LogWindow = nullptr;
    std::vector<std::optional<std::string>> m_Values;
};

// One listener per test binary, whichever of its sources include this.
inline const bool kProcessStateRestored = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoredProcessState);
    return true;
}();

} // namespace inprocess
