/*
 * Forms each key from a fixed prefix and a number. Required goes through the same functions, so a
 * changed prefix reaches its list too.
 */
#include "localization/TextKeys.h"

namespace Texts::TextKeys {

std::string Introduction(int character) { return "presentacion_" + std::to_string(character); }
std::string Reply(int character) { return "respuesta_" + std::to_string(character); }
std::string Mission(int cargoType) { return "m_" + std::to_string(cargoType); }
std::string Congratulation(int cargoType) { return "f_" + std::to_string(cargoType); }
std::string Failure(int kind) { return "fallo_" + std::to_string(kind); }

// With 4 characters, 4 cargo types and 3 failure kinds this gives 8 + 8 + 3 = 19 keys, numbered
// from 0 within each prefix.
std::vector<std::string> Required() {
    std::vector<std::string> keys;
    for (int character = 0; character < kCharacterCount; ++character) {
        keys.push_back(Introduction(character));
        keys.push_back(Reply(character));
    }
    for (int cargoType = 0; cargoType < kCargoTypeCount; ++cargoType) {
        keys.push_back(Mission(cargoType));
        keys.push_back(Congratulation(cargoType));
    }
    for (int kind = 0; kind < kFailureKindCount; ++kind) {
        keys.push_back(Failure(kind));
    }
    return keys;
}

}  // namespace Texts::TextKeys
