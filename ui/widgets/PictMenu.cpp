/*
 * Implements a picture button that opens a panel of picture cells and writes the index of the
 * clicked one to an integer supplied by the caller. `Create` builds the hidden panel and the
 * button's picture and registers the draw and hover callbacks, so it has to run before the menu
 * can show. Each draw chooses the button's picture, rebuilds the cells if their number no longer
 * matches the entries, and lays them out again. The target is read only in `Create`; afterwards
 * `Current` decides the picture, so outside changes to the target do not show.
 */
#include "ui/widgets/PictMenu.h"

#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"

#include <algorithm>

namespace {

// The children not yet marked dead: destroyed ones stay listed until the deletion pass.
std::vector<BaseWidget*> LiveChildren(BaseWidget* widget) {
    std::vector<BaseWidget*> live;
    for (int i = 0; i < widget->SubWidgets.NValues; i++) {
        BaseWidget* c = widget->SubWidgets[i];
        if (c != nullptr && !c->Dead) live.push_back(c);
    }
    return live;
}

} // namespace

PictMenu::PictMenu() { SetDefaults(); }

void PictMenu::reset_class(void* data) {
    auto* target = static_cast<PictMenu*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->TextWidget::Init();
    target->FrameWidget::Init();
    target->SetDefaults();
}

void PictMenu::SetDefaults() {
    Target = nullptr;
    Current = 0;
    Texture = 0;
    Columns = Rows = 0;
    ButtonPicture = -1;
    Entries.clear();
    CellSize = 0;
    Border = 2;
    Layout = 0;
    Panel = nullptr;
    Picture = nullptr;
}

// Does nothing: the defaults come from `SetDefaults`, in the constructor and in `reset_class`, and
// the child widgets from `Create`.
void PictMenu::Init() {}

void PictMenu::Create(const Rct& rect, int texture, int columns, int rows, int* target, int layout) {
    X = rect.x;
    Y = rect.y;
    Width = rect.width;
    Height = rect.height;
    Texture = texture;
    Columns = columns;
    Rows = rows;
    Target = target;
    Layout = layout;
    if (Target != nullptr) Current = *Target;

    Panel = new FrameWidget;
    // `RebuildPanel` uses this copy as the text id of the header, so the menu's `Name` must be set
    // before `Create`.
    Panel->Name.Assign(Name.GetText());
    Panel->FrameStyle = -3;
    Panel->Width = Width;
    Panel->Height = Height;
    Panel->Visible = false;
    // Drawn after the widgets around the button, which the open panel covers.
    Panel->Topmost = true;
    Panel->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(Panel, &BaseWidget::HideSubmenu, this), true);
    Panel->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(Panel, &BaseWidget::CloseOnClick), true);
    AddSubWidget(Panel);
    AddImportantWidget(&Panel);

    Picture = new DrawTexRect(Texture, 0, Columns, Rows);
    Picture->X = Picture->Y = static_cast<float>(Border);
    Picture->Width = Width - 2.0f * static_cast<float>(Border);
    Picture->Height = Height - 2.0f * static_cast<float>(Border);
    AddSubWidget(Picture);
    AddImportantWidget(&Picture);

    AddCallback(EV_DRAW, new wpcallback<PictMenu>(this, &PictMenu::OnDraw), true);
    AddCallback(EV_DRAW_HOVER, new wpcallback<PictMenu>(this, &PictMenu::ShowSubmenu), true);
}

void PictMenu::CreateDefault(const Rct& rect, int* target, int layout) {
    // Texture 0 is the base icons atlas; its grid of 32-pixel cells is measured by the picture.
    Create(rect, 0, 0, 0, target, layout);
}

// The order of calls defines the values: the third entry added writes 2 to the target, whatever
// its picture number. Entries added after `Create` appear at the next draw, when the cell count
// differs.
void PictMenu::AddPict(int picture, const char* hint) { Entries.push_back(Entry{picture, hint != nullptr ? hint : ""}); }

void PictMenu::AssignSubPopup(int key, bool shift, bool ctrl, bool alt) {
    if (Panel != nullptr) Panel->AssignPopup(this, key, shift, ctrl, alt);
}

