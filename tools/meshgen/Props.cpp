// Ground targets, buildings, the airfield, nature and debris.
#include "Art.h"

#include <glm/gtc/constants.hpp>

namespace meshgen {
namespace {

using engine::MeshBuilder::Box;
using engine::MeshBuilder::Cone;
using engine::MeshBuilder::Cylinder;
using engine::MeshBuilder::Slab;

// A convex outline (first coordinate across x, second up y) extruded `depth` along z.
MeshData Profile(std::vector<vec2> outline, float depth, const vec4& color) {
  MeshData flat = Slab(outline, depth, color);
  MeshData m;
  // Slab lies flat, with the outline in x and z and its thickness along y. The turn of -90 about x
  // brings z up to y and lays the thickness along z.
  m.Append(flat, At(vec3(0), vec3(-90, 0, 0)));
  return m;
}

// A side outline (first coordinate along z, second up y) extruded `width` across x.
MeshData SideProfile(std::vector<vec2> outline, float width, const vec4& color) {
  // Swapped so that height lies along the slab's x, which the roll of 90 then turns up to y, while
  // z stays as it is. The corner (-3.0, 0.35) of the tank hull becomes (0.35, -3.0) and ends at y
  // = 0.35, z = -3.0. The outline is a copy, so the caller's list is untouched.
  for (vec2& p : outline) p = vec2(p.y, p.x);
  MeshData flat = Slab(outline, width, color);
  MeshData m;
  m.Append(flat, At(vec3(0), vec3(0, 0, 90)));
  return m;
}

// A barrel along +z from the origin.
MeshData Barrel(float length, float radius, const vec4& color) {
  LoftRing rings[] = {{0.0f, radius, radius}, {length, radius * 0.8f, radius * 0.8f}};
  return engine::MeshBuilder::Loft(rings, 6, color);
}

MeshData Wheel(float radius, float width, const vec4& color) {
  MeshData m;
  // The roll lays the cylinder from x = 0 to -width, and the shift of half a width centres the
  // wheel on its origin.
  m.Append(Cylinder(radius, width, 8, color), At(vec3(width * 0.5f, 0, 0), vec3(0, 0, 90)));
  return m;
}

MeshData GunBase() {
  // A seed of its own for each call, so the base inside GroundGun and the separate GroundGun_Base
  // get the same sandbags.
  Dice dice(7);
  MeshData m = Cylinder(1.8f, 0.5f, 8, Hex(0x8C8A80));
  // A ring of sandbags, two high, with a gap at the back.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 14; ++i) {
      // Slot 7 of 14 is half a turn, where the sine is 0 and the cosine -1: the back, at z = -2.7.
      // The upper row is shifted by half a slot, so its bags cover the joints below.
      if (i == 7) continue;
      float a = glm::two_pi<float>() * (i + row * 0.5f) / 14.0f;
      MeshData bag = Lump(0.6f, 0, 0.1f, vec3(1.3f, 0.5f, 0.75f), Hex((i + row) % 2 ? 0xB8A67A : 0xA8976C), dice);
      m.Append(bag, At(vec3(std::sin(a) * 2.7f, 0.25f + row * 0.5f, std::cos(a) * 2.7f), vec3(0, glm::degrees(a) + 90.0f, 0)));
    }
  return m;
}

// Built around its own y axis with its foot at y = 0, so it can turn on the base; Vehicles seats
// it at 0.5, the height of the base's disc.
MeshData GunTurret() {
  MeshData m = Cylinder(1.2f, 0.3f, 8, Hex(0x4A4F3C));
  m.Append(Box(vec3(1.5f, 1.0f, 1.7f), Hex(0x5D6648)), At(vec3(0, 0.8f, -0.1f)));
  m.Append(Box(vec3(2.0f, 1.1f, 0.12f), Hex(0x56603F)), At(vec3(0, 1.0f, 0.85f), vec3(-12, 0, 0)));
  // A negative pitch raises the +z end: 14 degrees over a length of 3.4 lifts the muzzles by about
  // 0.8.
  for (float x : {-0.32f, 0.32f}) m.Append(Barrel(3.4f, 0.09f, Hex(0x2E302C)), At(vec3(x, 1.05f, 0.6f), vec3(-14, 0, 0)));
  m.Append(Box(vec3(0.5f, 0.5f, 0.9f), Hex(0x3A3E30)), At(vec3(0.95f, 0.9f, -0.4f)));  // ammunition box
  return m;
}

// A missile site: a concrete pad with a radar mast, and a launcher of four tubes
// that turns as one piece on the pad.
MeshData SamBase() {
  MeshData m = Cylinder(2.6f, 0.4f, 6, Hex(0x8F8D86));
  m.Append(Box(vec3(1.6f, 0.9f, 1.2f), Hex(0x5A6047)), At(vec3(-1.6f, 0.65f, -1.4f)));  // generator
  m.Append(Cylinder(0.12f, 3.0f, 5, Hex(0x3A3C38)), At(vec3(1.8f, 0.4f, -1.6f)));      // radar mast
  m.Append(Box(vec3(1.4f, 0.7f, 0.1f), Hex(0xB8BCB0)), At(vec3(1.8f, 3.3f, -1.6f), vec3(-15, 30, 0)));
  return m;
}

// Stands on its own origin like the gun turret, but Vehicles offers it only as a separate model,
// with no joined version.
MeshData SamLauncher() {
  const vec4 olive = Hex(0x56603F);
  MeshData m = Cylinder(0.9f, 0.35f, 8, Hex(0x4A4F3C));
  m.Append(Box(vec3(0.5f, 1.0f, 0.6f), olive), At(vec3(0, 0.6f, 0)));  // pivot
  for (float x : {-0.45f, 0.45f})
    for (float y : {0.95f, 1.55f}) {
      m.Append(Barrel(3.2f, 0.26f, olive), At(vec3(x, y, -1.4f)));
      m.Append(Cone(0.2f, 0.45f, 6, Hex(0xC0392B)), At(vec3(x, y, 1.95f), vec3(90, 0, 0)));  // warheads
    }
  return m;
}

MeshData TankHull() {
  const vec4 olive = Hex(0x5F6B43), dark = Hex(0x2E2F2A);
  MeshData m = SideProfile({{-3.0f, 0.35f}, {-3.0f, 1.25f}, {2.1f, 1.3f}, {3.1f, 0.9f}, {2.8f, 0.35f}}, 2.5f, olive);
  // The tracks are 0.75 wide around 1.5 and so start at 1.125, inside the hull's half width of
  // 1.25, which closes the seam.
  for (float x : {-1.5f, 1.5f}) {
    m.Append(SideProfile({{-3.2f, 0.1f}, {-3.4f, 0.6f}, {-3.1f, 0.95f}, {3.1f, 0.95f}, {3.5f, 0.6f}, {3.2f, 0.1f}}, 0.75f, dark),
             At(vec3(x, 0, 0)));
    m.Append(Box(vec3(0.85f, 0.08f, 6.6f), olive), At(vec3(x, 1.0f, 0)));  // track guard
  }
  return m;
}

MeshData TankTurret() {
  const vec4 olive = Hex(0x66734A);
  LoftRing rings[] = {{1.7f, 0.7f, 0.3f, 0.4f}, {0.9f, 1.25f, 0.48f, 0.45f}, {-1.1f, 1.25f, 0.48f, 0.45f}, {-1.9f, 0.95f, 0.38f, 0.45f}};
  MeshData m = engine::MeshBuilder::Loft(rings, 6, olive);
  // The barrel starts inside the turret, whose front is at 1.7, and ends at 1.4 + 4.4 = 5.8, where
  // the muzzle brake begins. Change the length and the brake must move with it.
  m.Append(Barrel(4.4f, 0.14f, Hex(0x4D5739)), At(vec3(0, 0.45f, 1.4f)));
  m.Append(Cylinder(0.22f, 0.35f, 6, Hex(0x2E302C)), At(vec3(0, 0.45f, 5.8f), vec3(90, 0, 0)));  // muzzle brake
  m.Append(Cylinder(0.35f, 0.3f, 6, Hex(0x4D5739)), At(vec3(0.5f, 0.8f, -0.6f)));              // hatch
  return m;
}

MeshData Truck() {
  const vec4 tan = Hex(0x8E8358), canvas = Hex(0xA89C74), dark = Hex(0x2A2A28);
  MeshData m = Box(vec3(1.6f, 0.35f, 6.4f), dark);
  Lift(m, 0.75f);
  MeshData cab = SideProfile({{1.8f, 0.9f}, {1.8f, 2.6f}, {2.6f, 2.6f}, {3.2f, 1.9f}, {3.2f, 0.9f}}, 2.3f, tan);
  // Picks the sloping front alone: its two triangles have centres at z 2.8 and 3.0, heights 2.37
  // and 2.13. The roof's centres reach only z = 2.33, and those of the upright front stay below
  // 1.95.
  PaintBox(cab, vec3(-2, 1.95f, 2.55f), vec3(2, 2.65f, 3.3f), Hex(0x31414D));  // windscreen
  m.Append(cab);
  m.Append(Box(vec3(2.4f, 0.5f, 4.4f), tan), At(vec3(0, 1.15f, -0.7f)));
  m.Append(Profile({{-1.2f, 0.0f}, {1.2f, 0.0f}, {1.2f, 1.1f}, {0.7f, 1.55f}, {-0.7f, 1.55f}, {-1.2f, 1.1f}}, 4.2f, canvas),
           At(vec3(0, 1.4f, -0.8f)));
  for (float z : {2.2f, -1.0f, -2.3f})
    for (float x : {-1.05f, 1.05f}) m.Append(Wheel(0.5f, 0.4f, dark), At(vec3(x + (x > 0 ? 0.0f : -0.4f), 0.5f, z)));
  return m;
}

MeshData OfficeTower() {
  MeshData m = Box(vec3(12, 30, 12), Hex(0xB8B3A7));
  Lift(m, 15.0f);
  // Window bands are whole boxes 0.1 wider than the tower, so they stand 0.05 proud of each wall
  // instead of sharing its plane. Centres run from 3 to 27, nine bands, and the next at 30 fails
  // the test.
  for (float y = 3.0f; y < 29.0f; y += 3.0f) m.Append(Box(vec3(12.1f, 1.3f, 12.1f), Hex(0x3F5060)), At(vec3(0, y, 0)));
  m.Append(Box(vec3(4, 2, 3), Hex(0x8F8B82)), At(vec3(2, 31, -2)));
  return m;
}

MeshData Apartment() {
  MeshData m = Box(vec3(22, 10, 10), Hex(0xC9B79C));
  Lift(m, 5.0f);
  for (float y = 2.5f; y < 10.0f; y += 3.0f) m.Append(Box(vec3(22.1f, 1.1f, 10.1f), Hex(0x45525C)), At(vec3(0, y, 0)));
  m.Append(Box(vec3(22.4f, 0.5f, 10.4f), Hex(0x8C7F6C)), At(vec3(0, 10.2f, 0)));
  return m;
}

MeshData House() {
  MeshData m = Box(vec3(8, 4, 6), Hex(0xE4D8BE));
  Lift(m, 2.0f);
  // The gable is 9.2 by 7 on walls of 8 by 6, so the eaves hang over by 0.6 at the sides and 0.5
  // at the ends.
  m.Append(Profile({{-4.6f, 0.0f}, {4.6f, 0.0f}, {0.0f, 2.6f}}, 7.0f, Hex(0xA5483A)), At(vec3(0, 4.0f, 0)));
  m.Append(Box(vec3(1.2f, 2.0f, 0.1f), Hex(0x5A4030)), At(vec3(1.5f, 1.0f, 3.02f)));
  return m;
}

MeshData Warehouse() {
  MeshData m = Box(vec3(24, 8, 16), Hex(0x9AA09C));
  Lift(m, 4.0f);
  m.Append(Profile({{-12.4f, 0.0f}, {12.4f, 0.0f}, {0.0f, 3.0f}}, 16.4f, Hex(0x6C7A80)), At(vec3(0, 8.0f, 0)));
  m.Append(Box(vec3(8, 6, 0.2f), Hex(0x5D6466)), At(vec3(0, 3.0f, 8.05f)));
  return m;
}

MeshData Hangar() {
  std::vector<vec2> arch;
  // Nine points along half an ellipse, from (13, 0) over (0, 10) to (-13, 0). The straight edge
  // back to the first point is the floor.
  for (int i = 0; i <= 8; ++i) {
    float a = glm::pi<float>() * i / 8.0f;
    arch.push_back(vec2(std::cos(a) * 13.0f, std::sin(a) * 10.0f));
  }
  MeshData m = Profile(arch, 32.0f, Hex(0xA3A9AB));
  m.Append(Box(vec3(18, 8.5f, 0.3f), Hex(0x4A535A)), At(vec3(0, 4.25f, 16.1f)));
  m.Append(Box(vec3(0.3f, 8.5f, 0.32f), Hex(0xD9B44A)), At(vec3(0, 4.25f, 16.2f)));
  return m;
}

MeshData ControlTower() {
  MeshData m = Box(vec3(4, 14, 4), Hex(0xC7C2B8));
  Lift(m, 7.0f);
  LoftRing cab[] = {{0.0f, 4.4f, 4.4f}, {3.2f, 5.0f, 5.0f}};
  MeshData glass = engine::MeshBuilder::Loft(cab, 8, Hex(0x3B5A70));
  // The loft runs along z, so a pitch of -90 stands it up, wider end on top. Heights stack from
  // here: 14 + 3.2 is the roof disc's 17.2, and its 0.5 puts the mast at 17.7.
  m.Append(glass, At(vec3(0, 14.0f, 0), vec3(-90, 22.5f, 0)));
  m.Append(Cylinder(5.4f, 0.5f, 8, Hex(0x8E8A82)), At(vec3(0, 17.2f, 0), vec3(0, 22.5f, 0)));
  m.Append(Cylinder(0.1f, 3.0f, 4, Hex(0x8E8A82)), At(vec3(1.5f, 17.7f, 0)));
  return m;
}

MeshData Runway() {
  const float length = 800.0f, width = 45.0f;
  MeshData m = Box(vec3(width, 0.2f, length), Hex(0x3C3E41));
  Lift(m, 0.1f);
  const vec4 white = Hex(0xE6E6E0);
  // The tarmac's top is at 0.2 and paint 0.04 thick is centred on 0.22, so it rests on the surface
  // and stands above it. Dashes are 16 long with gaps of 20, and the last starts its step at z =
  // 308.
  for (float z = -length / 2 + 60; z < length / 2 - 60; z += 36.0f) m.Append(Box(vec3(0.9f, 0.04f, 16), white), At(vec3(0, 0.22f, z)));
  for (float x : {-width / 2 + 1.2f, width / 2 - 1.2f}) m.Append(Box(vec3(0.8f, 0.04f, length - 6), white), At(vec3(x, 0.22f, 0)));
  for (float end : {-1.0f, 1.0f})
    for (int i = 0; i < 8; ++i) {
      // Four bars each side of the centre line, at 4, 8.2, 12.4 and 16.6, which stay inside the
      // edge lines at 21.3.
      float x = (i < 4 ? -1.0f : 1.0f) * (4.0f + (i % 4) * 4.2f);
      m.Append(Box(vec3(2.0f, 0.04f, 24), white), At(vec3(x, 0.22f, end * (length / 2 - 20))));
    }
  return m;
}

MeshData FuelTank() {
  MeshData m = Cylinder(4.0f, 6.0f, 10, Hex(0xD9D6CC));
  m.Append(Cylinder(4.05f, 0.6f, 10, Hex(0xB0443A)), At(vec3(0, 4.2f, 0)));
  m.Append(Cone(4.0f, 1.0f, 10, Hex(0xBDB9AE)), At(vec3(0, 6.0f, 0)));
  return m;
}

MeshData PineTree(float height, std::uint32_t seed) {
  Dice dice(seed);
  MeshData m = Cylinder(0.3f, height * 0.3f, 5, Hex(0x5C4331));
  const std::uint32_t greens[] = {0x2E5A38, 0x356A41, 0x3D774A};
  // Each cone starts 55 percent up the one below, so they overlap and hide the joints. For a
  // height of 9 they start at 1.62, 3.70 and 5.48, and the last, 2.7 tall, ends at 8.18: the tree
  // comes out a little lower than the height asked for.
  float y = height * 0.18f, r = height * 0.3f;
  for (int i = 0; i < 3; ++i) {
    float h = height * (0.42f - i * 0.06f);
    m.Append(Cone(r, h, 7, Hex(greens[i])), At(vec3(0, y, 0), vec3(0, dice.Range(0, 60), 0)));
    y += h * 0.55f;
    r *= 0.74f;
  }
  return m;
}

MeshData RoundTree(std::uint32_t seed) {
  Dice dice(seed);
  MeshData m = Cylinder(0.35f, 2.8f, 5, Hex(0x634832));
  // The crown reaches down to about 2.0, below the trunk's top at 2.8, and so hides its cut end.
  m.Append(Lump(2.4f, 1, 0.16f, vec3(1.0f, 0.9f, 1.0f), Hex(0x4F7E3A), dice), At(vec3(0, 4.2f, 0)));
  m.Append(Lump(1.6f, 1, 0.16f, vec3(1.0f), Hex(0x5B8C42), dice), At(vec3(1.1f, 5.4f, 0.5f)));
  m.Append(Lump(1.5f, 1, 0.16f, vec3(1.0f), Hex(0x477534), dice), At(vec3(-1.0f, 4.9f, -0.6f)));
  return m;
}

}  // namespace

