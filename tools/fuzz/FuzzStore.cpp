// The local store's reading of its file: any bytes as store.json. Whatever the store keeps from a damaged file
// must come back unchanged in a new process, from the fresh file it wrote.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/store/LocalStore.h"
#include "tools/fuzz/FuzzFolder.h"

namespace {

bool SameEntries(const std::vector<Engine::LocalStore::Entry>& a, const std::vector<Engine::LocalStore::Entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].type != b[i].type || a[i].value != b[i].value) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fuzz::FuzzFolder folder;
  Engine::DataFolder::SetOverride(folder.path());
  Engine::LogCapture quiet;
  std::ofstream(folder.path() / "store.json", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  Engine::LocalStore::Reload();
  const std::vector<Engine::LocalStore::Entry> kept = Engine::LocalStore::Entries();
  Engine::LocalStore::Reload();
  if (!SameEntries(kept, Engine::LocalStore::Entries())) std::abort();
  Engine::Log::CloseFile();
  folder.Empty();
  return 0;
}
