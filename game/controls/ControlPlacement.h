#pragma once
// What the two halves of a movable on-screen control share: which control it is
// (one of the eleven, numbered from 1 as in Keys::ControlNames), the button it
// places, and the stored position put back on that button every frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class ControlPlacement : public engine::Component {
 public:
  engine::Ref<engine::GameObject> button;  // authored under the control's name, e.g. "Fire"

  const char* TypeName() const override;
  unsigned Passes() const override { return engine::kUpdatePass; }
  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int control() const { return control_; }
  // "Fire_Drag", "Fire_Drop", ... for control 1..11.
  static const std::string& ClassName(int control, bool editor);
  // True when the control's flag holds exactly "true".
  static bool Customized(int control);
  // Clears every control's flag, so each button goes back to its authored place.
  static void ResetAll();
  // Moves a widget's pivot to a screen point, kept so that its whole rectangle lies
  // inside the screen's safe area (centred there when it is larger than the area).
  static void PlaceInsideSafeArea(engine::GameObject& object, engine::Vector3 screenPoint);
  // Content check: every half names the button it places.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 protected:
  ControlPlacement(int control, bool editor);
  // Re-applies the stored position when the flag is "true"; both halves run it.
  void ApplyStored();

 private:
  void ReadStored();
  void RememberAuthoredPlace();
  void RestoreAuthoredPlace();

  std::vector<float> ButtonPosition = {0, 0, 0};
  int control_;
  bool editor_;
  // The kind's keys, spelt once, and what they held when the store last changed.
  std::string flagKey_;
  std::string positionKeys_[3];
  std::uint64_t readRevision_ = 0;
  bool customized_ = false;
  engine::Vector3 storedPosition_;
  bool placed_ = false;  // the last frame put the stored position on the button
  bool remembered_ = false;
  engine::Vector2 authoredAnchoredPosition_;
  engine::Vector3 authoredLocalPosition_;
};

}  // namespace game
