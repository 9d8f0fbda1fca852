#pragma once

#include <cstdint>
#include <functional>

#include "core/EventList.h"

namespace rp {

class CharacterData;

/// The user interface's events: character and weapon slot selection, cash and health display.
class UIEventManager {
public:
    using OnCharacterSelected = Listener<CharacterData*>;
    using WeaponSection = Listener<std::int32_t>;
    using UpdateCash = Listener<std::int32_t>;
    using UpdatePlayerHealthUI = Listener<>;

    static EventList<CharacterData*>& onCharacterSelected() { return lists().onCharacterSelected; }
    static void AddOnCharacterSelectedEventListener(const OnCharacterSelected& listener) {
        lists().onCharacterSelected.Add(listener);
    }
    static void RemoveOnCharacterSelectedEventListener(const OnCharacterSelected& listener) {
        lists().onCharacterSelected.Remove(listener);
    }
    static void InvokeOnCharacterSelectedEvent(CharacterData* characterData) {
        lists().onCharacterSelected.Raise(characterData);
    }

    static EventList<std::int32_t>& onWeaponSection() { return lists().onWeaponSection; }
    static void AddOnWeaponSectionEventListener(const WeaponSection& listener) {
        lists().onWeaponSection.Add(listener);
    }
    static void RemoveOnWeaponSectionEventListener(const WeaponSection& listener) {
        lists().onWeaponSection.Remove(listener);
    }
    static void InvokeOnWeaponSectionEvent(std::int32_t _sectionID) { lists().onWeaponSection.Raise(_sectionID); }

    static EventList<std::int32_t>& onUpdateCash() { return lists().onUpdateCash; }
    static void AddOnUpdateCashEventListener(const UpdateCash& listener) { lists().onUpdateCash.Add(listener); }
    static void RemoveOnUpdateCashEventListener(const UpdateCash& listener) { lists().onUpdateCash.Remove(listener); }
    static void InvokeOnUpdateCashEvent(std::int32_t cashAmount) { lists().onUpdateCash.Raise(cashAmount); }

    static EventList<>& OnUpdatePlayerHealthUI() { return lists().OnUpdatePlayerHealthUI; }
    static void AddOnUpdatePlayerHealthUIEventListener(const UpdatePlayerHealthUI& listener) {
        lists().OnUpdatePlayerHealthUI.Add(listener);
    }
    static void RemoveOnUpdatePlayerHealthUIEventListener(const UpdatePlayerHealthUI& listener) {
        lists().OnUpdatePlayerHealthUI.Remove(listener);
    }
    static void InvokeOnUpdatePlayerHealthUIEvent() { lists().OnUpdatePlayerHealthUI.Raise(); }

    /// Empties every list; the test fixture starts each test from here.
    static void Reset() { lists() = Lists{}; }

private:
    struct Lists {
        EventList<CharacterData*> onCharacterSelected;
        EventList<std::int32_t> onWeaponSection;
        EventList<std::int32_t> onUpdateCash;
        EventList<> OnUpdatePlayerHealthUI;
    };
    static Lists& lists();
};

}  // namespace rp
