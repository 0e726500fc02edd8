#include "app/settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

nlohmann::json ToJson(const Settings& s) {
    return {{"time_server", s.timeServer}, {"ad_placement_id", s.adPlacementId},
            {"chat_group_link", s.chatGroupLink}, {"font", s.font},
            {"window", s.window}, {"ui_scale", s.uiScale},
            {"battle_speed", s.battleSpeed}, {"auto_continue", s.autoContinue}};
}

template <class T>
void Read(const nlohmann::json& doc, const char* key, T& out, const std::string& file) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(file + ": key \"" + key + "\" has the wrong type (" + it->type_name() + ")");
    }
}

}  // namespace

Settings LoadSettings(const std::string& dataDir) {
    Settings settings;
    const std::filesystem::path path = std::filesystem::path(dataDir) / "settings.json";
    const std::string file = path.string();
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path);
        out << ToJson(settings).dump(2) << "\n";
        if (!out) throw std::runtime_error(file + ": cannot write the default settings");
        return settings;
    }
    std::ifstream in(path);
    if (!in) throw std::runtime_error(file + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file + ": not valid JSON at byte " + std::to_string(e.byte));
    }
    if (!doc.is_object()) throw std::runtime_error(file + ": expected a JSON object");
    Read(doc, "time_server", settings.timeServer, file);
    Read(doc, "ad_placement_id", settings.adPlacementId, file);
    Read(doc, "chat_group_link", settings.chatGroupLink, file);
    Read(doc, "font", settings.font, file);
    Read(doc, "window", settings.window, file);
    Read(doc, "ui_scale", settings.uiScale, file);
    Read(doc, "battle_speed", settings.battleSpeed, file);
    Read(doc, "auto_continue", settings.autoContinue, file);
    return settings;
}

void ApplyOverrides(Settings& settings, const Options& o) {
    if (o.timeServer) settings.timeServer = *o.timeServer;
    if (o.adPlacementId) settings.adPlacementId = *o.adPlacementId;
    if (o.chatGroupLink) settings.chatGroupLink = *o.chatGroupLink;
    if (o.font) settings.font = *o.font;
    if (o.window) settings.window = *o.window;
    if (o.uiScale) settings.uiScale = *o.uiScale;
    if (o.battleSpeed) settings.battleSpeed = *o.battleSpeed;
    if (o.autoContinue) settings.autoContinue = *o.autoContinue;
}

bool SaveSettings(const std::string& dataDir, const Settings& settings) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / "settings.json";
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << ToJson(settings).dump(2) << "\n";
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

}  // namespace app
