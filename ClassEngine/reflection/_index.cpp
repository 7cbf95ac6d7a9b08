/*
 * Saves and loads enumerator members as text: the field holds a number, the XML element holds the
 * entry's name, and `extra` must be the `Enumerator` that translates between them. Saving is one
 * routine shared by all field widths. Loading differs in how an unknown name is treated: `_index`
 * takes the first entry instead, the byte and word types report it and leave the field alone, and
 * `_accamulator` adds it to the list.
 */
#include "ClassEngine/reflection/_index.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/ProcEnumerator.h"
#include "ClassEngine/reflection/xmlQuote.h"

namespace {

// The lookup's answer for an unknown name, so an entry that really has this value is treated as
// not found.
constexpr unsigned kNoValue = 0xFFFFFFFF;
constexpr char kNoEnumerator[] = "Enumerator not assigned for type \"_index\" for variable %s\n";

// V must match the field's real width, because the data is read through it before being widened to
// the unsigned value the list is searched for. Without a list or data the element is left
// untouched.
template <class V>
void WriteName(xmlQuote& element, void* data, void* extra) {
    Enumerator* names = static_cast<Enumerator*>(extra);
    if (names == nullptr || data == nullptr) return;
    element.Assign_string(names->FindStr(static_cast<unsigned>(*static_cast<V*>(data))));
}

// The value the element's text names (not -1), else -1.
unsigned NamedValue(Enumerator* names, const xmlQuote& element) {
    return names->FindVal(element.Get_string());
}

// The narrow index members: an unknown name is reported and keeps the value.
template <class V>
bool ReadNarrowIndex(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    Enumerator* names = static_cast<Enumerator*>(extra);
    if (names == nullptr) {
        // The pager is optional; without one the load still fails, but silently.
        if (pager != nullptr) pager->xml_print(element, kNoEnumerator, element.GetQuoteName());
        return false;
    }
    if (data == nullptr) return false;
    const unsigned value = NamedValue(names, element);
    if (value == kNoValue) {
        if (pager != nullptr) {
            // A list may have no name, and the message's %s needs a text, hence the empty one.
            const char* listName = names->GetName();
            pager->xml_print(element,
                             "identifier \"%s\" not found in list \"%s\" for variable \"%s\"\n",
                             element.Get_string(), listName != nullptr ? listName : "",
                             element.GetQuoteName());
        }
        return false;
    }
    *static_cast<V*>(data) = static_cast<V>(value);
    return true;
}

} // namespace

void _index::Save(xmlQuote& element, void* data, void* extra) {
    WriteName<unsigned>(element, data, extra);
}

bool _index::Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    Enumerator* names = static_cast<Enumerator*>(extra);
    if (names == nullptr) {
        if (pager != nullptr) pager->xml_print(element, kNoEnumerator, element.GetQuoteName());
        return false;
    }
    if (data == nullptr) return false;
    unsigned value = NamedValue(names, element);
    // Unlike the narrow types, this one reports nothing and still answers true, so the caller
    // cannot tell that the name was replaced.
    if (value == kNoValue) {
        // An unknown name falls back to the first entry.
        if (names->GetStaticAmount() > 0) {
            // Static entries come before those of the source, so the source is asked for its entry
            // 0 only when there are no static ones; with neither, the value is 0.
            value = names->GetVal(0);
        } else {
            value = names->GetSource() != nullptr ? names->GetSource()->GetIndexedValue(0) : 0;
        }
    }
    *static_cast<unsigned*>(data) = value;
    return true;
}

void _byte_index::Save(xmlQuote& element, void* data, void* extra) {
    WriteName<unsigned char>(element, data, extra);
}

bool _byte_index::Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    return ReadNarrowIndex<unsigned char>(element, data, pager, extra);
}

void _word_index::Save(xmlQuote& element, void* data, void* extra) {
    WriteName<unsigned short>(element, data, extra);
}

bool _word_index::Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    return ReadNarrowIndex<unsigned short>(element, data, pager, extra);
}

void _accamulator::Save(xmlQuote& element, void* data, void* extra) {
    WriteName<unsigned>(element, data, extra);
}

bool _accamulator::Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) {
    Enumerator* names = static_cast<Enumerator*>(extra);
    if (names == nullptr) {
        if (pager != nullptr) {
            pager->xml_print(element,
                             "Enumerator not assigned for type <_accamulator> for variable %s\n",
                             element.GetQuoteName());
        }
        return false;
    }
    // Refused before the lookup, since an empty text would otherwise be added to the list as a new
    // name.
    if (element.Get_string()[0] == 0) {
        if (pager != nullptr) {
            pager->xml_print(element, "xml node is empty for variable %s\n", element.GetQuoteName());
        }
        return false;
    }
    // Checked before the lookup so that a load without a target cannot add names to the list.
    if (data == nullptr) return false;
    unsigned value = NamedValue(names, element);
    if (value == kNoValue) {
        // A new name (or one still without a value) is numbered after the names known so far.
        names->Add(element.Get_string());
        // The second lookup fetches the number the name received from `Add`. The list keeps the
        // name, so a later element with the same text finds it without adding again.
        value = NamedValue(names, element);
    }
    *static_cast<unsigned*>(data) = value;
    return true;
}
