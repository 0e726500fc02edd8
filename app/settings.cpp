#include "app/settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "state/durable_file.h"

namespace app {
namespace {

// Far above any settings file a player or the game writes.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

nlohmann::json ToJson(const Settings& s) {
    return {{"time_server", s.timeServer}, {"ad_placement_id", s.adPlacementId},
            {"chat_group_link", s.chatGroupLink}, {"font", s.font},
            {"window", s.window}, {"ui_scale", s.uiScale},
            {"battle_speed", s.battleSpeed}, {"auto_continue", s.autoContinue}};
}

struct Unusable {
    std::string message;
};

template <class T>
void Read(const nlohmann::json& doc, const char* key, T& out, const std::string& file) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw Unusable{file + ": key \"" + key + "\" has the wrong type (" + it->type_name() + ")"};
    }
}

Settings Parse(const std::string& text, const std::string& file) {
    Settings settings;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw Unusable{file + ": not valid JSON at byte " + std::to_string(e.byte)};
    }
    if (!doc.is_object()) throw Unusable{file + ": expected a JSON object"};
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

void WriteDefaults(const Settings& defaults, const std::string& file, SettingsReport& r) {
    std::string error;
    if (!durable::ReplaceFile(file, ToJson(defaults).dump(2) + "\n", error)) {
        if (!r.error.empty()) r.error += "; ";
        r.error += "the default settings were not written: " + error;
    }
}

}  // namespace

Settings LoadSettings(const std::string& dataDir, SettingsReport* report) {
    SettingsReport local;
    SettingsReport& r = report ? *report : local;
    r = SettingsReport{};
    const std::string file = (std::filesystem::path(dataDir) / "settings.json").string();
    std::string text;
    const durable::ReadFault fault = durable::ReadFile(file, text, r.error, kMaxSettingsBytes);
    if (fault == durable::ReadFault::Missing) {
        r.error.clear();
        WriteDefaults(Settings{}, file, r);
        return Settings{};
    }
    if (fault == durable::ReadFault::None) {
        try {
            return Parse(text, file);
        } catch (const Unusable& e) {
            r.error = e.message;
        }
    }
    r.unreadable = true;
    r.keptAs = durable::KeepAside(file);
    if (!r.keptAs.empty()) WriteDefaults(Settings{}, file, r);
    return Settings{};
}

std::string SettingsReport::Notice() const {
    if (!unreadable) return "";
    if (keptAs.empty()) return "设置文件 settings.json 无法读取，这次使用默认设置。";
    return "设置文件 settings.json 无法读取，已另存为 " + keptAs + "，这次使用默认设置。";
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
    // Written as the save is: a temporary file, flushed to disk, renamed over the old one.
    const std::string file = (std::filesystem::path(dataDir) / "settings.json").string();
    std::string error;
    return durable::ReplaceFile(file, ToJson(settings).dump(2) + "\n", error);
}

}  // namespace app
