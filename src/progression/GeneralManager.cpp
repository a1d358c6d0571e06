#include "progression/GeneralManager.h"

#include <limits>
#include <unordered_set>

#include "platform/core/Log.h"
#include "localization/SystemLanguage.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"
#include "progression/ProgressKeys.h"

void GeneralManager::Describe(Schema<GeneralManager>& s) {
    // The catalogue, the queue and the current quest are built from the table and the
    // store at start-up, never from a scene file, so they are not listed.
    s.Field("unlockAll", &GeneralManager::unlockAll);
    s.Field("noDeath", &GeneralManager::noDeath);
    s.Field("personajePlayerP", &GeneralManager::personajePlayerP);
    s.Field("fromSplash", &GeneralManager::fromSplash);
    s.Field("implementedScenes", &GeneralManager::implementedScenes);
    s.Field("newCharacter", &GeneralManager::newCharacter);
    s.Field("newCharacterId", &GeneralManager::newCharacterId);
    s.Field("personajeSquareSprite", &GeneralManager::personajeSquareSprite);
    s.Field("cargamentosSprite", &GeneralManager::cargamentosSprite);
    s.Field("questCardSprite", &GeneralManager::questCardSprite);
    s.Field("notifQuestSprite", &GeneralManager::notifQuestSprite);
    s.Field("personajeColorHUD", &GeneralManager::personajeColorHUD);
    s.Field("language_", &GeneralManager::language_);
    s.Field("rateWindowAlreadyShown_", &GeneralManager::rateWindowAlreadyShown_);
    s.Field("isRateWindowSystemRunning_", &GeneralManager::isRateWindowSystemRunning_);
    s.Field("rateWindowReadyToShow_", &GeneralManager::rateWindowReadyToShow_);
    s.Field("startTime_", &GeneralManager::startTime_);
    s.Field("timeToRate_", &GeneralManager::timeToRate_);
    s.Field("PP_TimeToRate", &GeneralManager::PP_TimeToRate);
    s.Field("PP_RateShown", &GeneralManager::PP_RateShown);
    s.Field("minutesToPlayToRate_", &GeneralManager::minutesToPlayToRate_);
    s.Operation("LoadQuestFromFile", &GeneralManager::LoadQuestFromFile);
    s.Operation("ToPendingNextQuests", &GeneralManager::ToPendingNextQuests);
    s.Operation("CompleteQuest", &GeneralManager::CompleteQuest);
    s.Operation("OpenQuest", &GeneralManager::OpenQuest);
    s.Operation("FromSplash", &GeneralManager::FromSplash);
}

std::string GeneralManager::PP_Sound() const { return kSoundKey; }

void GeneralManager::SetSplashMusicStopper(Component* owner, std::function<void()> stop) {
    splashMusicOwner_ = owner;
    stopSplashMusic_ = std::move(stop);
}

// ---------------------------------------------------------------- lifecycle

