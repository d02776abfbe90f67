/*
 * Paints an overhead picture of the terrain once, then each frame draws the part around the player
 * with icons on top. MapFor builds and caches the picture, using MapColour for the ground and
 * PaintRunways for the strips; after that, Draw just moves and turns the texture points. Height
 * sets Extent, and both the picture and ToMap scale by it, so icons stay over the ground they
 * stand on. Zooming goes through SetHeight, which also saves the value that Start and ToggleSize
 * read back.
 */
#include "game/hud/MinimapView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/HeightField.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Terrain.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiDrawList.h"
#include "game/core/Keys.h"
#include "game/core/Tags.h"
#include "game/hud/MinimapMarker.h"
#include "game/level/LevelManager.h"

namespace game {

using engine::Color;
using engine::Texture2D;
using engine::UiVertex;
using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

// Turns a screen offset (y up) clockwise on screen by `degrees`.
Vector2 Clockwise(Vector2 p, float degrees) {
  // At 90 degrees {0, 10} becomes {10, 0}: up turns to the right. A negative angle turns the other
  // way.
  const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

UiVertex Vertex(Vector2 p, Vector2 uv, const Color& c) { return {p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a}; }

// A picture of `size` pixels centred on `at`, turned clockwise by `degrees`.
void Icon(engine::UiDrawList& list, Texture2D* picture, Vector2 at, float size, float degrees, const Color& c) {
  const float h = size / 2;
  const Vector2 bl = at + Clockwise({-h, -h}, degrees), tl = at + Clockwise({-h, h}, degrees);
  const Vector2 tr = at + Clockwise({h, h}, degrees), br = at + Clockwise({h, -h}, degrees);
  list.Triangle(Vertex(bl, {0, 0}, c), Vertex(tl, {0, 1}, c), Vertex(tr, {1, 1}, c), picture);
  list.Triangle(Vertex(bl, {0, 0}, c), Vertex(tr, {1, 1}, c), Vertex(br, {1, 0}, c), picture);
}

void Box(engine::UiDrawList& list, float x, float y, float w, float h, const Color& c) {
  list.Quad({Vector2{x, y}, Vector2{x, y + h}, Vector2{x + w, y + h}, Vector2{x + w, y}}, {0, 0, 1, 1}, c, nullptr);
}

// The map's colour for one pixel from its height and slope (dhx, dhz: rise per unit):
// the terrain's own palette, lit from the north-west so hills read, with faint contour lines.
Color MapColour(const engine::Terrain& t, float h, float dhx, float dhz, float groundY) {
  // The ground's upward normal: flat ground gives {0, 1, 0}, and y shrinks as the slope steepens,
  // which is what the RockSlope test reads.
  const Vector3 normal = Vector3{-dhx, 1, -dhz}.normalized();
  const float y = groundY + h;
  if (t.Water && y < t.WaterLevel) return Color::Lerp(t.WaterColor, Color{0.1f, 0.2f, 0.3f, 1}, 0.3f);
  Color c = t.GrassColor;
  // The first match wins, so a steep face above the snow line is snow, not rock. Water and sand
  // compare world height y, while snow and forest compare h, the height above the terrain's base.
  if (t.Water && y < t.WaterLevel + 4) c = t.SandColor;
  else if (h > t.SnowLine * t.Height) c = t.SnowColor;
  else if (normal.y < t.RockSlope) c = t.RockColor;
  else if (h > 0.45f * t.Height) c = Color::Lerp(t.GrassColor, t.ForestColor, (h / t.Height - 0.45f) * 4);
  const Vector3 sun = Vector3{-0.55f, 0.55f, 0.62f}.normalized();
  // Flat ground gets about 0.85. Slopes facing the sun can pass 1, hence the cap on each channel
  // below.
  const float light = Mathf::Clamp(0.35f + 0.9f * Vector3::Dot(normal, sun), 0.35f, 1.15f);
  // Darkens a band 2.5 units high at every 50 units of height: 101 leaves 1 and is on a line, 110
  // leaves 10 and is not.
  const bool contour = std::fmod(std::max(h, 0.0f), 50.0f) < 2.5f;
  const float k = light * (contour ? 0.8f : 1.0f);
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), 1};
}

