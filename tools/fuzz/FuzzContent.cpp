// The content loader: the game tables read from a copy of the content folder in which one file (chosen by the
// first byte) is replaced by the rest of the input. Anything but usable tables is a ContentError.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/content/ContentFolder.h"
#include "game/content/ContentReader.h"
#include "game/content/GameTablesLoader.h"
#include "tools/fuzz/FuzzFolder.h"

namespace {

constexpr const char* FILES[] = {"cards.json", "tables.json", "bot_names.json"};

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder holding the real files, and their bytes to put back after each input.
struct ContentCopy {
  Fuzz::FuzzFolder folder;
  std::vector<std::string> original;
  ContentCopy() {
    for (const char* file : FILES) {
      std::ostringstream bytes;
      bytes << std::ifstream(Valdrenn::Content::ContentFolder() / file, std::ios::binary).rdbuf();
      original.push_back(bytes.str());
      WriteFile(folder.path() / file, original.back());
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ContentCopy content;
  if (size == 0) return 0;
  const std::size_t chosen = data[0] % std::size(FILES);
  const std::filesystem::path file = content.folder.path() / FILES[chosen];
  WriteFile(file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    (void)Valdrenn::Content::LoadGameTables(content.folder.path());
  } catch (const Valdrenn::Content::ContentError&) {
  }
  WriteFile(file, content.original[chosen]);
  return 0;
}
