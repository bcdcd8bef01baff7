#pragma once
// The process-wide audio engine: one synthesiser for every note player, the
// sounds, one output. It starts on first use (a NotePlayer or a Sound) or when
// the run-time starts it, and ends with ShutdownEngine or the process.
//
// Settings from the environment:
//   TONLOOM_SOUNDFONT=<file.sf2>      the SoundFont to load (nothing else is tried)
//   TONLOOM_AUDIO_CAPTURE=<file.wav>  the mixed output, also written to a WAV file
//   SDL_AUDIODRIVER=dummy             the silent real-time output, no device
//
// Threads: any thread may call these but the audio thread, which must not wait
// on the engine. None of them checks for a stop of the calling run.

namespace platform::audio {

// Starts the engine if it has not started (opens the output); the SoundFont
// loads in the background.
void StartEngine();
// Switches every note off, closes the output and finishes the capture file.
// Nothing sounds after it; further notes and sounds are ignored. Waits for a
// SoundFont load under way, and for the block being rendered. Also at exit.
void ShutdownEngine();

// The rate of the synthesiser, the sounds and the output, in frames per second.
// This and the latency are constants: the audio thread may read them too.
int SampleRate();
// How long after its send time a note message sounds.
double FixedLatencyMicroseconds();
// The monotonic time (MonotonicMicroseconds) of frame 0 of the output, which
// is also the first frame of the capture file. Starts the engine.
double TimelineOriginMicroseconds();

// For tests and benchmarks.
// Voices sounding in the synthesiser after the last block rendered.
int ActiveVoiceCount();
// Waits until the SoundFont load has ended; true when notes can sound.
bool WaitForSynth();
// True while the output is paused because nothing sounds.
bool OutputPaused();
// True on the thread that renders the audio: one that an output (or a test
// or benchmark rendering by hand) marked with MarkAudioThread; the mark stays
// for the thread's life. Any thread, the audio thread included; never waits.
bool IsAudioThread();

}  // namespace platform::audio
