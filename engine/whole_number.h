// Whole numbers from text as flags and script lines give them: digits with an optional minus
// sign and nothing else around them ("1.5", "1e3", " 7" and "99999999999" for an int are not).
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace eng {

// Sets `out` and returns true when `s` is a whole number from lo to hi; leaves `out` alone
// otherwise.
template <typename T>
bool parseWhole(std::string_view s, T& out, T lo, T hi) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace eng
