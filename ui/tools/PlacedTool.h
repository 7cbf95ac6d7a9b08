/// `PlacedTool`: a registered tool that keeps only its place in the registry, whether it is
/// active, and the face it shows in the tool panel (icon cell and hint). The install functions
/// of tools whose own subsystems are not built yet register one, so the registry order, the
/// lookups by name and the tool panel already hold.
#pragma once

#include "ui/tools/BasicTool.h"

class PlacedTool : public BasicTool {
public:
    /// `icon` < 0: the tool has no button in the tool panel (menu commands, savers).
    PlacedTool(float priority, int icon, const char* hint) : Priority(priority), Icon(icon), Hint(hint) {}
    float GetPriory() override { return Priority; }
    bool IsActive() override { return Active; }
    void Activate() override { Active = true; }
    void DeActivate() override { Active = false; }
    bool CheckIfInToolPanel() override { return Icon >= 0; }
    const char* GetHint() override { return Hint; }
    IconInfo GetIconInfo() override {
        IconInfo info;
        info.Index = Icon < 0 ? 0 : Icon;
        return info;
    }

    /// Registers a new placed tool under the name; the registry keeps it for the whole run, so a
    /// later start's installation finds it there and registers none again.
    static void Place(float priority, const char* name, int icon = -1, const char* hint = "") {
        if (BasicTool::GetTool(name) != nullptr) return;
        BasicTool::InstallOwnedTool(std::make_unique<PlacedTool>(priority, icon, hint), name);
    }

private:
    float Priority;
    int Icon;
    const char* Hint;  // not owned: a text id
    bool Active = false;
};
