#include "platform/audio/Synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/EngineControl.h"
#include "platform/files/FolderItem.h"

namespace platform::audio {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* kInstallHint = "install the package fluid-soundfont-gm";

// FluidSynth's errors while loading become part of our one message; nothing
// of FluidSynth's own goes to the terminal.
thread_local std::string* loadErrors = nullptr;

void CollectError(int, const char* message, void*) {
  if (loadErrors) {
    if (!loadErrors->empty()) *loadErrors += "; ";
    *loadErrors += message;
  }
}

void RouteFluidSynthLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_PANIC, CollectError, nullptr);
    fluid_set_log_function(FLUID_ERR, CollectError, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

std::optional<fs::path> SoundFontInResources() {
  Ref<FolderItem> resources = _GetApplicationBundleResources();
  if (!resources) return std::nullopt;
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(resources->Path(), error))
    if (entry.path().extension() == ".sf2" && entry.is_regular_file(error)) found.push_back(entry.path());
  if (found.empty()) return std::nullopt;
  return *std::min_element(found.begin(), found.end());
}

// The SoundFont to load, or nullopt with the reason in *complaint.
std::optional<fs::path> FindSoundFont(std::string* complaint) {
  if (const char* named = std::getenv("TONLOOM_SOUNDFONT"); named && *named) {
    if (fs::exists(named)) return fs::path(named);
    *complaint = "the SoundFont " + std::string(named) + " named by TONLOOM_SOUNDFONT does not exist; " +
                 "point TONLOOM_SOUNDFONT at a General MIDI .sf2 file, or unset it and " + kInstallHint;
    return std::nullopt;
  }
  if (auto bundled = SoundFontInResources()) return bundled;
  if (fs::exists(kSystemSoundFont)) return fs::path(kSystemSoundFont);
  *complaint = std::string("no General MIDI SoundFont found (no TONLOOM_SOUNDFONT, no .sf2 file in the "
                           "application's Resources folder, no ") +
               kSystemSoundFont + "); " + kInstallHint;
  return std::nullopt;
}

void Complain(const std::string& complaint) {
  std::fprintf(stderr, "Tonloom: %s. Notes will be silent.\n", complaint.c_str());
}

}  // namespace

std::unique_ptr<Synth> Synth::Load(int rate) {
  RouteFluidSynthLog();
  std::string complaint;
  std::optional<fs::path> path = FindSoundFont(&complaint);
  if (!path) {
    Complain(complaint);
    return nullptr;
  }
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // FluidSynth's default of 256 voices is more than the audio thread should
  // ever render, and in a flood of notes it steals voices faster than its
  // bookkeeping follows: its count of sounding voices then stays above zero
  // for good, and the output never pauses again. 64 is more than the general
  // MIDI minimum of 24 and keeps the count true.
  fluid_settings_setint(settings, "synth.polyphony", 64);
  // The library's default gain of 0.2 leaves three soft notes at -22 dBFS;
  // 0.6 puts them at a listening level beside the recording at volume 30.
  fluid_settings_setnum(settings, "synth.gain", 0.6);
  // In Debian's build FluidSynth's reverb and chorus run in an OpenMP parallel
  // region that wakes a team of threads and allocates on every block: not what
  // the audio thread may do, and four times the CPU of the voices.
  fluid_settings_setint(settings, "synth.reverb.active", 0);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);

  // Without a reset no channel selects a program yet: samples load only for
  // the programs the note players ask for.
  std::string errors = "not a SoundFont 2 file";
  int font = FLUID_FAILED;
  if (fluid_is_soundfont(path->c_str())) {
    errors.clear();
    loadErrors = &errors;
    font = fluid_synth_sfload(synth, path->c_str(), 0);
    loadErrors = nullptr;
  }
  if (font == FLUID_FAILED) {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    Complain("the SoundFont " + path->string() + " could not be loaded (" + errors + "); " + kInstallHint +
             " or point TONLOOM_SOUNDFONT at a valid .sf2 file");
    return nullptr;
  }
  return std::unique_ptr<Synth>(new Synth(settings, synth, font));
}

Synth::~Synth() {
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

void Synth::Pin(int program) { fluid_synth_pin_preset(synth_, font_, 0, program); }

void Synth::Apply(const NoteMessage& m) {
  switch (m.kind) {
    case NoteMessage::Kind::NoteOn: fluid_synth_noteon(synth_, m.channel, m.key, m.value); break;
    case NoteMessage::Kind::NoteOff: fluid_synth_noteoff(synth_, m.channel, m.key); break;
    case NoteMessage::Kind::AllNotesOff: fluid_synth_all_notes_off(synth_, m.channel); break;
    case NoteMessage::Kind::Program: fluid_synth_program_select(synth_, m.channel, font_, 0, m.key); break;
  }
}

void Synth::Render(float* samples, int frames) {
  assert(IsAudioThread());
  fluid_synth_write_float(synth_, frames, samples, 0, 2, samples, 1, 2);
  rendered_ += frames;
}

std::int64_t Synth::FramesBeforeNearestBlock(std::int64_t ahead) const {
  constexpr std::int64_t kBlock = 64;
  std::int64_t due = rendered_ + ahead;
  if (due <= rendered_) return 0;
  std::int64_t nearest = (due + kBlock / 2) / kBlock * kBlock;
  return std::max<std::int64_t>(0, nearest - rendered_);
}

int Synth::ActiveVoices() const { return fluid_synth_get_active_voice_count(synth_); }

}  // namespace platform::audio
