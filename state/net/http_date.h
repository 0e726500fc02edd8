#pragma once
// The value of an HTTP "Date" header as an instant: whole seconds since
// 1970-01-01 00:00:00 UTC. Servers send the fixed form
// "Sun, 06 Nov 1994 08:49:37 GMT"; the two older forms that HTTP still asks
// receivers to accept are read too: "Sunday, 06-Nov-94 08:49:37 GMT" and
// "Sun Nov  6 08:49:37 1994". Names of days and months are case-sensitive and
// every character must be where the form puts it; anything else gives none.
#include <cstdint>
#include <optional>
#include <string_view>

// referenceYear places the two-digit year of the "-94" form: the year closest
// to it that is at most 50 years later (the HTTP rule for that form).
std::optional<int64_t> ParseHttpDate(std::string_view text, int referenceYear);
