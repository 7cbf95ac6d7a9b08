/*
 * Carries out what the controls of a member panel do: painting callbacks copy a member's state
 * onto BaseWidget::CurrentWidget, and action callbacks change the member in answer to a click, a
 * typed text, a dialog or a drop. Typed texts and picked paths pass through the member's type
 * object as text: MemberText saves the old value, LoadMemberText loads the new one, and
 * LoadOrRestore goes back to the old one when that fails. The current widget has to be set before
 * a painting callback runs. The returned bool says whether the event was handled, so painting
 * yields false and editing true.
 */
#include "ui/widgets/MemberPanelButtons.h"

#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/_str.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cLinuxMainText.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

MemberPanelButtons MemberButtons;

namespace {

// Keeps the colour bits and clears the alpha byte, so that a new alpha can be ORed in: 0xFF336699
// becomes 0x00336699, and with 0x40000000 it ends as 0x40336699.
constexpr unsigned kAlphaMask = 0x00FFFFFF;

TextWidget* CurrentText() { return dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget); }

bool ValidText(BaseClass* memberClass, void* data) {
    return data != nullptr && CheckValidBC(memberClass, data) && chkstr(data);
}

// The hook is a pointer that is read on each call, so a change of unit takes effect at the next
// use; without a hook stored and shown values are equal.
float MeasureScale() { return WidgetMemberHooks::MeasureScale != nullptr ? *WidgetMemberHooks::MeasureScale : 1.0f; }

// Looked up on the first call and then kept, so the dark or light set chosen at that moment stays
// in use for the rest of the run.
int Icons16() {
    static const int texture =
        IRS->GetTextureID(IsDark() ? "textures/dark/Icons16.tga" : "textures/light/Icons16.tga", false);
    return texture;
}

void Notify(BaseClass* host, BaseClass* memberClass, void* data, void* extra, const char* name) {
    if (host != nullptr) host->OnChangeMember(memberClass, data, extra, name);
}

// The part of a path before its last separator.
void FolderOf(const char* path, _str& folder) {
    folder.Assign(path);
    const char* text = folder.GetText();
    const char* slash = std::strrchr(text, '/');
    const char* back = std::strrchr(text, '\\');
    // A path may mix both separators, so the later one wins: in "C:/a\b.txt" the slash is at 2 and
    // the backslash at 4, which leaves "C:/a".
    if (back != nullptr && (slash == nullptr || back > slash)) slash = back;
    folder.Limit(slash != nullptr ? static_cast<int>(slash - text) : 0);
}

bool ShowDialog(BasicFileDialog& dialog, const char* start) {
    if (WidgetMemberHooks::ShowFileDialog) return WidgetMemberHooks::ShowFileDialog(dialog, start);
    dialog.SetDefaultName(start);
    return dialog.Show();
}

// "*.a;*.b" after "save:" or "load:": one filter per pattern; the first names the default extension.
void AddPatternFilters(BasicFileDialog& dialog, const char* patterns) {
    bool first = true;
    // Stops at the end of the text or at the first entry that does not begin with an asterisk. For
    // "*.tga;*.png" the first pass takes 5 characters, makes "tga" the default extension and steps
    // over the semicolon to "*.png".
    while (*patterns == '*') {
        const char* end = std::strchr(patterns, ';');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - patterns) : std::strlen(patterns);
        _str pattern;
        pattern.Assign(patterns);
        pattern.Limit(static_cast<int>(length));
        dialog.AddFilter(pattern.GetText(), pattern.GetText());
        // Skips the "*." in front of the extension. A first pattern of two characters or fewer
        // sets no default, and later patterns are not tried instead.
        if (first && length > 2) dialog.SetDefaultExtension(pattern.GetText() + 2);
        first = false;
        patterns += length;
        if (*patterns == ';') ++patterns;
    }
}

// Types a new text for the member at the current widget's centre; false when cancelled.
bool EditText(char* buffer) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return false;
    // InputText writes up to 512 bytes back, so the buffers handed in here must be at least that
    // large.
    return InputText(static_cast<int>(w->ScreenX + w->Width / 2), static_cast<int>(w->ScreenY + w->Height / 2),
                     buffer);
}

