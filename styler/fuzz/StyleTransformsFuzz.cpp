// libFuzzer target: the single-pass Hacker style equals the 53 literal passes on any text,
// and no style crashes, splits a surrogate pair or miscounts characters.
#include "../tests/EliteTypeReference.h"
#include "StyleTransforms.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::u16string textFromBytes(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
  return text;
}

std::size_t characterCount(std::u16string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += sarnique::characterLength(text, i)) ++count;
  return count;
}

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = textFromBytes(data, size);
  const sarnique::SixStyles styles = sarnique::sixStyles(text);
  require(styles.hacker == sarnique::reference::EliteTypeBy53Passes(text));
  require(styles.alternateHacker ==
          sarnique::reference::EliteTypeBy53Passes(styles.alternate));
  require(styles.alternate.size() == text.size());
  require(characterCount(styles.alternate) == characterCount(text));
  require(characterCount(styles.spaced) == 2 * characterCount(text));
  require(characterCount(styles.spacedHacker) == 2 * characterCount(styles.hacker));
  return 0;
}
