// hayride-tools synth RECIPES OUTDIR: renders every clip of the sound recipes
// (one JSON file or a folder of them) to OUTDIR/NAME.wav. The whole recipe set
// is checked before anything is written, so a bad recipe leaves the old
// sounds in place.
#include <cstdio>
#include <filesystem>

#include "ToolCommands.h"
#include "audio/synth/RecipeReader.h"
#include "audio/synth/Synthesizer.h"
#include "audio/synth/WavWriter.h"

namespace {
int RunSynth(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: hayride-tools synth RECIPES OUTDIR\n");
        return 2;
    }
    std::vector<synth::ClipRecipe> clips;
    try {
        clips = synth::RecipeReader::Read(args[0]);
    } catch (const synth::RecipeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::filesystem::path outDir = args[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot create the folder: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const synth::ClipRecipe& clip : clips) {
        std::string error;
        std::vector<float> samples = synth::Synthesizer::Render(clip);
        if (!synth::WavWriter::Write(outDir / (clip.name + ".wav"), samples, clip.sampleRate, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    std::printf("synth: %zu clips written to %s\n", clips.size(), outDir.string().c_str());
    return 0;
}

}  // namespace

ToolCommand SynthCommand() { return {"synth", "RECIPES OUTDIR  render sound recipes (a JSON file or folder) to WAV files", RunSynth}; }
