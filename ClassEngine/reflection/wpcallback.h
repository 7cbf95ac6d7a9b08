/// `wpcallback<T>`: a widget callback that calls a member function of a T object, or a plain
/// function, with up to five argument words, optionally only for one key with one combination
/// of Ctrl, Alt and Shift, and only while a dependent widget is a child of the widget being run.
///
///     auto* cb = new wpcallback<Tool>(tool, &Tool::OnPress, 3, widget);   // kind 3
///     cb->Hotkey = 0x141;                                                // Ctrl+A only
///     widget->AddCallback(EV_CLICK, cb, true);
///
/// The kind (1-6 member functions returning bool with 0-5 arguments, 7-12 without result,
/// 13-18 and 19-24 the same for plain functions) follows from the target and the arguments.
#pragma once

#include "ClassEngine/reflection/WBaseCallback.h"

#include <cstring>
#include <type_traits>
#include <utility>

template <class T>
class wpcallback : public WBaseCallback {
public:
    template <class R, class... P, class... A>
    wpcallback(T* object, R (T::*target)(P...), A... arguments) : Object(object) {
        static_assert(std::is_same_v<R, bool> || std::is_void_v<R>, "targets return bool or nothing");
        static_assert(sizeof(target) == sizeof(Target), "a member-function pointer is two words");
        Kind = (std::is_void_v<R> ? 7 : 1) + Bind<P...>(arguments...);
        std::memcpy(Target, &target, sizeof(Target));
        Invoke = &InvokeMember<R, P...>;
    }
    template <class R, class... P, class... A>
    wpcallback(T* object, R (*target)(P...), A... arguments) : Object(object) {
        static_assert(std::is_same_v<R, bool> || std::is_void_v<R>, "targets return bool or nothing");
        Kind = (std::is_void_v<R> ? 19 : 13) + Bind<P...>(arguments...);
        Target[0] = reinterpret_cast<std::uintptr_t>(target);
        Invoke = &InvokePlain<R, P...>;
    }
    /// Marks the record destroyed (0xBAADFEED in the first argument word).
    ~wpcallback() override { Arguments[0] = kDestroyedArgument; }

    using WBaseCallback::call;
    /// Checks, in order, the object, the dependent widget (gone: the callback asks to be removed
    /// and answers false) and the hotkey, then calls the target: its result for the bool
    /// kinds, false for the others and for a kind outside 1-24.
    bool call() override;

    T* Object;
    /// 0, or the key code in bits 0-7 with Ctrl in bit 8, Alt in bit 9 and Shift in bit 10.
    unsigned Hotkey = 0;
    unsigned ConstructionStamp = kConstructedStamp;

    static constexpr unsigned kConstructedStamp = 0xABCDEFAB;
    static constexpr Word kDestroyedArgument = 0xBAADFEED;

private:
    // Calls the target with its own parameter types; the words are only the storage.
    bool (*Invoke)(WBaseCallback*) = nullptr;

    template <class... P, class... A>
    int Bind(A... arguments) {
        static_assert(sizeof...(P) == sizeof...(A), "one value per parameter");
        static_assert(sizeof...(P) <= 5, "at most five arguments");
        static_assert(sizeof(wpcallback) == kCallbackRecordSize, "one record size for every T");
        int i = 0;
        ((Arguments[i++] = ToWord(static_cast<P>(arguments))), ...);
        return static_cast<int>(sizeof...(P));
    }

    template <class P>
    static Word ToWord(P value) {
        static_assert(std::is_scalar_v<P> && sizeof(P) <= sizeof(Word), "arguments are words");
        if constexpr (std::is_pointer_v<P>) {
            return static_cast<Word>(reinterpret_cast<std::uintptr_t>(value));
        } else if constexpr (std::is_enum_v<P>) {
            return static_cast<Word>(static_cast<std::underlying_type_t<P>>(value));
        } else {
            return static_cast<Word>(value);
        }
    }
    template <class P>
    static P FromWord(Word word) {
        if constexpr (std::is_pointer_v<P>) {
            return reinterpret_cast<P>(static_cast<std::uintptr_t>(word));
        } else if constexpr (std::is_same_v<P, bool>) {
            return word != 0;
        } else if constexpr (std::is_enum_v<P>) {
            return static_cast<P>(static_cast<std::underlying_type_t<P>>(word));
        } else {
            return static_cast<P>(word);
        }
    }

    template <class R, class... P, std::size_t... I>
    static bool CallMember(wpcallback* self, std::index_sequence<I...>) {
        R (T::*target)(P...);
        std::memcpy(&target, self->Target, sizeof(target));
        T* object = self->Object;
        const Word* words = self->Arguments;
        if constexpr (std::is_void_v<R>) {
            (object->*target)(FromWord<P>(words[I])...);
            return false;
        } else {
            return (object->*target)(FromWord<P>(words[I])...);
        }
    }
    template <class R, class... P>
    static bool InvokeMember(WBaseCallback* self) {
        return CallMember<R, P...>(static_cast<wpcallback*>(self), std::index_sequence_for<P...>{});
    }

    template <class R, class... P, std::size_t... I>
    static bool CallPlain(wpcallback* self, std::index_sequence<I...>) {
        R (*target)(P...) = reinterpret_cast<R (*)(P...)>(self->Target[0]);
        const Word* words = self->Arguments;
        if constexpr (std::is_void_v<R>) {
            target(FromWord<P>(words[I])...);
            return false;
        } else {
            return target(FromWord<P>(words[I])...);
        }
    }
    template <class R, class... P>
    static bool InvokePlain(WBaseCallback* self) {
        return CallPlain<R, P...>(static_cast<wpcallback*>(self), std::index_sequence_for<P...>{});
    }
};

template <class T>
bool wpcallback<T>::call() {
    if (Object == nullptr) return false;
    if (!CallbackFiltersPass(*this, Hotkey)) return false;
    if (Kind < 1 || Kind > 24 || Invoke == nullptr) return false;
    return Invoke(this);
}