// Loads the typed text, putting the previous one back when the member cannot read it.
void LoadOrRestore(BaseClass* memberClass, void* data, void* extra, const char* typed, const char* previous) {
    if (!LoadMemberText(memberClass, data, extra, typed)) LoadMemberText(memberClass, data, extra, previous);
}

} // namespace

void ConvTo3DIG(int value, char* out, int size) {
    // Negative numbers all take this branch, so -1234567 is printed without blanks. From a million
    // up the value is split in three, and %03d keeps the inner zeros: 1002003 gives "1 002 003".
    if (value < 1000) std::snprintf(out, static_cast<std::size_t>(size), "%d", value);
    else if (value < 1000000) std::snprintf(out, static_cast<std::size_t>(size), "%d %03d", value / 1000, value % 1000);
    else
        std::snprintf(out, static_cast<std::size_t>(size), "%d %03d %03d", value / 1000000, value / 1000 % 1000,
                      value % 1000);
}

void MemberText(BaseClass* memberClass, void* data, void* extra, _str& out) {
    xmlQuote element;
    memberClass->Save(element, data, extra);
    out.Assign(element.Get_string());
}

bool LoadMemberText(BaseClass* memberClass, void* data, void* extra, const char* text) {
    xmlQuote element;
    element.Assign_string(text);
    ErrorPager pager;
    return memberClass->Load(element, data, &pager, extra);
}

bool MemberPanelButtons::OnChange(BaseClass* host, BaseClass* memberClass, void* data, void* extra, const char* name) {
    if (host == nullptr) return true;
    host->OnChangeMember(memberClass, data, extra, name);
    // The owner of the host hears of the change after the host itself and with the same arguments,
    // so it can react to edits in an object nested inside it.
    if (BaseClass* parent = host->GetParent()) parent->OnChangeMember(memberClass, data, extra, name);
    return true;
}

bool MemberPanelButtons::OnBoolClick(BaseClass* host, BaseClass* memberClass, void* data, void* extra,
                                     const char* name) {
    // The bool is flipped directly in storage and before Notify, so the host already sees the new
    // value in its handler. data has to point to a bool.
    bool* value = static_cast<bool*>(data);
    *value = !*value;
    Notify(host, memberClass, data, extra, name);
    return true;
}

bool MemberPanelButtons::CallFunction(BaseClass* methodClass, void* data, void*) {
    if (methodClass != nullptr && CheckValidBC(methodClass, data)) methodClass->call(data, nullptr);
    return false;
}

bool MemberPanelButtons::AssignBtMessage(BaseClass* memberClass, void* data, void* extra) {
    TextWidget* w = CurrentText();
    if (w == nullptr || memberClass == nullptr || !CheckValidBC(memberClass, data)) return false;
    const char* kind = memberClass->GetClassName();
    if (std::strcmp(kind, "_int") == 0) {
        char text[32];
        ConvTo3DIG(*static_cast<int*>(data), text, sizeof text);
        w->Text.Assign(text);
        return false;
    }
    _str value;
    MemberText(memberClass, data, extra, value);
    if (std::strcmp(kind, "_str") != 0) {
        w->Text.Assign(value.GetText());
        return false;
    }
    char shown[512];
    const bool shortened =
        LimitStringBack(value.GetText(), shown, sizeof shown, static_cast<int>(w->Width) - 8) != 0;
    w->Text.Assign(shown);
    _str hint;
    // Drops the bracketed value that an earlier paint put in front of the hint, or the prefix
    // would grow with each paint. From "[long path]", a line break and "Pick a file", only "Pick a
    // file" is left, and a value that fits adds nothing to it.
    const char* rest = w->Hint.GetText();
    if (const char* end = std::strstr(rest, "]\n")) rest = end + 2;
    if (shortened && value.GetLength() > 0) {
        hint.Assign("[");
        hint.Add(value.GetText());
        hint.Add("]\n");
    }
    // rest still points into the widget's own hint, so the new text is put together in a separate
    // string before the hint is overwritten.
    hint.Add(rest);
    w->Hint.Assign(hint.GetText());
    return false;
}

