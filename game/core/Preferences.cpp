/*
 * Copies eight integers between the settings store and a record in memory. Instance() loads a new
 * record on each call, and each record setter changes one field and then saves the whole record.
 * The current player bypasses the record and goes straight to the store.
 */
#include "game/core/Preferences.h"

#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"

namespace game {

std::shared_ptr<Preferences> Preferences::_instance;

std::shared_ptr<Preferences> Preferences::Instance() {
  auto record = std::make_shared<Preferences>();
  record->Load();
  // The static shares ownership with the caller, so replacing it on the next access leaves records
  // that callers still hold intact.
  _instance = record;
  return record;
}

// The defaults on load are the creation values.
void Preferences::Load() {
  auto& store = engine::SettingsStore::Get();
  // A default-constructed record supplies the fallbacks, so the defaults live only in the class
  // definition: an absent level loads as 1, an absent score as 0.
  const Preferences fresh;
  _level = store.GetInt(Keys::Level, fresh._level);
  _levelUnlock = store.GetInt(Keys::LevelUnlock, fresh._levelUnlock);
  _score = store.GetInt(Keys::Score, fresh._score);
  _rateUs = store.GetInt(Keys::RateUs, fresh._rateUs);
  _SwordSelected = store.GetInt(Keys::SwordSelected, fresh._SwordSelected);
  _Sword1Unlock = store.GetInt(Keys::Sword1Unlock, fresh._Sword1Unlock);
  _Sword2Unlock = store.GetInt(Keys::Sword2Unlock, fresh._Sword2Unlock);
  _control = store.GetInt(Keys::Control, fresh._control);
}

void Preferences::Save() {
  auto& store = engine::SettingsStore::Get();
  store.SetInt(Keys::Level, _level);
  store.SetInt(Keys::LevelUnlock, _levelUnlock);
  store.SetInt(Keys::Score, _score);
  store.SetInt(Keys::RateUs, _rateUs);
  store.SetInt(Keys::Control, _control);
  store.SetInt(Keys::SwordSelected, _SwordSelected);
  store.SetInt(Keys::Sword1Unlock, _Sword1Unlock);
  store.SetInt(Keys::Sword2Unlock, _Sword2Unlock);
  store.Save();
}

void Preferences::Reset() {
  // This saves the store, not the record: Load then overwrites fields changed by Load or a setter
  // alike with what the store holds, and only absent keys return to their defaults.
  engine::SettingsStore::Get().Save();
  Load();
}

// Save writes the other seven fields too, so use a newly fetched record: if one loaded at score
// 100 is kept while other code stores 600, SetLevel(2) on it puts 100 back.
void Preferences::SetLevel(int value) { _level = value; Save(); }
void Preferences::SetLevelUnlock(int value) { _levelUnlock = value; Save(); }
void Preferences::SetScore(int value) { _score = value; Save(); }
void Preferences::SetRateUs(int value) { _rateUs = value; Save(); }
void Preferences::SetSwordSelected(int value) { _SwordSelected = value; Save(); }
void Preferences::SetSword1Unlock(int value) { _Sword1Unlock = value; Save(); }
void Preferences::SetSword2Unlock(int value) { _Sword2Unlock = value; Save(); }
void Preferences::SetControl(int value) { _control = value; Save(); }

int Preferences::GetCurrentPlayer() { return engine::SettingsStore::Get().GetInt(Keys::CurrentPlayer, 0); }
void Preferences::SetCurrentPlayer(int i) { engine::SettingsStore::Get().SetInt(Keys::CurrentPlayer, i); }

}  // namespace game
