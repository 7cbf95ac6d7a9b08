/// `BaseClass`: the reflected base of every object the class engine saves, loads, copies,
/// creates by class name or shows in a property panel. A class lists its members once in its
/// `RegisterMembers` (see MemberRegistration.h for the glue); every generic operation walks
/// that list. Most operations take a data pointer, so that one object can serve as the type
/// descriptor of members whose values live elsewhere.
#pragma once

class BaseClass;
class BaseWidget;
class BinStream;
class ClassExpParams;
class CopyContext;
class DString;
class Enumerator;
class ErrorPager;
class OneClassMemberStorage;
class OneClassStorage;
class _str;
class xmlQuote;
struct iRct;

/// Accessors of property members: the object is the one whose member is reached.
using IntGetterFn = int (*)(void* object);
using IntSetterFn = void (*)(void* object, int value);
using PtrGetterFn = void* (*)(void* object);
using PtrSetterFn = void (*)(void* object, void* value);

/// One member as an editor sees it, filled by `BaseClass::GetElementInfo`.
class OneClassMemberInfo {
public:
    BaseClass* ParentClass = nullptr;  // the object asked
    void* ParentPtr = nullptr;         // the data whose member is described
    BaseClass* Class = nullptr;        // the descriptor, or the member object for reflected members
    void* Data = nullptr;              // the value address
    void* Extra = nullptr;
    OneClassMemberStorage* Storage = nullptr;

    BaseClass* GetParentClass() const { return ParentClass; }
    void* GetParentPtr() const { return ParentPtr; }
    BaseClass* GetClass() const { return Class; }
    void* GetData() const { return Data; }
    void* GetExtra() const { return Extra; }
    /// The member's name; null when no member was found.
    const char* Name() const;
    bool IsReadOnly() const;
    bool IsInvisible() const;
    bool IsStatic() const;
    bool IsNotSavable() const;
    unsigned GetMask() const;
    bool IsDirectCasting() const;
    /// Hands a value written through `Data` to the member's setter (integer setter first, then
    /// the pointer setter); members without setters need nothing.
    void AcceptAfterWrite();
    /// Lets the member's descriptor write the value into `element`; nothing without a member.
    void Save(xmlQuote* element);
    /// Lets the descriptor read the value from `element` (reports go to `pager`, or to a quiet
    /// local one), then hands it to the setter; nothing without a member.
    void Load(xmlQuote* element, ErrorPager* pager = nullptr);
};

class BaseClass {
public:
    constexpr BaseClass() = default;

