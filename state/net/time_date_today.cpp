/*
 * Learns the current time from the Date header of a web server's answer. start and update call
 * GetToday, which sends the request through GetWebTime; the answer reaches ApplyWebTime later,
 * which stores local time in NetTime and StoreData and then saves. update runs two countdowns, and
 * the routine one stands still while IsUpdateNetTime is set.
 */
#include "state/net/time_date_today.h"

#include <exception>

#include "engine/engine.h"
#include "frame/manager.h"
#include "state/net/http_date.h"
#include "state/store_data.h"

namespace {

constexpr float kRoutineInterval = 180;
constexpr float kAskedForDelay = 0.5f;
constexpr int64_t kAskedForSpacing = 10;
constexpr int kStartTimeout = 2;
constexpr int kRefreshTimeout = 3;

}  // namespace

// Gives 0 when DeviceSeconds is unset or yields no time.
int64_t TimeDateToday::GetTimeStampSecond() {
    if (!StoreData::DeviceSeconds) return 0;
    const std::optional<int64_t> now = StoreData::DeviceSeconds();
    return now ? *now : 0;
}

int64_t TimeDateToday::GetTimeStampSecond(const engine::DateTime& dateTime) {
    return engine::Clock::valid(dateTime) ? engine::Clock::fromDateTime(dateTime) : 0;
}

std::string TimeDateToday::GetTimeStr() {
    if (!StoreData::DeviceSeconds) return "";
    const std::optional<int64_t> now = StoreData::DeviceSeconds();
    return now ? engine::Clock::format(*now, TimeFormatStr) : "";
}

bool TimeDateToday::CheckSystemTimeStamp() const {
    // Strictly more than 10: a difference of exactly 10 seconds still waits.
    return GetTimeStampSecond() - PreSystemTimeStamp > kAskedForSpacing;
}

void TimeDateToday::GetToday(int timeout) {
    try {
        GetWebTime(timeout);
    } catch (const std::exception&) {
        // A request that cannot be sent is the same as one that gets no answer.
    }
}

void TimeDateToday::start() { GetToday(kStartTimeout); }

void TimeDateToday::update(float dt) {
    StoreData* data = NS_UF::Manager::Instance().StoreData.get();
    if (!data) return;
    if (data->IsUpdateNetTime) {
        // An asked-for refresh: at least 0.5 s after the flag is seen and
        // 10 s of device time after the previous one; the routine waits meanwhile.
        if (UnNormalIntervalTime < 0 && CheckSystemTimeStamp()) {
            UnNormalIntervalTime = kAskedForDelay;
            GetToday(kRefreshTimeout);
            // Cleared once the request is made, not when it is answered, so a failed request is
            // not repeated on its own account.
            data->IsUpdateNetTime = false;
            PreSystemTimeStamp = GetTimeStampSecond();
            return;
        }
        UnNormalIntervalTime -= dt;
        return;
    }
    NormalIntervalTime -= dt;
    if (NormalIntervalTime < 0) {
        // Restarted whatever the outcome, so a failure waits the full 180 seconds.
        NormalIntervalTime = kRoutineInterval;
        GetToday(kRefreshTimeout);
    }
}

void TimeDateToday::GetWebTime(int timeout) {
    engine::Engine* eng = engine::Engine::current();
    if (ServerAddress.empty() || !eng) return;
    // The answer may arrive after this object is gone; the expired token then keeps the callback
    // from touching this.
    std::weak_ptr<char> alive = alive_;
    eng->http().get(ServerAddress, timeout, [this, alive](const engine::HttpResponse& response) {
        if (!alive.expired()) ApplyWebTime(response);
    });
}

void TimeDateToday::ApplyWebTime(const engine::HttpResponse& response) {
    engine::Engine* eng = engine::Engine::current();
    NS_UF::Manager& manager = NS_UF::Manager::Instance();
    StoreData* data = manager.StoreData.get();
    if (!response.ok || !eng || !data) return;

    // The century of an old two-digit year is placed by the device clock's year.
    const int referenceYear = engine::Clock::breakdown(GetTimeStampSecond()).year;
    bool changed = false;
    for (const auto& [name, value] : response.headers) {
        if (name != "Date") continue;
        const std::optional<int64_t> utc = ParseHttpDate(value, referenceYear);
        // An unreadable date ends the search, but a value stored from an earlier header stays.
        if (!utc) break;
        // Shifted to local time first, so the stamp and the day text follow the player's calendar,
        // not UTC.
        NetTime = engine::Clock::breakdown(eng->clock().localFromUtc(*utc));
        const int64_t stamp = GetTimeStampSecond(*NetTime);
        // GetTimeStampSecond gives 0 for an invalid date, which must not replace the stored time.
        if (stamp > 0) {
            data->NetTimeStamp = stamp;
            data->TodayDateTimeStr = engine::Clock::format(stamp, "yyyy-MM-dd");
            changed = true;
        }
    }
    if (changed) manager.Save();
}
