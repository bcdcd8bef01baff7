/*
 * Each Sound owns a Voice registered with the audio engine, and its controls become atomic stores
 * that the audio thread reads. Play sets the cursor to 0 and wakes the engine, and Stop sets it to
 * -1.
 */
#include "platform/audio/Sound.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundVoice.h"
#include "platform/threads/Thread.h"

namespace platform {

using audio::AudioEngine;

Ref<Sound> Sound::Open(const std::string& path) {
  AudioEngine& engine = AudioEngine::Get();
  auto voice = std::make_shared<Voice>(path, AudioEngine::kSampleRate);
  engine.AddSound(voice.get());
  Ref<Sound> sound(new Sound());
  sound->voice_ = std::move(voice);
  return sound;
}

Sound::~Sound() {
  if (voice_) AudioEngine::Get().RemoveSound(voice_.get());
}

void Sound::Play() {
  CheckForStop();
  voice_->cursor.store(0);
  AudioEngine::Get().Wake();
}

void Sound::Stop() { voice_->cursor.store(-1); }

bool Sound::IsPlaying() const {
  CheckForStop();
  return voice_->cursor.load() >= 0;
}

std::int64_t Sound::Volume() const { return voice_->volume.load(); }

void Sound::Volume(std::int64_t volume) {
  // Clamped here so the audio thread only ever sees 0 to 100: 150 becomes 100, and -5 becomes 0.
  voice_->volume.store(static_cast<int>(std::clamp<std::int64_t>(volume, 0, 100)));
}

}  // namespace platform
