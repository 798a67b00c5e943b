/*
 * Hands the component classes of the six game folders (app, menus, gameplay, missions,
 * presentation, monetisation) to one TypeRegistry through a single function. The classes travel as
 * template arguments, so no component object is passed in and the lists are fixed when the program
 * is compiled. Each header under game/ pairs with one name in the lists: a new component needs
 * both its include here and its class in the group of its folder. An include alone still compiles,
 * but registers nothing.
 */
#include "host/game_types.h"

#include "game/app/audio_settings.h"
#include "game/app/button_script.h"
#include "game/app/dont_destroy_on_load.h"
#include "game/app/key_press_paused.h"
#include "game/app/load.h"
#include "game/app/loading_scene.h"
#include "game/app/privacy_policy_controller.h"
#include "game/app/splash_scene.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/mission_ui.h"
#include "game/gameplay/player_spawner_car.h"
#include "game/gameplay/things_to_hide.h"
#include "game/gameplay/triger_to_use_car_script.h"
#include "game/gameplay/trigger_calls.h"
#include "game/gameplay/way_marker.h"
#include "game/menus/key_binding_list.h"
#include "game/menus/level_ins.h"
#include "game/menus/level_selection.h"
#include "game/menus/main_menu_ui.h"
#include "game/menus/player_selection.h"
#include "game/menus/remove_ads_panel.h"
#include "game/menus/settings_panel.h"
#include "game/missions/activate_script.h"
#include "game/missions/breakfast_script.h"
#include "game/missions/buy_to_show_in_villa_scripts.h"
#include "game/missions/car_stop_script.h"
#include "game/missions/colour_chnage_script.h"
#include "game/missions/dialog_script.h"
#include "game/missions/door_triger_script.h"
#include "game/missions/level_comlete_script.h"
#include "game/missions/obj_picker_script.h"
#include "game/missions/pole_anm_script.h"
#include "game/missions/purchasing_trigers_and_animations.h"
#include "game/missions/script_tochange_controls.h"
#include "game/missions/show_msg_script.h"
#include "game/missions/stop_rcc_car_script.h"
#include "game/missions/triger_breakfast.h"
#include "game/monetisation/admob_mediation.h"
#include "game/monetisation/in_app_store.h"
#include "game/monetisation/promo_icon.h"
#include "game/monetisation/sample_scene.h"
#include "game/presentation/auto_type.h"
#include "game/presentation/camera_drift.h"
#include "game/presentation/cut_scen_script_intro.h"
#include "game/presentation/fader2.h"
#include "game/presentation/protocol_car_script.h"
#include "game/presentation/rotator.h"
#include "game/presentation/stroll.h"
#include "game/presentation/wheel_mover.h"

namespace lifesim {

// Fills the caller's registry and keeps nothing itself. It therefore has to run on the very
// registry that scene loading will use, and before the first scene is read; another TypeRegistry
// gains nothing from this call.
void registerGameComponents(TypeRegistry& registry) {
    // app
    registry
        .add<SplashScene, LoadingScene, DontDestroyOnLoad, Load, ButtonScript, KeyPressPaused>();
    // Every call here works on the same registry, so a group can be spread over several add calls.
    registry.add<PrivacyPolicyController, AudioSettings>();
    // menus
    registry.add<MainMenuUI, LevelSelection, LevelIns, PlayerSelection>();
    registry.add<RemoveAdsPanel, SettingsPanel, KeyBindingList>();
    // gameplay
    registry.add<GameManager, LevelManager, PlayerSpawnerCar, ThingsToHide, MissionUI>();
    registry.add<TrigerToUSecarScript, TriggerCalls, WayMarker>();
    // missions
    registry.add<Triger_breakfast, Breakfast_script, Dialog_Script, Activate_Script>();
    registry.add<PurchasingTrigersAndAnimations, BuyToShowInVillaScripts>();
    // These names must match the class declarations letter for letter, odd spellings and capitals
    // included.
    registry.add<Obj_pickerScript, PoleAnmScript, DoorTriger_script, ShowMsgScript,
                 StopRccCarScript, ScriptTochangeControls, levelComleteScript>();
    registry.add<CarStopScript, ColourChnageScript>();
    // presentation
    registry.add<Fader2, AutoType, WheelMover, Rotator, CutScenScriptIntro, ProtocolCarScript,
                 CameraDrift, Stroll>();
    // monetisation
    registry.add<AdmobMediation, SampleScene, InAppStore, PromoIcon>();
}

} // namespace lifesim
