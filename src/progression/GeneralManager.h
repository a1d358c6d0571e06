#pragma once
// The progression manager: the one object that lives from the first scene to
// the end of the run. It owns the quest catalogue read from the level table,
// derives every quest's status and every character's hearts from the progress
// store, promotes quests whose prerequisites are all completed, queues them for
// the main menu to announce, records completions, opens a quest's level scene,
// and counts the play time before the rate prompt. Every scene reaches it
// through Instance; the first manager created wins and a later one removes its
// whole object at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "localization/LanguageCode.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "progression/LevelTable.h"
#include "progression/Quest.h"

class GeneralManager : public Component {
public:
    // Settings (from the scene object) and the state other scenes read, in the game's order.
    bool unlockAll = false;                 // test switch: friends screens treat everything as open
    bool noDeath = false;                   // test switch: the vehicle never reports a failure
    std::vector<std::string> personajePlayerP;  // entry n: store key of character n's hearts
    bool fromSplash = true;                 // cleared by the splash overlay when it ends
    std::vector<std::string> implementedScenes;  // quest ids whose level scene is in the build
    std::vector<std::unique_ptr<Quest>> allQuests;  // the catalogue, in table order
    std::vector<Quest*> questsToNotify;     // records of the catalogue waiting for the main menu
    Quest* _currentQuest = nullptr;         // a record of the catalogue: the quest opened last
    bool newCharacter = false;              // a character was met since the main menu last looked
    int newCharacterId = 0;                 // the character met last
    // Picture lists, by character or by cargo type, loaded with the manager: the scene
    // names each picture by resource path, and a path that names no picture fails the load.
    std::vector<std::shared_ptr<Sprite>> personajeSquareSprite;  // square portrait
    std::vector<std::shared_ptr<Sprite>> cargamentosSprite;      // by cargo type
    std::vector<std::shared_ptr<Sprite>> questCardSprite;        // task-list card
    std::vector<std::shared_ptr<Sprite>> notifQuestSprite;       // face on a quest notification
    std::vector<std::shared_ptr<Sprite>> personajeColorHUD;      // face in the level HUD
    static inline Ref<GeneralManager> Instance;  // empty once the manager is gone
    // The language in use: the player's stored choice, else the device's (set on creation).
    Texts::LanguageCode language_ = Texts::LanguageCode::EN;
    std::string PP_Sound() const;           // the sound setting's store key

    // Rate-prompt timer.
    bool rateWindowAlreadyShown_ = false;   // the main menu sets it when it opens the prompt
    bool isRateWindowSystemRunning_ = true;
    bool rateWindowReadyToShow_ = false;    // the play time is used up: the prompt is due
private:
    float startTime_ = 0;                   // game time of the last bookkeeping step
public:
    int timeToRate_ = 0;                    // seconds of play left before the prompt
    std::string PP_TimeToRate = "TimeToRate";
    std::string PP_RateShown = "RateShown";
private:
    int minutesToPlayToRate_ = 5;

public:
    // Where the table is read from: empty for the shipped resource "Level/Levels", else a
    // file (the quests tool and tests run the manager on tables of their own).
    std::string levelTableFile;

    void LoadQuestFromFile();
    void ToPendingNextQuests();
    void CompleteQuest();
    void OpenQuest(std::string questID);
    void FromSplash();
    // The player's choice of language: in use from the next frame on, and stored so
    // that it wins over the device's language at every later launch.
    void ChooseLanguage(Texts::LanguageCode language);

    // The first catalogue record with this id, or null.
    Quest* FindQuest(const std::string& questID) const;

    // The main menu owns the splash music. Until it exists there is nothing to stop, so
    // opening a quest only asks whoever registered here; the owner is held weakly, so a
    // menu that has gone stops nothing.
    static void SetSplashMusicStopper(Component* owner, std::function<void()> stop);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(Schema<GeneralManager>& s);

private:
    static Texts::LanguageCode LanguageAtLaunch();
    std::optional<TextAsset> ReadLevelTable() const;
    void AddQuest(const LevelTable::Row& row, const std::string& source);
    bool PrerequisitesCompleted(const Quest& quest) const;
    void MeetCharacter(int character);
    void InitRateSystem();
    void UpdateRateWindowSystem();

    // allQuests by id, so a table of any length loads and unlocks in linear time. Rebuilt
    // whenever the catalogue no longer has the length it was built for.
    mutable std::unordered_map<std::string, Quest*> questById_;

    static inline Ref<Component> splashMusicOwner_;
    static inline std::function<void()> stopSplashMusic_;
};
