#pragma once
// One quest: a level offered by one character. Its status lives in the
// progress store under the quest's id, so it survives restarts.
#include <string>
#include <vector>

#include "progression/QuestStatus.h"

class Quest {
public:
    // Takes the status stored under the id; a value that is no status (or none) reads Locked.
    // idCharacterIn is the table's decimal text (the table reader has checked it).
    Quest(std::string idQuestIn, const std::string& idCharacterIn, std::vector<std::string> unlockQuestIdNamesIn,
          int timeToQuestIn, int cargoToPassIn, int cargoTypeIn);

    // Writes the status under the quest's id and saves the store.
    void Save() const;
    // Writes the status under the quest's id without saving: for a change of
    // several keys that must reach the disk together, in the caller's one Save.
    void Record() const;

    QuestStatus _status = QuestStatus::Locked;
    std::string idQuest;                          // also the level scene's name and the store key
    int idCharacter = 0;                          // index into personajePlayerP and the per-character pictures
    std::vector<std::string> unlockQuestIdNames;  // prerequisites, all of which must be Completed
    int timeToQuest = 0;                          // seconds per stretch; 0 or less: no limit
    int cargoToPass = 0;                          // cargo items that must still be aboard
    int cargoType = 0;                            // 0 hay bales, 1 milk cans, 2 pumpkins, 3 beehives
};
