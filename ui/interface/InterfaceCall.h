/// `UiCall`: a widget callback that calls a `PenInterface` method on the one instance with the
/// given argument words (numbers or widget pointers).
#pragma once

#include "ClassEngine/reflection/wpcallback.h"
#include "ui/interface/PenInterface.h"

#include <type_traits>

template <class P, class A>
P ToCallWord(A value) {
    if constexpr (std::is_pointer_v<A>) return static_cast<P>(reinterpret_cast<std::intptr_t>(value));
    else return static_cast<P>(value);
}

template <class R, class... P, class... A>
WBaseCallback* UiCall(R (PenInterface::*target)(P...), A... arguments) {
    return new wpcallback<PenInterface>(PenInterface::instance(), target, ToCallWord<P>(arguments)...);
}
