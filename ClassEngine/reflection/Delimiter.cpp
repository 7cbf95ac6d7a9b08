#include "ClassEngine/reflection/Delimiter.h"

// Constant-initialised, so registrations made while other statics are built can use it.
Delimiter GDLM;
