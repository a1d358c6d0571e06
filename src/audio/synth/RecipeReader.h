#pragma once
// Reads sound recipes (JSON) into checked ClipRecipes. A recipe file holds
//   { "sampleRate": 44100, "clips": { "NAME": { "layers": [ ... ] }, ... } }
// Every fault throws a RecipeError naming the file and the JSON path.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "audio/synth/RecipeNode.h"
#include "audio/synth/SynthRecipe.h"

namespace synth {

class RecipeReader {
public:
    // A recipe file, or every *.json file of a folder in name order; a clip
    // name may be defined only once across them.
    static std::vector<ClipRecipe> Read(const std::filesystem::path& fileOrFolder);
    // Recipe text; `file` names it in messages.
    static std::vector<ClipRecipe> Parse(std::string_view text, const std::string& file);

private:
    static std::vector<ClipRecipe> ReadFile(const std::filesystem::path& file);
    static std::vector<ClipRecipe> ReadDocument(const nlohmann::json& document, const std::string& file);
    static ClipRecipe ReadClip(RecipeNode node, const std::string& name, int fileRate);
    static void CheckClipLength(const RecipeNode& node, const ClipRecipe& clip);
    static Layer ReadLayer(RecipeNode node, const ClipRecipe& clip);
    static void ReadTimedNote(RecipeNode& node, Layer& layer, std::vector<Sweep> pitches);
    static void ReadMelody(RecipeNode& node, Layer& layer, int rate);
    static std::vector<Sweep> ReadMelodyPitches(const RecipeNode& node, double transpose, bool pitched);
    static void ReadVoice(RecipeNode& node, Voice& voice, bool pitched, bool allowNoise, int rate);
    static Waveform ReadWaveform(const RecipeNode& node, bool allowNoise);
    static EnvelopeSettings ReadEnvelope(RecipeNode node);
    static LfoSettings ReadLfo(RecipeNode node);
    static FilterSettings ReadFilter(RecipeNode node, int rate);
    static Sweep ReadSweep(RecipeNode node, int rate);
    static double ReadFrequency(const RecipeNode& node, int rate);
};

}  // namespace synth
