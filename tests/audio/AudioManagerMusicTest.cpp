// The music track: started at once when idle, changed with a fade-out on the
// game clock, stopped with or without fade.
#include <gmock/gmock.h>

#include <algorithm>

#include "AudioManagerFixture.h"

namespace {

class Music : public ManagerTest {
protected:
    // Plays `first`, lets a frame pass, then asks for `second`: the fade begins now.
    void StartFade(const std::shared_ptr<AudioClip>& first, float firstVolume,
                   const std::shared_ptr<AudioClip>& second, float secondVolume) {
        manager->PlayMusic(first, firstVolume);
        // The frame lets the first track run before the change. The start time is then read with
        // no frame in between, so it equals the game time at which the manager receives the second
        // request.
        Frames(1, kFrame);
        fadeStart = Time::time();
        manager->PlayMusic(second, secondVolume);
    }
    // The volume the fade should have now: a straight line from 1 to 0 over 0.3 s of game time.
    // With frames of 0.125 s that is about 0.58 after one frame and 0.17 after two; the third, at
    // 0.375 s, is past the end and the clamp holds it at 0.
    float FadeVolume() const { return 1 - std::clamp((Time::time() - fadeStart) / 0.3f, 0.f, 1.f); }

    float fadeStart = 0;
};

TEST_F(Music, AnIdleSourceStartsAtOnceAndTheRunningTrackIsLeftAlone) {
    manager->PlayMusic(trackA, 0.6f);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(MusicClip(), "A");
    EXPECT_FLOAT_EQ(music()->volume(), 0.6f);
    manager->PlayMusic(trackA, 0.2f);
    // Five frames are 0.625 s, twice the length of a fade, so a wrongly started one would have
    // shown.
    Frames(5, kFrame);
    EXPECT_FLOAT_EQ(music()->volume(), 0.6f) << "the same track: nothing changes, not even the volume";

    manager->StopMusic(false);
    EXPECT_FALSE(music()->isPlaying());
    // With the sound off, a track started on an idle source plays at 0 and its 0.4 is not
    // remembered. That is why UnMuteAll brings back the 0.6 of the track before it.
    manager->ToggleVolume();  // sound off
    manager->PlayMusic(trackB, 0.4f);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(music()->volume(), 0);
    manager->UnMuteAll();
    EXPECT_FLOAT_EQ(music()->volume(), 0.6f) << "with sound off the track volume is not taken over";
}

TEST_F(Music, AChangeFadesTheOldTrackFromOneToZeroOnTheGameClockThenStartsTheNext) {
    StartFade(trackA, 0.2f, trackB, 0.8f);
    EXPECT_FLOAT_EQ(music()->volume(), 0.2f) << "nothing happens before the next frame";
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(music()->volume(), FadeVolume());
    EXPECT_GT(music()->volume(), 0.5f) << "the fade runs from 1, whatever the track's own volume";
    Frames(1, kFrame);
    EXPECT_EQ(MusicClip(), "A");
    EXPECT_FLOAT_EQ(music()->volume(), FadeVolume());

    Time::SetTimeScale(0);
    const float held = music()->volume();
    // Twenty frames would be 2.5 s on a running clock, far more than the fade needs.
    Frames(20, kFrame);
    EXPECT_EQ(MusicClip(), "A") << "frozen while the game clock stands still";
    EXPECT_FLOAT_EQ(music()->volume(), held);
    Time::SetTimeScale(1);

    Frames(1, kFrame);  // 0.375 s after the change
    EXPECT_EQ(MusicClip(), "B");
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
    // UnMuteAll writes the remembered track volume back to the source, so the pair shows which
    // volume the manager has stored.
    manager->MuteAll();
    manager->UnMuteAll();
    EXPECT_FLOAT_EQ(music()->volume(), 0.8f) << "the new track's volume became the current one";
}

TEST_F(Music, AHalfSpeedClockStretchesTheFadeAndSoundOffKeepsTheMusicSilent) {
    manager->ToggleVolume();
    // At half speed a frame adds 0.0625 s of game time: four frames make 0.25 s, still inside the
    // 0.3 s fade, and the fifth makes 0.3125 s and ends it.
    Time::SetTimeScale(0.5f);
    StartFade(trackA, 0.6f, trackB, 0.8f);
    Frames(4, kFrame);  // 0.25 s of game time
    EXPECT_EQ(MusicClip(), "A");
    EXPECT_EQ(music()->volume(), 0) << "with sound off the fade does not raise the volume";
    Frames(1, kFrame);
    EXPECT_EQ(MusicClip(), "B");
    EXPECT_EQ(music()->volume(), 0);
    manager->UnMuteAll();
    // Unlike a start on an idle source, a track that comes in through a fade has its volume
    // remembered even with the sound off.
    EXPECT_FLOAT_EQ(music()->volume(), 0.8f);
    // The time scale belongs to the shared clock and not to this fixture, so it is set back.
    Time::SetTimeScale(1);
}

TEST_F(Music, AnotherChangeDuringAFadeRestartsItAndReplacesTheWaitingTrack) {
    StartFade(trackA, 1, trackB, 1);
    Frames(2, kFrame);
    manager->PlayMusic(trackA, 0.5f);  // the running track: no change
    // The new request takes the place of trackB, which is never heard, and the 0.3 s are counted
    // again from here.
    manager->PlayMusic(trackC, 0.9f);
    const float restart = Time::time();
    Frames(2, kFrame);  // 0.5 s after the first request, 0.25 s after the second
    EXPECT_EQ(MusicClip(), "A") << "the timer started over";
    EXPECT_FLOAT_EQ(music()->volume(), 1 - (Time::time() - restart) / 0.3f);
    Frames(1, kFrame);
    EXPECT_EQ(MusicClip(), "C");
    EXPECT_FLOAT_EQ(music()->volume(), 0.9f);
}

TEST_F(Music, StopWithFadeEndsInSilenceAndStopWithoutFadeKeepsTheFadeBookkeeping) {
    manager->PlayMusic(trackA, 1);
    // A stop with fade runs the same 0.3 s fade with no track waiting behind it, so the third
    // frame ends in silence.
    manager->StopMusic(true);
    Frames(2, kFrame);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_LT(music()->volume(), 1.f);
    Frames(1, kFrame);
    EXPECT_FALSE(music()->isPlaying());
    Frames(10, kFrame);
    EXPECT_FALSE(music()->isPlaying()) << "no track was waiting";

    StartFade(trackA, 1, trackB, 0.7f);
    // The stop silences the source but leaves the fade's timer and the waiting track in place.
    // Three frames later, at 0.375 s, trackB starts as if nothing had been stopped.
    manager->StopMusic(false);
    EXPECT_FALSE(music()->isPlaying()) << "stopped at once, mid-fade";
    Frames(2, kFrame);
    EXPECT_FALSE(music()->isPlaying());
    Frames(1, kFrame);
    EXPECT_TRUE(music()->isPlaying()) << "the fade's last step still starts the waiting track";
    EXPECT_EQ(MusicClip(), "B");
    EXPECT_FLOAT_EQ(music()->volume(), 0.7f);
}

}  // namespace
