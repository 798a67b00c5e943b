/*
 * Copies the store into fields and back as one block of fourteen values. Instance() refreshes or
 * replaces the snapshot on each access, setters go through Save, and Save writes whatever the
 * snapshot holds, changed or not.
 */
#include "game/progress/preferences.h"

#include "game/progress/progress_keys.h"
#include "platform/key_value_store.h"

#include <cstdint>

namespace lifesim {

// The store keeps 32-bit integers; the fields hold them unchanged.
static_assert(sizeof(int) == sizeof(std::int32_t));

std::shared_ptr<Preferences> Preferences::_instance;

Preferences::Preferences() {
    Load();
}

std::shared_ptr<Preferences> Preferences::Instance() {
    // When no caller holds the latest object any more, loading it again is the same as building
    // a new one, without the allocation (the menus read the store every frame).
    if (_instance && _instance.use_count() == 1)
        _instance->Load();
    else
        _instance = std::make_shared<Preferences>();
    // The returned copy raises the count to 2, so an access made while a caller still holds it
    // builds a new object instead of changing the held one.
    return _instance;
}

// Every field is assigned, even for an absent key, since a reused object may hold older values:
// after Reset a level of 7 must turn back into 1. The defaults here have to match the field
// initializers.
void Preferences::Load() {
    const KeyValueStore& store = KeyValueStore::shared();
    _level = store.getInt(progress_keys::Level, 1);
    _levelUnlock = store.getInt(progress_keys::LevelUnlock, 1);
    _score = store.getInt(progress_keys::Score);
    _rateUs = store.getInt(progress_keys::RateUs, 1);
    _control = store.getInt(progress_keys::Control, 1);
    _swordSelected = store.getInt(progress_keys::SwordSelected, 1);
    _sword1Unlock = store.getInt(progress_keys::Sword1Unlock);
    _sword2Unlock = store.getInt(progress_keys::Sword2Unlock);
    _p1 = store.getInt(progress_keys::Player1);
    _p2 = store.getInt(progress_keys::Player2);
    _playerMesh = store.getInt(progress_keys::PlayerMesh);
    _coins = store.getInt(progress_keys::Coins);
    _removeads = store.getInt(progress_keys::RemoveAds);
    _inapp = store.getInt(progress_keys::Inapp);
}

void Preferences::Save() {
    KeyValueStore& store = KeyValueStore::shared();
    store.setInt(progress_keys::Level, _level);
    store.setInt(progress_keys::LevelUnlock, _levelUnlock);
    store.setInt(progress_keys::Score, _score);
    store.setInt(progress_keys::RateUs, _rateUs);
    store.setInt(progress_keys::Control, _control);
    store.setInt(progress_keys::SwordSelected, _swordSelected);
    store.setInt(progress_keys::Sword1Unlock, _sword1Unlock);
    store.setInt(progress_keys::Sword2Unlock, _sword2Unlock);
    store.setInt(progress_keys::Player1, _p1);
    store.setInt(progress_keys::Player2, _p2);
    store.setInt(progress_keys::Coins, _coins);
    store.setInt(progress_keys::RemoveAds, _removeads);
    store.setInt(progress_keys::PlayerMesh, _playerMesh);
    store.setInt(progress_keys::Inapp, _inapp);
    store.flush();
}

// Only this object is reloaded. Another snapshot held meanwhile keeps its old values, and its next
// setter would write all fourteen back.
void Preferences::Reset() {
    KeyValueStore& store = KeyValueStore::shared();
    store.deleteAll();
    store.flush();
    Load();
}

} // namespace lifesim
