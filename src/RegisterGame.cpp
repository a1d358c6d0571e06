/*
 * Makes the game's component classes known to the engine, each under a text name, in one pass over
 * a flat list. A class appears in the list through its include and its line in the function, so
 * both change together when a component is added, renamed or removed. A static flag lets the list
 * run once per process, however many callers there are. No line uses the result of another, and
 * the order by folder and name is for the reader.
 */
#include "RegisterGame.h"

#include "ads/Ads.h"
#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "audio/SonidoColisionPieza.h"
#include "cameras/CameraController.h"
#include "cameras/CameraControllerTrack.h"
#include "cameras/ConstructionShortcuts.h"
#include "cameras/PieceHover.h"
#include "construction/DragableItem.h"
#include "construction/DraggableItem3D.h"
#include "construction/ItemRecharger.h"
#include "construction/MoveHistory.h"
#include "construction/PieceOutline.h"
#include "construction/RangeBand.h"
#include "construction/WheelScroll.h"
#include "construction/ZonaConstInitColorOrder.h"
#include "level/CargamentItem.h"
#include "level/CargoCounter.h"
#include "level/CargoInitialPosSetter.h"
#include "level/CheckPointTrigger.h"
#include "level/DefeatController.h"
#include "level/DestroyInSeconds.h"
#include "level/GameHudController.h"
#include "level/GameManager.h"
#include "level/PistaTutorial.h"
#include "level/StuckPrompt.h"
#include "level/VictoryController.h"
#include "level/VictoryPoint.h"
#include "localization/GameTextsContainer.h"
#include "localization/SetImageByLang.h"
#include "localization/SetText.h"
#include "menus/AnimFuncions.h"
#include "menus/DisableSplash.h"
#include "menus/DragBreaker.h"
#include "menus/FriendProgress.h"
#include "menus/FriendQuestLog.h"
#include "menus/HeartProgress.h"
#include "menus/LanguageList.h"
#include "menus/LevelButton.h"
#include "menus/MainMenuController.h"
#include "menus/MapScroller.h"
#include "menus/MenuKeyboard.h"
#include "menus/NotifQuest.h"
#include "menus/PhoneNotifButton.h"
#include "menus/QuestCard.h"
#include "menus/QuestLogButton.h"
#include "menus/QuitPrompt.h"
#include "menus/SceneLink.h"
#include "menus/SettingsController.h"
#include "menus/SplashManager.h"
#include "menus/TaskDetail.h"
#include "menus/TasksAnimFunctions.h"
#include "meshtools/ExtrudeOnLoad.h"
#include "meshtools/ExtrudeSprite.h"
#include "meshtools/MeshCombiner.h"
#include "meshtools/MeshToAssetButton.h"
#include "progression/GeneralManager.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInput.h"
#include "platform/schema/Schema.h"

