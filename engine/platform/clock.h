#pragma once
// The device clock as the game reads it: the local date and time taken as a
// plain date (no time-zone shift), in whole seconds since 1970-01-01 00:00:00.
// A real clock follows the machine's local time; a manual clock (headless
// runs) starts where it is told and moves only when advanced by the frames.
// Either can be set and moved by tests and scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const DateTime&) const = default;
};

class Clock {
  public:
    static Clock real();
    static Clock manual(int64_t start);

    bool followsRealClock() const { return real_; }
    int64_t now() const;
    void set(int64_t seconds);
    // "yyyy-MM-dd HH:mm:ss"; false (and no change) when it does not parse.
    bool set(std::string_view text);
    void advance(double seconds);

    // The local time of an instant given in UTC seconds (an HTTP Date header):
    // the machine's zone for a real clock, a set offset (default 0) for a manual one.
    int64_t localFromUtc(int64_t utcSeconds) const;
    void setUtcOffset(int64_t seconds) { utcOffset_ = seconds; }

    static DateTime breakdown(int64_t seconds);
    static int64_t fromDateTime(const DateTime& dt);
    static bool valid(const DateTime& dt);
    // "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" (midnight); exact digits, real dates only.
    static std::optional<int64_t> parse(std::string_view text);
    // yyyy, MM, dd, HH, mm and ss are replaced; anything else is copied.
    static std::string format(int64_t seconds, std::string_view pattern = "yyyy-MM-dd HH:mm:ss");

  private:
    Clock(bool real, int64_t whole) : real_(real), whole_(whole) {}
    static int64_t machineLocalNow();

    bool real_;
    // Real: the offset from the machine's local clock; manual: the time itself.
    // Whole seconds and a fraction, so that many small frame steps add up exactly.
    int64_t whole_;
    double fraction_ = 0;
    int64_t utcOffset_ = 0;
};

}  // namespace engine
