/*
 * Joins title and text with a colon in the label once, at Start, dropping an empty title.
 */
#include "game/level/LevelBriefing.h"

#include "engine/ui/Text.h"

namespace game {

void LevelBriefing::Describe(engine::Describer& d) {
  d.Field("Title", Title);
  d.Field("Text", Text);
  d.Field("Label", Label);
}

void LevelBriefing::Start() {
  if (Label) Label->text = Title.empty() ? Text : Title + ": " + Text;
}

}  // namespace game
