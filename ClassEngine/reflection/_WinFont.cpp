#include "ClassEngine/reflection/_WinFont.h"

#include <cstring>

// Matches "int" anywhere in the type name, ignoring the size.
bool _WinFont::CheckCompartabilityWith(const char* typeName, int) {
    return typeName != nullptr && std::strstr(typeName, "int") != nullptr;
}
