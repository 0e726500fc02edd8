/*
 * Turns an HTTP date into seconds by trying three layouts in turn, each with a fresh Cursor over
 * the whole text. A Cursor consumes the text from the left and remembers its first failure, so a
 * layout can be written as one chain and judged once at the end by done. A full match then goes
 * through Seconds, which checks the ranges and converts. The names' positions in the tables serve
 * as numbers, so their order matters.
 */
#include "state/net/http_date.h"

#include <array>

#include "engine/platform/clock.h"

namespace {

constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> kLongDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads the text left to right; every step fails once one has failed.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : rest_(text) {}

    bool ok() const { return ok_; }
    // Requires the text to be used up, so trailing characters reject the layout.
    bool done() const { return ok_ && rest_.empty(); }
    bool at(char c) const { return ok_ && !rest_.empty() && rest_[0] == c; }

    Cursor& literal(std::string_view s) {
        if (ok_ && rest_.starts_with(s))
            rest_.remove_prefix(s.size());
        else
            ok_ = false;
        return *this;
    }
    // Needs exactly n digits and consumes nothing on failure. Ranges are not checked here: an hour
    // of 99 passes until Seconds validates the date.
    Cursor& digits(size_t n, int& out) {
        out = 0;
        if (!ok_ || rest_.size() < n) return fail();
        for (size_t i = 0; i < n; ++i) {
            if (rest_[i] < '0' || rest_[i] > '9') return fail();
            out = out * 10 + (rest_[i] - '0');
        }
        rest_.remove_prefix(n);
        return *this;
    }
    // One of the names; out is its index.
    template <size_t N>
    Cursor& name(const std::array<std::string_view, N>& names, int& out) {
        if (!ok_) return *this;
        for (size_t i = 0; i < N; ++i) {
            if (rest_.starts_with(names[i])) {
                rest_.remove_prefix(names[i].size());
                out = static_cast<int>(i);
                return *this;
            }
        }
        return fail();
    }
    // "HH:mm:ss"
    Cursor& timeOfDay(engine::DateTime& dt) {
        return digits(2, dt.hour).literal(":").digits(2, dt.minute).literal(":").digits(2, dt.second);
    }

  private:
    Cursor& fail() {
        ok_ = false;
        return *this;
    }
    std::string_view rest_;
    bool ok_ = true;
};

// The clock is given second 59 and one is added afterwards, so 23:59:60 becomes midnight of the
// next day. Other out-of-range fields give none.
std::optional<int64_t> Seconds(engine::DateTime dt) {
    // A leap second (":60") is allowed in the header; it counts as the next second.
    const int second = dt.second;
    if (second == 60) dt.second = 59;
    if (!engine::Clock::valid(dt)) return std::nullopt;
    return engine::Clock::fromDateTime(dt) + (second == 60 ? 1 : 0);
}

// Starts in the reference year's century and shifts by 100 if needed. For reference 2024 the
// window is 1975 to 2074: 94 gives 2094, which is over 2074, hence 1994, while 74 stays 2074. For
// reference 1990, 10 gives 1910, hence 2010.
int FullYear(int twoDigits, int referenceYear) {
    int year = referenceYear - referenceYear % 100 + twoDigits;
    if (year > referenceYear + 50) year -= 100;
    if (year <= referenceYear - 50) year += 100;
    return year;
}

}  // namespace

std::optional<int64_t> ParseHttpDate(std::string_view text, int referenceYear) {
    engine::DateTime dt;
    // The day's name is read but not checked against the date: the date is what counts.
    int weekday = 0, month = 0;

    // "Sun, 06 Nov 1994 08:49:37 GMT"
    Cursor fixdate(text);
    // A long day name fails here too: "Sun" matches the start of "Sunday", but ", " does not match
    // "day".
    fixdate.name(kDays, weekday).literal(", ").digits(2, dt.day).literal(" ").name(kMonths, month).literal(" ");
    fixdate.digits(4, dt.year).literal(" ").timeOfDay(dt).literal(" GMT");
    if (fixdate.done()) {
        // The table index starts at 0, the calendar month at 1.
        dt.month = month + 1;
        return Seconds(dt);
    }

    // "Sunday, 06-Nov-94 08:49:37 GMT"
    Cursor rfc850(text);
    int yy = 0;
    rfc850.name(kLongDays, weekday).literal(", ").digits(2, dt.day).literal("-").name(kMonths, month).literal("-");
    rfc850.digits(2, yy).literal(" ").timeOfDay(dt).literal(" GMT");
    if (rfc850.done()) {
        dt.month = month + 1;
        dt.year = FullYear(yy, referenceYear);
        return Seconds(dt);
    }

    // "Sun Nov  6 08:49:37 1994": the day is two digits or a space and one digit.
    Cursor asctime(text);
    asctime.name(kDays, weekday).literal(" ").name(kMonths, month).literal(" ");
    // Looks ahead without consuming, because the padding space decides how many digits follow.
    if (asctime.at(' '))
        asctime.literal(" ").digits(1, dt.day);
    else
        asctime.digits(2, dt.day);
    asctime.literal(" ").timeOfDay(dt).literal(" ").digits(4, dt.year);
    if (asctime.done()) {
        dt.month = month + 1;
        return Seconds(dt);
    }
    return std::nullopt;
}
