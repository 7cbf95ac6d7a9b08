/// A fresh temporary folder per test, holding a program folder "app" and a user folder "user";
/// the file service's program folder points at "app" and its write folder starts empty.
#pragma once

#include "tests/support/TempFolder.h"
#include "tests/support/TextFiles.h"

#include "framework/platform/cIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-platform-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        program = root + "/app";
        user = root + "/user";
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(user);
        comms::cIO::SetDefaultSourceFolder(program.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
    }

    void TearDown() override {
        comms::cIO::SetDefaultSourceWriteFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void UseWriteFolder() { comms::cIO::SetDefaultSourceWriteFolder(user.c_str()); }

    static void Write(const std::string& path, const std::string& content) { morv_test::WriteTextFile(path, content); }
    static std::string Read(const std::string& path) { return morv_test::ReadTextFile(path); }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    std::string root;
    std::string program;
    std::string user;
};
