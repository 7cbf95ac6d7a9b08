/// `comms::cClass`, the framework's reflected base: a class registers its members once, and
/// generic code (XML persistence, copying, the class explorer) walks any object member by member.
/// An object answering `CheckDirectCasting()` is its own descriptor; a member type (`_cInt`...)
/// describes data living inside another object. Every operation takes the data address `obj`.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

#include <type_traits>

namespace comms {

class cXml;
class cErrorPager;
class cOneClassStorage;
class cOneClassMemberStorage;
class cOneClassMemberInfo;

/// The global identifiers of the named objects found in the source of a copy.
class cClassCopyContext {
public:
    cList<unsigned> IDs;
};

/// The classes a container offers for its "add..." slot: class names and categories (neither
/// owned; both live for the run) and, per class name, the index of its category or -1.
class cClassExpParams {
public:
    cList<const char*> ClassNames;
    cList<const char*> Categories;
    cList<int> ClassCategory;
};

class cClass {
public:
    cClass() = default;
    cClass(const cClass&) = delete;
    cClass& operator=(const cClass&) = delete;
    virtual ~cClass() = default;

    // Construction and destruction of an object's members, then the class hooks.
    virtual void CallCtor(void* obj);
    virtual void CallDtor(void* obj);
    virtual void CustomCtor() {}
    virtual void CustomDtor() {}

    // XML form of the data at `obj`.
    virtual bool Save(cXml& xml, void* obj, void* extra);
    /// Loads the members named by the children of `xml`; unknown names and bad values are
    /// reported through `pager` (null: silent) and skipped. Always true for a reflected class.
    virtual bool Load(cXml& xml, void* obj, cErrorPager* pager, void* extra);

    virtual const char* GetClassName() { return nullptr; }
    virtual void RegisterMembers() {}

    // Element access; an index counts visible members (or is 0x1000000 + a raw position).
    virtual int GetAmountOfElements();
    virtual const char* GetElementID(int index);
    virtual const char* GetElementView(int index, const char* data);
    virtual const char* GetThisElementView(const char*) { return nullptr; }
    virtual cClass* GetElementClass(int index);
    virtual void* GetElementPtr(int index, void* obj);
    virtual void* GetElementExtraPtr(int index);
    /// Containers destroy and remove elements; false when the range is not inside the object.
    virtual bool RemoveAt(int, int) { return false; }
    virtual void LoadPostProcess(void* obj, void* extra);
    virtual bool CheckDirectCasting() { return false; }
    /// A container creates an element for a class name and returns its index; -1 otherwise.
    virtual int ExpandWith(const char*, void*) { return -1; }
    virtual int GetExpansionRules() { return 0; }
    virtual int IndexOf(const void*) { return -1; }
    virtual const char* GetExpansionBaseClass() { return nullptr; }
    virtual bool ForceProperty();
    virtual bool ForceSimplification() const { return false; }
    virtual bool MoveElement(int, char) { return false; }
    virtual bool AskParentForUsingExpansionClass(const char*, const char*) { return true; }
    virtual bool FullCopy(void* src, void* srcExtra, cClass* destClass, void* dest, void* destExtra,
                          cClassCopyContext* context);

    // Files and strings in the short XML form. The file-buffer forms are templates below.
    /// Parses the file and loads this object, reporting bad members to the log.
    virtual bool ReadFromFile(const char* path);
    /// As `ReadFromFile`, silently.
    virtual bool SafeReadFromFile(const char* path);
    /// False when the object is not reflected or the file could not be written (the old file
    /// then stays as it was).
    virtual bool WriteToFile(const char* path);
    virtual bool WriteToString(cStr* out);
    virtual bool ReadFromString(const cStr& text);
    /// Copies this object into `dest` of the same class (reset to defaults first unless `keep`).
    virtual bool Copy(cClass* dest, bool keep);
    virtual cClass* GetSource() { return nullptr; }

