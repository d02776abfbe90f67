#pragma once

namespace game {

// Registers every game component type with the engine; each subsystem adds its own.
void RegisterComponents();
void RegisterFlightComponents();
void RegisterLevelComponents();
void RegisterDamageComponents();
void RegisterHudComponents();
void RegisterWeaponComponents();
void RegisterAIComponents();
void RegisterMenuComponents();
void RegisterServiceComponents();
void RegisterEconomyComponents();
void RegisterPlaythroughComponents();
void RegisterControlComponents();
void RegisterAdsComponents();
void RegisterSelectionComponents();  // level and jet selection

}  // namespace game
