/*
 * Copies the share subject and body from the build settings on Awake; shareText passes them to the
 * platform unless the body is empty.
 */
#include "game/menus/ShareApp.h"

#include "engine/services/Platform.h"
#include "game/menus/BuildSettings.h"

namespace game {

void ShareApp::Describe(engine::Describer& d) { d.Op("shareText", this, &ShareApp::shareText); }

void ShareApp::Awake() {
  subject = BuildSettings::Get().shareSubject;
  body = BuildSettings::Get().shareBody;
}

void ShareApp::shareText() {
  if (body.empty()) return;
  engine::Services::ShareText(subject, body);
}

}  // namespace game
