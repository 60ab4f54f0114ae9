// SPDX-FileCopyrightText: 2026 The Velmora developers
// SPDX-License-Identifier: MIT

// libFuzzer target: on any text, each of the six styles equals its reference, built from
// the defining forms of the three operations (the 53 literal passes of the Hacker style,
// alternating case and spacing by character positions), and no style crashes.
#include "../tests/CharacterStylesReference.h"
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

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace reference = sarnique::reference;
  const std::u16string text = textFromBytes(data, size);
  const sarnique::SixStyles styles = sarnique::sixStyles(text);
  const std::u16string alternate = reference::AltCapsByPositions(text);
  const std::u16string hacker = reference::EliteTypeBy53Passes(text);
  require(styles.alternate == alternate);
  require(styles.hacker == hacker);
  require(styles.spaced == reference::SpacedtypeByCharacters(text));
  require(styles.alternateHacker == reference::EliteTypeBy53Passes(alternate));
  require(styles.alternateSpaced == reference::SpacedtypeByCharacters(alternate));
  require(styles.spacedHacker == reference::SpacedtypeByCharacters(hacker));
  return 0;
}
