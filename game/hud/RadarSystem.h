#pragma once
// A square radar in a corner of the screen: a blip for every tagged object in range
// (one picture per tag), a face drawn over them and a centre symbol. Heading up
// (the map turns with the jet) or north up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Texture2D;
}

namespace game {

enum class Alignment : std::int32_t { None = 0, LeftTop, RightTop, LeftBot, RightBot, MiddleTop, MiddleBot };

class RadarSystem : public engine::Component {
  VORNAL_COMPONENT(RadarSystem)
 public:
  engine::Vector2 inposition;  // top-left corner of the square, recomputed each frame
  float Size = 400.0f;         // side of the square, pixels
  float Distance = 100.0f;     // range in radar pixels: Distance x Scale world units
  float Alpha = 0.5f;
  std::vector<engine::AssetRef> Navtexture;  // blip picture per tag, by index
  std::vector<std::string> EnemyTag;
  engine::AssetRef NavCompass{"texture"};  // centre symbol
  engine::AssetRef NavBG{"texture"};       // drawn over the blips: must let them show through
  engine::Vector2 PositionOffset;
  float Scale = 1.0f;  // world units per pixel; 0 or less becomes 1
  Alignment PositionAlignment = Alignment::None;
  bool MapRotation = false;  // heading up
  engine::Ref<engine::GameObject> Player;  // the map's centre; the radar's own object when empty
  bool Show = true;
  engine::Color ColorMult = engine::Color::white();  // its alpha is not used: Alpha is
  bool InSafeArea = false;  // align inside the part of the screen no notch or corner covers

  void Describe(engine::Describer& d) override;
  void Update() override;
  void OnGUI() override;

  // World position to a point on screen (GUI pixels, y down); (0, 0) without a Player.
  engine::Vector2 ConvertToNavPosition(const engine::Vector3& pos) const;
  void DrawNav(const std::vector<engine::GameObject*>& enemylists, engine::Texture2D* navtexture);

  // Content check: one blip picture per tag and a known alignment.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  engine::Vector2 centre() const { return inposition + engine::Vector2{Size / 2, Size / 2}; }
  std::string badAlignment_;  // an unknown PositionAlignment word, for the content check
};

}  // namespace game
