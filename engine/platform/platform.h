#pragma once
// The app shell: the persistent data folder, quitting, opening a link and
// keeping the screen awake. Headless runs record links and the awake switch
// instead of acting on them.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Platform {
  public:
    // An empty dataDir uses the system's per-user folder for the app. The
    // folder is created; Error when that is impossible.
    Platform(bool headless, std::filesystem::path dataDir = {}, const std::string& app = "tornq");

    const std::filesystem::path& dataDir() const { return dataDir_; }
    bool headless() const { return headless_; }

    // Sets a flag the frame loop honours.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Only http:// and https:// links are opened (a setting could name
    // anything); false for any other.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    void setKeepAwake(bool on);
    bool keepAwake() const { return keepAwake_; }

  private:
    bool headless_;
    std::filesystem::path dataDir_;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
    bool keepAwake_ = false;
};

}  // namespace engine