void GeneralManager::Awake() {
    if (Instance && Instance.get() != this) {
        DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    language_ = LanguageAtLaunch();
}

// Before the scene's labels look their texts up, so the first frame already speaks it.
Texts::LanguageCode GeneralManager::LanguageAtLaunch() {
    if (!PlayerPrefs::HasKey(kLanguageKey)) return Texts::SystemLanguage::OfDevice();
    const int stored = PlayerPrefs::GetInt(kLanguageKey);
    for (Texts::LanguageCode language : Texts::kAllLanguages) {
        if (static_cast<int>(language) == stored) return language;
    }
    Log::Warning("the stored language " + std::to_string(stored) +
                 " is none of the game's; the device's language is used");
    return Texts::SystemLanguage::OfDevice();
}

void GeneralManager::ChooseLanguage(Texts::LanguageCode language) {
    language_ = language;
    PlayerPrefs::SetInt(kLanguageKey, static_cast<int>(language));
    PlayerPrefs::Save();
}

void GeneralManager::Start() {
    // The queue and the current quest only ever point into the catalogue, so they
    // start over with it.
    questsToNotify.clear();
    _currentQuest = nullptr;
    allQuests.clear();
    LoadQuestFromFile();
    ToPendingNextQuests();
    InitRateSystem();
}

void GeneralManager::Update() { UpdateRateWindowSystem(); }

// ---------------------------------------------------------------- the catalogue

std::optional<TextAsset> GeneralManager::ReadLevelTable() const {
    if (levelTableFile.empty()) return Resources::LoadText("Level/Levels");
    auto text = Resources::ReadFile(levelTableFile);
    if (!text) return std::nullopt;
    return TextAsset{std::move(*text), levelTableFile};
}

void GeneralManager::LoadQuestFromFile() {
    auto table = ReadLevelTable();
    if (!table) {
        Log::Error("the level table " + (levelTableFile.empty() ? "\"Level/Levels\"" : "'" + levelTableFile + "'") +
                   " cannot be read: no quests this run");
        return;
    }
    const std::string source = table->file.string();
    const LevelTable parsed = LevelTable::Parse(table->text);
    for (const LevelTable::Problem& problem : parsed.problems()) Log::Warning(problem.Text(source));
    for (const LevelTable::Row& row : parsed.rows()) AddQuest(row, source);
}

void GeneralManager::AddQuest(const LevelTable::Row& row, const std::string& source) {
    // Reloading the table (FromSplash) keeps the records already held: a second record
    // with the same id would count as a second completed prerequisite, and the queue and
    // the current quest point at the first one.
    if (FindQuest(row.id)) return;
    auto quest = std::make_unique<Quest>(row.id, row.character, row.prerequisites, row.timeLimit, row.cargoToKeep,
                                         row.cargoType);
    const int keys = static_cast<int>(personajePlayerP.size());
    if (quest->idCharacter < 0 || quest->idCharacter >= keys) {
        Log::Warning(LevelTable::Problem{row.line, "quest row skipped: character " +
                                                       std::to_string(quest->idCharacter) +
                                                       " has no key in personajePlayerP (" + std::to_string(keys) +
                                                       " keys)"}
                         .Text(source));
        return;
    }
    questById_.emplace(quest->idQuest, quest.get());
    allQuests.push_back(std::move(quest));
}

Quest* GeneralManager::FindQuest(const std::string& questID) const {
    if (questById_.size() != allQuests.size()) {
        questById_.clear();
        for (const auto& quest : allQuests) questById_.emplace(quest->idQuest, quest.get());
    }
    auto it = questById_.find(questID);
    return it == questById_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- progress

void GeneralManager::ToPendingNextQuests() {
    std::unordered_set<const Quest*> queued(questsToNotify.begin(), questsToNotify.end());
    for (const auto& owned : allQuests) {
        Quest& quest = *owned;
        if (quest._status == QuestStatus::Locked) {
            if (!PrerequisitesCompleted(quest)) continue;
            MeetCharacter(quest.idCharacter);
            quest._status = QuestStatus::Pending;
        } else if (quest._status != QuestStatus::Pending) {
            continue;
        }
        // A quest still waiting to be announced is saved again at every pass, but queued
        // once: a second entry would have the main menu announce it twice.
        // Saved with the character it may just have met: a kill between two saves would
        // leave the character met and the quest locked, and "New friend" never shown.
        quest.Save();
        if (queued.insert(&quest).second) questsToNotify.push_back(&quest);
    }
}

bool GeneralManager::PrerequisitesCompleted(const Quest& quest) const {
    for (const std::string& id : quest.unlockQuestIdNames) {
        const Quest* other = FindQuest(id);
        if (!other || other->_status != QuestStatus::Completed) return false;
    }
    return true;
}

// The character's key goes from absent to 0 hearts the first time one of its quests opens up.
// Not saved here: the quest that opened up is saved with it.
void GeneralManager::MeetCharacter(int character) {
    const std::string& key = personajePlayerP[character];  // checked when the quest was loaded
    if (PlayerPrefs::GetInt(key, -1) != -1) return;
    PlayerPrefs::SetInt(key, 0);
    newCharacter = true;
    newCharacterId = character;
    Log::Write("Personaje nuevo >>> " + std::to_string(character) + " >>> " + key);
}

void GeneralManager::CompleteQuest() {
    if (!_currentQuest) {
        // A level started without going through OpenQuest (a scene run on its own).
        Log::Warning("CompleteQuest: no quest was opened, nothing to record");
    } else if (_currentQuest->_status != QuestStatus::Completed) {
        // The status and the heart reach the disk in one save: killed between two saves,
        // the quest would stay Completed without its heart, and winning again gives none.
        _currentQuest->_status = QuestStatus::Completed;
        _currentQuest->Record();
        const std::string& key = personajePlayerP[_currentQuest->idCharacter];
        const int hearts = PlayerPrefs::GetInt(key, 0);
        PlayerPrefs::SetInt(key, hearts == std::numeric_limits<int>::max() ? hearts : hearts + 1);
        PlayerPrefs::Save();
    }
    // A completed quest waits for no announcement. Left in the queue, the main menu would
    // announce it later and save it as Unlocked over Completed (and its next win would
    // earn a second heart).
    if (_currentQuest) std::erase(questsToNotify, _currentQuest);
    ToPendingNextQuests();
}

void GeneralManager::OpenQuest(std::string questID) {
    if (splashMusicOwner_ && stopSplashMusic_) stopSplashMusic_();
    Quest* quest = FindQuest(questID);
    if (!quest) return;
    _currentQuest = quest;
    const bool listed =
        std::find(implementedScenes.begin(), implementedScenes.end(), quest->idQuest) != implementedScenes.end();
    // A listed scene missing from the build would end the run at the end of the frame.
    if (listed && SceneManager::SceneExists(quest->idQuest)) {
        SceneManager::LoadScene(quest->idQuest);
    } else {
        Log::Write("NIVEL  --> " + quest->idQuest + " <-- NO ENCONTRADO/IMPLEMENTADO");
    }
}

void GeneralManager::FromSplash() {
    LoadQuestFromFile();
    ToPendingNextQuests();
}

// ---------------------------------------------------------------- rate prompt

void GeneralManager::InitRateSystem() {
    rateWindowAlreadyShown_ = PlayerPrefs::GetInt(PP_RateShown, 0) != 0;
    rateWindowReadyToShow_ = false;
    if (rateWindowAlreadyShown_) {
        isRateWindowSystemRunning_ = false;
        return;
    }
    isRateWindowSystemRunning_ = true;
    startTime_ = Time::time();
    // A negative store value means the time is up, exactly as 0 does; reading it as 0
    // keeps the countdown clear of integer overflow.
    timeToRate_ = std::max(0, PlayerPrefs::GetInt(PP_TimeToRate, minutesToPlayToRate_ * 60));
}

void GeneralManager::UpdateRateWindowSystem() {
    if (!isRateWindowSystemRunning_) return;
    const float now = Time::time();
    const int elapsed = static_cast<int>(now - startTime_);
    // Whole steps of 10 s at least keep the store writes rare; the rest of a second is dropped.
    if (elapsed < 10) return;
    timeToRate_ -= elapsed;
    if (timeToRate_ <= 0) {
        isRateWindowSystemRunning_ = false;
        rateWindowReadyToShow_ = true;
        PlayerPrefs::SetInt(PP_TimeToRate, 0);
    } else {
        PlayerPrefs::SetInt(PP_TimeToRate, timeToRate_);
    }
    PlayerPrefs::Save();
    startTime_ = now;
}
