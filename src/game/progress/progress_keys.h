// Every key the game writes to the persistent key-value store, all holding 32-bit integers.
//
// The fourteen progress keys belong to Preferences, which always writes them together. The asset
// keys and the consent flag are written directly by the code that owns them; they are listed here
// so that the whole save layout is in one place.
//
//   key              default  meaning
//   "level"          1        level to play, counted from 1
//   "levelUnlock"    1        highest level the player may choose
//   "score"          0        carried by every save, otherwise unused
//   "rateUs"         1        carried
//   "control"        1        carried
//   "swordSelected"  1        carried
//   "sword1Unlock"   0        carried
//   "sword2Unlock"   0        carried
//   "Player1"        0        1 when outfit 1 (the second outfit) is owned
//   "Player2"        0        carried
//   "PlayerMesh"     0        outfit last selected on the character selection screen
//   "coins"          0        coin balance
//   "removeads"      0        non-zero when advertisements are removed
//   "inapp"          0        carried
//   "Asset" + n      0        1 when villa asset n has been bought (flushed by its writer at once)
//   "PolicyAgreed"   0        1 when the player accepted the privacy terms (not flushed by its
//                             writer: it becomes durable at the next flush by anyone)
//
// Keys are case-sensitive and spelled exactly as above ("swordSelected" but "sword1Unlock").
#pragma once

#include <string>
#include <string_view>

namespace lifesim::progress_keys {

inline constexpr std::string_view Level = "level";
inline constexpr std::string_view LevelUnlock = "levelUnlock";
inline constexpr std::string_view Score = "score";
inline constexpr std::string_view RateUs = "rateUs";
inline constexpr std::string_view Control = "control";
inline constexpr std::string_view SwordSelected = "swordSelected";
inline constexpr std::string_view Sword1Unlock = "sword1Unlock";
inline constexpr std::string_view Sword2Unlock = "sword2Unlock";
inline constexpr std::string_view Player1 = "Player1";
inline constexpr std::string_view Player2 = "Player2";
inline constexpr std::string_view PlayerMesh = "PlayerMesh";
inline constexpr std::string_view Coins = "coins";
inline constexpr std::string_view RemoveAds = "removeads";
inline constexpr std::string_view Inapp = "inapp";

inline constexpr std::string_view PolicyAgreed = "PolicyAgreed";

// "Asset" immediately followed by the asset's number in decimal, without leading zeros: asset 12
// is "Asset12". "Asset03" is a different key that nothing reads.
std::string assetKey(int assetNumber);

} // namespace lifesim::progress_keys
