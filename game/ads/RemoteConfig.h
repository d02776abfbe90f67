#pragma once
// Brings the outside services up: sets the in-app defaults once the dependency check
// passes, enables fireBaseSetup (which enables CrashlyticsInit), and fetches and
// activates the remote values. Sits in the persistent services root, so the main
// menu's fetch finds it.
#include "engine/core/Object.h"
#include "engine/services/RemoteConfigClient.h"

namespace game {

class RemoteConfig : public engine::Component {
  VORNAL_COMPONENT(RemoteConfig)
 public:
  int dependencyStatus = engine::Dependencies::kUnavailableOther;  // 0: available
  bool isFirebaseInitialized = false;  // true once the in-app defaults are set

  static engine::Ref<RemoteConfig> instance;  // the first that came alive

  void Describe(engine::Describer& d) override;
  void Start() override;
  void FetchDataAsync();

 private:
  void OnDependencies(int status);
  static void FetchComplete(engine::TaskStatus task);
};

}  // namespace game