std::vector<Model> Vehicles() {
  MeshData gun = GunBase();
  gun.Append(GunTurret(), At(vec3(0, 0.5f, 0)));
  MeshData tank = TankHull();
  // 1.3 is the top of the hull, so the turret's foot meets it. Change the hull's outline and this
  // has to follow.
  tank.Append(TankTurret(), At(vec3(0, 1.3f, -0.3f)));
  return {{"GroundGun", gun}, {"GroundGun_Base", GunBase()}, {"GroundGun_Turret", GunTurret()}, {"Tank", tank},
          {"Tank_Hull", TankHull()}, {"Tank_Turret", TankTurret()}, {"Truck", Truck()},
          {"SamSite_Base", SamBase()}, {"SamSite_Launcher", SamLauncher()}};
}

std::vector<Model> Buildings() {
  return {{"Building_Tower", OfficeTower()}, {"Building_Apartment", Apartment()}, {"Building_House", House()},
          {"Building_Warehouse", Warehouse()}, {"Hangar", Hangar()}, {"ControlTower", ControlTower()},
          {"Runway", Runway()}, {"FuelTank", FuelTank()}};
}

std::vector<Model> Nature() {
  // Shared by the three rocks, which draw from it in the order listed, as a braced list is
  // evaluated left to right. A rock put in between would reshape those after it; the trees have
  // seeds of their own.
  Dice dice(11);
  return {{"Tree_Pine", PineTree(9.0f, 1)}, {"Tree_PineTall", PineTree(14.0f, 2)}, {"Tree_Round", RoundTree(3)},
          {"Rock_A", Lump(2.0f, 1, 0.22f, vec3(1.3f, 0.7f, 1.0f), Hex(0x7E7B74), dice)},
          {"Rock_B", Lump(3.0f, 1, 0.28f, vec3(1.0f, 0.8f, 1.4f), Hex(0x8A8478), dice)},
          {"Rock_C", Lump(6.0f, 1, 0.3f, vec3(1.4f, 0.9f, 1.1f), Hex(0x6F6C66), dice)}};
}

