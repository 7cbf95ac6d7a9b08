// Undo steps written into a temporary folder of the test's own (the work folder and the current
// folder point there while it lives), with the given undo makers registered.
#pragma once

#include "../../support/TempFolder.h"

#include "framework/platform/Main.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

class UndoFolder {
public:
    explicit UndoFolder(std::initializer_list<BasicUndoMaker*> makers) {
        EXPECT_FALSE(dir.Path().empty());
        char* cwd = getcwd(nullptr, 0);
        home = cwd != nullptr ? cwd : "/tmp";
        std::free(cwd);
        EXPECT_EQ(chdir(dir.Path().c_str()), 0);
        work = cMain_WorkPath;
        cMain_WorkPath = dir.Path().c_str();
        UndoHooks::FreeMegabytes = [] { return 100000; };
        UndoMaster::RemoveAllFromDisk();
        for (BasicUndoMaker* maker : makers) UndoMaster::RegisterUndoMaker(maker);
    }
    ~UndoFolder() {
        UndoMaster::RemoveAllFromDisk();
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoHooks::FreeMegabytes = nullptr;
        cMain_WorkPath = work;
        EXPECT_EQ(chdir(home.c_str()), 0);
    }
    UndoFolder(const UndoFolder&) = delete;
    UndoFolder& operator=(const UndoFolder&) = delete;

private:
    TempFolder dir{"morv_undo"};
    std::string home;
    comms::cStr work;
};
