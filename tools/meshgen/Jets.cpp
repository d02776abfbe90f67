// The five jets of the game, the three enemy jets, the missile, the tracer and the burnt-out wreck.
#include "Art.h"

#include <glm/gtc/matrix_transform.hpp>

namespace meshgen {
namespace {

// BuildJet puts main on the skin, belly on undersides, accent on wing and fin tips, and dark on
// nozzles and intake mouths. The designs fill this by position, so the field order is part of each
// palette below.
struct Paint {
  vec4 main, belly, accent, canopy, dark;
};

// One jet as numbers for BuildJet, with the nose towards +z, y up, and paired parts given for the
// +x side only. A design may leave out what has a default; stab must be filled as long as stabs is
// true.
struct JetShape {
  std::vector<LoftRing> body;
  int sides = 8;
  std::vector<LoftRing> canopy;
  WingShape wing;
  vec3 wingAt;
  float wingDihedral = 0.0f;  // degrees, tips up
  WingShape fin;
  vec3 finAt;                 // x = 0: one fin on the centre line, else a mirrored pair
  float finCant = 0.0f;       // degrees outwards from upright
  bool stabs = true;  // a delta carries its own
  WingShape stab;
  vec3 stabAt;
  float stabDihedral = 0.0f;
  bool canards = false;
  WingShape canard;
  vec3 canardAt;
  std::vector<vec3> nozzles;  // rear ends, mirrored when x > 0
  float nozzleRadius = 0.5f;
  float nozzleLength = 0.9f;
  std::vector<std::pair<vec3, vec3>> intakes;  // boxes (centre, size), mirrored when x > 0
  Paint paint;
};

// Marks the outer part of a wing or fin (local x beyond `from` of its span).
MeshData Tipped(const WingShape& w, const vec4& main, const vec4& tip, float from) {
  MeshData m = Wing(w, main);
  // The box is taken in the wing's own frame, before any placing. PaintBox goes by triangle
  // centres, which Wing puts at a third, two thirds or the whole of the span, so 0.86 and 0.7 both
  // pick out the end cap.
  PaintBox(m, vec3(w.span * from, -10, -100), vec3(w.span + 1, 10, 100), tip);
  return m;
}

// Builds each part at its own origin, paints it there and then appends it in place. That order
// matters: a paint call covers a whole mesh, so parts already joined to the jet would be caught by
// paint meant for the next one.
MeshData BuildJet(const JetShape& s) {
  const Paint& p = s.paint;
  MeshData jet = engine::MeshBuilder::Loft(s.body, s.sides, p.main);
  // Done before the canopy joins, which so keeps its own colour all round.
  PaintBelly(jet, p.belly);
  jet.Append(engine::MeshBuilder::Loft(s.canopy, 6, p.canopy));

  MeshData wing = Tipped(s.wing, p.main, p.accent, 0.86f);
  // -0.5 takes faces whose normal points more than 30 degrees below level. The tip cap faces
  // straight out along x, so its accent survives.
  PaintBelly(wing, p.belly, -0.5f);
  AddMirrored(jet, wing, At(s.wingAt, vec3(0, 0, s.wingDihedral)));

  if (s.stabs) {
    MeshData stab = Wing(s.stab, p.main);
    PaintBelly(stab, p.belly, -0.5f);
    AddMirrored(jet, stab, At(s.stabAt, vec3(0, 0, s.stabDihedral)));
  }

  if (s.canards) AddMirrored(jet, Wing(s.canard, p.main), At(s.canardAt));

  MeshData fin = Tipped(s.fin, p.main, p.accent, 0.7f);
  // A roll of 90 turns the span from +x to +y, which lets the wing builder make fins. Centre parts
  // must not go through AddMirrored, as it would lay a second copy in the same place; the exact
  // test works because the designs write a literal 0.
  if (s.finAt.x == 0.0f) {
    jet.Append(fin, At(s.finAt, vec3(0, 0, 90)));
  } else {
    // With a cant of 22 the roll is 68 and the span points along (0.37, 0.93), up and outwards;
    // the mirrored fin leans the other way.
    AddMirrored(jet, fin, At(s.finAt, vec3(0, 0, 90 - s.finCant)));
  }

  for (const vec3& n : s.nozzles) {
    LoftRing rings[] = {{0.0f, s.nozzleRadius, s.nozzleRadius}, {-s.nozzleLength, s.nozzleRadius * 0.86f, s.nozzleRadius * 0.86f}};
    MeshData nozzle = engine::MeshBuilder::Loft(rings, 10, p.dark);
    // A hot ring inside the nozzle.
    LoftRing core[] = {{-s.nozzleLength + 0.05f, s.nozzleRadius * 0.7f, s.nozzleRadius * 0.7f},
                       {-s.nozzleLength - 0.02f, s.nozzleRadius * 0.7f, s.nozzleRadius * 0.7f}};
    // The core runs from 0.05 inside the rear end to 0.02 behind it, so its back does not lie in
    // the same plane as the nozzle's.
    nozzle.Append(engine::MeshBuilder::Loft(core, 10, Hex(0xC8602A)));
    if (n.x == 0.0f)
      jet.Append(nozzle, At(n));
    else
      AddMirrored(jet, nozzle, At(n));
  }
  for (const auto& [at, size] : s.intakes) {
    MeshData box = engine::MeshBuilder::Box(size, p.main);
    // The box is centred, so its front face lies at half the length and passes the 0.49 limit: for
    // a length of 2.2, at 1.1 against 1.078. Painted before the append, or faces of the jet's nose
    // would pass as well.
    PaintBox(box, vec3(-10, -10, size.z * 0.49f), vec3(10, 10, 10), p.dark);  // the open mouth
    if (at.x == 0.0f)
      jet.Append(box, At(at));
    else
      AddMirrored(jet, box, At(at));
  }
  return jet;
}

// Fin, nozzle and chin intake all have x = 0 and so come out single. The nozzle starts at -6.15,
// just inside the tail at -6.2, which leaves no gap between them.
JetShape Swift() {
  JetShape s;
  s.body = {{6.6f, 0, 0, 0.05f}, {5.6f, 0.32f, 0.3f, 0.05f}, {4.0f, 0.66f, 0.62f, 0.05f}, {1.8f, 0.86f, 0.8f},
            {-2.0f, 0.9f, 0.78f}, {-4.6f, 0.74f, 0.66f, 0.05f}, {-6.2f, 0.56f, 0.56f, 0.1f}};
  s.canopy = {{4.4f, 0, 0, 0.55f}, {3.5f, 0.42f, 0.42f, 0.72f}, {1.9f, 0.46f, 0.5f, 0.72f}, {0.4f, 0.3f, 0.34f, 0.62f}, {-0.6f, 0, 0, 0.6f}};
  s.wing = {1.6f, 4.2f, 4.4f, 2.7f, 1.2f, 0.32f, 0.1f};
  s.wingAt = {0.6f, -0.05f, 0};
  s.wingDihedral = -1.0f;
  s.fin = {-2.6f, 3.2f, 2.7f, 2.1f, 1.1f, 0.26f, 0.1f};
  s.finAt = {0, 0.55f, 0};
  s.stab = {-4.3f, 2.1f, 2.3f, 1.2f, 0.8f, 0.2f, 0.08f};
  s.stabAt = {0.45f, 0.05f, 0};
  s.nozzles = {{0, 0.1f, -6.15f}};
  s.nozzleRadius = 0.55f;
  s.intakes = {{{0, -0.75f, 2.2f}, {1.1f, 0.6f, 2.2f}}};
  s.paint = {Hex(0xE9E5DC), Hex(0xB9BEC4), Hex(0xE0662A), Hex(0x2E4A5E), Hex(0x3A3C40)};
  return s;
}

// The delta wing does without stabs, so stab stays unset. The one intake entry, at x = 0.85, comes
// out as a pair, while fin and nozzle stay single.
JetShape Kestrel() {
  JetShape s;
  s.body = {{7.6f, 0, 0, 0.05f}, {6.4f, 0.3f, 0.3f, 0.05f}, {4.6f, 0.62f, 0.6f, 0.05f}, {2.0f, 0.82f, 0.78f},
            {-3.0f, 0.86f, 0.74f}, {-5.6f, 0.7f, 0.64f, 0.05f}, {-6.8f, 0.58f, 0.58f, 0.1f}};
  s.canopy = {{5.0f, 0, 0, 0.5f}, {4.2f, 0.4f, 0.4f, 0.7f}, {2.6f, 0.44f, 0.46f, 0.7f}, {1.2f, 0.28f, 0.3f, 0.6f}, {0.2f, 0, 0, 0.56f}};
  s.wing = {2.2f, 8.2f, 4.9f, 6.6f, 1.3f, 0.34f, 0.08f};
  s.wingAt = {0.55f, -0.2f, 0};
  s.wingDihedral = -2.0f;
  s.fin = {-2.2f, 4.4f, 3.1f, 3.0f, 1.2f, 0.26f, 0.08f};
  s.finAt = {0, 0.5f, 0};
  s.stabs = false;
  s.canards = true;
  s.canard = {4.0f, 1.5f, 1.7f, 0.9f, 0.6f, 0.14f, 0.06f};
  s.canardAt = {0.6f, 0.25f, 0};
  s.nozzles = {{0, 0.1f, -6.75f}};
  s.nozzleRadius = 0.56f;
  s.intakes = {{{0.85f, -0.25f, 2.6f}, {0.6f, 0.8f, 1.8f}}};
  s.paint = {Hex(0x7F93A8), Hex(0xC3CDD6), Hex(0x24466E), Hex(0x1E2E3A), Hex(0x34373C)};
  return s;
}

// One nozzle entry at x = 0.7 makes both engines; listing -0.7 as well would double them. Wrecks
// reuses this shape and cuts it at x = -2.6, so moving the wing here can change what the wreck
// loses.
JetShape Talon() {
  JetShape s;
  s.body = {{8.4f, 0, 0, 0.1f}, {7.2f, 0.36f, 0.32f, 0.1f}, {5.4f, 0.78f, 0.64f, 0.1f}, {3.0f, 1.2f, 0.8f},
            {-1.0f, 1.55f, 0.72f}, {-5.6f, 1.45f, 0.62f}, {-7.2f, 1.25f, 0.5f}};
  s.sides = 8;
  s.canopy = {{6.0f, 0, 0, 0.62f}, {5.1f, 0.44f, 0.44f, 0.8f}, {3.4f, 0.5f, 0.5f, 0.82f}, {1.8f, 0.32f, 0.34f, 0.72f}, {0.8f, 0, 0, 0.7f}};
  s.wing = {1.6f, 5.4f, 5.6f, 3.9f, 1.5f, 0.36f, 0.1f};
  s.wingAt = {1.2f, 0.0f, 0};
  s.fin = {-3.6f, 3.0f, 2.8f, 2.0f, 1.2f, 0.24f, 0.1f};
  s.finAt = {1.1f, 0.45f, 0};
  s.finCant = 22.0f;
  s.stab = {-5.2f, 2.4f, 2.9f, 1.5f, 1.0f, 0.2f, 0.08f};
  s.stabAt = {1.3f, 0.0f, 0};
  s.nozzles = {{0.7f, 0.0f, -7.1f}};
  s.nozzleRadius = 0.5f;
  s.intakes = {{{1.25f, -0.2f, 2.8f}, {0.7f, 0.9f, 2.0f}}};
  s.paint = {Hex(0x4E555E), Hex(0x8D949C), Hex(0xB3302B), Hex(0x2A3138), Hex(0x2B2D31)};
  return s;
}

JetShape Warden() {
  JetShape s;
  s.body = {{9.6f, 0, 0, 0.05f}, {8.2f, 0.34f, 0.32f, 0.05f}, {6.0f, 0.8f, 0.72f, 0.05f}, {3.4f, 1.15f, 0.92f},
            {-2.0f, 1.5f, 0.88f}, {-6.4f, 1.4f, 0.76f}, {-8.2f, 1.2f, 0.6f}};
  s.canopy = {{7.0f, 0, 0, 0.66f}, {6.0f, 0.48f, 0.46f, 0.86f}, {3.8f, 0.52f, 0.5f, 0.88f}, {2.0f, 0.34f, 0.34f, 0.78f}, {0.8f, 0, 0, 0.76f}};
  s.wing = {1.8f, 6.6f, 6.8f, 4.6f, 1.8f, 0.44f, 0.12f};
  s.wingAt = {1.2f, 0.55f, 0};
  s.wingDihedral = -3.0f;
  s.fin = {-3.8f, 3.6f, 3.4f, 2.4f, 1.5f, 0.28f, 0.1f};
  s.finAt = {1.0f, 0.6f, 0};
  s.finCant = 8.0f;
  s.stab = {-6.0f, 2.6f, 3.2f, 1.6f, 1.1f, 0.22f, 0.08f};
  s.stabAt = {1.2f, 0.1f, 0};
  s.nozzles = {{0.72f, 0.0f, -8.1f}};
  s.nozzleRadius = 0.58f;
  s.intakes = {{{1.5f, 0.0f, 2.6f}, {0.9f, 1.2f, 2.6f}}};
  s.paint = {Hex(0x6D7450), Hex(0xC4B890), Hex(0x3E4530), Hex(0x2C3A30), Hex(0x33352F)};
  return s;
}

// With neither stabs nor canards, the two canted fins are the whole tail. A cant of 42 leaves a
// roll of 48, which gives them nearly as much reach sideways as up.
JetShape Nightfang() {
  JetShape s;
  // Flat, wide and faceted: six sides, squashed.
  s.body = {{7.2f, 0, 0, 0.0f}, {5.8f, 0.6f, 0.26f}, {3.6f, 1.4f, 0.5f}, {0.0f, 1.9f, 0.62f},
            {-4.2f, 1.7f, 0.5f}, {-6.4f, 1.1f, 0.34f}};
  s.sides = 6;
  s.canopy = {{5.0f, 0, 0, 0.38f}, {4.1f, 0.42f, 0.36f, 0.5f}, {2.4f, 0.46f, 0.4f, 0.52f}, {0.8f, 0.26f, 0.26f, 0.44f}, {-0.2f, 0, 0, 0.4f}};
  s.wing = {2.8f, 8.0f, 5.4f, 6.3f, 1.5f, 0.3f, 0.06f};
  s.wingAt = {1.4f, 0.0f, 0};
  s.fin = {-3.2f, 2.6f, 2.5f, 1.9f, 1.1f, 0.2f, 0.06f};
  s.finAt = {1.1f, 0.35f, 0};
  s.finCant = 42.0f;  // a V tail
  s.stabs = false;
  s.nozzles = {{0.55f, 0.0f, -6.2f}};
  s.nozzleRadius = 0.36f;
  s.nozzleLength = 0.5f;
  s.intakes = {{{1.0f, 0.32f, 1.6f}, {0.8f, 0.36f, 1.6f}}};
  s.paint = {Hex(0x2B2E35), Hex(0x4A4F58), Hex(0xE3B23C), Hex(0xB08A36), Hex(0x1C1D21)};
  return s;
}

// The enemy side wears dark paint with red marks, so a player tells friend from foe at a glance.
JetShape Interceptor() {
  JetShape s;
  // Light and quick: a long needle nose, a sharp delta and canards.
  s.body = {{8.0f, 0, 0, 0.05f}, {6.6f, 0.26f, 0.26f, 0.05f}, {4.4f, 0.56f, 0.54f, 0.05f}, {1.6f, 0.76f, 0.7f},
            {-2.8f, 0.8f, 0.68f}, {-5.2f, 0.62f, 0.58f, 0.05f}, {-6.2f, 0.5f, 0.5f, 0.1f}};
  s.canopy = {{4.8f, 0, 0, 0.48f}, {4.0f, 0.36f, 0.36f, 0.64f}, {2.6f, 0.4f, 0.42f, 0.64f}, {1.2f, 0.26f, 0.28f, 0.56f}, {0.2f, 0, 0, 0.52f}};
  s.wing = {1.4f, 7.0f, 4.2f, 6.0f, 0.9f, 0.3f, 0.06f};
  s.wingAt = {0.5f, -0.15f, 0};
  s.wingDihedral = -3.0f;
  s.fin = {-2.4f, 3.4f, 2.9f, 2.6f, 0.9f, 0.24f, 0.08f};
  s.finAt = {0, 0.5f, 0};
  s.stabs = false;
  s.canards = true;
  s.canard = {3.8f, 1.3f, 1.6f, 0.8f, 0.5f, 0.12f, 0.05f};
  s.canardAt = {0.55f, 0.2f, 0};
  s.nozzles = {{0, 0.05f, -6.15f}};
  s.nozzleRadius = 0.5f;
  s.intakes = {{{0, -0.7f, 2.0f}, {1.0f, 0.55f, 2.0f}}};
  s.paint = {Hex(0x7A2626), Hex(0xB7ABA4), Hex(0x1E1F22), Hex(0x5A4416), Hex(0x2A2626)};
  return s;
}

JetShape Heavy() {
  JetShape s;
  // A broad strike jet: a thick body, two engines, a long straight wing and twin fins.
  s.body = {{10.0f, 0, 0, 0.1f}, {8.6f, 0.42f, 0.4f, 0.1f}, {6.2f, 1.0f, 0.86f, 0.1f}, {3.2f, 1.5f, 1.05f},
            {-2.6f, 1.9f, 1.0f}, {-7.0f, 1.8f, 0.86f}, {-8.8f, 1.5f, 0.7f}};
  s.canopy = {{7.4f, 0, 0, 0.8f}, {6.4f, 0.52f, 0.5f, 1.0f}, {4.2f, 0.58f, 0.56f, 1.02f}, {2.2f, 0.38f, 0.38f, 0.9f}, {1.0f, 0, 0, 0.86f}};
  s.wing = {1.6f, 6.0f, 8.6f, 3.0f, 2.2f, 0.5f, 0.16f};
  s.wingAt = {1.6f, 0.3f, 0};
  // Positive, so the tips rise; the other designs are level or droop.
  s.wingDihedral = 2.0f;
  s.fin = {-4.6f, 4.0f, 3.8f, 2.4f, 1.8f, 0.3f, 0.12f};
  s.finAt = {1.6f, 0.7f, 0};
  s.finCant = 14.0f;
  s.stab = {-6.8f, 3.0f, 3.8f, 1.6f, 1.4f, 0.24f, 0.1f};
  s.stabAt = {1.6f, 0.1f, 0};
  s.nozzles = {{1.0f, 0.0f, -8.7f}};
  s.nozzleRadius = 0.7f;
  s.nozzleLength = 1.1f;
  s.intakes = {{{1.9f, -0.1f, 3.0f}, {1.0f, 1.3f, 2.8f}}};
  s.paint = {Hex(0x4A4E55), Hex(0x8C8F94), Hex(0xB8322A), Hex(0x2E3440), Hex(0x2A2B2E)};
  return s;
}

JetShape Ace() {
  JetShape s;
  // The enemy's best: black, long and lean, swept far back, with a canted V tail.
  s.body = {{8.6f, 0, 0, 0.0f}, {7.0f, 0.4f, 0.28f}, {4.6f, 0.9f, 0.5f}, {1.4f, 1.3f, 0.62f},
            {-3.4f, 1.35f, 0.56f}, {-6.0f, 1.0f, 0.42f}, {-7.0f, 0.7f, 0.34f}};
  s.sides = 6;
  s.canopy = {{5.6f, 0, 0, 0.4f}, {4.7f, 0.38f, 0.34f, 0.54f}, {3.0f, 0.42f, 0.38f, 0.56f}, {1.4f, 0.26f, 0.26f, 0.48f}, {0.4f, 0, 0, 0.44f}};
  s.wing = {2.0f, 6.4f, 6.0f, 5.4f, 1.2f, 0.3f, 0.06f};
  s.wingAt = {1.2f, 0.0f, 0};
  s.fin = {-3.4f, 3.0f, 2.8f, 2.4f, 1.0f, 0.22f, 0.06f};
  s.finAt = {0.9f, 0.35f, 0};
  s.finCant = 30.0f;
  s.stab = {-5.4f, 2.0f, 2.6f, 1.6f, 0.7f, 0.18f, 0.06f};
  s.stabAt = {0.9f, 0.0f, 0};
  s.nozzles = {{0.5f, 0.0f, -6.9f}};
  s.nozzleRadius = 0.42f;
  s.intakes = {{{1.1f, -0.3f, 2.0f}, {0.7f, 0.6f, 2.0f}}};
  s.paint = {Hex(0x17181B), Hex(0x34363C), Hex(0xD42A2A), Hex(0x7A1A1A), Hex(0x101114)};
  return s;
}

}  // namespace

std::vector<Model> Jets() {
  return {{"Jet_Swift", BuildJet(Swift())}, {"Jet_Kestrel", BuildJet(Kestrel())}, {"Jet_Talon", BuildJet(Talon())},
          {"Jet_Warden", BuildJet(Warden())}, {"Jet_Nightfang", BuildJet(Nightfang())},
          {"Enemy_Interceptor", BuildJet(Interceptor())}, {"Enemy_Heavy", BuildJet(Heavy())},
          {"Enemy_Ace", BuildJet(Ace())}};
}

std::vector<Model> Munitions() {
  MeshData missile;
  LoftRing body[] = {{1.6f, 0, 0}, {1.25f, 0.1f, 0.1f}, {0.9f, 0.15f, 0.15f}, {-1.4f, 0.15f, 0.15f}, {-1.5f, 0.12f, 0.12f}};
  missile = engine::MeshBuilder::Loft(body, 8, Hex(0xECECE6));
  PaintBox(missile, vec3(-1, -1, 0.55f), vec3(1, 1, 0.8f), Hex(0xC0392B));
  // Faces go by their centres: those of the nose cone, between 1.25 and 1.6, lie at about 1.37 or
  // further forward, while the segment behind reaches only 1.13 and keeps the body colour.
  PaintBox(missile, vec3(-1, -1, 1.2f), vec3(1, 1, 2.0f), Hex(0x545A60));  // seeker head
  WingShape fin{-0.8f, 0.6f, 0.32f, 0.25f, 0.3f, 0.04f, 0.03f};
  WingShape canard{0.7f, 0.3f, 0.2f, 0.12f, 0.15f, 0.03f, 0.02f};
  for (float roll : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // The right-hand matrix acts first: the fin moves 0.12 out from the axis, then rolls about it,
    // which gives an X of four. The other way round, all four roots would sit at the same point.
    // 0.12 is inside the body's radius of 0.15, so the roots are buried.
    missile.Append(Wing(fin, Hex(0xD8D8D2)), At(vec3(0), vec3(0, 0, roll)) * At(vec3(0.12f, 0, 0)));
    missile.Append(Wing(canard, Hex(0xD8D8D2)), At(vec3(0), vec3(0, 0, roll)) * At(vec3(0.12f, 0, 0)));
  }
  LoftRing tracerRings[] = {{1.8f, 0, 0}, {0.6f, 0.09f, 0.09f}, {-1.8f, 0, 0}};
  MeshData tracer = engine::MeshBuilder::Loft(tracerRings, 4, Hex(0xFFD36B));
  return {{"Missile", missile}, {"Tracer", tracer}};
}

std::vector<Model> Wrecks() {
  // The Talon, broken and burnt: one wing gone, the nose down, charred paint.
  JetShape s = Talon();
  // Set before BuildJet, which writes the colours into the vertices.
  s.paint = {Hex(0x2E2C2A), Hex(0x3A3633), Hex(0x5A2A1E), Hex(0x151515), Hex(0x1A1A1A)};
  MeshData whole = BuildJet(s);
  MeshData wreck;
  // Keep every triangle except the left wing (x < -2.6).
  for (std::size_t i = 0; i + 2 < whole.indices.size(); i += 3) {
    const engine::Vertex* v[3] = {&whole.vertices[whole.indices[i]], &whole.vertices[whole.indices[i + 1]], &whole.vertices[whole.indices[i + 2]]};
    // The centre decides for the whole triangle. The wing is attached at 1.2 and its panels have
    // centres about 3 or more out, beyond the cut, while the body reaches only 1.55. Place alone
    // counts, so the outer faces of the left stab go too.
    vec3 c = (v[0]->position + v[1]->position + v[2]->position) / 3.0f;
    if (c.x < -2.6f) continue;
    // One corner speaks for the triangle, as the paint functions colour all three alike. The test
    // below makes slanted stripes: a centre at x = 0, z = 2 gives 3.4, which is 0.4 past a
    // multiple of 3, and is darkened; z = 1 gives 1.7 and keeps its colour.
    glm::vec4 color = engine::UnpackColor(v[0]->color);
    // Scorched patches along the body.
    if (std::fmod(std::abs(c.z * 1.7f + c.x * 0.9f), 3.0f) < 0.9f) color = glm::mix(color, Hex(0x110F0E), 0.7f);
    wreck.AddTriangle(v[0]->position, v[1]->position, v[2]->position, color);
  }
  MeshData tilted;
  // Tilted only after the cut, which needs the jet's own axes. Append applies the matrix, hence
  // the second mesh.
  tilted.Append(wreck, At(vec3(0, 0.6f, 0), vec3(-6, 12, 9)));
  return {{"Wreck", tilted}};
}

}  // namespace meshgen