bool MemberPanelButtons::AssignFloatBtMessage(BaseClass* memberClass, void* data, void*) {
    TextWidget* w = CurrentText();
    if (w == nullptr || memberClass == nullptr || !CheckValidBC(memberClass, data)) return false;
    char text[64];
    // Storage holds the unscaled value and only the display is multiplied: 2.5 at a scale of 100
    // is shown as "250.000000". TypeFloatMessage divides by the same scale on the way back.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(*static_cast<float*>(data) * MeasureScale()));
    w->Text.Assign(text);
    return false;
}

bool MemberPanelButtons::AssignTexName(int* texture) {
    TextWidget* w = CurrentText();
    if (w == nullptr || texture == nullptr) return false;
    if (*texture == -1) {
        w->Text.Assign(TextManager::GetText("SEL_TEXTURE"));
        return false;
    }
    _str name;
    name.Assign(IRS->GetTextureName(*texture));
    ConvToFileName(name);
    w->Text.Assign(name.GetText());
    return false;
}

bool MemberPanelButtons::AssignFontName() {
    if (TextWidget* w = CurrentText()) w->Text.Assign(comms::cMain_GetFontName().ToCharPtr());
    return false;
}

bool MemberPanelButtons::AssignBtColor(unsigned* colour) {
    if (BaseWidget::CurrentWidget != nullptr && colour != nullptr) BaseWidget::CurrentWidget->Color = *colour;
    return false;
}

bool MemberPanelButtons::MouseOver() {
    if (BaseWidget* w = BaseWidget::CurrentWidget) w->Color = w->MouseOver ? 0xFFFFFFFF : 0x90FFFFFF;
    return false;
}

bool MemberPanelButtons::OnPenPaint(bool* value) {
    auto* w = dynamic_cast<FrameWidget*>(BaseWidget::CurrentWidget);
    if (w == nullptr || value == nullptr) return false;
    w->NoFrameTexture = *value;
    w->Color = *value ? WidgetOptionsHooks::InterfaceColor
                      : (WidgetOptionsHooks::InterfaceColor & kAlphaMask) | 0x40000000;
    if (w->SubWidgets.NValues > 0) {
        if (auto* icon = dynamic_cast<DrawTexRect*>(w->SubWidgets[0])) {
            icon->Color = w->MouseOver ? 0xFFFFFFFF : 0xD0FFFFFF;
            icon->SetIcon(icon->Textures[0], *value ? 0 : 1, 4, 4);
        }
    }
    return false;
}

bool MemberPanelButtons::OnBoolPaint(bool* value, int kind) {
    auto* w = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    if (w == nullptr || value == nullptr) return false;
    if (kind == 2) {
        w->SetIcon(Icons16(), *value ? 3 : 2, 4, 4);
        w->Color = WidgetOptionsHooks::FontColor;
        static const _str surface(TextManager::GetText("VOXSURF_HINT"));
        static const _str voxels(TextManager::GetText("VOXVOX_HINT"));
        const char* hint = *value ? surface.GetText() : voxels.GetText();
        // Compares first, so that the hint is rewritten only when the state has changed and not at
        // each paint.
        if (std::strcmp(w->Hint.GetText(), hint) != 0) w->Hint.Assign(hint);
    } else if (kind == 1) {
        w->SetIcon(0, *value ? 42 : 43, 0, 0);
        w->Color = 0xFFFFFFFF;
    } else {
        const int locks = WidgetMemberHooks::GetLocks ? WidgetMemberHooks::GetLocks() : 0;
        w->SetIcon(locks, *value ? 0 : 1, 2, 1);
        w->Color = *value ? WidgetOptionsHooks::FontColor : (WidgetOptionsHooks::FontColor & kAlphaMask) | 0x80000000;
    }
    return false;
}

