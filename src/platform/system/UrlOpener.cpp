/*
 * Checks an address by its characters alone, without parsing it further; the scheme must be in
 * lower case.
 */
#include "platform/system/UrlOpener.h"

namespace bombo {

bool IsOpenableAddress(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  constexpr std::size_t kMaxLength = 2048;
  if (address.size() > kMaxLength || !address.starts_with(kScheme)) return false;
  const std::string_view rest = address.substr(kScheme.size());
  if (rest.empty() || rest.front() == '/') return false;  // no host
  // Bytes beyond ASCII fail whether char is signed (below ' ') or unsigned (above '~').
  for (const char c : rest)
    if (c <= ' ' || c > '~') return false;
  return true;
}

}  // namespace bombo