    virtual void EvaluateFunction() {}
    virtual bool CheckIfFunction() { return false; }
    virtual void call(void*, void*) { EvaluateFunction(); }
    virtual int GetSectionStatus() { return 0; }
    virtual void SetSectionStatus(int) {}
    virtual unsigned GetClassMask() { return 0xFFFFFFFFu; }
    /// The member position behind a visible index (0 when there is none).
    virtual int GetRealMaskedPosition(int index);
    /// The address of the object's name text, for objects that bear a name.
    virtual char** GetObjectNamePointer() { return nullptr; }
    virtual bool CheckIfObjectIsGlobal() { return false; }
    virtual unsigned GetObjectGlobalID() { return 0xFFFFFFFFu; }
    virtual void SetObjectGlobalID(unsigned) {}
    virtual cClass* GetParent() { return Parent; }
    /// Sets the parent and makes this object the parent of its nested reflected members.
    virtual void SetParent(cClass* parent);
    virtual bool CompatibleWith(const char*, int) { return true; }
    virtual bool ShouldSaveInShortForm() { return true; }
    /// Sets `*done` to false and returns `ToString()`.
    virtual cStr ToString(bool* done);
    virtual cStr ToString() { return cStr::Empty; }
    virtual void OnProcess() {}
    virtual bool IsEnabled(const char*) { return true; }
    virtual bool IsReadOnly(const char*) { return false; }
    virtual bool OnChangeMember(cClass*, void*, void*, const char*) { return false; }
    virtual void SetEnumName(const char*) {}
    virtual cClass* new_element();
    virtual cOneClassStorage* GetClassStorage();

    // The property editor's view: editable elements selected by flags (1 leaves, 2 nodes, 4 the
    // "add..." slot of a class with expansion rules; 7 all). The slot's index maps to -1, and
    // its queries answer null, false and "add...".
    virtual int GetAmountOfEditableElements(void* obj, unsigned flags);
    /// The element behind an editable index; -1 for the "add..." slot or out of range.
    virtual int GetIndexOfEditableElement(int index, void* obj, unsigned flags);
    virtual cClass* GetEditableElementClass(int index, void* obj, unsigned flags);
    virtual void* GetEditableElementData(int index, void* obj, unsigned flags);
    virtual void* GetEditableElementExtra(int index, void* obj, unsigned flags);
    virtual bool CheckIfEditableElementIsNode(int index, void* obj, unsigned flags);
    virtual const char* GetEditableElementName(int index, void* obj, unsigned flags);
    virtual const char* GetEditableElementView(int index, void* obj, const char* data, unsigned flags);
    virtual bool CheckIfElementReadOnly(int index, void* obj, unsigned flags);
    virtual bool CheckIfElementSimple(int index, void* obj, unsigned flags);
    virtual bool CheckIfElementInvisible(int index, void* obj, unsigned flags);
    /// True when the element's class shows editable elements of its own for its data.
    virtual bool CheckIfElementIsNode(int element, void* obj);
    /// Fills `params` with the classes the editable index may add; true when there is one.
    virtual bool GetEditableElementExpansionList(cClassExpParams& params, int index, void* obj, unsigned flags,
                                                 cClass* parent, const char* member);
    /// For the name "value", the object's saved text; always false.
    virtual bool GetClassPresentationMask(cStr& out, void* obj, void* extra, const char* name, unsigned flags);
    /// Whether `target` is one of this object's elements at any depth (invisible ones not
    /// searched below).
    virtual bool ContainsMember(cClass* target);

    // File-buffer forms over the framework file type (name, bytes, read position), which the
    // platform layer provides.
    template <class File, class = std::enable_if_t<std::is_class_v<File>>>
    bool WriteToFile(File* file);
    template <class File, class = std::enable_if_t<std::is_class_v<File>>>
    bool ReadFromFile(const File& file);

    /// The document text of this object in short form; false when the object is not reflected.
    bool WriteToText(cStr* text);
    /// Parses `size` bytes and loads this object with a logging pager; false when the object
    /// is not reflected or the text is empty or does not parse.
    bool ReadFromText(const char* text, int size);

    // Member registration on the host object (called from `RegisterMembers`).
    void RegisterOneMember(cClass* memberType, void* data, const char* name, void* extra,
                           const char* hostClass, bool autoMember, unsigned mask);
    void RegisterOneMemberProperty(cClass* memberType, void* (*get)(void*), void (*set)(void*, void*),
                                   const char* name, void* extra, const char* hostClass, unsigned mask);
    void RegisterOneMemberIntProperty(cClass* memberType, int (*get)(void*), void (*set)(void*, int),
                                      const char* name, void* extra, const char* hostClass, unsigned mask);

