/// The interface test folder with a bar of the test's own as the top menu panel, the scene made
/// empty, no recent files, exchange applications or file command handlers, and helpers that read
/// built menus back: the lines of a menu in order (a separator as "-"), a line by its id, the
/// sub-menu a line opens, and the menu of a title.
#pragma once

#include "InterfaceFixture.h"

#include "MC/volume/VoxTreeBranch.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/FileCommands.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include "ui/options/OneHotKey.h"

#include <string>
#include <vector>

/// A hotkey a command should have.
struct CommandKey {
    const char* command;
    int code;
    bool shift, ctrl, alt;
};

class MenuFixture : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        bar = new BaseWidget;
        PenInterface::PW = PenInterface::TopMenuPanel = bar;
        PenInterface::xm = 0;
        PenInterface::mdw = 8;
        PenInterface::MHeight = 24;
        ClearFileCommands();
    }
    void TearDown() override {
        PenInterface::PW = PenInterface::TopMenuPanel = nullptr;
        delete bar;
        bar = nullptr;
        PMS.Faces.Clear();
        PMS.ExchangePath = "";
        CurVObj = nullptr;
        AppOptions::RecentFiles.reset_class(&AppOptions::RecentFiles);
        AppLinks.clear();
        ClearFileCommands();
        InterfaceFixture::TearDown();
    }
    static void ClearFileCommands() {
        using F = FileCommands;
        for (bool (**slot)() : {&F::ClearScene, &F::OpenMesh, &F::OpenElement, &F::FastSaveMesh, &F::SaveMesh,
                                &F::SaveMeshIncrementally, &F::ApplyHPMesh, &F::ImportImagePlane, &F::ImportSLMap,
                                &F::Autoretopo, &F::ImportPositions, &F::InstallExtPackage, &F::CreateExtPackage,
                                &F::ListAppLinks, &F::MigrationMaster})
            *slot = nullptr;
        for (bool (**slot)(long long) : {&F::OpenObj, &F::OpenDPObj, &F::OpenRefObj, &F::SaveLoPolyObj,
                                         &F::SaveHiPolyMesh, &F::SaveChangedVoxelFilesEx, &F::SaveRetopoFilesEx,
                                         &F::SaveChangedFilesEx})
            *slot = nullptr;
    }
    /// `n` polygons in the scene mesh.
    static void AddFaces(int n) {
        for (int i = 0; i < n; ++i) PMS.Faces.Add(OneFace());
    }

    /// The bar's living titles (texts with a drop-down menu), left to right; a rebuild leaves the
    /// old ones dead until swept, and the pen's controls follow the titles.
    std::vector<TextWidget*> TitleWidgets() const {
        std::vector<TextWidget*> out;
        for (int i = 0; i < bar->SubWidgets.NValues; ++i) {
            auto* t = dynamic_cast<TextWidget*>(bar->SubWidgets[i]);
            if (t != nullptr && !t->Dead && SubmenuOf(t) != nullptr) out.push_back(t);
        }
        return out;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (TextWidget* t : TitleWidgets()) out.push_back(t->Text.GetText());
        return out;
    }
    /// The drop-down menu of title number `index`.
    TextMenu* MenuAt(int index) const {
        const std::vector<TextWidget*> titles = TitleWidgets();
        return index >= 0 && index < static_cast<int>(titles.size()) ? SubmenuOf(titles[index]) : nullptr;
    }

    static TextMenu* SubmenuOf(const BaseWidget* widget) {
        if (widget == nullptr) return nullptr;
        for (int i = 0; i < widget->SubWidgets.NValues; ++i) {
            if (auto* m = dynamic_cast<TextMenu*>(widget->SubWidgets[i])) return m;
        }
        return nullptr;
    }
    static std::vector<std::string> Lines(const TextMenu* menu) {
        std::vector<std::string> out;
        if (menu == nullptr) return out;
        for (int i = 0; i < menu->Holder->SubWidgets.NValues; ++i) {
            const BaseWidget* w = menu->Holder->SubWidgets[i];
            const auto* frame = dynamic_cast<const FrameWidget*>(w);
            const std::string name = w->Name.GetText();
            if (!name.empty() && name[0] == '$') out.push_back(name.substr(1));
            else if (frame != nullptr && frame->FrameTexture == -257) out.push_back("-");
        }
        return out;
    }
    static TextWidget* LineOf(const TextMenu* menu, const std::string& id) {
        if (menu == nullptr) return nullptr;
        for (int i = 0; i < menu->Holder->SubWidgets.NValues; ++i) {
            if (menu->Holder->SubWidgets[i]->Name.GetText() == "$" + id)
                return dynamic_cast<TextWidget*>(menu->Holder->SubWidgets[i]);
        }
        return nullptr;
    }
    /// Checks that the command's registered hotkey is exactly `k`.
    static void ExpectKey(const CommandKey& k) {
        SCOPED_TRACE(k.command);
        const OneHotKey* key = AppOpt.GetHotKey(k.command);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Code, k.code);
        EXPECT_EQ(key->Shift, k.shift);
        EXPECT_EQ(key->Ctrl, k.ctrl);
        EXPECT_EQ(key->Alt, k.alt);
    }
    /// Clicks the line the way the widget system does; whether the click was consumed.
    static bool Click(TextWidget* line) { return line != nullptr && line->CallCallbacks(EV_LBUTTONDOWN); }

    BaseWidget* bar = nullptr;
};
