// A run without a sound device prints the game's one line about it and none
// of the audio libraries' own; a user who asks for OpenAL Soft's log gets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "TestSupport.h"

namespace {

class QuietAudio : public EngineTest {
protected:
    // The game in a window (offscreen) for two frames, sound through ALSA.
    ProcessResult RunGame(const std::vector<std::string>& extraEnv) {
        std::vector<std::string> argv = {"env", "-u", "ALSOFT_LOGLEVEL", "ALSOFT_DRIVERS=alsa", "SDL_VIDEODRIVER=offscreen"};
        argv.insert(argv.end(), extraEnv.begin(), extraEnv.end());
        // --verbose: the game's own line about the sound is on the terminal only when asked for.
        for (const char* word : {HAYRIDE_GAME_EXE, "--verbose", "--frames", "2", "--screenshot"}) argv.push_back(word);
        argv.push_back((scratch / "shot.png").string());
        argv.push_back("--data-dir");
        argv.push_back((scratch / "data").string());
        return RunProcess(argv);
    }
};

TEST_F(QuietAudio, OnlyTheGamesLineWhenNoDeviceOpens) {
    const ProcessResult run = RunGame({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("AL lib"), std::string::npos) << run.err;
    const std::string line = "sound is off: ";
    if (const auto at = run.err.find(line); at != std::string::npos) {
        EXPECT_EQ(run.err.find(line, at + 1), std::string::npos) << "said once: " << run.err;
        const ProcessResult asked = RunGame({"ALSOFT_LOGLEVEL=3"});
        EXPECT_NE(asked.err.find("AL lib"), std::string::npos) << "the user's log level is kept: " << asked.err;
    }
}

}  // namespace
