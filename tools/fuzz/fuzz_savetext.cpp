// libFuzzer target for what a save hands back to the game: the export text and the saved numbers. The input is
// read as a save text, and each good reading must write out and read back to the same entries; then the same
// bytes go through the strict number readers the saved values are read with.
#include "game/core/SaveText.h"

#include "engine/text/Parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SaveText::Reading reading = SaveText::Read(text);
  if (reading.verdict == SaveText::Reading::Verdict::Good) {
    const SaveText::Reading again = SaveText::Read(SaveText::Write(reading.entries));
    if (again.verdict != SaveText::Reading::Verdict::Good || again.entries != reading.entries) std::abort();
  }
  (void)eng::text::parseInt32(text);
  (void)eng::text::parseInt64(text);
  (void)eng::text::parseDouble(text);
  (void)eng::text::parseFloat(text);
  return 0;
}
