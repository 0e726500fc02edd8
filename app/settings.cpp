/*
 * Moves the settings between settings.json and memory, keeping the game startable whatever the
 * file holds. LoadSettings reads the text, and Parse takes it key by key over a default Settings,
 * noting each value it cannot use. A file with any fault is moved aside before a new one is
 * written in its place, and the report carries the reasons to the log and to Notice.
 * ApplyOverrides then lays command-line values over the result in memory, and SaveSettings writes
 * whatever it is given.
 */
#include "app/settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "app/setting_values.h"
#include "state/durable_file.h"

namespace app {
namespace {

// Far above any settings file a player or the game writes.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// The key names must match those Parse reads: a key written here but not read there would fall
// back to its default at the next start.
nlohmann::json ToJson(const Settings& s) {
    return {{"time_server", s.timeServer},
            {"ad_placement_id", s.adPlacementId},
            {"chat_group_link", s.chatGroupLink},
            {"font", s.font},
            {"window", s.window},
            {"ui_scale", s.uiScale},
            {"max_fps", s.maxFps},
            {"battle_speed", s.battleSpeed},
            {"auto_continue", s.autoContinue}};
}

// Thrown when nothing in the text can be used, as opposed to single bad keys, which Parse only
// notes.
struct Unusable {
    std::string message;
};

// A key of the wrong kind, or a value outside its rule, keeps its default and
// is noted; the other keys still count.
template <class T, class Valid>
void Read(const nlohmann::json& doc, const char* key, T& out, std::vector<std::string>& faults, Valid valid) {
    auto it = doc.find(key);
    // An absent key is no fault, so a file with fewer keys loads without a notice.
    if (it == doc.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, std::string>) {
        ok = it->is_string() && valid(it->template get<std::string>());
    } else if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean() && valid(it->template get<bool>());
    } else if constexpr (std::is_integral_v<T>) {
        // Checked as long long before it is narrowed to T: 4294967298 would turn into 2 as a
        // 32-bit int and pass for a battle speed.
        ok = it->is_number_integer() && valid(it->template get<long long>());
    } else {
        // A whole number is accepted here too, so 1 will do for 1.0.
        ok = it->is_number() && valid(it->template get<double>());
    }
    if (ok)
        out = it->template get<T>();
    else
        faults.push_back(std::string("key \"") + key + "\" has the wrong type or value (" + it->dump() + ")");
}

// For keys without a rule of their own: the right type is enough.
template <class T>
void Read(const nlohmann::json& doc, const char* key, T& out, std::vector<std::string>& faults) {
    Read(doc, key, out, faults, [](const auto&) { return true; });
}

// faults holds full sentences for the log, badKeys the bare names for the player's notice.
struct Parsed {
    Settings settings;
    std::vector<std::string> faults;
    std::vector<std::string> badKeys;
};

// Throws Unusable when the text is not JSON or not an object; bad values in an object are returned
// as faults beside the settings.
Parsed Parse(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw Unusable{file + ": not valid JSON at byte " + std::to_string(e.byte)};
    }
    if (!doc.is_object()) throw Unusable{file + ": expected a JSON object"};
    Parsed p;
    Settings& s = p.settings;
    // valid is empty or one rule, which picks the Read overload. Read returns nothing, so a longer
    // fault list is the sign that this key was bad.
    auto read = [&](const char* key, auto& out, auto... valid) {
        size_t before = p.faults.size();
        Read(doc, key, out, p.faults, valid...);
        if (p.faults.size() != before) p.badKeys.push_back(key);
    };
    read("time_server", s.timeServer);
    read("ad_placement_id", s.adPlacementId);
    read("chat_group_link", s.chatGroupLink);
    read("font", s.font, ValidFont);  // a font that has gone: the installed one rather than no start
    read("window", s.window, [](const std::string& v) { return ParseWindowMode(v).has_value(); });
    read("ui_scale", s.uiScale, ValidUiScale);
    read("max_fps", s.maxFps, ValidMaxFps);
    read("battle_speed", s.battleSpeed, [](long long v) { return v == 1 || v == 2 || v == 4; });
    read("auto_continue", s.autoContinue);
    return p;
}

// A failed write is added to the error already there, so the reason the old file was unusable is
// not lost.
void WriteSettings(const Settings& settings, const std::string& file, SettingsReport& r) {
    std::string error;
    if (!durable::ReplaceFile(file, ToJson(settings).dump(2) + "\n", error)) {
        if (!r.error.empty()) r.error += "; ";
        r.error += "the settings were not written: " + error;
    }
}

}  // namespace

Settings LoadSettings(const std::string& dataDir, SettingsReport* report) {
    SettingsReport local;
    SettingsReport& r = report ? *report : local;
    // Cleared first, so a report used before brings nothing over.
    r = SettingsReport{};
    const std::string file = (std::filesystem::path(dataDir) / "settings.json").string();
    std::string text;
    const durable::ReadFault fault = durable::ReadFile(file, text, r.error, kMaxSettingsBytes);
    if (fault == durable::ReadFault::Missing) {
        // No file is the normal first run: the read's message is dropped, and only a failed write
        // leaves an error.
        r.error.clear();
        WriteSettings(Settings{}, file, r);
        return Settings{};
    }
    if (fault == durable::ReadFault::None) {
        try {
            Parsed p = Parse(text, file);
            if (p.faults.empty()) return p.settings;
            // Kept aside for the player to look at; what could be read stays in use.
            r.error = file + ": ";
            for (size_t i = 0; i < p.faults.size(); ++i) r.error += (i ? "; " : "") + p.faults[i];
            r.unreadable = true;
            r.badKeys = p.badKeys;
            r.keptAs = durable::KeepAside(file);
            // Written only once the old file has been moved; otherwise the player's only copy
            // would be overwritten.
            if (!r.keptAs.empty()) WriteSettings(p.settings, file, r);
            return p.settings;
        } catch (const Unusable& e) {
            // Goes on to the code below, which treats text that cannot be parsed like a file that
            // cannot be read.
            r.error = e.message;
        }
    }
    r.unreadable = true;
    r.keptAs = durable::KeepAside(file);
    if (!r.keptAs.empty()) WriteSettings(Settings{}, file, r);
    return Settings{};
}

// Speaks only of an unusable file; a write that failed is left to error. Bad keys come first
// because then the other values are still in use, and the text must not say that all defaults are.
std::string SettingsReport::Notice() const {
    if (!unreadable) return "";
    if (!badKeys.empty()) {
        std::string keys;
        for (const std::string& k : badKeys) keys += (keys.empty() ? "" : "、") + k;
        std::string kept = keptAs.empty() ? "" : "原文件另存为 " + keptAs + "。";
        return "settings.json 中 " + keys + " 的值无法使用，已改用默认值。" + kept;
    }
    if (keptAs.empty()) return "设置文件 settings.json 无法读取，这次使用默认设置。";
    return "设置文件 settings.json 无法读取，已另存为 " + keptAs + "，这次使用默认设置。";
}

// An option that was not given leaves the setting alone. Values are copied unchecked, so they must
// have met their rules before.
void ApplyOverrides(Settings& settings, const Options& o) {
    if (o.timeServer) settings.timeServer = *o.timeServer;
    if (o.adPlacementId) settings.adPlacementId = *o.adPlacementId;
    if (o.chatGroupLink) settings.chatGroupLink = *o.chatGroupLink;
    if (o.font) settings.font = *o.font;
    if (o.window) settings.window = *o.window;
    if (o.uiScale) settings.uiScale = *o.uiScale;
    if (o.maxFps) settings.maxFps = *o.maxFps;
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
