#include "ClassEngine/reflection/ClassExpParams.h"

#include <cstring>

void ClassExpParams::AddClass(char* className, char* category) {
    int index = -1;
    if (category != nullptr) {
        // The last equal entry, as the list is built front to back with distinct texts.
        for (int i = Categories.NValues - 1; i >= 0 && index < 0; --i) {
            if (std::strcmp(Categories[i], category) == 0) index = i;
        }
        if (index < 0) index = Categories.Add(category);
    }
    if (ExpList.Add(className) >= 0 && CategoryIndex.Add(index) < 0) {
        // Keep the two lists parallel when memory runs out half-way.
        ExpList.Del(ExpList.NValues - 1, 1);
    }
}
