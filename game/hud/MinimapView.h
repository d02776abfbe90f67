#pragma once
// The minimap: an overhead map of the arena in a HUD corner, drawn from the terrain's
// height grid (no second 3D view, so it costs next to nothing on software GL), centred
// on the level's player, with an icon for every minimap marker. The player zooms it
// by changing the height it is seen from, kept as "MinimapCameraHeight", and taps it
// to switch between a small and a large size.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {
class Terrain;
class Texture2D;
struct HeightField;
}  // namespace engine

namespace game {

class MinimapMarker;

class MinimapView : public engine::Graphic {
  VORNAL_COMPONENT(MinimapView)
 public:
  engine::Ref<engine::GameObject> Player;  // the level's player when it has one
  float Height = 700.0f;     // seen from this high: the map spans 2 x Height x tan(FieldOfView / 2)
  float MinHeight = 250.0f;
  float MaxHeight = 3000.0f;
  float HeightStep = 1.4f;   // one zoom step multiplies or divides the height by this
  float FieldOfView = 60.0f;
  engine::Vector2 SmallSize{200, 200};  // canvas units
  engine::Vector2 LargeSize{340, 340};
  bool Large = false;
  bool HeadingUp = false;    // false: north is up and the player's icon turns
  engine::AssetRef PlayerIcon{"texture"};
  float PlayerIconSize = 28.0f;
  engine::AssetRef NorthIcon{"texture"};
  float NorthIconSize = 18.0f;
  // A marker without its own icon gets the picture of its object's tag, else the dot.
  std::vector<std::string> IconTags;
  std::vector<engine::AssetRef> TagIcons;
  engine::AssetRef DotIcon{"texture"};
  bool EdgeMarkers = true;   // markers off the map wait at its edge, smaller
  int MapResolution = 512;   // pixels a side of the map picture
  engine::Color FrameColor{0.75f, 0.95f, 0.85f, 0.9f};

  MinimapView();
  ~MinimapView() override;
  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;
  void Draw(engine::UiDrawList& list, float alpha) override;

  void ToggleSize();
  void ZoomIn();
  void ZoomOut();
  void SetHeight(float height);

  // World units across the map at the current height.
  float Extent() const;
  // A world position on the map, in screen pixels from the map's centre (y up).
  engine::Vector2 ToMap(const engine::Vector3& world, float mapPixels) const;

 private:
  void ApplySize();
  float StoredHeight() const;
  engine::Texture2D* MapFor(const engine::Terrain& terrain);
  float heading() const;  // the player's yaw, degrees
  engine::Texture2D* IconFor(const MinimapMarker& marker) const;

  const engine::Terrain* mapTerrain_ = nullptr;
  std::shared_ptr<const engine::HeightField> mapField_;
  std::unique_ptr<engine::Texture2D> map_;
};

}  // namespace game
