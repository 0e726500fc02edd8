#pragma once
// Faults of data or platform (a malformed template, a missing font, a refused
// path). Play never throws these; start-up and loading stop with the message.
#include <stdexcept>
#include <string>

namespace engine {

class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
