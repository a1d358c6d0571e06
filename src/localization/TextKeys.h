#pragma once
// The text keys the game forms at run time, in one place: the screens build
// their keys here, and `hayride-tools check-texts` warns when the table lacks
// one of them (such a key would show as "<key> Key Not Found" on screen).
// Every other key is a setting of a label in a scene.
#include <string>
#include <vector>

namespace Texts::TextKeys {

// The friends, the kinds of cargo (0 hay bales, 1 milk cans, 2 pumpkins,
// 3 beehives) and the kinds of failure (0 crash, 1 time up, 2 cargo lost)
// that the game's data uses.
inline constexpr int kCharacterCount = 4;
inline constexpr int kCargoTypeCount = 4;
inline constexpr int kFailureKindCount = 3;

// A new friend's introduction line and the player's answer (main menu).
std::string Introduction(int character);  // "presentacion_" + n
std::string Reply(int character);         // "respuesta_" + n
// The quest notification's sentence for a kind of cargo.
std::string Mission(int cargoType);  // "m_" + n
// The victory screen's congratulation for a kind of cargo.
std::string Congratulation(int cargoType);  // "f_" + n
// The defeat screen's text for a kind of failure.
std::string Failure(int kind);  // "fallo_" + n

// Every key above for every character, cargo type and failure kind.
std::vector<std::string> Required();

}  // namespace Texts::TextKeys
