// The scene file fixture with the file commands' questions scripted: the save question answers
// from a list and counts its askings, the file dialogs answer from the platform's dialog script.
#pragma once

#include "tests/tools/io/SceneFileFixture.h"

#include "tests/MC/volume/ModalAnswers.h"
#include "tests/support/TextFiles.h"

#include "framework/platform/cDialogScript.h"
#include "ui/files/SaveQuestion.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/StdButtons.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace filetest {

/// The answers of the save question still to come (Cancel when none is left) and how often it
/// was asked.
inline std::deque<int>& SaveAnswers() {
    static std::deque<int> answers;
    return answers;
}
inline int& SaveAsked() {
    static int asked = 0;
    return asked;
}

/// Writes `text` as the whole file, making its folders.
inline void WriteText(const std::filesystem::path& path, const std::string& text) { morv_test::WriteTextFile(path, text); }

/// The whole file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) { return morv_test::ReadTextFile(path); }

/// Every file and link below the folder, relative to it and sorted; links are not followed.
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!fs::is_directory(it->symlink_status())) out.push_back(fs::relative(it->path(), folder).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// Appends a UV set of the scene mesh with `size` x `size` texels listing the materials given.
inline void AddUVSet(const char* name, int size, std::initializer_list<int> materials) {
    auto* set = new RTUVSet;
    set->Name.Assign(name);
    set->uvTexSizeX = set->uvTexSizeY = size;
    for (int m : materials) {
        set->AddMaterial();
        set->MtlsList[set->MtlsList.NValues - 1]->MtlIndex = m;
    }
    PMS.UVSets.Add(set);
}

class FileCommandTest : public scenetest::SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        SaveAnswers().clear();
        SaveAsked() = 0;
        AskSaveBeforeClearFn = [] {
            ++SaveAsked();
            if (SaveAnswers().empty()) return 3;
            const int answer = SaveAnswers().front();
            SaveAnswers().pop_front();
            return answer;
        };
        LastMeshName[0] = 0;
        PenInterface::NeedRecreate = false;
        comms::cDialogScript::ClearScript();
    }
    void TearDown() override {
        comms::cDialogScript::ClearScript();
        LastMeshName[0] = 0;
        PenInterface::NeedRecreate = false;
        SceneFile::TearDown();
    }

    bool Exists(const std::string& name) const { return access(Path(name).c_str(), F_OK) == 0; }
    /// True when the log since the test began holds `part`.
    bool LoggedLine(const std::string& part) const { return LogSince().find(part) != std::string::npos; }
};

/// The same with the modal boxes answered through `ModalAnswers` (skipped without a display).
class ModalCommandTest : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
    }
    void TearDown() override {
        ModalAnswers::Stop();
        FileCommandTest::TearDown();
    }
};

} // namespace filetest
