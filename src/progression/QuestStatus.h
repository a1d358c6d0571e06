#pragma once
// Where a quest stands for the player. The values are what the progress store
// keeps under the quest's id, so they must never be renumbered.
#include <optional>
#include <string_view>

enum class QuestStatus : int {
    Locked = 0,     // a prerequisite is not completed yet
    Pending = 1,    // available, waiting for the main menu to announce it
    Unlocked = 2,   // announced: playable, on the map and in the task list
    Completed = 3,  // won at least once
};

constexpr std::string_view ToString(QuestStatus status) {
    switch (status) {
        case QuestStatus::Locked: return "Locked";
        case QuestStatus::Pending: return "Pending";
        case QuestStatus::Unlocked: return "Unlocked";
        case QuestStatus::Completed: return "Completed";
    }
    return "Locked";
}

// A stored value, when it names a status at all.
constexpr std::optional<QuestStatus> QuestStatusFromStored(int value) {
    if (value < 0 || value > 3) return std::nullopt;
    return static_cast<QuestStatus>(value);
}
