// The progress store: what the game remembers between runs. Its whole state is the persistent
// key-value store (see progress_keys.h); an object of this class is only a snapshot of it.
//
// Preferences is the store's typed keys, not a scene object: every access to Instance() gives an
// object loaded from the store at that moment, so every access sees the latest values (a new
// object, or the latest one loaded again once no caller holds it any more).
// A caller obtains Instance() anew for each read and each write; an object kept across another
// writer's change would write stale values back on its next set.
//
//   Preferences::Instance()->setCoins(Preferences::Instance()->Coins() + 500);
//
// Properties are getter/setter pairs: Coins() reads, setCoins(v) stores v and saves. Every setter
// rewrites all fourteen keys and flushes, so the value is durable when it returns. No value is
// validated: whatever integer the store holds is returned unchanged.
//
// Instance() hands out shared ownership. _instance keeps the latest object, and each caller keeps
// the one it was given for as long as it holds the pointer: in the line above, the first object
// stays valid while the second access replaces _instance.
#pragma once

#include <memory>

namespace lifesim {

class Preferences {
public:
    // Sets the defaults, then loads the stored values.
    Preferences();

    static std::shared_ptr<Preferences> Instance();

    int Level() const { return _level; }
    void setLevel(int value) { store(_level, value); }
    int LevelUnlock() const { return _levelUnlock; }
    void setLevelUnlock(int value) { store(_levelUnlock, value); }
    int Score() const { return _score; }
    void setScore(int value) { store(_score, value); }
    int RateUs() const { return _rateUs; }
    void setRateUs(int value) { store(_rateUs, value); }
    int SwordSelected() const { return _swordSelected; }
    void setSwordSelected(int value) { store(_swordSelected, value); }
    int Sword1Unlock() const { return _sword1Unlock; }
    void setSword1Unlock(int value) { store(_sword1Unlock, value); }
    int Sword2Unlock() const { return _sword2Unlock; }
    void setSword2Unlock(int value) { store(_sword2Unlock, value); }
    int Coins() const { return _coins; }
    void setCoins(int value) { store(_coins, value); }
    int Pl1() const { return _p1; }
    void setPl1(int value) { store(_p1, value); }
    // A purchase with coins: the new balance and the ownership flag go out in one save, so a crash
    // leaves both or neither.
    void setCoinsAndPl1(int coins, int pl1) {
        _coins = coins;
        _p1 = pl1;
        Save();
    }
    int Pl2() const { return _p2; }
    void setPl2(int value) { store(_p2, value); }
    int PlayerSelect() const { return _playerMesh; }
    void setPlayerSelect(int value) { store(_playerMesh, value); }
    int Control() const { return _control; }
    void setControl(int value) { store(_control, value); }
    int RemoveAds() const { return _removeads; }
    void setRemoveAds(int value) { store(_removeads, value); }
    int InappPrefs() const { return _inapp; }
    void setInappPrefs(int value) { store(_inapp, value); }

    // Reads the fourteen keys; an absent key reads as its default.
    void Load();
    // Writes the fourteen keys, then flushes once.
    void Save();
    // Deletes every key of the store (also the asset keys, the consent flag and anything else
    // written there), flushes, then loads, which leaves every field at its default.
    void Reset();

private:
    // What every setter does: keep the value, then save all fourteen keys.
    void store(int& field, int value) {
        field = value;
        Save();
    }

    // The object built by the last access to Instance().
    static std::shared_ptr<Preferences> _instance;

    // In declared order. The names keep the leading underscore of private fields; the ones that
    // would start with an underscore and a capital letter (reserved in C++) start lower case.
    int _level = 1;
    int _levelUnlock = 1;
    int _score = 0;
    int _rateUs = 1;
    int _swordSelected = 1;
    int _sword1Unlock = 0;
    int _sword2Unlock = 0;
    int _coins = 0;
    int _p1 = 0;
    int _p2 = 0;
    int _playerMesh = 0;
    int _control = 1;
    int _removeads = 0;
    int _inapp = 0;
};

} // namespace lifesim
