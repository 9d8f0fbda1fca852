#pragma once

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/Object.h"

namespace rp {

/// One registration on an event: a target and one of its handler operations (or a free function).
/// Two listeners are equal when both the target and the handler are equal. A listener whose
/// target was destroyed is never called.
template <class... Args>
class Listener {
public:
    template <class T>
    Listener(T* target, void (T::*handler)(Args...)) : target_(target), call_(&CallMember<T>) {
        static_assert(sizeof(handler) <= sizeof(method_), "member handler too large to store");
        std::memcpy(method_, &handler, sizeof(handler));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) life_ = target->life();
            tracksLife_ = true;
        }
    }
    Listener(void (*function)(Args...)) : target_(nullptr), call_(&CallFree) {
        std::memcpy(method_, &function, sizeof(function));
    }

    bool operator==(const Listener& o) const {
        return target_ == o.target_ && call_ == o.call_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
    }
    /// False once a scene object or component target is destroyed.
    bool alive() const { return !tracksLife_ || life_.alive(); }
    void operator()(Args... args) const { call_(*this, args...); }

private:
    using Call = void (*)(const Listener&, Args...);

    template <class T>
    static void CallMember(const Listener& l, Args... args) {
        void (T::*handler)(Args...);
        std::memcpy(&handler, l.method_, sizeof(handler));
        (static_cast<T*>(l.target_)->*handler)(args...);
    }
    static void CallFree(const Listener& l, Args... args) {
        void (*function)(Args...);
        std::memcpy(&function, l.method_, sizeof(function));
        function(args...);
    }

    void* target_;
    Call call_;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    LifeHandle life_;
    bool tracksLife_ = false;
};

/// An ordered listener list with the semantics of an immutable multicast list: a raise walks
/// the list as it stood when the raise began, so handlers that add or remove registrations
/// change only later raises. Adding and removing copy the list only while a raise (or another
/// list) holds it; raising allocates nothing.
template <class... Args>
class EventList {
public:
    using ListenerType = Listener<Args...>;

    void Add(const ListenerType& listener) {
        if (Unshared()) {
            // No raise holds this list and no other list shares it: change it where it stands,
            // so a listener that comes and goes with its object costs no allocation once the
            // list has grown to its size.
            std::erase_if(*list_, [](const ListenerType& l) { return !l.alive(); });
            list_->push_back(listener);
            return;
        }
        auto next = std::make_shared<std::vector<ListenerType>>();
        if (list_) {
            next->reserve(list_->size() + 1);
            // Registrations of destroyed targets can never be called again; drop them here.
            for (const auto& l : *list_) {
                if (l.alive()) next->push_back(l);
            }
        }
        next->push_back(listener);
        list_ = std::move(next);
    }

    /// Removes the most recent registration equal to `listener`; nothing when there is none.
    void Remove(const ListenerType& listener) {
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == listener) {
                if (Unshared()) {
                    list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
                auto next = std::make_shared<std::vector<ListenerType>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<ListenerType>> snapshot = list_;
        if (!snapshot) return;
        for (const auto& l : *snapshot) {
            if (l.alive()) l(args...);
        }
    }

    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return !list_ || list_->empty(); }
    void Clear() {
        if (Unshared()) {
            list_->clear();
        } else {
            list_.reset();
        }
    }

private:
    bool Unshared() const { return list_ && list_.use_count() == 1; }

    std::shared_ptr<std::vector<ListenerType>> list_;
};

}  // namespace rp
