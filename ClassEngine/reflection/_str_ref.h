/// `_str_ref`: a text member that names a named object (`ReferableBaseClass`) and caches its
/// identifier; `Get` finds the object again by identifier or, failing that, by name.
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

class ReferableBaseClass;

class _str_ref : public _str {
public:
    _str_ref() = default;
    _str_ref(const _str_ref&) = delete;
    /// Drops the reference it holds.
    ~_str_ref() override;

    MEMBER_TYPE_GLUE(_str_ref)

    /// Drops the held reference of the `_str_ref` at `data`, then reads the text.
    bool Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra) override;
    /// The name was edited: the cached identifier no longer applies. Answers false.
    bool OnChangeMember(BaseClass* memberClass, void* data, void* extra,
                        const char* memberName) override;
    /// A non-empty name becomes the class name of the referred objects.
    void SetEnumName(const char* name) override;

    /// Releases the cached identifier's reference; always true.
    virtual bool ClearRef();
    /// Takes the other's name (nothing when it is empty), its class name when it has one and
    /// its identifier when it has one.
    virtual _str_ref& operator=(const _str_ref& other);
    virtual void SetRef(const char* name, unsigned id);
    /// Refers to `object` by its name and identifier; null or an unnamed object changes nothing.
    virtual void Set(ReferableBaseClass* object);

    /// The referred object (counted as one more reference), or null: by the cached identifier
    /// while its object lives, else by name through the enumerator of this member in its parent.
    BaseClass* Get();

    _str ClassName;
    int ObjectID = -1;
};