// Runways on the map: the footprint of each active "Airport" object's box, in asphalt grey.
void PaintRunways(Texture2D& map, Vector3 origin, float stepX, float stepZ) {
  const int n = map.width();
  for (engine::GameObject* strip : engine::World::Get().FindGameObjectsWithTag(Tags::Airport)) {
    auto* box = strip->GetComponent<engine::BoxCollider>();
    if (!box) continue;
    const engine::Transform& t = strip->transform();
    const Vector3 c = box->center, h = box->size * 0.5f;
    // World-aligned bounds of the box's four ground corners, which limit the pixels to be tested.
    float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const Vector3 w = t.TransformPoint({c.x + sx * h.x, c.y, c.z + sz * h.z});
        minX = std::min(minX, w.x), maxX = std::max(maxX, w.x), minZ = std::min(minZ, w.z), maxZ = std::max(maxZ, w.z);
      }
    // Kept within 1 to n - 2, so a strip reaching the border cannot paint over the dark ring. The
    // + 1 makes up for the cast rounding down: with 10 units a pixel, an end 205 units in gives
    // 21.
    const int x0 = std::max(1, static_cast<int>((minX - origin.x) / stepX)), x1 = std::min(n - 2, static_cast<int>((maxX - origin.x) / stepX) + 1);
    const int z0 = std::max(1, static_cast<int>((minZ - origin.z) / stepZ)), z1 = std::min(n - 2, static_cast<int>((maxZ - origin.z) / stepZ) + 1);
    for (int pz = z0; pz <= z1; ++pz)
      for (int px = x0; px <= x1; ++px) {
        // Testing in the strip's own space gives a turned runway its true outline instead of
        // filling the whole world-aligned rectangle.
        const Vector3 local = t.InverseTransformPoint({origin.x + px * stepX, t.position().y, origin.z + pz * stepZ});
        if (std::fabs(local.x - c.x) <= h.x && std::fabs(local.z - c.z) <= h.z)
          map.SetPixel(px, pz, Color{0.32f, 0.33f, 0.36f, 1});
      }
  }
}

}  // namespace

MinimapView::MinimapView() { raycastTarget = true; }
MinimapView::~MinimapView() = default;

void MinimapView::Describe(engine::Describer& d) {
  d.Field("Player", Player);
  d.Field("Height", Height);
  d.Field("MinHeight", MinHeight);
  d.Field("MaxHeight", MaxHeight);
  d.Field("HeightStep", HeightStep);
  d.Field("FieldOfView", FieldOfView);
  d.Field("SmallSize", SmallSize);
  d.Field("LargeSize", LargeSize);
  d.Field("Large", Large);
  d.Field("HeadingUp", HeadingUp);
  d.Field("PlayerIcon", PlayerIcon);
  d.Field("PlayerIconSize", PlayerIconSize);
  d.Field("NorthIcon", NorthIcon);
  d.Field("NorthIconSize", NorthIconSize);
  d.Field("IconTags", IconTags);
  d.Field("TagIcons", TagIcons, "texture");
  d.Field("DotIcon", DotIcon);
  d.Field("EdgeMarkers", EdgeMarkers);
  d.Field("MapResolution", MapResolution);
  d.Field("FrameColor", FrameColor);
  DescribeGraphic(d);
  d.Op("ToggleSize", this, &MinimapView::ToggleSize);
  d.Op("ZoomIn", this, &MinimapView::ZoomIn);
  d.Op("ZoomOut", this, &MinimapView::ZoomOut);
  d.Op("SetHeight", this, &MinimapView::SetHeight);
}

// A saved zoom replaces the authored Height; with none saved, Height stays, held to its limits.
void MinimapView::Start() {
  Height = StoredHeight();
  ApplySize();
}

// The level setup starts first and picks the jet; a respawned or switched jet is
// followed from the next frame on.
void MinimapView::Update() {
  if (LevelManager::_instance && LevelManager::_instance->Player) Player = LevelManager::_instance->Player;
}

// A stored value that is not finite falls back to Height. Taking the min and max of the two limits
// keeps the clamp valid even if they are authored the wrong way round.
float MinimapView::StoredHeight() const {
  const float stored = engine::SettingsStore::Get().GetFloat(Keys::MinimapCameraHeight, Height);
  const float h = std::isfinite(stored) ? stored : Height;
  return Mathf::Clamp(h, std::min(MinHeight, MaxHeight), std::max(MinHeight, MaxHeight));
}

// Saves the clamped height, not the requested one. A value that is not finite is dropped before it
// can reach the field or the settings.
void MinimapView::SetHeight(float height) {
  if (!std::isfinite(height)) return;
  Height = Mathf::Clamp(height, std::min(MinHeight, MaxHeight), std::max(MinHeight, MaxHeight));
  engine::SettingsStore::Get().SetFloat(Keys::MinimapCameraHeight, Height);
}

// The floor just above 1 rules out a division by zero and a step that would zoom the wrong way.
// From 700 with a step of 1.4, in gives 500 and out gives 980.
void MinimapView::ZoomIn() { SetHeight(Height / std::max(HeightStep, 1.0001f)); }
void MinimapView::ZoomOut() { SetHeight(Height * std::max(HeightStep, 1.0001f)); }

void MinimapView::ToggleSize() {
  Large = !Large;
  ApplySize();
  Height = StoredHeight();
}

