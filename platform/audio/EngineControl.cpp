/*
 * Forwards the engine's control functions and the test seams to the process-wide AudioEngine.
 * Calls that go through AudioEngine::Get start the engine when it has not started. Shutdown and
 * the read-only queries go through IfStarted instead, so they never start it: before the engine
 * exists they do nothing, report 0 voices or 0 time, or report the output as paused.
 */
#include "platform/audio/EngineControl.h"

#include "platform/audio/AudioEngine.h"
#include "platform/testing/Seams.h"

namespace platform::audio {

void StartEngine() { AudioEngine::Get(); }

void ShutdownEngine() {
  if (AudioEngine* engine = AudioEngine::IfStarted()) engine->Shutdown();
}

int SampleRate() { return AudioEngine::kSampleRate; }

double FixedLatencyMicroseconds() { return AudioEngine::kLatencyMicroseconds; }

double TimelineOriginMicroseconds() { return AudioEngine::Get().Origin(); }

int ActiveVoiceCount() {
  AudioEngine* engine = AudioEngine::IfStarted();
  return engine ? engine->ActiveVoices() : 0;
}

bool WaitForSynth() { return AudioEngine::Get().WaitForSynth(); }

bool OutputPaused() {
  AudioEngine* engine = AudioEngine::IfStarted();
  return !engine || engine->Paused();
}

}  // namespace platform::audio

namespace platform::testing {

void SetDirectNoteScheduling(bool direct) { audio::AudioEngine::Get().DirectScheduling(direct); }

double LastNoteAppliedMicroseconds() {
  audio::AudioEngine* engine = audio::AudioEngine::IfStarted();
  return engine ? engine->LastApplied() : 0;
}

int MostVoicesSounding() {
  audio::AudioEngine* engine = audio::AudioEngine::IfStarted();
  return engine ? engine->MostVoices() : 0;
}

}  // namespace platform::testing