    // The virtual operations, in their fixed slot order.
    virtual ~BaseClass();
    /// Writes the default value of every visible member of the object at `data`.
    virtual void reset_class(void* data);
    virtual void Save(xmlQuote& element, void* data, void* extra = nullptr);
    virtual bool Load(xmlQuote& element, void* data, ErrorPager* pager, void* extra = nullptr);
    virtual const char* GetClassName();
    virtual void RegisterMembers();
    /// Number of visible members (after registering them on first use).
    virtual int GetAmountOfElements();
    virtual const char* GetElementID(int index);
    /// The text a panel shows for element `index`: the member object's own view, or its ID.
    virtual const char* GetElementView(int index, const char* text);
    virtual const char* GetThisElementView(const char* text);
    virtual BaseClass* GetElementClass(int index);
    /// Address of the value of element `index` inside `data` (positions are not checked).
    virtual void* GetElementPtr(int index, void* data);
    /// The member's extra data; null outside the member list.
    virtual void* GetElementExtraPtr(int index);
    virtual bool DelElement(int index);
    virtual void LoadPostProcess(void* data, void* extra);
    virtual bool CheckDirectCasting();
    /// Containers append a new element of the named class and return its position; -1 here.
    virtual int ExpandWith(const char* className, void* data);
    virtual int GetExpansionRules();
    virtual const char* GetExpansionBaseClass();
    virtual bool ForceProperty();
    virtual bool ForceSimplification();
    virtual bool MoveElement(int index, char step);
    virtual bool AskParentForUsingExpansionClass(const char* memberName, const char* className);
    virtual bool FullCopy(void* srcData, void* srcExtra, BaseClass* dest, void* destData,
                          void* destExtra, CopyContext* context);
    /// Writes the object at `data` as a compact record: a count byte, then the position byte and
    /// value of every member that differs from a fresh default object. Arrays and pointers
    /// nested deeper than `BinRecordNesting::kMaxDepth` are written empty, with one report.
    virtual void SaveBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary,
                         Enumerator* exclusions);
    /// Resets the object at `data` and reads a record written by `SaveBin`. A damaged record (a
    /// position that names no member, an unknown class name, arrays and pointers nested deeper
    /// than `BinRecordNesting::kMaxDepth`) is reported and loads nothing: the object the read
    /// began with is left reset.
    virtual void LoadBin(void* data, void* extra, BinStream* stream, Enumerator* dictionary);
    virtual bool ReadFromFile(const char* fileName);
    virtual bool SafeReadFromFile(const char* fileName);
    virtual bool WriteToFile(const char* fileName);
    virtual bool Copy(BaseClass* dest, bool keep);
    virtual void* GetSource();

    // Editable elements: the subset of elements a property panel lists at one level. Flags: 1
    // plain properties, 2 nodes (both: every element), 4 one trailing "add..." slot.
    virtual int GetAmountOfEditableElements(void* data, unsigned flags);
    /// Visible position of the editable element `index`, or -1 (also for the "add..." slot).
    virtual int GetIndexOfEditableElement(int index, void* data, unsigned flags);
    virtual BaseClass* GetEditableElementClass(int index, void* data, unsigned flags);
    virtual void* GetEditableElementData(int index, void* data, unsigned flags);
    virtual void* GetEditableElementExtra(int index, void* data, unsigned flags);
    /// Fills `list` with the classes that may be added at editable position `index`; true when
    /// it named at least one.
    virtual bool GetEditableElementExpansionList(ClassExpParams& list, int index, void* data,
                                                 unsigned flags, BaseClass* asker,
                                                 const char* memberName);
    virtual bool CheckIfElementIsNode(int index, void* data);
    virtual bool CheckIfEditableElementIsNode(int index, void* data, unsigned flags);
    virtual const char* GetEditableElementName(int index, void* data, unsigned flags);
    virtual const char* GetEditableElementView(int index, void* data, const char* text,
                                               unsigned flags);
    /// Looks up the editor's message and hint texts of member `memberName` of `host`.
    virtual void GetElementMessageAndHintInEditor(DString& message, DString& hint,
                                                  BaseClass* host, const char* memberName);
    virtual void EvaluateFunction();
    virtual bool CheckIfFunction();
    virtual void call(void* data, void* extra);
    virtual int GetSectionStatus();
    virtual void SetSectionStatus(int status);
    virtual bool CheckIfElementReadOnly(int index, void* data, unsigned flags);
    virtual bool CheckIfElementInvisible(int index, void* data, unsigned flags);
    /// The member groups visible in the object's current state; all bits set shows everything.
    virtual unsigned GetClassMask();
    /// Real member position of visible position `index`; 0x1000000 + r names real position r
    /// past the mask. A position beyond the last visible member gives 0.
    virtual int GetRealMaskedPosition(int index);
    virtual _str* GetObjectNamePointer();
    virtual bool CheckIfObjectIsGlobal();
    virtual unsigned GetObjectGlobalID();
    virtual void SetObjectGlobalID(unsigned id);
    virtual BaseClass* GetParent();
    /// Stores the parent and makes every nested reflected member point to this object.
    virtual void SetParent(BaseClass* parent);
    virtual void SimplySetParent(BaseClass* parent);
    virtual bool CheckCompartabilityWith(const char* typeName, int size);
    virtual bool ShouldSaveInShortForm();
    /// For the field "value": the object's XML text in `out`. Always answers 0.
    virtual int GetClassPresentationMask(_str& out, void* data, void* extra, const char* field,
                                         unsigned flags);
    virtual void ProcessInEditor(BaseClass* object);
    virtual bool OnChangeMember(BaseClass* memberClass, void* data, void* extra,
                                const char* memberName);
    virtual void SetEnumName(const char* name);
    virtual int GetElementLevel(const char* memberName);
    virtual void OnCreateControl(const char* memberName, BaseWidget* widget);
    virtual bool CanBeDragged(const char* memberName);
    virtual bool CanAcceptDrag(const char* memberName);
    virtual bool OnStartDrag(const char* memberName);
    virtual bool OnEndDrag(const char* memberName);
    virtual bool OnAcceptDrag(BaseClass* dragged, const char* sourceMember,
                              const char* targetMember, const iRct& targetRect);
    /// A new default object of the object's class, owned by the caller (null when out of memory).
    virtual BaseClass* new_element();
    /// The registry record of the class, looked up once and cached.
    virtual OneClassStorage* GetClassStorage();

    // Member registration, called from a class's `RegisterMembers` on the registering object.
    /// Adds a member whose value lies at `address` (inside this object, or anywhere while
    /// `StaticMode` is set) and returns its record (null when out of memory).
    OneClassMemberStorage* RegisterOneMember(BaseClass* descriptor, void* address,
                                             const char* name, void* extra,
                                             const char* hostClassName, unsigned mask,
                                             bool autoMember = false);
    /// A member reached through a pointer getter and setter.
    OneClassMemberStorage* RegisterOneMemberProperty(BaseClass* descriptor, PtrGetterFn getter,
                                                     PtrSetterFn setter, const char* name,
                                                     void* extra, const char* hostClassName,
                                                     unsigned mask);
    /// A member reached through an integer getter and setter.
    OneClassMemberStorage* RegisterOneMemberIntProperty(BaseClass* descriptor, IntGetterFn getter,
                                                        IntSetterFn setter, const char* name,
                                                        void* extra, const char* hostClassName,
                                                        unsigned mask);
    /// The start of a generated `RegisterMembers`: runs once per class (`once` is the class's
    /// flag), re-parents the nested members already registered, and answers whether the class
    /// still has to register its members.
    bool BeginMemberRegistration(bool& once);

    // XML form beyond the virtual operations (BaseClassPersistence.cpp).
    /// Removes from `element` the leaf sub-elements whose text equals that of a default object
    /// of the class (the short form); only for a reflected object saved with a null extra.
    void DeleteDefaultSubFields(xmlQuote& element, void* data, void* extra);
    /// Loads element `index` of the object at `data` from `element` and hands the value to its
    /// setter; always true.
    bool LoadMember(xmlQuote& element, void* data, int index, ErrorPager* pager, void* extra);
    /// Hands the value at `value` to the setter of element `index` of this object; always true.
    bool LoadMemberDirect(void* value, void* data, int index);
    /// The text form of the named member; "" when this is no reflected object, the member is
    /// unknown or writes no text. The text stays valid until the next call.
    const char* GetStringField(const char* name);
    /// `GetStringField` read as a number; `fallback` when it does not start with one.
    float GetFloatField(const char* name, float fallback);
    int GetIntField(const char* name, int fallback);

    // Element access beyond the virtual operations.
    /// The member record at visible position `index`; null when the class has none there.
    OneClassMemberStorage* GetElementCMS(int index);
    /// Host class name of the member at real position `realIndex`.
    const char* GetElementHostClass(int realIndex);
    /// Host class name of the first visible member called `name`; null when there is none.
    const char* GetElementHostClass(const char* name);
    /// The record of the first visible member called `name`; null when there is none.
    OneClassMemberStorage* GetElementStorage(const char* name);
    /// Finds the element `name` in `data`, first letting a container create an element of that
    /// class; false when neither works.
    bool GetElementByName(const char* name, BaseClass** elementClass, void** value, void** extra,
                          void* data);
    /// The plain search by name, without creating anything.
    bool FindElementByName(const char* name, BaseClass** elementClass, void** value,
                           void** extra, void* data);
    /// Whether some member was registered by the class `name`.
    bool HasParentClass(const char* name);
    /// The member called `name` among all members (the mask does not apply).
    OneClassMemberInfo GetElementInfo(const char* name, void* data);
    OneClassMemberInfo GetElementInfo(int index, void* data);
    /// The topmost ancestor; null when the object has no parent.
    BaseClass* GetRoot();

    /// Calls `SetParent(object)` on every nested reflected member of `object` listed in
    /// `storage` (the member objects lie at `object` plus their offsets, or at static addresses).
    static void SetMembersParent(BaseClass* object, OneClassStorage* storage);

    // One-shot flags for the next registered member; every registration clears all four.
    static inline bool ReadOnlyMode = false;
    static inline bool InvisibleMode = false;
    static inline bool NoSaveMode = false;
    static inline bool StaticMode = false;
    /// The object whose elements were accessed last (read by enumerator contexts).
    static inline BaseClass* CurrentContext = nullptr;
    static inline bool SaveInShortForm = false;
    static inline const char* CurrentSaveFile = nullptr;

protected:
    BaseClass* Parent = nullptr;

private:
    OneClassMemberStorage* AddMemberRecord(BaseClass* descriptor, const char* name, void* extra,
                                           const char* hostClassName, unsigned mask);
    bool IsEditableNode(BaseClass* lister, int index, void* data);
    bool IsSelectedEditable(BaseClass* lister, int index, void* data, unsigned flags);
};
