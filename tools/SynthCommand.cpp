// hayride-tools synth [--rate HZ] RECIPES OUTDIR: renders every clip of the sound
// recipes (one JSON file or a folder of them) to OUTDIR/NAME.wav, at the recipes'
// sample rate or at HZ (the web page takes its clips at half the rate, half the
// download). The whole recipe set is checked before anything is written, so a
// bad recipe leaves the old sounds in place.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ToolCommands.h"
#include "audio/synth/RecipeReader.h"
#include "audio/synth/Synthesizer.h"
#include "audio/synth/WavWriter.h"

namespace {
constexpr const char* kSynthUsage = "usage: hayride-tools synth [--rate HZ] RECIPES OUTDIR (HZ 8000..48000)\n";

int RunSynth(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    int rate = 0;
    if (args.size() == 4 && args[0] == "--rate") {
        char* end = nullptr;
        const long asked = std::strtol(args[1].c_str(), &end, 10);
        if (end == args[1].c_str() || *end != '\0' || asked < 8000 || asked > 48000) {
            std::fprintf(stderr, "%s", kSynthUsage);
            return 2;
        }
        rate = static_cast<int>(asked);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "%s", kSynthUsage);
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
    for (synth::ClipRecipe& clip : clips) {
        if (rate > 0) clip.sampleRate = rate;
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

ToolCommand SynthCommand() { return {"synth", "[--rate HZ] RECIPES OUTDIR  render sound recipes (a JSON file or folder) to WAV files", RunSynth}; }
