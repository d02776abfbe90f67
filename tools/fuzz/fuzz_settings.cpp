// The settings file as a player may leave it: opened, read and written as the game does.
// Whenever the store says it keeps a file, what it writes must read back in the next run.
#include <cstdio>

#include "FuzzFiles.h"
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEnabled(false);
  auto& store = engine::SettingsStore::Get();
  std::filesystem::path dir = fuzz::Scratch() / "data";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  fuzz::Write(dir / "settings.sqlite3", data, size);

  std::string problem;
  store.LoadForReading(dir, problem);
  store.EntriesJson();
  store.ResetForTests();

  store.Open(dir);
  for (const auto& e : store.Entries()) {
    store.GetInt(e.key);
    store.GetFloat(e.key);
    store.GetString(e.key);
  }
  store.EntriesJson();
  store.SetInt("fuzz.level", 7);
  store.SetFloat("fuzz.slider", 0.25f);
  store.SetString("fuzz.name", "Ace");
  bool kept = store.Persistent();
  store.Close();
  store.ResetForTests();
  if (kept) {
    store.Open(dir);
    if (store.GetInt("fuzz.level") != 7 || store.GetFloat("fuzz.slider") != 0.25f || store.GetString("fuzz.name") != "Ace") {
      std::fprintf(stderr, "settings written to a kept file did not read back\n");
      std::abort();
    }
    store.ResetForTests();
  }
  return 0;
}
