#pragma once
// Every test starts from an empty world with the render components registered. GL
// tests draw small offscreen frames on the software renderer, so they run with no
// display.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace rendertest {

class RenderTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Render::RegisterComponents();
    engine::World::Get().Clear();
    engine::Time::Reset();
    engine::RenderSettings::Reset();
    engine::Screen::SetSize(160, 90);
  }
  void TearDown() override {
    engine::World::Get().Clear();
    engine::Render::Shutdown();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Engine::RunFrame(1.0f / 60.0f);
  }
  // Opens a 160x90 offscreen frame; false (with the reason) when GL is missing.
  static bool Offscreen(std::string& error) {
    engine::RenderOptions o;
    o.offscreen = true;
    o.width = 160;
    o.height = 90;
    return engine::Render::Init(o, error);
  }
  static void Headless() {
    engine::RenderOptions o;
    o.headless = true;
    o.width = 160;
    o.height = 90;
    std::string error;
    engine::Render::Init(o, error);
  }
  static std::vector<std::uint8_t> Pixels() { return engine::Render::renderer()->ReadPixels(); }
};

}  // namespace rendertest
