// The Help menu (manual, uploads and renders of screenshots and turntables, migration, language,
// community, updates, about) and the Extra menu that the language file defines with its links.
#include "ui/interface/FileCommands.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"

#include "MC/render/Turntables.h"
#include "framework/platform/Languages.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/ScreenshotUpload.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>

namespace {

using UI = PenInterface;

// Keeps the extra items clear of ShowHelp's own types 0 to 3. ShowHelp subtracts a constant of its
// own with the same value, so both must change together: item 2 is sent as 258 and opens the
// address under "@ADV_URL2".
constexpr long long kExtraLinks = 256;

void HelpLine(TextMenu* menu, const char* id, long long type) { AddMenuLine(menu, id, "", UiCall(&PenInterface::ShowHelp, type)); }

// A text the language file does not define comes back as its own id, which begins with "@".
bool Undefined(const char* text) { return text[0] == '@'; }

} // namespace

void PenInterface::CreateHelpMenu() {
    TextMenu* menu = AddTopMenu("Help", "", "HELPMENU");
    if (menu == nullptr) return;
    // The active tool adds its entries at the top, while the loop at the end lets every registered
    // tool add its permanent ones, whichever is active.
    BasicTool::ActiveTool()->CreateToolSpecificWindows(menu, "Help");
    HelpLine(menu, "READ_MANUAL", 0);
    AddMenuLine(menu, "UPLOAD_SCREENSHOT", "", FreeCall(&UploadScreenshot), AltShiftKey('S'));
    AddMenuLine(menu, "UPLOAD_TURNABLE", "", FreeCall(&UploadTurnable), AltShiftKey('T'));
    AddMenuLine(menu, "Upload_turnabe_to_YouTube", "", FreeCall(&UploadTurnableYouTube, 0), CtrlShiftKey('T'));
    AddMenuLine(menu, "Upload_turnabe_to_Vimeo", "", FreeCall(&UploadTurnableYouTube, 1), CtrlShiftKey('V'));
    AddMenuLine(menu, "Reender_turnable_screenshots", "", FreeCall(&RenderTurnableScr));
    AddFileCommandLine(menu, "MigrationMaster", "MigrationMaster_HINT", &FileCommands::MigrationMaster);
    menu->AddSeparator();
    const int languages = GetAmountOfLanguages();
    // Without languages the whole submenu is left out. The loop index is the number SelLang
    // receives, so it must stay the language's own index.
    if (languages > 0) {
        TextMenu* sub = menu->AddSubmenu(menu->AddLine("Language", ""), "Language");
        for (int k = 0; k < languages; ++k) AddMenuLine(sub, GetLanguageName(k), "", UiCall(&PenInterface::SelLang, k));
    }
    HelpLine(menu, "COMMUNITY", 1);
    menu->AddSeparator();
    HelpLine(menu, "CHECK_UPDATES", 2);
    HelpLine(menu, "ABOUT", 3);
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) BasicTool::Tools[i]->CreateToolSpecificPermanentWindow(menu, "Help");
}

void PenInterface::CreateExtraMenu() {
    // The title text doubles as the switch: a language file that does not define it gets no Extra
    // menu.
    if (Undefined(TextManager::GetText("@ADV_MENU1"))) return;
    TextMenu* menu = AddTopMenu("@ADV_MENU1", "", "");
    if (menu == nullptr) return;
    // Items are read from 0 up to the first undefined one, so numbering must have no gaps: with 0,
    // 1 and 3 defined, item 3 is not shown.
    for (int n = 0;; ++n) {
        char id[32];
        std::snprintf(id, sizeof id, "@ADG_ITEM%d", n);
        const char* text = TextManager::GetText(id);
        if (Undefined(text)) break;
        HelpLine(menu, text, kExtraLinks + n);
    }
}

// The Extra menu's lines come from the language file when the menu is built, so a new language
// needs the interface to be created again; this only requests it.
bool PenInterface::SelLang(long long k) {
    SelectLanguage(static_cast<int>(k));
    NeedRecreate = true;
    return true;
}
