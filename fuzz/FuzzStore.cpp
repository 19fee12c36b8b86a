// The stored progress: the bytes as the store file, opened and read into the progress arrays as
// at start-up, then saved back; and the same bytes cut into the list strings the store holds.
#include <string>

#include "CandyChain.h"
#include "IslandPageView.h"
#include "SavedProgress.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::bootHeadless(false);
  eng::LogCapture quiet;
  std::string file = fuzzing::writeInput("progress.store", data, size);
  eng::KeyValueStore& store = eng::director().store();
  store.open(file);
  SavedProgress::load();
  store.flush();

  std::string text(reinterpret_cast<const char*>(data), size);
  size_t first = text.find('\n'), second = first == std::string::npos ? first : text.find('\n', first + 1);
  std::string stars = text.substr(0, first);
  std::string scores = first == std::string::npos ? "" : text.substr(first + 1, second - first - 1);
  std::string later = second == std::string::npos ? "" : text.substr(second + 1);
  IslandPageView::stringtoarrayforstars(stars);
  IslandPageView::stringtoarrayforscores(scores);
  SavedProgress::readList(later, CandyChain::no_of_stars + SavedProgress::kListedLevels,
                          SavedProgress::kLaterLevels, 3, SavedProgress::kLaterStarsKey);
  return 0;
}
