#include "ClassEngine/reflection/ClassArray.h"

void ReportUncopiable(const char* containerName) {
    PrintError("Some elements of %s were not copied: their class makes no objects of its own "
               "kind.\n",
               containerName);
}
