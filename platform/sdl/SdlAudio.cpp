// Audio through SDL2_mixer: one music stream (looping or once; stop, pause, resume) and sound
// effects on free channels. Without an audio device the game runs silent: every call still
// keeps the music state the game asked for, so the game behaves the same.
#include <cstdio>

#include "sdl/SdlInternal.h"

namespace eng {

void SdlBackend::Impl::openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "lattice-monsters: no audio device, running silent (%s)\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "lattice-monsters: no audio output, running silent (%s)\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    audioUp = true;
}

void SdlBackend::Impl::closeAudio() {
    if (!audioUp) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    musicPath.clear();
    for (auto& c : chunks)
        if (c.second) Mix_FreeChunk(c.second);
    chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioUp = false;
}

bool SdlBackend::isSilent() const { return !impl_->audioUp; }

void SdlBackend::playMusic(const std::string& path, bool loop) {
    Impl& m = *impl_;
    m.musicPlaying = true;
    m.musicPaused = false;
    m.musicLoop = loop;
    if (!m.audioUp) return;
    if (path != m.musicPath) {  // a file that failed to open is not retried (or reported) again
        Mix_HaltMusic();
        if (m.music) Mix_FreeMusic(m.music);
        m.music = Mix_LoadMUS(path.c_str());
        m.musicPath = path;
        if (!m.music) std::fprintf(stderr, "lattice-monsters: cannot play %s: %s\n", path.c_str(), Mix_GetError());
    }
    if (m.music) Mix_PlayMusic(m.music, loop ? -1 : 0);
}

void SdlBackend::stopMusic() {
    Impl& m = *impl_;
    m.musicPlaying = m.musicPaused = false;
    if (m.audioUp) Mix_HaltMusic();
}

void SdlBackend::pauseMusic() {
    Impl& m = *impl_;
    if (!m.musicPlaying) return;
    m.musicPlaying = false;
    m.musicPaused = true;
    if (m.audioUp) Mix_PauseMusic();
}

void SdlBackend::resumeMusic() {
    Impl& m = *impl_;
    if (!m.musicPaused) return;
    m.musicPlaying = true;
    m.musicPaused = false;
    if (m.audioUp) Mix_ResumeMusic();
}

bool SdlBackend::isMusicPlaying() const {
    const Impl& m = *impl_;
    if (!m.musicPlaying) return false;
    // Music played once ends by itself; silent, it is taken to go on.
    if (m.audioUp && m.music && !m.musicLoop) return Mix_PlayingMusic() != 0;
    return true;
}

void SdlBackend::playEffect(const std::string& path) {
    Impl& m = *impl_;
    if (!m.audioUp) return;
    auto it = m.chunks.find(path);
    if (it == m.chunks.end()) {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) std::fprintf(stderr, "lattice-monsters: cannot play %s: %s\n", path.c_str(), Mix_GetError());
        it = m.chunks.emplace(path, c).first;  // a broken file is reported once, not per play
    }
    if (it->second) Mix_PlayChannel(-1, it->second, 0);  // all channels busy: this one is dropped
}

void SdlBackend::shutdownAudio() { impl_->closeAudio(); }

}  // namespace eng
