/*
 * Update turns alignment, size, safe area and offset into the square's top-left corner, and OnGUI
 * draws from that corner: blips first, then the face, then the centre symbol. ConvertToNavPosition
 * and centre() both read the same corner, so blips and circle stay together when the radar moves.
 * Update must have run before the first draw, because it also fills in Player and replaces a Scale
 * that cannot be divided by.
 */
#include "game/hud/RadarSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/services/ScreenFacts.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Texture2D.h"
#include "game/hud/FlightHud.h"

namespace game {

using engine::Rect;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

namespace {
// Kept in the order of the Alignment values: Describe uses the enum as an index into this table
// and turns a found index back into the enum.
constexpr std::array<const char*, 7> kAlignmentNames = {"None",    "LeftTop",   "RightTop", "LeftBot",
                                                        "RightBot", "MiddleTop", "MiddleBot"};
}

void RadarSystem::Describe(engine::Describer& d) {
  d.Field("inposition", inposition);
  d.Field("Size", Size);
  d.Field("Distance", Distance);
  d.Field("Alpha", Alpha);
  d.Field("Navtexture", Navtexture, "texture");
  d.Field("EnemyTag", EnemyTag);
  d.Field("NavCompass", NavCompass);
  d.Field("NavBG", NavBG);
  d.Field("PositionOffset", PositionOffset);
  d.Field("Scale", Scale);
  // Authored as its name; an unknown word is kept for the content check to report.
  std::string alignment = badAlignment_.empty() ? kAlignmentNames[static_cast<int>(PositionAlignment)] : badAlignment_;
  d.Field("PositionAlignment", alignment);
  // Parsed afresh after the field has passed through the describer, so a corrected word clears the
  // old error. An unknown word leaves PositionAlignment at its former value.
  badAlignment_.clear();
  auto known = std::find(kAlignmentNames.begin(), kAlignmentNames.end(), alignment);
  if (known != kAlignmentNames.end())
    PositionAlignment = static_cast<Alignment>(known - kAlignmentNames.begin());
  else
    badAlignment_ = alignment;
  d.Field("MapRotation", MapRotation);
  d.Field("Player", Player);
  d.Field("Show", Show);
  d.Field("ColorMult", ColorMult);
  d.Field("InSafeArea", InSafeArea);
}

void RadarSystem::Update() {
  if (!Player) Player = &gameObject();
  // ConvertToNavPosition divides by Scale, so zero must be gone before anything is drawn.
  if (Scale <= 0) Scale = 1;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float half = static_cast<float>(engine::Screen::width() / 2);
  Vector2 base;
  switch (PositionAlignment) {
    case Alignment::None:
    case Alignment::LeftTop: base = {0, 0}; break;
    case Alignment::RightTop: base = {w - Size, 0}; break;
    case Alignment::LeftBot: base = {0, h - Size}; break;
    case Alignment::RightBot: base = {w - Size, h - Size}; break;
    case Alignment::MiddleTop: base = {half - Size / 2, Size}; break;
    case Alignment::MiddleBot: base = {half - Size / 2, h - Size}; break;
  }
  // With no alignment the offset alone places the radar, so the safe area is left out. On a screen
  // 1000 high, a safe rectangle with y 30 and height 900 gives a top inset of 70 and a bottom
  // inset of 30.
  if (InSafeArea && PositionAlignment != Alignment::None) {
    // The safe rectangle counts from the bottom-left; the radar's corner from the top-left.
    const Rect safe = engine::ScreenFacts::SafeArea();
    const float left = safe.x, right = w - (safe.x + safe.width);
    const float top = h - (safe.y + safe.height), bottom = safe.y;
    const bool atLeft = PositionAlignment == Alignment::LeftTop || PositionAlignment == Alignment::LeftBot;
    const bool atRight = PositionAlignment == Alignment::RightTop || PositionAlignment == Alignment::RightBot;
    const bool atBottom = PositionAlignment == Alignment::LeftBot || PositionAlignment == Alignment::RightBot ||
                          PositionAlignment == Alignment::MiddleBot;
    // Insets push the square inwards: right and bottom ones are subtracted. The middle alignments
    // get no sideways shift.
    base += Vector2{atLeft ? left : atRight ? -right : 0, atBottom ? -bottom : top};
  }
  // The offset comes last, so it can carry the radar out of the safe area again.
  inposition = base + PositionOffset;
}

// The player lands on the centre of the square and north is up. With Size 400 and Scale 2, an
// object 100 units east and 100 north gives x = (100 + 400) / 2 = 250 and y = (400 - 100) / 2 =
// 150, which is 50 pixels right of and above the centre at 200.
Vector2 RadarSystem::ConvertToNavPosition(const Vector3& pos) const {
  if (!Player) return {0, 0};
  const Vector3 at = Player->transform().position();
  const float dx = pos.x - at.x, dz = pos.z - at.z;
  return {inposition.x + (dx + Size * Scale * 0.5f) / Scale, inposition.y + (Size * Scale * 0.5f - dz) / Scale};
}

void RadarSystem::DrawNav(const std::vector<engine::GameObject*>& enemylists, Texture2D* navtexture) {
  if (!Player || !navtexture) return;
  const Vector3 at = Player->transform().position();
  // Wide scales shrink the pictures, but scales below 1 do not enlarge them: a picture 64 wide is
  // drawn 32 wide at Scale 2 and still 64 at Scale 0.5.
  const float s = std::max(Scale, 1.0f);
  const float w = navtexture->width() / s, h = navtexture->height() / s;
  // The blip as drawn must stay inside the inscribed circle; its drawn half width
  // counts, so a large picture drawn small at a wide scale is not lost near the centre.
  const float halfWidth = std::floor(w / 2);
  for (engine::GameObject* enemy : enemylists) {
    const Vector3 position = enemy->transform().position();
    // Height counts in this range test although the map shows x and z alone, so an object far
    // above the player can be out of range while its map point is near the centre.
    if (Vector3::Distance(position, at) > Distance * Scale) continue;
    const Vector2 p = ConvertToNavPosition(position);
    // At Size 400 a blip drawn 32 wide must lie less than 200 - 16 = 184 pixels from the centre.
    // The negated form also skips a position that is not a number.
    if (!(Vector2::Distance(p, centre()) + halfWidth < Size * 0.5f)) continue;
    engine::GUI::DrawTexture(Rect{p.x - w / 2, p.y - h / 2, w, h}, navtexture);
  }
}

void RadarSystem::OnGUI() {
  if (!Show) return;
  if (!FlightHudDrawing()) return;  // it only draws, and only over the flying HUD
  engine::GUI::SetColor(engine::Color{ColorMult.r, ColorMult.g, ColorMult.b, Alpha});
  const float yaw = transform().eulerAngles().y;
  if (MapRotation) engine::GUI::RotateAroundPivot(-yaw, centre());
  for (std::size_t i = 0; i < EnemyTag.size(); ++i) {
    // Fewer pictures than tags: the content check refuses it; here those tags get no blips.
    if (i >= Navtexture.size()) break;
    // Tags are looked up on every draw, so no enemy list has to be kept in step with the scene.
    DrawNav(engine::World::Get().FindGameObjectsWithTag(EnemyTag[i]), Texture2D::Find(Navtexture[i]));
  }
  if (Texture2D* bg = Texture2D::Find(NavBG)) engine::GUI::DrawTexture(Rect{inposition.x, inposition.y, Size, Size}, bg);
  // Comes after the blips and the face, so of the radar's own pictures it turns the centre symbol
  // alone.
  engine::GUI::RotateAroundPivot(yaw, centre());
  if (Texture2D* compass = Texture2D::Find(NavCompass)) {
    const float w = static_cast<float>(compass->width()), h = static_cast<float>(compass->height());
    const Vector2 c = centre();
    engine::GUI::DrawTexture(Rect{c.x - w / 2, c.y - h / 2, w, h}, compass);
  }
}

void RadarSystem::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (RadarSystem* radar : g.GetComponents<RadarSystem>()) {
    // Spare pictures pass, since OnGUI walks the tags and does not reach them.
    if (radar->Navtexture.size() < radar->EnemyTag.size())
      errors.push_back(g.Path() + ": RadarSystem.Navtexture: " + std::to_string(radar->Navtexture.size()) +
                       " pictures for " + std::to_string(radar->EnemyTag.size()) + " tags in EnemyTag");
    if (!radar->badAlignment_.empty())
      errors.push_back(g.Path() + ": RadarSystem.PositionAlignment: unknown alignment \"" + radar->badAlignment_ +
                       "\" (None, LeftTop, RightTop, LeftBot, RightBot, MiddleTop or MiddleBot)");
  }
}

}  // namespace game