void MinimapView::ApplySize() {
  if (auto* rt = rectTransform()) rt->sizeDelta = Large ? LargeSize : SmallSize;
}

// At height 700 and 60 degrees this is about 808 units. The clamp on the angle keeps the tangent
// positive and finite, which matters because ToMap divides by the result.
float MinimapView::Extent() const {
  return 2.0f * Height * std::tan(Mathf::Clamp(FieldOfView, 1.0f, 170.0f) * 0.5f * Mathf::Deg2Rad);
}

// The first matching tag wins. The shorter of the two lists ends the search, so a tag without a
// paired picture falls through to the dot.
Texture2D* MinimapView::IconFor(const MinimapMarker& marker) const {
  if (!marker.Icon.empty()) return Texture2D::Find(marker.Icon);
  for (std::size_t i = 0; i < IconTags.size() && i < TagIcons.size(); ++i)
    if (marker.gameObject().CompareTag(IconTags[i])) return Texture2D::Find(TagIcons[i]);
  return Texture2D::Find(DotIcon);
}

float MinimapView::heading() const { return Player ? Player->transform().eulerAngles().y : 0.0f; }

// On a heading-up map the offset is turned back by the player's yaw. With the player facing east
// (90), an object 100 units east lands straight up; on a 200 pixel map spanning 808 units that is
// about 25 pixels.
Vector2 MinimapView::ToMap(const Vector3& world, float mapPixels) const {
  if (!Player) return {0, 0};
  const Vector3 at = Player->transform().position();
  const Vector2 north{world.x - at.x, world.z - at.z};
  const Vector2 p = HeadingUp ? Clockwise(north, -heading()) : north;
  return p * (mapPixels / Extent());
}

// Rebuilds only when the terrain or its height field changes, so later edits to colours, runways
// or MapResolution do not show by themselves. Holding mapField_ as a shared pointer keeps the old
// field alive, so a new one cannot take its address and pass for it.
Texture2D* MinimapView::MapFor(const engine::Terrain& terrain) {
  auto field = terrain.heightField();
  if (!field || !field->valid()) return nullptr;
  if (map_ && mapTerrain_ == &terrain && mapField_ == field) return map_.get();
  const int n = Mathf::Clamp(MapResolution, 16, 1024);
  map_ = std::make_unique<Texture2D>(n, n);
  const float groundY = terrain.transform().position().y;
  const float spanX = (field->width - 1) * field->cellSize, spanZ = (field->depth - 1) * field->cellSize;
  // Divided by n - 1 so the first and last pixels sit exactly on the terrain's edges; the lower
  // limit of 16 on n keeps this from being zero.
  const float stepX = spanX / (n - 1), stepZ = spanZ / (n - 1);
  // Heights once per pixel, then slopes from the neighbours.
  std::vector<float> heights(static_cast<std::size_t>(n) * n);
  for (int py = 0; py < n; ++py)
    for (int px = 0; px < n; ++px) heights[py * n + px] = field->SampleHeight(px * stepX, py * stepZ);
  auto at = [&](int px, int py) { return heights[std::clamp(py, 0, n - 1) * n + std::clamp(px, 0, n - 1)]; };
  for (int py = 0; py < n; ++py)
    for (int px = 0; px < n; ++px) {
      // The outermost ring stays dark, so the map's edge shows where the arena ends.
      if (px == 0 || py == 0 || px == n - 1 || py == n - 1) {
        map_->SetPixel(px, py, Color{0.06f, 0.09f, 0.12f, 1});
        continue;
      }
      // Rise between the two neighbours over the two steps that part them: 12 units of rise with
      // 10 unit steps is a slope of 0.6.
      const float dhx = (at(px + 1, py) - at(px - 1, py)) / (2 * stepX);
      const float dhz = (at(px, py + 1) - at(px, py - 1)) / (2 * stepZ);
      map_->SetPixel(px, py, MapColour(terrain, at(px, py), dhx, dhz, groundY));
    }
  // Has to follow the ground pass, which would otherwise paint over the strips, and come before
  // Apply.
  PaintRunways(*map_, terrain.transform().position(), stepX, stepZ);
  map_->Apply();
  mapTerrain_ = &terrain;
  mapField_ = field;
  return map_.get();
}

