/// `ClassExpParams`: the expansion list that `GetEditableElementExpansionList` fills for the
/// "add..." menu of a container: the class names offered, their distinct category texts and,
/// per class name, the index of its category (-1 for none). The texts are not copied: they
/// belong to the class registry, which keeps them for the whole run.
#pragma once

#include "ClassEngine/containers/DynArray.h"

class ClassExpParams {
public:
    DynArray<char*, 15> ExpList;
    DynArray<char*, 15> Categories;
    DynArray<int, 15> CategoryIndex;

    /// Appends a class name with its category (null for none); the category joins
    /// `Categories` unless an equal text is there already.
    void AddClass(char* className, char* category);
};
