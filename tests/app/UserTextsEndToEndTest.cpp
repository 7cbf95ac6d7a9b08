// The user folder's texts as the built program keeps them: a "text.xml" left by an older run,
// holding a raw id as its own text and lacking ids an update added, is refreshed from the shipped
// English texts at start (the user's own wording kept), and every id the started program looked
// up has its English text.
#include <gtest/gtest.h>

#include "tests/app/ProgramChild.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the project's lister of ids without text prints for the ids of that text file.
std::string IdsWithoutText(const fs::path& textXml) {
    const std::string command = std::string("python3 '") + MORV_SOURCE_DIR + "/scripts/list_text_ids.py' --members --asked '" +
                                textXml.string() + "' 2>&1";
    std::string printed;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) printed += buffer;
        pclose(pipe);
    }
    return printed;
}

TEST(UserTexts, AnOldTextFileIsRefreshedAtStartAndEveryAskedIdHasItsText) {
    ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
    ProgramChild run;
    if (!run.Usable()) GTEST_SKIP() << "no virtual display";
    const fs::path home = fs::path(run.Folder()) / "home";
    const fs::path texts = home / "MorvaneV3" / "text.xml";
    fs::create_directories(texts.parent_path());
    std::ofstream(texts, std::ios::binary) << "<ClassArray.TextItem>\n"
                                              " <TextItem>\n  <ID>CHandler</ID>\n  <Text>CHandler</Text>\n </TextItem>\n"
                                              " <TextItem>\n  <ID>FILE_MENU</ID>\n  <Text>Files</Text>\n </TextItem>\n"
                                              "</ClassArray.TextItem>\n";
    ASSERT_NE(run.Start({}, home.string()), 0u) << "no window titled Morvane";
    run.SettledFrame();
    EXPECT_EQ(run.Close(), 0);
    const std::string written = ReadAll(texts);
    EXPECT_NE(written.find("<ID>CHandler</ID>\n  <Text>Transform gizmo</Text>"), std::string::npos) << written.substr(0, 400);
    EXPECT_NE(written.find("<Text>Files</Text>"), std::string::npos) << "the user's own wording stays";
    EXPECT_NE(written.find("<ID>EstimatedPolycount</ID>"), std::string::npos) << "ids the old file lacked come in";
    EXPECT_EQ(IdsWithoutText(texts), "");
}

} // namespace
