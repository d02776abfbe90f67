#pragma once
// A world with the screen at 1280 x 720 and a way to run one GUI pass of chosen
// components and read back what they drew, picture by picture.
#include <cmath>
#include <string>
#include <vector>

#include "../flight/FlightFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/UiDrawList.h"
#include "game/core/Tags.h"

namespace hudtest {

// One drawn quad: its centre and size in GUI pixels (origin top-left) and its tint.
struct Drawn {
  engine::Texture2D* texture;
  engine::Vector2 centre;
  engine::Vector2 size;
  engine::Color color;
  float angle;  // of its top edge, degrees, clockwise on screen
};

class World : public flighttest::World {
 protected:
  void SetUp() override {
    flighttest::World::SetUp();
    engine::RegisterUi();
    engine::StartUi();
    engine::Screen::SetSize(1280, 720);
  }

  static engine::Texture2D* Picture(const std::string& path) { return engine::Texture2D::Load(path); }

  // Runs OnGUI of each component in order, as the frame's GUI pass does.
  static std::vector<Drawn> Pass(const std::vector<engine::Component*>& components) {
    engine::UiDrawList list;
    engine::GUI::BeginPass(&list);
    for (engine::Component* c : components) {
      engine::GUI::BeginComponent();
      c->OnGUI();
    }
    engine::GUI::EndPass();
    std::vector<Drawn> out;
    const float h = static_cast<float>(engine::Screen::height());
    for (const auto& cmd : list.commands())
      for (int v = cmd.first; v + 5 < cmd.first + cmd.count; v += 6) {
        const engine::UiVertex& bl = list.vertices()[v];
        const engine::UiVertex& tl = list.vertices()[v + 1];
        const engine::UiVertex& tr = list.vertices()[v + 2];
        const engine::UiVertex& br = list.vertices()[v + 5];
        const engine::Vector2 centre{(tl.x + br.x) / 2, h - (tl.y + br.y) / 2};
        const engine::Vector2 size{engine::Vector2::Distance({tl.x, tl.y}, {tr.x, tr.y}),
                                   engine::Vector2::Distance({bl.x, bl.y}, {tl.x, tl.y})};
        const float angle = std::atan2(-(tr.y - tl.y), tr.x - tl.x) * 180.0f / 3.14159265f;
        out.push_back({cmd.texture, centre, size, {bl.r, bl.g, bl.b, bl.a}, angle});
      }
    return out;
  }
  static std::vector<Drawn> Of(const std::vector<Drawn>& all, engine::Texture2D* picture) {
    std::vector<Drawn> out;
    for (const Drawn& d : all)
      if (d.texture == picture) out.push_back(d);
    return out;
  }

  // A camera tagged as the main one, at `position` looking along `forward`.
  static engine::GameObject* MainCamera(engine::Vector3 position, engine::Vector3 forward = engine::Vector3::forward()) {
    engine::GameObject* g = Make("Main Camera");
    g->SetTag(std::string(game::Tags::MainCamera));
    g->transform().SetPositionAndRotation(position, engine::Quaternion::LookRotation(forward));
    g->AddComponent<engine::Camera>()->farClipPlane = 5000;
    Enter(g);
    return g;
  }
  static engine::GameObject* Tagged(const std::string& tag, engine::Vector3 position) {
    engine::GameObject* g = Make(tag + " object");
    g->SetTag(tag);
    g->transform().SetPosition(position);
    Enter(g);
    return g;
  }
};

}  // namespace hudtest
