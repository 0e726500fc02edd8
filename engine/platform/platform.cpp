/*
 * Settles the data folder once at construction, then passes links and the screen-saver switch on
 * to SDL. Both of those record the request first and stop there when headless, so a run without a
 * screen can still be asked what was requested.
 */
#include "engine/platform/platform.h"

#include <SDL.h>

#include "engine/core/error.h"
#include "engine/core/log.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/data_folder.h"
#endif

namespace engine {

Platform::Platform(bool headless, std::filesystem::path dataDir, const std::string& app) : headless_(headless) {
#ifdef __EMSCRIPTEN__
    if (dataDir.empty()) dataDir = browserDataFolder();
#endif
    if (dataDir.empty()) {
        char* pref = SDL_GetPrefPath(app.c_str(), app.c_str());
        if (!pref) throw Error(std::string("no folder for the game's data: ") + SDL_GetError());
        dataDir = pref;
        // SDL allocated this string, so it is released with SDL_free once the path has copied it.
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The folder itself is tested, since one that already exists is fine.
    if (!std::filesystem::is_directory(dataDir, ec))
        throw Error(dataDir.string() + ": cannot create the data folder: " + ec.message());
    dataDir_ = std::move(dataDir);
}

bool Platform::openUrl(const std::string& url) {
    bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n") != std::string::npos) {
        logWarning("not opening a link that is not a web address: " + url);
        return false;
    }
    // Recorded before the attempt, so a link that SDL fails to open is listed too.
    openedUrls_.push_back(url);
    if (headless_) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        logWarning("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Platform::setKeepAwake(bool on) {
    keepAwake_ = on;
    if (headless_) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
