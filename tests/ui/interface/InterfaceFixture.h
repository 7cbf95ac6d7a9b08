/// An empty user folder of the test's own, a recording render device and a 1280 x 1024 viewport
/// in which the main interface is built; everything it made is torn down afterwards.
#pragma once

#include "tests/support/TempFolder.h"

#include "framework/platform/BinFilePaths.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "ui/interface/InterfaceInstall.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

class InterfaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.Path().empty());
        std::filesystem::create_directories(root / "app");
        std::filesystem::create_directories(root / "user");
        comms::cIO::SetDefaultSourceFolder((root / "app").c_str());
        comms::cIO::SetDefaultSourceWriteFolder((root / "user").c_str());
        comms::InstallBinFilePaths();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        WidgetPaint::SetViewPort({0, 0, 1280, 1024});
        InstallMainInterfaceHooks();
        BadWidgetsState = false;
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        AppOptions::SmallInterface = false;
        PenInterface::MenuHeight = 48;
    }
    void TearDown() override {
        for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++) delete Widgets::ActiveWidgets[i];
        Widgets::ActiveWidgets.Slots::Clear();
        BaseWidget::ImportantWidgets.Clear();
        PenInterface::WholeScreen = PenInterface::Root = PenInterface::RootDock = nullptr;
        PenInterface::Toolset = PenInterface::TopMenuPanel = PenInterface::ToolPanel = nullptr;
        DockSpace::EmptyDock = nullptr;
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        AppOptions::SmallInterface = false;
        PenInterface::MenuHeight = 48;
        comms::cRender::Free(true);
        comms::cIO::SetDefaultSourceWriteFolder("");
    }

    static void Build() { PenInterface::instance()->CreatePenInterface(); }
    /// A bare root widget at the right edge of the screen, where the program's lies, for the
    /// windows the tests open without the whole interface.
    static void RightEdgeRoot() {
        PenInterface::Root = new BaseWidget;
        PenInterface::Root->X = PenInterface::Root->ScreenX = 1208;
        Widgets::AddActiveWidget(PenInterface::Root);
    }
    /// Stores options as an earlier run would have: the build reads them back from the files.
    template <class F>
    static void StoreOptions(F change) {
        AppOpt.Read();
        change();
        ASSERT_TRUE(AppOpt.Write(false));
    }
    /// The live children of `parent` named `name`.
    static int CountNamed(BaseWidget* parent, const char* name) {
        int n = 0;
        for (int i = 0; i < parent->SubWidgets.NValues; ++i) {
            BaseWidget* w = parent->SubWidgets[i];
            n += w != nullptr && !w->Dead && std::strcmp(w->Name.GetText(), name) == 0;
        }
        return n;
    }
    /// The callbacks of `widget` for `event`.
    static int CountCallbacks(BaseWidget* widget, unsigned event) {
        int n = 0;
        for (int i = 0; i < widget->Callbacks.NValues; ++i) n += widget->Callbacks[i]->EventID == event;
        return n;
    }

    TempFolder root{"morv-interface"};
};
