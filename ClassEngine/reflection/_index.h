/// The index member types: `_index`, `_byte_index`, `_word_index` and `_accamulator`. Their
/// value is an entry value of the `Enumerator` registered as the member's extra data; the
/// binary form stores the value itself, the text form its name.
#pragma once

#include "ClassEngine/reflection/_int.h"

class _index : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_index)
};

class _byte_index : public ValueMember<unsigned char> {
    MEMBER_TYPE_GLUE(_byte_index)
};

class _word_index : public ValueMember<unsigned short> {
    MEMBER_TYPE_GLUE(_word_index)
};

/// An index whose enumerator learns the names it meets on loading.
class _accamulator : public ValueMember<unsigned int> {
    MEMBER_TYPE_GLUE(_accamulator)
};
