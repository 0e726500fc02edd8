#pragma once
// The network time: asks the time server for its "Date" header when the scene
// starts, every 180 seconds of play, and soon after a feature that needs it sets
// StoreData::IsUpdateNetTime, and records the answer as the network time and
// day of the running game (NetTimeStamp, TodayDateTimeStr), then saves.
//
// The request runs on the engine's HTTP worker; its answer is applied on the
// main thread when the engine hands it back, answers in the order they arrive
// (the last one wins). No answer, no "Date" header (the name is matched
// exactly) or a date that does not read leaves everything as it was, and
// nothing is shown: the features that need network time refuse on their own.
//
// The device clock is StoreData::DeviceSeconds; the time zone of the answer is
// the engine clock's (Clock::localFromUtc).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/clock.h"
#include "engine/scene/behaviour.h"

namespace engine {
struct HttpResponse;
}

class TimeDateToday : public engine::Behaviour {
  public:
    static inline const std::string TimeFormatStr = "yyyy-MM-dd HH:mm:ss";
    // The time server's address; empty sends nothing. The app sets it from
    // the time_server setting.
    static inline std::string ServerAddress;

    // The device clock's local date and time in seconds; 0 if it cannot be read.
    static int64_t GetTimeStampSecond();
    // The same for a given date and time; 0 when it is no date.
    static int64_t GetTimeStampSecond(const engine::DateTime& dateTime);
    // The device clock as "yyyy-MM-dd HH:mm:ss"; "" if it cannot be read.
    static std::string GetTimeStr();

    // More than 10 seconds of device time since the last asked-for refresh.
    bool CheckSystemTimeStamp() const;
    // Sends a request with this timeout in seconds; one that cannot be sent is dropped.
    void GetToday(int timeout);

    // Its intervals are seconds of the real world, also in a sped-up battle.
    TimeDateToday() { runInRealTime(); }
    void start() override;
    void update(float dt) override;

    int64_t PreSystemTimeStamp = 0;
    std::optional<engine::DateTime> NetTime;

  private:
    void GetWebTime(int timeout);
    void ApplyWebTime(const engine::HttpResponse& response);

    float NormalIntervalTime = 180;
    float UnNormalIntervalTime = 0.5f;
    // Answers that arrive after the component is gone find this expired.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
