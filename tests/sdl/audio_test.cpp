// Audio through SDL2_mixer on SDL's dummy audio device: the game's own .ogg files open and
// play, effects take a free channel, music stops, pauses and resumes.
#include <SDL_mixer.h>

#include "SdlFixture.h"

using namespace eng;

namespace {

// Builds on the SDL fixture and looks up one music file and one effect; by the time a test body
// runs, both paths are non-empty and the backend has an audio device.
class AudioTest : public SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so this check is what
        // stops the rest when no backend started.
        if (!started) return;
        files::setRoot(LM_RESOURCES_DIR);
        music = files::resolve("Music/Music/title.ogg");
        effect = files::resolve("Music/Sound/button.ogg");
        if (music.empty() || effect.empty()) GTEST_SKIP() << "the generated sounds are not in " << LM_RESOURCES_DIR;
        if (backend.isSilent()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    std::string music, effect;
};

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    backend.playMusic(music, false);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    // Mix_PlayingMusic stays true while music is paused, so isMusicPlaying has to take the pause
    // into account as well.
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(backend.isMusicPlaying());
}

TEST_F(AudioTest, EffectsPlayTogetherOnFreeChannels) {
    backend.playEffect(effect);
    backend.playEffect(effect);
    // -1 counts over all channels: two plays of the same file must occupy two channels, not
    // restart one.
    EXPECT_EQ(Mix_Playing(-1), 2);
    backend.playEffect(music + ".missing");  // reported, nothing plays, nothing breaks
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(AudioTest, ShutdownSilencesEverythingAndLaterCallsAreHarmless) {
    backend.playMusic(music, true);
    backend.playEffect(effect);
    backend.shutdownAudio();
    EXPECT_TRUE(backend.isSilent());
    backend.playEffect(effect);
    backend.playMusic(music, true);
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
}

}  // namespace