// A heap of squashed white lumps with a flat, shaded underside.
MeshData Cloud(std::uint32_t seed, int puffs) {
  Dice dice(seed);
  MeshData m;
  for (int i = 0; i < puffs; ++i) {
    float x = dice.Range(-1.0f, 1.0f) * 28.0f, z = dice.Range(-1.0f, 1.0f) * 14.0f;
    // Puffs shrink towards the ends of the cloud: a draw of 12 stays 12 at x = 0 but becomes 6.4
    // at x = 28.
    float r = dice.Range(9.0f, 16.0f) * (1.0f - std::abs(x) / 60.0f);
    MeshData puff = Lump(r, 1, 0.12f, vec3(1.2f, 0.75f, 1.0f), Hex(0xF4F6F8), dice);
    PaintBelly(puff, Hex(0xC9D1DA), -0.2f);
    // Raised by a share of its own radius, so big and small puffs have their undersides near one
    // level.
    m.Append(puff, At(vec3(x, r * 0.35f, z)));
  }
  return m;
}

std::vector<Model> Sky() { return {{"Cloud_A", Cloud(31, 7)}, {"Cloud_B", Cloud(37, 5)}, {"Cloud_C", Cloud(41, 9)}}; }

std::vector<Model> Debris() {
  Dice dice(23);
  std::vector<Model> out;
  const std::uint32_t colors[] = {0x3A3A3C, 0x555A5E, 0x2A2826, 0x6A6E72};
  for (int i = 0; i < 4; ++i) {
    vec3 stretch(dice.Range(0.6f, 1.6f), dice.Range(0.3f, 0.8f), dice.Range(0.6f, 1.8f));
    out.push_back({"Debris_" + std::string(1, static_cast<char>('A' + i)), Lump(0.6f, 0, 0.45f, stretch, Hex(colors[i]), dice)});
  }
  MeshData panel = Slab(std::vector<vec2>{{-0.9f, -0.6f}, {0.7f, -0.8f}, {1.1f, 0.3f}, {0.2f, 0.9f}, {-0.8f, 0.5f}}, 0.06f, Hex(0x6E747A));
  // Chars one corner of the panel. Whole faces change colour, by their centres, so the edge of the
  // mark follows the triangles.
  PaintBox(panel, vec3(-2, -1, -2), vec3(0.1f, 1, 0.1f), Hex(0x2B2927));
  out.push_back({"Debris_Panel", panel});
  return out;
}

}  // namespace meshgen
