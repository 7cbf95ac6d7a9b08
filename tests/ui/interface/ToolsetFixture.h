/// The main interface's toolset row alone: a root and an empty row in the interface fixture, with
/// fresh slider states, and the living controls of the row in order.
#pragma once

#include "InterfaceFixture.h"

#include "ui/options/OptionRecords.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/SimpleSlider.h"

#include <vector>

class ToolsetFixture : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        PenInterface::Root = new BaseWidget;
        Widgets::AddActiveWidget(PenInterface::Root);
        PenInterface::Toolset = new FrameWidget;
        PenInterface::Root->AddSubWidget(PenInterface::Toolset);
        AppOptions::SlidersStates.reset_class(&AppOptions::SlidersStates);
    }
    // The records go after the widgets that use them.
    void TearDown() override {
        InterfaceFixture::TearDown();
        AppOptions::SlidersStates.reset_class(&AppOptions::SlidersStates);
    }
    static std::vector<BaseWidget*> Row() {
        std::vector<BaseWidget*> row;
        for (int i = 0; i < PenInterface::Toolset->SubWidgets.NValues; ++i) {
            if (!PenInterface::Toolset->SubWidgets[i]->Dead) row.push_back(PenInterface::Toolset->SubWidgets[i]);
        }
        return row;
    }
    static std::vector<SimpleSlider*> Sliders() {
        std::vector<SimpleSlider*> sliders;
        for (BaseWidget* w : Row()) {
            if (auto* s = dynamic_cast<SimpleSlider*>(w)) sliders.push_back(s);
        }
        return sliders;
    }
};