bool MemberPanelButtons::DrawNodeB(bool* value) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr || value == nullptr) return false;
    w->Color = WidgetOptionsHooks::InterfaceColor;
    const float sx = w->ScreenX, sy = w->ScreenY;
    // Half the width less 2, in whole pixels; the height is not looked at, so the widget is taken
    // as square. A width of 16 gives e = 6, and the bar runs from sx + 2 to sx + 13 at sy + 7.
    const float e = std::floor(0.5f * w->Width - 2);
    const unsigned ink = WidgetOptionsHooks::FontColor;
    rsLine(sx + 2, sy + 2 + e - 1, sx + 2 + 2 * e - 1, sy + 2 + e - 1, 0, ink);
    if (!*value) rsLine(sx + 2 + e, sy + 2, sx + 2 + e, sy + 2 + 2 * e - 1, 0, ink);
    return false;
}

bool MemberPanelButtons::TypeMessage(BaseClass* host, BaseClass* memberClass, void* data, void* extra,
                                     const char* name) {
    if (memberClass == nullptr || data == nullptr) return true;
    _str previous;
    MemberText(memberClass, data, extra, previous);
    char buffer[512];
    // The edit buffer holds at most 511 characters, but previous keeps the whole text, so a failed
    // load puts the value back uncut.
    std::snprintf(buffer, sizeof buffer, "%s", previous.GetText());
    if (EditText(buffer)) LoadOrRestore(memberClass, data, extra, buffer, previous.GetText());
    // Reached after a cancelled or rejected edit too, so a host must not take the call as proof
    // that the value differs.
    Notify(host, memberClass, data, extra, name);
    return true;
}

bool MemberPanelButtons::TypeFloatMessage(BaseClass* host, BaseClass* memberClass, void* data, void* extra,
                                          const char* name) {
    if (memberClass == nullptr || data == nullptr) return true;
    _str previous;
    MemberText(memberClass, data, extra, previous);
    const float scale = MeasureScale();
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(*static_cast<float*>(data) * scale));
    if (EditText(buffer)) {
        char* end = nullptr;
        const double typed = std::strtod(buffer, &end);
        // strtod leaves end at buffer when it could read no number. In that case, and for a scale
        // of 0, which cannot be divided by, the member keeps its value.
        if (end != buffer && scale != 0) {
            // Goes back to stored units: 250 typed at a scale of 100 loads "2.500000". InputText
            // has already turned a decimal comma into a point.
            std::snprintf(buffer, sizeof buffer, "%f", typed / static_cast<double>(scale));
            LoadOrRestore(memberClass, data, extra, buffer, previous.GetText());
        }
    }
    Notify(host, memberClass, data, extra, name);
    return true;
}

bool MemberPanelButtons::SelectTexture(int* texture) {
    if (texture == nullptr) return true;
    OpenFileDialog dialog;
    dialog.AddFilter("tga,bmp,jpg,png,dds - files", "*.tga;*.bmp;*.png;*.jpg;*.dds");
    // Reading and storing the folder use the same key, so the dialog starts where the last texture
    // was picked; without the hook the start text is empty.
    const std::string start = FileDialogHooks::RememFolderState ? FileDialogHooks::RememFolderState("SEL_TEXT", "") : "";
    if (!ShowDialog(dialog, start.c_str())) return true;
    _str folder;
    FolderOf(dialog.GetFilePath(), folder);
    if (FileDialogHooks::MemFolderState) FileDialogHooks::MemFolderState("SEL_TEXT", folder.GetText());
    *texture = IRS->GetTextureID(dialog.GetFilePath(), false);
    return true;
}

bool MemberPanelButtons::CancelTexture(int* texture) {
    if (texture != nullptr) *texture = -1;
    return true;
}

bool MemberPanelButtons::SelectColor(unsigned* colour) {
    // The picker writes through the reference only when its box is closed with Ok, so a cancel
    // needs no undo here.
    if (colour != nullptr) ShowColorPickerDialog(*colour);
    return true;
}

