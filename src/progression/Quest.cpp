/*
 * Builds a quest from table values plus its stored status, and writes that status back under the
 * same id.
 */
#include "progression/Quest.h"

#include "platform/save/PlayerPrefs.h"
#include "progression/LevelTable.h"

Quest::Quest(std::string idQuestIn, const std::string& idCharacterIn, std::vector<std::string> unlockQuestIdNamesIn,
             int timeToQuestIn, int cargoToPassIn, int cargoTypeIn)
    : idQuest(std::move(idQuestIn)),
      idCharacter(LevelTable::ParseInteger(idCharacterIn).value_or(0)),
      unlockQuestIdNames(std::move(unlockQuestIdNamesIn)),
      timeToQuest(timeToQuestIn),
      cargoToPass(cargoToPassIn),
      cargoType(cargoTypeIn) {
    // Set in the body because _status is declared before idQuest: in the initializer list it would
    // be read before its key exists.
    _status = QuestStatusFromStored(PlayerPrefs::GetInt(idQuest, 0)).value_or(QuestStatus::Locked);
}

void Quest::Save() const {
    Record();
    PlayerPrefs::Save();
}

void Quest::Record() const { PlayerPrefs::SetInt(idQuest, static_cast<int>(_status)); }
