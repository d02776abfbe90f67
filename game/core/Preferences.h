#pragma once
// The game's record over eight integer keys of the settings store.
//
// Instance() builds a fresh record and loads it on every access, on purpose: many components
// write "score" directly, and a cached record would write a stale total back on its next Save.
// A component by kind, but never placed on a scene object.
#include <memory>

#include "engine/core/Object.h"

namespace game {

class Preferences : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Preferences";
  const char* TypeName() const override { return kTypeName; }

  static std::shared_ptr<Preferences> _instance;  // replaced on every access, never read back

  static std::shared_ptr<Preferences> Instance();

  void Load();
  void Save();   // all eight keys, then the store goes to disk
  void Reset();  // the store goes to disk, then Load

  int Level() const { return _level; }
  int LevelUnlock() const { return _levelUnlock; }
  int Score() const { return _score; }
  int RateUs() const { return _rateUs; }
  int SwordSelected() const { return _SwordSelected; }
  int Sword1Unlock() const { return _Sword1Unlock; }
  int Sword2Unlock() const { return _Sword2Unlock; }
  int Control() const { return _control; }

  void SetLevel(int value);
  void SetLevelUnlock(int value);
  void SetScore(int value);
  void SetRateUs(int value);
  void SetSwordSelected(int value);
  void SetSword1Unlock(int value);
  void SetSword2Unlock(int value);
  void SetControl(int value);

  // "currentPlayer": read live and written without a disk request.
  static int GetCurrentPlayer();
  static void SetCurrentPlayer(int i);

 private:
  int _level = 1;
  int _levelUnlock = 1;
  int _score = 0;
  int _rateUs = 1;
  int _SwordSelected = 1;
  int _Sword1Unlock = 0;
  int _Sword2Unlock = 0;
  int _control = 1;
};

}  // namespace game
