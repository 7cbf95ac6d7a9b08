// Registration of the layer and UV-set records with the class engine.
#include "retopo/mesh/RetopoGroup.h"

#include <new>

namespace {

template <class T>
void RegisterPrototype() {
    if (T* prototype = new (std::nothrow) T) {
        reg_class(prototype, nullptr);
        delete prototype;
    }
}

} // namespace

void RegisterRetopoGroupClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterPrototype<RetopoGroup>();
    RegisterPrototype<RetopoUVSet>();
}
