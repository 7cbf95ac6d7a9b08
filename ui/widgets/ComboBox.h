/// `ComboBox`: a closed field with a drop-down list of lines, bound to an integer that is
/// optionally mapped through an enumerator.
#pragma once

#include "ui/widgets/TextMenu.h"

class Enumerator;
class TextWidget;

class ComboBox : public TextMenu {
public:
    ComboBox() { Init(); }
    REFLECTION_NAME(ComboBox)
    REFLECTION_STORAGE(ComboBox)
    void reset_class(void* data) override;

    void Init();
    /// A line through `TextMenu::AddLine` that chooses its index; a text beginning with "["
    /// is hidden and takes no index.
    TextWidget* AddLine(const char* id, const char* hint);
    /// The visible text lines of the list.
    int GetElmCount();
    void ClearElements();
    bool OnClick(int index);
    bool OnDraw();

    TextWidget* Field;
    int Current;
    Enumerator* Values;
    int* Target;
    int LineTextSize;
    /// Lines at or above this index only close the list; -1 = none.
    int Limit;
    const char* FixedText;

private:
    int CountVisibleLines();
    TextWidget* LineAt(int index);
};