    // More element access.
    /// The member record at the mapped position, or null (no record, or outside the list).
    cOneClassMemberStorage* GetElementCMS(int index);
    void GetElementInfo(int index, void* obj, cOneClassMemberInfo* info);
    void GetElementInfo(const char* name, void* obj, cOneClassMemberInfo* info);
    /// True with the element's class, data and extra when an element of that name exists (a
    /// container may create it through `ExpandWith`, leaving `extra` untouched).
    bool GetElementByName(const char* name, cClass** cls, void** data, void** extra, void* obj);
    /// As `GetElementByName` without creating elements.
    bool FindElementByName(const char* name, cClass** cls, void** data, void** extra, void* obj);
    cOneClassMemberStorage* GetElementStorage(const char* name);
    const char* GetElementHostClass(int position);
    const char* GetElementHostClass(const char* name);
    bool HasParentClass(const char* name);

    /// The member's text as its member type writes it; valid until the next call.
    const char* GetStringField(const char* name);
    float GetFloatField(const char* name, float fallback);
    int GetIntField(const char* name, int fallback);

    /// Null without a parent; else the top of the parent chain.
    cClass* GetRoot();
    /// The `levels`-th ancestor (1 or less: the parent); null when the chain ends.
    cClass* GetParent(int levels);
    void CallOnProcess(void* obj);
    void AndFlags(void* obj, unsigned char mask);

    // Persistence helpers (XML form of members).
    bool LoadMember(cXml& xml, void* obj, int index, cErrorPager* pager, void* extra);
    bool LoadMemberDirect(void* value, void* obj, int index);
    void DeleteDefaultSubFields(cXml& xml, void* obj, void* extra);

    cClass* Parent = nullptr;
    unsigned char Flags = 0;

    // One-shot registration modes: each applies to the next registered member only.
    static inline bool ReadOnlyMode = false;
    static inline bool InvisibleMode = false;
    static inline bool StaticMode = false;
    static inline bool NoSaveMode = false;
    static inline bool SimpleMode = false;
    /// When set, `Save` drops members equal to a default object.
    static inline bool SaveInShortForm = false;
    /// The object whose members were accessed last.
    static inline cClass* CurrentContext = nullptr;
    /// "" while an object is written or read through a buffer, the path during
    /// `SafeReadFromFile`, null otherwise.
    static inline const char* CurrentSaveFile = nullptr;

    /// Gives every nested reflected member of this object this object as parent.
    void SetMembersParent();

private:
    // Whether element k shows as a node (else as a leaf) in the editor.
    bool IsNodeElement(int k, void* obj);
    cOneClassMemberStorage* EditableRecord(int index, void* obj, unsigned flags);
    cClass* Self(void* obj) { return CheckDirectCasting() && obj != nullptr ? static_cast<cClass*>(obj) : this; }
    void* MemberData(cOneClassMemberStorage* member, void* obj);
};

/// While set, resetting a list keeps its items and resets each one in place.
inline bool cClassList_CtorNoClear = false;
inline bool cClassPtr_CtorNoClear = false;

/// Whether `target` lies among the editable elements of `obj` (of class `cls`) at any depth.
bool cClass_ContainsMember(cClass* cls, void* obj, cClass* target);

/// Writes an engine warning to the log, framed as "Class engine warning!".
void cClassPrintError(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Registers a class under `className` with a new instance of `object` as prototype; with
/// `autoOnly` a name containing "." is not registered.
void cClass_RegClassBC(cClass* object, const char* category, const char* className, bool autoOnly);
/// Records the derivation and copies the parent's members into the child's record.
void cClass_RegParent(cClass* child, cClass* parent);
/// Records the derivation only.
void cClass_RegBase(cClass* child, cClass* base);
/// The prototype registered under the name, or null (no record is created).
cClass* cClass_GetClassFromPalette(const char* name);
/// A new instance of the member type registered under the name (registering the standard
/// types first when needed); null when the type is unknown or memory is out.
cClass* cClass_NewMemberType(const char* name);
/// Removes the children of `saved` that equal their twins in `defaults`, pairwise by index.
void cClass_ShortForm(cXml* saved, cXml* defaults, bool* changed);
/// Adds the named-object identifiers of `object` and its references to the context.
void ScanForRC(cClass* object, cClassCopyContext* context);

template <class File, class>
bool cClass::WriteToFile(File* file) {
    file->Clear();
    cStr text;
    if (!WriteToText(&text)) return false;
    return text.Length() == 0 || file->WriteBytes(text.ToCharPtr(), text.Length());
}

template <class File, class>
bool cClass::ReadFromFile(const File& file) {
    const int pos = file.Pos < 0 ? 0 : file.Pos;
    const int size = file.Count > pos ? file.Count - pos : 0;
    return ReadFromText(size > 0 ? reinterpret_cast<const char*>(file.Data) + pos : nullptr, size);
}

} // namespace comms
