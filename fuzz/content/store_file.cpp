// A file the content store itself reads (the sprite table, the label table) or an engine asset (the audio
// clips): the input becomes that file in a content folder of its own, and the store reads it as at start-up.
// The file comes from the build (PALLOWIN_FUZZ_STORE_FILE).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pallowin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "assets");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "text");
    return std::filesystem::path(pattern);
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(Root() / PALLOWIN_FUZZ_STORE_FILE, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::StaticRegistry::ResetAll();
  engine::Debug::SetEnabled(false);
  engine::ContentStore::SetRoot(Root());
  const std::string_view file = PALLOWIN_FUZZ_STORE_FILE;
  if (file == "sprites.json") {
    (void)engine::ContentStore::ReadSprite("Icon_Coin");
  } else if (file == "labels.json") {
    (void)engine::ContentStore::ReadLabel("Heroes");
  } else {
    (void)engine::AudioClipLibrary::All();
  }
  return 0;
}
