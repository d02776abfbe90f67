/*
 * Hands a listener's enabling and disabling to Audio, which picks the one heard.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioListener::OnEnable() { Audio::ListenerEnabled(*this); }
void AudioListener::OnDisable() { Audio::ListenerDisabled(*this); }

}  // namespace engine
