#include "core/SoundSetting.h"

#include <cstdint>
#include <optional>

#include "core/GameStatics.h"
#include "core/PreferenceKeys.h"
#include "platform/app/Engine.h"

namespace rp {

namespace {

// The switch read with both defaults: when the two agree the store holds that number; when they
// differ it holds none (or a text), and each reader's default applies, just as a direct read.
struct StoredSwitch {
    const PreferenceStore* store = nullptr;
    std::optional<std::uint64_t> revision;
    int readWith0 = 0;
    int readWith1 = 1;
};

}  // namespace

int StoredSoundSetting(int defaultValue) {
    static StoredSwitch cached;
    static const bool registered = RegisterGameStaticReset([] { cached = StoredSwitch{}; });
    (void)registered;
    PreferenceStore& store = Engine::Current().prefs();
    if (cached.store != &store || cached.revision != store.revision()) {
        cached.store = &store;
        cached.revision = store.revision();
        cached.readWith0 = store.GetInt(PrefKey::SFX_On, 0);
        cached.readWith1 = store.GetInt(PrefKey::SFX_On, 1);
    }
    return cached.readWith0 == cached.readWith1 ? cached.readWith0 : defaultValue;
}

}  // namespace rp