// The template argument picks the class and the string gives its name as text. The compiler checks
// the first but not the second, so a typo in the string still builds. In every line below the two
// are spelled the same, odd spellings included; keep them so when a class is renamed.
void RegisterGame() {
    // Lives for the whole process and is a plain bool without a lock, so the first call belongs on
    // one thread, before any other can call it. Nothing clears the flag, so the list cannot be run
    // again in the same process.
    static bool done = false;
    if (done) return;
    // Set before the first registration, not after the last, so a call made from inside the list
    // would return at the check above instead of starting the list again. It also means that a
    // list cut short, for example by an exception, is not resumed by a later call.
    done = true;

    // Every component kind of the game, one line each, by folder, sorted.
    // ads/
    RegisterComponent<Ads>("Ads");
    // audio/
    RegisterComponent<AudioList>("AudioList");
    RegisterComponent<AudioManager>("AudioManager");
    RegisterComponent<SonidoColisionPieza>("SonidoColisionPieza");
    // cameras/
    RegisterComponent<CameraController>("CameraController");
    RegisterComponent<CameraControllerTrack>("CameraControllerTrack");
    RegisterComponent<ConstructionShortcuts>("ConstructionShortcuts");
    RegisterComponent<PieceHover>("PieceHover");
    // construction/
    RegisterComponent<DragableItem>("DragableItem");
    // Spelled with two g's, unlike DragableItem above. These are two different classes, so the
    // class and its string have to change together if a spelling ever does.
    RegisterComponent<DraggableItem3D>("DraggableItem3D");
    RegisterComponent<ItemRecharger>("ItemRecharger");
    RegisterComponent<MoveHistory>("MoveHistory");
    RegisterComponent<PieceOutline>("PieceOutline");
    RegisterComponent<RangeBand>("RangeBand");
    RegisterComponent<WheelScroll>("WheelScroll");
    RegisterComponent<ZonaConstInitColorOrder>("ZonaConstInitColorOrder");
    // level/
    RegisterComponent<CargamentItem>("CargamentItem");
    RegisterComponent<CargoCounter>("CargoCounter");
    RegisterComponent<CargoInitialPosSetter>("CargoInitialPosSetter");
    RegisterComponent<CheckPointTrigger>("CheckPointTrigger");
    RegisterComponent<DefeatController>("DefeatController");
    RegisterComponent<DestroyInSeconds>("DestroyInSeconds");
    RegisterComponent<GameHudController>("GameHudController");
    RegisterComponent<GameManager>("GameManager");
    RegisterComponent<PistaTutorial>("PistaTutorial");
    RegisterComponent<StuckPrompt>("StuckPrompt");
    RegisterComponent<VictoryController>("VictoryController");
    RegisterComponent<VictoryPoint>("VictoryPoint");
    // localization/
    RegisterComponent<GameTextsContainer>("GameTextsContainer");
    RegisterComponent<SetImageByLang>("SetImageByLang");
    RegisterComponent<SetText>("SetText");
    // menus/
    RegisterComponent<AnimFuncions>("AnimFuncions");
    RegisterComponent<DisableSplash>("DisableSplash");
    RegisterComponent<DragBreaker>("DragBreaker");
    RegisterComponent<FriendProgress>("FriendProgress");
    RegisterComponent<FriendQuestLog>("FriendQuestLog");
    RegisterComponent<HeartProgress>("HeartProgress");
    RegisterComponent<LanguageList>("LanguageList");
    RegisterComponent<LevelButton>("LevelButton");
    RegisterComponent<MainMenuController>("MainMenuController");
    RegisterComponent<MapScroller>("MapScroller");
    RegisterComponent<MenuKeyboard>("MenuKeyboard");
    RegisterComponent<NotifQuest>("NotifQuest");
    RegisterComponent<PhoneNotifButton>("PhoneNotifButton");
    RegisterComponent<QuestCard>("QuestCard");
    RegisterComponent<QuestLogButton>("QuestLogButton");
    RegisterComponent<QuitPrompt>("QuitPrompt");
    RegisterComponent<SceneLink>("SceneLink");
    RegisterComponent<SettingsController>("SettingsController");
    RegisterComponent<SplashManager>("SplashManager");
    RegisterComponent<TaskDetail>("TaskDetail");
    // The spelling differs from AnimFuncions at the top of this folder's block; each string
    // follows its own class.
    RegisterComponent<TasksAnimFunctions>("TasksAnimFunctions");
    // meshtools/
    RegisterComponent<ExtrudeOnLoad>("ExtrudeOnLoad");
    RegisterComponent<ExtrudeSprite>("ExtrudeSprite");
    RegisterComponent<MeshCombiner>("MeshCombiner");
    RegisterComponent<MeshToAssetButton>("MeshToAssetButton");
    // progression/
    RegisterComponent<GeneralManager>("GeneralManager");
    // vehicle/
    RegisterComponent<CarController>("CarController");
    RegisterComponent<CarInput>("CarInput");
}
