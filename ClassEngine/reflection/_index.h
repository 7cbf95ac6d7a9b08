/// The index member types: `_index`, `_byte_index`, `_word_index` and `_accamulator`. Their
/// value is an entry value of the `Enumerator` registered as the member's extra data; the
/// binary form stores the value itself, the text form its name (no text without an enumerator,
/// an empty one for a value without a name).
#pragma once

#include "ClassEngine/reflection/_int.h"

/// An unknown name reads as the first entry's value, without a report.
class _index : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_index)
    VALUE_MEMBER_XML
};

/// An unknown name is reported and keeps the value (so does `_word_index`).
class _byte_index : public ValueMember<unsigned char> {
    MEMBER_TYPE_GLUE(_byte_index)
    VALUE_MEMBER_XML
};

class _word_index : public ValueMember<unsigned short> {
    MEMBER_TYPE_GLUE(_word_index)
    VALUE_MEMBER_XML
};

/// An index whose enumerator learns the names it meets on loading, numbering them in order of
/// first appearance; an empty text is reported and keeps the value.
class _accamulator : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_accamulator)
    VALUE_MEMBER_XML
};