void MinimapView::Draw(engine::UiDrawList& list, float alpha) {
  auto* rt = rectTransform();
  if (!rt) return;
  const auto corners = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const float x = corners[0].x, y = corners[0].y;
  const float w = corners[2].x - x, h = corners[2].y - y;
  if (w <= 0 || h <= 0) return;
  const Vector2 centre{x + w / 2, y + h / 2};
  // Needs this-> because the new local already hides the method of the same name.
  const Color tint = color * this->tint() * Color{1, 1, 1, alpha};

  Box(list, x - 3, y - 3, w + 6, h + 6, Color{0.02f, 0.04f, 0.06f, 0.75f} * tint);

  // The map picture, turned for a heading-up map by giving each corner its own texture point.
  const engine::Terrain* terrain = nullptr;
  if (Player) {
    const Vector3 at = Player->transform().position();
    for (const engine::Terrain* t : engine::Terrain::enabledTerrains()) {
      auto f = t->heightField();
      if (!f) continue;
      const Vector3 o = t->transform().position();
      const float sx = (f->width - 1) * f->cellSize, sz = (f->depth - 1) * f->cellSize;
      // The first terrain with a height field is the fallback, for a player outside them all; one
      // that contains the player replaces it.
      if (!terrain || (at.x >= o.x && at.z >= o.z && at.x <= o.x + sx && at.z <= o.z + sz)) terrain = t;
    }
  }
  if (terrain) {
    if (Texture2D* map = MapFor(*terrain)) {
      const Vector3 at = Player->transform().position(), o = terrain->transform().position();
      // MapFor has just returned a picture, so mapField_ is set and belongs to this terrain.
      const float sx = (mapField_->width - 1) * mapField_->cellSize, sz = (mapField_->depth - 1) * mapField_->cellSize;
      const float unitsPerPixel = Extent() / w;
      // The reverse of ToMap: screen offset to world to texture point, turning by plus the heading
      // where ToMap turns by minus. With 4 units a pixel and the player 2000 units into a 4000
      // unit terrain, a corner 100 pixels left gets u = (2000 - 400) / 4000 = 0.4.
      auto uv = [&](Vector2 screenOffset) {
        const Vector2 north = HeadingUp ? Clockwise(screenOffset, heading()) : screenOffset;
        return Vector2{(at.x + north.x * unitsPerPixel - o.x) / sx, (at.z + north.y * unitsPerPixel - o.z) / sz};
      };
      const Color c = Color{1, 1, 1, 0.92f} * tint;
      const Vector2 bl{x, y}, tl{x, y + h}, tr{x + w, y + h}, br{x + w, y};
      list.Triangle(Vertex(bl, uv(bl - centre), c), Vertex(tl, uv(tl - centre), c), Vertex(tr, uv(tr - centre), c), map);
      list.Triangle(Vertex(bl, uv(bl - centre), c), Vertex(tr, uv(tr - centre), c), Vertex(br, uv(br - centre), c), map);
    }
  }

  if (Player) {
    const float yaw = heading();
    for (const auto& marker : MinimapMarker::Markers()) {
      // The player's own marker is skipped, since PlayerIcon is drawn for it at the centre below.
      if (!marker || !marker->isActiveAndEnabled() || &marker->gameObject() == Player.get()) continue;
      Vector2 p = ToMap(marker->transform().position(), w);
      float size = marker->IconSize;
      const float limit = w / 2 - size / 2;
      if (std::fabs(p.x) > limit || std::fabs(p.y) > limit) {
        if (!EdgeMarkers) continue;
        size *= 0.75f;
        // Scales both axes alike, so the marker keeps its true direction. On a 200 pixel map a
        // size 12 marker at {300, 60} shrinks to 9, k is 95.5 / 300, and it lands at about {95.5,
        // 19.1}, touching the edge.
        const float k = (w / 2 - size / 2) / std::max(std::fabs(p.x), std::fabs(p.y));
        p = p * k;
      }
      Texture2D* picture = IconFor(*marker);
      // The map itself is turned by the player's yaw when heading-up, so only the difference is
      // left: an object heading 120 beside a player heading 90 turns 30.
      const float turn = marker->RotateWithObject ? marker->transform().eulerAngles().y - (HeadingUp ? yaw : 0) : 0;
      Icon(list, picture, centre + p, size, turn, marker->IconColor * tint);
    }
    // Drawn after the markers so that none hides the player.
    if (Texture2D* you = Texture2D::Find(PlayerIcon)) Icon(list, you, centre, PlayerIconSize, HeadingUp ? 0 : yaw, tint);
    if (Texture2D* north = Texture2D::Find(NorthIcon)) {
      const float r = h / 2 - NorthIconSize * 0.5f - 2;
      // With the player facing east, north moves to the left edge, {-r, 0}. The picture itself is
      // not turned, so it stays upright.
      const Vector2 at = HeadingUp ? Clockwise({0, r}, -yaw) : Vector2{0, r};
      Icon(list, north, centre + at, NorthIconSize, 0, tint);
    }
  }

  const Color frame = FrameColor * tint;
  // The top and bottom strips take in the corners and the side strips stop short of them, so no
  // part of the translucent frame is drawn twice.
  Box(list, x - 2, y - 2, w + 4, 2, frame);
  Box(list, x - 2, y + h, w + 4, 2, frame);
  Box(list, x - 2, y, 2, h, frame);
  Box(list, x + w, y, 2, h, frame);
}

}  // namespace game
