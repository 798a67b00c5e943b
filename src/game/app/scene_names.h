// The scenes the game loads by name, spelled exactly as the build lists them, and the map of every
// scene change in the game.
//
//   from                                   when                                  loads
//   SplashScene.lateStart                  splash progress bar reaches 0.9       MainMenu
//   MainMenuUI.btn_Play                    play button                           LevelSelection
//   LevelSelection.btn_back                back button                           MainMenu
//   LevelSelection.btn_Next                next button                           PlayerSelection
//   PlayerSelection.PlayGame               play button                           LoadingScene
//   PlayerSelection.BackButton             back button                           MainMenu
//   LoadingScene.lateStart                 loading progress bar reaches 0.9      GamePlay
//   GameManager.btn_Next                   next button of level complete         LoadingScene
//   GameManager.btn_Replay                 replay button                         LoadingScene
//   GameManager.btn_MainMenu               menu button, 0.5 s later              MainMenu
//   PrivacyPolicyController (on begin)     consent given on an earlier run       next in build
//   PrivacyPolicyController.OnClickContinueButton  continue button               next in build
//   Load                                   5 s after its first frame             SampleScene
//   ButtonScript.LoadStage1 ... 6          buttons                               Testscene1 ... 6
//
// The consent screen moves on by build position: the build must list, right after the consent
// scene, the scene where the normal path continues.
#pragma once

#include <string_view>

namespace lifesim::scenes {

inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view PlayerSelection = "PlayerSelection";
inline constexpr std::string_view LoadingScene = "LoadingScene";
inline constexpr std::string_view GamePlay = "GamePlay";
inline constexpr std::string_view SampleScene = "SampleScene";
inline constexpr std::string_view Testscene1 = "Testscene1";
inline constexpr std::string_view Testscene2 = "Testscene2";
inline constexpr std::string_view Testscene3 = "Testscene3";
inline constexpr std::string_view Testscene4 = "Testscene4";
inline constexpr std::string_view Testscene5 = "Testscene5";
inline constexpr std::string_view Testscene6 = "Testscene6";

// Every name above, for checks that the build holds each scene the game loads.
inline constexpr std::string_view All[] = {
    MainMenu,   LevelSelection, PlayerSelection, LoadingScene, GamePlay,   SampleScene,
    Testscene1, Testscene2,     Testscene3,      Testscene4,   Testscene5, Testscene6};

} // namespace lifesim::scenes