bool MemberPanelButtons::SelectFont() {
    comms::cMain_ChooseFont();
    return true;
}

bool MemberPanelButtons::FindFile(BaseClass* memberClass, void* data, void* extra) {
    if (!ValidText(memberClass, data)) return true;
    const char* filter = extra != nullptr ? static_cast<const char*>(extra) : "";
    _str previous;
    MemberText(memberClass, data, extra, previous);
    // One remembered start folder for each kind of dialog.
    static _str startFolders[3];
    const bool save = std::strncmp(filter, "save:", 5) == 0;
    const bool load = std::strncmp(filter, "load:", 5) == 0;
    // A filter of "save:*.a" uses slot 0, "load:*.a" slot 1 and a plain filter slot 2, so saving
    // does not move the folder where loading starts.
    _str& start = startFolders[save ? 0 : load ? 1 : 2];
    std::unique_ptr<BasicFileDialog> dialog;
    if (save) dialog = std::make_unique<SaveFileDialog>();
    else dialog = std::make_unique<OpenFileDialog>();
    if (save || load) AddPatternFilters(*dialog, filter + 5);
    else dialog->AddFilter(filter, filter);
    if (!ShowDialog(*dialog, start.GetText())) return true;
    // start refers to the static slot, so this is the step that remembers the folder; a cancelled
    // dialog has already returned and left it as it was.
    FolderOf(dialog->GetFilePath(), start);
    LoadOrRestore(memberClass, data, extra, dialog->GetFilePath(), previous.GetText());
    return true;
}

bool MemberPanelButtons::DropFile(BaseClass* memberClass, void* data, void* extra) {
    if (ValidText(memberClass, data)) LoadMemberText(memberClass, data, extra, Widgets::LastDroppedFile.GetText());
    return true;
}

bool MemberPanelButtons::ClearStr(BaseClass* memberClass, void* data, void* extra) {
    if (ValidText(memberClass, data)) LoadMemberText(memberClass, data, extra, "");
    return true;
}

bool MemberPanelButtons::OpenFile(BaseClass* memberClass, void* data, void* extra) {
    if (memberClass == nullptr || !CheckValidBC(memberClass, data)) return false;
    _str path;
    MemberText(memberClass, data, extra, path);
    if (path.GetLength() > 0 && WidgetMemberHooks::OpenWithDesktop) WidgetMemberHooks::OpenWithDesktop(path.GetText());
    return false;
}

bool MemberPanelButtons::OpenFolder(BaseClass* memberClass, void* data, void* extra) {
    if (memberClass == nullptr || !CheckValidBC(memberClass, data)) return false;
    _str path, folder;
    MemberText(memberClass, data, extra, path);
    if (path.GetLength() == 0) return false;
    FolderOf(path.GetText(), folder);
    if (WidgetMemberHooks::OpenWithDesktop) WidgetMemberHooks::OpenWithDesktop(folder.GetText());
    return false;
}

bool MemberPanelButtons::OnStartDrag(BaseClass* host, const char* name) {
    if (host != nullptr) host->OnStartDrag(name);
    return true;
}

bool MemberPanelButtons::OnEndDrag(BaseClass* host, const char* name) {
    if (host != nullptr) host->OnEndDrag(name);
    return true;
}

bool MemberPanelButtons::OnAcceptDrag(BaseClass* host, const char* name) {
    if (host == nullptr || BaseWidget::DroppedWidget == nullptr) return false;
    // A drop counts only if the dragged widget carries a DragMetadata; for another kind of record
    // the cast gives null and the drop is refused.
    auto* record = dynamic_cast<DragMetadata*>(BaseWidget::DroppedWidget->DragRecord);
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (record == nullptr || w == nullptr) return false;
    const iRct rect{static_cast<int>(w->ScreenX), static_cast<int>(w->ScreenY), static_cast<int>(w->Width),
                    static_cast<int>(w->Height)};
    return host->OnAcceptDrag(record->Host, record->Name, name, rect);
}
