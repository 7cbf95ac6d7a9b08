/// `comms::cEdit`, the framework's single-line text field bound to a caller's string, int or
/// float. A click or a tab stop enters edit mode (the edit holds the widget capture); a commit
/// parses the text back, clamps it into optional bounds and tells the parent.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cEdit : public cWnd {
public:
    /// Decimals of a float value's text.
    static constexpr int Prec = 3;
    /// The least gap that linked range ends keep.
    static constexpr float Epsilon = 0.001f;
    /// The most characters one paste inserts.
    static constexpr int MaxPasteLength = 65536;

    /// The value must outlive the edit. The creator adds it with the parent's `AddChild`.
    cEdit(cWnd* parent, float* value, const char* label, float x, float y, int align, bool visible, bool enabled);
    cEdit(cWnd* parent, int* value, const char* label, float x, float y, int align, bool visible, bool enabled);
    cEdit(cWnd* parent, cStr* value, const char* label, float x, float y, int align, bool visible, bool enabled);

    bool OnButtonDown(int code) override;
    bool OnButtonUp(int code) override;
    bool OnMouseMove() override;
    bool OnChar(int code, bool isKey) override;
    void OnRender() override;
    bool IsHot(bool alreadyFound) override;
    bool OnSetCursor(int* cursor) override;
    int GetType() const override { return 5; }
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;
    void OnTabStop() override;
    bool GetTabStop() const override { return true; }

    void Init(cWnd* parent, const char* label, float x, float y, int align, bool visible, bool enabled);
    /// Sets the bounds of an int (or float) edit.
    void SetBounds(const int* min, const int* max) { m_IntMin = min; m_IntMax = max; }
    void SetBounds(const float* min, const float* max) { m_FloatMin = min; m_FloatMax = max; }
    /// Pushes the partner edit away after a committed change so the range ends keep their gap.
    void NotifySibling();
    void Clamp(int* value) const;
    void Clamp(float* value) const;
    /// Puts a value that its bounds no longer allow back inside them, without a message.
    void Clamp();
    void SetValueFromBuffer();
    void SetBufferFromValue();
    void RecordUndo();
    void Undo();
    /// The caret position nearest to the screen x.
    int ToCarriagePos(float x) const;
    void Scroll();
    void CalcTends();

    struct UndoState {
        cStr Text;
        int Caret = 0, SelStart = 0, SelLength = 0;
    };

    cStr m_Label;
    cStr m_Buffer;
    int* m_IntValue = nullptr;
    float* m_FloatValue = nullptr;
    cStr* m_StrValue = nullptr;
    const int* m_IntMin = nullptr;
    const int* m_IntMax = nullptr;
    const float* m_FloatMin = nullptr;
    const float* m_FloatMax = nullptr;
    float m_HotTend = 0, m_HotTarget = 0;
    float m_GrowTend = 0, m_GrowTarget = 0;
    cRect m_BoxRect = cRect::Empty;
    cMat4 m_Transform = cMat4::Identity;
    cRect m_BoxRel = cRect::Empty, m_LabelRel = cRect::Empty;
    cRect m_LabelRect = cRect::Empty, m_LabelHit = cRect::Empty;
    float m_LastEditTime = 0;
    cRect m_RelBounds = cRect::Empty;
    int m_Caret = 0, m_SelStart = 0, m_SelLength = 0;
    float m_TextScroll = 0;
    bool m_MouseSelecting = false;
    bool m_ReadOnly = false;
    bool m_FixedReadOnly = false;
    cList<UndoState> m_Undo;
    cEdit* m_UpperEdit = nullptr;
    cEdit* m_LowerEdit = nullptr;

private:
    bool InEditMode() const;
    void Commit();
    void Cancel();
    void ClearSelection();
    void SelectAll();
    /// Removes the selected text and puts the caret where it began.
    void DeleteSelection();
    void Paste();
    /// Moves the caret one step or to an end, extending the selection with Shift.
    void MoveCaret(int to, bool shift);
    /// Commits, then moves the focus to the next or previous tab stop.
    void CommitAndTab(bool forward);
};

} // namespace comms
