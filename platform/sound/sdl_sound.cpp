#include "platform/sound/sdl_sound.h"

#include "platform/text/text_codec.h"

#include "platform/sound/sdl_library.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int builtInChannel = 0;

// Whether `path` can be a file to play at all. What is playable is the decoder's call (an MP3 may start
// with a tag, padding or anything else before its first frame); this only keeps away what is no file to
// play. Nothing is opened here: stat never blocks, where opening a FIFO to read would wait for a writer.
bool isFileToPlay(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
           ::access(path.c_str(), R_OK) == 0;
}

} // namespace

// Everything SDL holds while the device is open; destroying it closes the device and SDL's audio.
struct SdlSound::Session {
    explicit Session(const SdlLibrary& library) : sdl(library) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        stopMusic();
        sdl.haltChannel(-1);
        if (chunk) sdl.freeChunk(chunk);
        sdl.closeAudio();
        sdl.quit();
        sdl.quitSubSystem(SDL_INIT_AUDIO);
    }

    void stopMusic() {
        if (!music) return;
        sdl.haltMusic();
        sdl.freeMusic(music);
        music = nullptr;
    }

    bool playing() const { return sdl.playingMusic() != 0 || sdl.playingChannels(-1) > 0; }

    const SdlLibrary& sdl;
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
};

SdlSound::SdlSound(std::span<const unsigned char> builtIn) : builtIn_(builtIn) {}

SdlSound::~SdlSound() = default;

bool SdlSound::openSession() {
    if (session_) return true;
    const SdlLibrary* sdl = SdlLibrary::get();
    if (!sdl) return false;
    // SDL would otherwise catch SIGINT and SIGTERM for itself and the program would not end on them.
    sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->initSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (sdl->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        sdl->quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // After the device is open, so the MP3 decoder is opened for its format too.
    sdl->init(MIX_INIT_MP3);
    session_ = std::make_unique<Session>(*sdl);
    return true;
}

void SdlSound::playMp3(const std::string& gbkPath) {
    // A new MP3 start stops the one still playing, whether or not the new one plays.
    if (session_) session_->stopMusic();
    poll();
    const std::string path = textcodec::gbkToUtf8(gbkPath);
    if (!isFileToPlay(path) || !openSession()) return;
    const SdlLibrary& sdl = session_->sdl;
    session_->music = sdl.loadMusTypeRw(sdl.rwFromFile(path.c_str(), "rb"), MUS_MP3, SDL_TRUE);
    if (!session_->music || sdl.playMusic(session_->music, 0) != 0) session_->stopMusic();
    poll();
}

void SdlSound::playBuiltIn() {
    poll();
    if (!openSession()) return;
    const SdlLibrary& sdl = session_->sdl;
    if (!session_->chunk)
        session_->chunk = sdl.loadWavRw(sdl.rwFromConstMem(builtIn_.data(), static_cast<int>(builtIn_.size())), 1);
    // The chime has a channel of its own: a second start while it rings starts it over, heard once.
    if (session_->chunk) sdl.playChannelTimed(builtInChannel, session_->chunk, 0, -1);
    poll();
}

void SdlSound::stopAll() {
    session_.reset();
}

bool SdlSound::poll() {
    if (session_ && !session_->playing()) session_.reset();
    return session_ != nullptr;
}
