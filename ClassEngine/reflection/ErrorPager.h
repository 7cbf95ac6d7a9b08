/// Reports of the class engine: `ErrorPager` collects load problems (shown only when asked to),
/// `PrintError` shows an engine error at once; both in boxes captioned "Class engine error".
#pragma once

#include "ClassEngine/reflection/DString.h"

class xmlQuote;

class ErrorPager {
public:
    /// Readers create their pager with `show` false: loading then reports nothing to the user.
    explicit ErrorPager(bool show = false) : m_Show(show) {}

    /// Reports a problem found while loading `element`: with the show flag set, the message
    /// (cut to 1,023 characters) followed by "XML source:" and the element's printed text (at
    /// most 500 characters) is collected and shown; without it nothing happens at all.
    void xml_print(const xmlQuote& element, const char* format, ...) __attribute__((format(printf, 3, 4)));
    /// Collects the message (cut to 511 characters) whatever the flag, and shows it when the
    /// flag is set.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// Every message collected so far, one after another.
    const DString& GetText() const { return m_Text; }

private:
    DString m_Text;
    bool m_Show;
};

/// Shows the printf-style message (cut to 511 characters) at once in a "Class engine error" box.
void PrintError(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The display text of a text identifier; in this engine the identifier itself.
const char* GetTextByID(const char* id);