bool PictMenu::OnDraw() {
    if (Picture != nullptr) {
        const int count = static_cast<int>(Entries.size());
        // A fixed `ButtonPicture` wins over the current entry's picture; if `Current` is out of
        // range too, -1 hides the picture.
        const int shown = ButtonPicture >= 0 ? ButtonPicture
                          : Current >= 0 && Current < count ? Entries[static_cast<size_t>(Current)].Picture
                                                            : -1;
        // The picture is a square centred in the button: 60 by 32 with a border of 2 gives side 28
        // at (16, 2).
        const float side = Height - 2.0f * static_cast<float>(Border);
        Picture->Visible = shown >= 0;
        if (shown >= 0) Picture->SetIcon(Texture, shown, Columns, Rows);
        Picture->Width = Picture->Height = side;
        Picture->X = (Width - side) / 2;
        Picture->Y = (Height - side) / 2;
    }
    if (Panel == nullptr) return false;
    // The extra one is the header. Only the number is compared, so replacing an entry in place
    // does not rebuild the cells. Counting dead children would keep the numbers apart and rebuild
    // again while they stay listed.
    if (LiveChildren(Panel).size() != Entries.size() + 1) RebuildPanel();
    ArrangePanel();
    return false;
}

bool PictMenu::ShowSubmenu() {
    if (Panel == nullptr || CurrentWidget == nullptr || !CurrentWidget->Flag1) return false;
    if (!RestedOnOpener(this)) return false;
    Panel->Visible = true;
    return false;
}

bool PictMenu::OnClick(int index) {
    if (index < 0 || index >= static_cast<int>(Entries.size())) return false;
    Current = index;
    if (Target != nullptr) *Target = index;
    // Not handled: the press goes on to the panel, which closes.
    return false;
}

// Runs as the header's first draw callback, so the header takes the panel's width before it is
// drawn; `ArrangePanel` sets only its position.
bool PictMenu::SetHdrWidth() {
    if (CurrentWidget != nullptr && Panel != nullptr) CurrentWidget->Width = Panel->Width;
    return false;
}

void PictMenu::RebuildPanel() {
    Panel->DestroySubWidgets();
    auto* header = new FrameWidget;
    header->Height = HeaderHeight;
    header->Text.Assign(TextManager::GetText(Panel->Name.GetText()));
    header->Color = WidgetOptionsHooks::HeadersColor;
    header->TextColor = WidgetOptionsHooks::HeadersFontColor;
    header->KeepTextColor = true;
    header->AddFirstCallback(EV_DRAW, new wpcallback<PictMenu>(this, &PictMenu::SetHdrWidth), true);
    // The header has to be the first child: `ArrangePanel` takes child 0 as the header and child i
    // + 1 as entry i.
    Panel->AddSubWidget(header);
    header->AllowMotion(Panel, false);
    for (size_t i = 0; i < Entries.size(); i++) {
        auto* cell = new DrawTexRect(Texture, Entries[i].Picture, Columns, Rows);
        cell->SetHint(Entries[i].Hint.c_str());
        cell->AddCallback(EV_LBUTTONDOWN, new wpcallback<PictMenu>(this, &PictMenu::OnClick, static_cast<int>(i)),
                          true);
        Panel->AddSubWidget(cell);
    }
}

void PictMenu::ArrangePanel() {
    const std::vector<BaseWidget*> children = LiveChildren(Panel);
    const int count = static_cast<int>(children.size()) - 1;
    if (count < 0) return;
    // Without an explicit `CellSize` the cells are as large as the button's own picture.
    const float cell = CellSize > 0 ? static_cast<float>(CellSize) : Height - 2.0f * static_cast<float>(Border);
    int rows = count > 0 ? 1 : 0, columns = count;
    if (Layout == 2) {
        rows = count;
        columns = 1;
    } else if (count > 4) {
        // Up to four entries stay in one row; more form a roughly square grid. Ten entries give 3
        // rows and (10 + 2) / 3 = 4 columns, the last row holding two.
        rows = std::max(isqrt(count), 1);
        columns = (count + rows - 1) / rows;
    }
    Panel->Width = static_cast<float>(columns) * cell;
    Panel->Height = HeaderHeight + static_cast<float>(rows) * cell;
    // Layout 0 opens to the left, 1 to the right, 2 above and 3 below with a gap; the coordinates
    // are relative to the button.
    Panel->X = Layout == 0 ? -Panel->Width : Layout == 1 ? Width : 0;
    Panel->Y = Layout == 2 ? -Panel->Height : Layout == 3 ? Height + BelowGap : 0;
    children[0]->X = children[0]->Y = 0;
    for (int i = 0; i < count; i++) {
        // With no entries `columns` is 0, but the loop then never runs, so nothing divides by it.
        // With 4 columns, entry 5 lands in row 1, column 1, or column 2 when mirrored for layout
        // 0.
        const int row = i / columns;
        // Opening to the left, the first column is the one next to the button.
        const int column = Layout == 0 ? columns - 1 - i % columns : i % columns;
        BaseWidget* c = children[static_cast<size_t>(i) + 1];
        c->X = static_cast<float>(column) * cell;
        c->Y = HeaderHeight + static_cast<float>(row) * cell;
        c->Width = c->Height = cell;
    }
}
