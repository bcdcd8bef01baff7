// Where each note starts in the captured sound, found by rebuilding the sound.
//
// The engine's synthesiser mixes its voices by adding them, and FluidSynth
// renders a note the same way wherever it starts, as long as it starts on one
// of its 64-frame block boundaries. So the capture is the sum of the run's
// notes, each rendered alone from its first frame and laid in at the frame
// where the engine started it. Step by step, the frames of the step's
// messages are the ones whose sum, with every note before them where it was
// found, matches the capture best; at the right frames the match is exact but
// for the capture's 16-bit rounding. No threshold is involved, so a slow
// attack such as the organ's (the application's instrument) costs nothing in
// precision.
//
// Where the output fell too far behind and skipped ahead, the capture holds a
// stretch of zeros that the synthesiser never rendered; the sound is rebuilt
// on the synthesiser's own frames, without those stretches.
#include "bench/Onsets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Synth.h"

namespace bench {
namespace {

using platform::audio::NoteMessage;
using platform::testing::TappedNote;
using Frames = std::int64_t;

constexpr Frames kBlock = 64;       // FluidSynth starts a note at such a boundary
constexpr double kNearMs = 20;      // where a message is looked for first, around its nominal frame
constexpr double kFarMs = 100;      // and then, when nothing near matches (the output's give-up)
constexpr double kMatchMs = 20;     // how much sound after a step the match takes in
constexpr double kBurstGapMs = 20;  // the messages of one step are sent closer together than this
constexpr double kExact = 1e-4;     // a match is exact when what is left is this small a part

// The capture on the synthesiser's frames: left plus right, without the
// stretches the output skipped (zeros that begin abruptly, amid sound).
struct Track {
  std::vector<float> sound;
  std::vector<std::pair<Frames, Frames>> skipped;  // (capture frame, length), in order
  int rate = 0;

  static Track Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Track t;
    if (bytes.size() < 44) return t;
    std::uint32_t rate = 0;
    std::memcpy(&rate, &bytes[24], 4);
    t.rate = static_cast<int>(rate);
    std::vector<std::int16_t> pcm((bytes.size() - 44) / 2);
    std::memcpy(pcm.data(), &bytes[44], pcm.size() * 2);
    const auto frames = static_cast<Frames>(pcm.size() / 2);
    auto silent = [&](Frames f) { return pcm[2 * f] == 0 && pcm[2 * f + 1] == 0; };
    auto loudBefore = [&](Frames f) {
      for (Frames b = std::max<Frames>(0, f - 16); b < f; ++b)
        if (std::abs(pcm[2 * b]) + std::abs(pcm[2 * b + 1]) > 32) return true;
      return false;
    };
    for (Frames f = 0; f < frames;) {
      Frames end = f;
      while (end < frames && silent(end)) ++end;
      if (end == f) {
        t.sound.push_back(static_cast<float>(pcm[2 * f] + pcm[2 * f + 1]) / 32767.0f);
        ++f;
        continue;
      }
      if (end - f >= 256 && end < frames && loudBefore(f))
        t.skipped.push_back({f, end - f});
      else
        t.sound.insert(t.sound.end(), static_cast<std::size_t>(end - f), 0.0f);
      f = end;
    }
    return t;
  }

  // The synthesiser's frame for a frame of the capture (the first one after
  // a skipped stretch, for a frame within it), and back.
  double Rendered(double captureFrame) const {
    double frame = captureFrame;
    for (auto [at, length] : skipped)
      if (captureFrame > static_cast<double>(at))
        frame -= std::min(static_cast<double>(length), captureFrame - static_cast<double>(at));
    return frame;
  }
  double Captured(Frames renderedFrame) const {
    Frames frame = renderedFrame;
    for (auto [at, length] : skipped)
      if (frame >= at) frame += length;
    return static_cast<double>(frame);
  }
};

// A note as the tap saw it: from the message that starts it to the one that
// ends it (a note-off, or the same key started again), if any.
struct Note {
  int channel;
  std::int64_t key, velocity;
  std::size_t on;
  std::ptrdiff_t off = -1;
};

// Notes rendered alone by a synthesiser set up as the engine's, each from its
// first frame, left plus right. The thread that makes it renders with it, by
// hand: that thread is this synthesiser's audio thread.
class NoteRenderer {
 public:
  NoteRenderer(int rate, const std::map<int, int>& programs) : synth_(platform::audio::Synth::Load(rate)) {
    platform::audio::MarkAudioThread();
    if (!synth_) return;
    for (auto [channel, program] : programs) {
      synth_->Pin(program);
      synth_->Apply({0, NoteMessage::Kind::Program, static_cast<std::uint8_t>(channel),
                     static_cast<std::uint8_t>(program), 0});
    }
  }
  bool Ready() const { return synth_ != nullptr; }

  // The note ended `offAfter` frames after its start (a multiple of kBlock),
  // to its last sound; or, with offAfter -1, not ended, for `frames` frames.
  const std::vector<float>& Sound(std::size_t id, const Note& note, Frames offAfter, Frames frames) {
    auto [it, made] = cache_.try_emplace({id, offAfter});
    if (made) it->second = Render(note, offAfter, frames);
    return it->second;
  }

 private:
  std::vector<float> Render(const Note& note, Frames offAfter, Frames frames) {
    auto message = [&](NoteMessage::Kind kind) {
      return NoteMessage{0, kind, static_cast<std::uint8_t>(note.channel),
                         static_cast<std::uint8_t>(note.key), static_cast<std::uint8_t>(note.velocity)};
    };
    std::vector<float> sound;
    float block[2 * kBlock];
    auto render = [&] {
      synth_->Render(block, kBlock);
      for (Frames i = 0; i < kBlock; ++i) sound.push_back(block[2 * i] + block[2 * i + 1]);
    };
    synth_->Apply(message(NoteMessage::Kind::NoteOn));
    const Frames until = offAfter < 0 ? frames : offAfter;
    while (static_cast<Frames>(sound.size()) < until) render();
    synth_->Apply(message(NoteMessage::Kind::NoteOff));
    // An ended note to its last sound; a note not ended is silenced unheard for the next.
    while (synth_->ActiveVoices() > 0)
      if (offAfter >= 0)
        render();
      else
        synth_->Render(block, kBlock);
    return sound;
  }

  std::unique_ptr<platform::audio::Synth> synth_;
  std::map<std::pair<std::size_t, Frames>, std::vector<float>> cache_;
};

// The rebuilding, step by step.
class Rebuild {
 public:
  Rebuild(const Track& track, NoteRenderer& renderer, const std::vector<TappedNote>& sent, double origin,
          double latency)
      : track_(track), renderer_(renderer), at_(sent.size(), -1), starts_(sent.size()), ends_(sent.size()) {
    for (const auto& m : sent) {
      captureNominal_.push_back((m.sendTime + latency - origin) * track.rate / 1e6);
      nominal_.push_back(track.Rendered(captureNominal_.back()));
    }
    std::map<std::pair<int, std::int64_t>, std::size_t> sounding;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      auto key = std::make_pair(sent[i].channel, sent[i].note);
      if (auto it = sounding.find(key); it != sounding.end()) {
        notes_[it->second].off = static_cast<std::ptrdiff_t>(i);
        ends_[i].push_back(it->second);
        sounding.erase(it);
      }
      if (sent[i].velocity > 0) {
        sounding[key] = notes_.size();
        starts_[i].push_back(notes_.size());
        notes_.push_back({sent[i].channel, sent[i].note, sent[i].velocity, i});
      }
    }
  }

  // Places every step's messages in turn, then once more, each step now
  // against all the others where the first round found them: a step that the
  // output played late may sound close to the next one.
  void Run(const std::vector<TappedNote>& sent, OnsetErrors& result) {
    std::vector<std::pair<std::size_t, std::size_t>> steps;  // [begin, end) of messages
    for (std::size_t begin = 0, i = 0; i < sent.size(); ++i)
      if (i + 1 == sent.size() || sent[i + 1].sendTime - sent[i].sendTime >= kBurstGapMs * 1000) {
        bool audible = false;
        for (std::size_t m = begin; m <= i; ++m) audible |= !starts_[m].empty() || !ends_[m].empty();
        if (audible) steps.push_back({begin, i + 1});
        begin = i + 1;
      }
    for (int round = 0; round < 2; ++round) {
      for (std::size_t s = 0; s < steps.size(); ++s) {
        auto [begin, end] = steps[s];
        // In the first round the match stops short of the next step, not yet placed.
        const double until =
            round == 0 && s + 1 < steps.size() ? nominal_[steps[s + 1].first] - kBlock : INFINITY;
        double left = Place(begin, end, kNearMs, until);
        if (left > kExact) left = std::min(left, Place(begin, end, kFarMs, until));
        if (round == 0) continue;
        if (left > kExact) ++result.inexact;
        for (std::size_t m = begin; m < end; ++m)
          if (!starts_[m].empty())
            result.ms.push_back((track_.Captured(at_[m]) - captureNominal_[m]) * 1000 / track_.rate);
      }
    }
  }

 private:
  Frames Ms(double ms) const { return static_cast<Frames>(std::llround(ms * track_.rate / 1000)); }

  // Finds the frames of messages [begin, end) within `reach` ms of their
  // nominal frames, matching the sound up to `until` at most; returns the
  // part of the sound the best match leaves.
  double Place(std::size_t begin, std::size_t end, double reach, double until) {
    const auto last = std::min(static_cast<double>(track_.sound.size()), until);
    const Frames lo = std::max<Frames>(0, static_cast<Frames>(nominal_[begin]) - Ms(reach));
    const Frames hi =
        std::min(static_cast<Frames>(last), static_cast<Frames>(nominal_[end - 1]) + Ms(reach + kMatchMs));
    if (hi <= lo) return 0;

    // The other notes placed so far.
    std::vector<double> others(static_cast<std::size_t>(hi - lo), 0.0);
    auto here = [&](std::ptrdiff_t m) {
      return m >= static_cast<std::ptrdiff_t>(begin) && m < static_cast<std::ptrdiff_t>(end);
    };
    for (std::size_t id = 0; id < notes_.size(); ++id) {
      const Note& n = notes_[id];
      const Frames on = at_[n.on], off = n.off >= 0 ? at_[static_cast<std::size_t>(n.off)] : -1;
      if (here(static_cast<std::ptrdiff_t>(n.on)) || here(n.off) || on < 0 || on >= hi) continue;
      if (off >= 0 && off + Ms(2000) < lo) continue;  // long died away
      Add(others, lo, id, on, off >= 0 ? off - on : -1);
    }

    // Every placing that one shift of the messages' nominal frames gives, each
    // rounded to the nearest of FluidSynth's blocks once their phase is known:
    // a placing changes only where a message's frame crosses a midpoint.
    const Frames grid = phase_ < 0 ? 1 : kBlock;
    const double half = static_cast<double>(grid) / 2, base = phase_ < 0 ? 0 : static_cast<double>(phase_);
    auto onGrid = [&](double frame) {
      return static_cast<Frames>(base + std::floor((frame - base + half) / static_cast<double>(grid)) *
                                            static_cast<double>(grid));
    };
    std::set<std::vector<Frames>> placings;
    const double farthest = static_cast<double>(Ms(reach));
    std::vector<double> shifts{-farthest};
    for (std::size_t m = begin; m < end; ++m)
      for (Frames b = onGrid(nominal_[m] - farthest); b <= onGrid(nominal_[m] + farthest) + grid; b += grid)
        shifts.push_back(static_cast<double>(b) - half - nominal_[m] + 1e-3);
    for (double shift : shifts) {
      if (std::abs(shift) > farthest) continue;
      std::vector<Frames> placing;
      for (std::size_t m = begin; m < end; ++m) placing.push_back(onGrid(nominal_[m] + shift));
      placings.insert(placing);
    }

    double energy = 0, best = INFINITY;
    for (Frames f = lo; f < hi; ++f)
      energy += track_.sound[static_cast<std::size_t>(f)] * track_.sound[static_cast<std::size_t>(f)];
    for (const auto& placing : placings) {
      std::vector<double> sum = others;
      for (std::size_t m = begin; m < end; ++m) {
        const Frames frame = placing[m - begin];
        for (std::size_t id : ends_[m])
          Add(sum, lo, id, at_[notes_[id].on], std::max<Frames>(0, frame - at_[notes_[id].on]));
        for (std::size_t id : starts_[m]) {
          const Frames off = notes_[id].off >= 0 ? at_[static_cast<std::size_t>(notes_[id].off)] : -1;
          Add(sum, lo, id, frame, off > frame ? off - frame : -1);
        }
      }
      double left = 0;
      for (Frames f = lo; f < hi; ++f) {
        double d = track_.sound[static_cast<std::size_t>(f)] - sum[static_cast<std::size_t>(f - lo)];
        left += d * d;
      }
      if (left < best) {
        best = left;
        std::copy(placing.begin(), placing.end(), at_.begin() + static_cast<std::ptrdiff_t>(begin));
      }
    }
    // The phase is that of a note's start (other messages may change nothing, and place anywhere).
    for (std::size_t m = begin; m < end && phase_ < 0; ++m)
      if (!starts_[m].empty()) phase_ = at_[m] % kBlock;
    return energy > 0 ? best / energy : 0;
  }

  // Adds note `id`, started at frame `on` and ended `offAfter` frames later
  // (or not), into sum, which holds the frames from lo on.
  void Add(std::vector<double>& sum, Frames lo, std::size_t id, Frames on, Frames offAfter) {
    const Note& n = notes_[id];
    const double until = n.off >= 0 ? nominal_[static_cast<std::size_t>(n.off)] : nominal_.back();
    const Frames horizon = static_cast<Frames>(until - nominal_[n.on]) + Ms(2 * kFarMs + kMatchMs);
    const auto& sound = renderer_.Sound(id, n, offAfter, horizon);
    const Frames hi = lo + static_cast<Frames>(sum.size());
    for (Frames f = std::max(lo, on); f < std::min(hi, on + static_cast<Frames>(sound.size())); ++f)
      sum[static_cast<std::size_t>(f - lo)] += sound[static_cast<std::size_t>(f - on)];
  }

  const Track& track_;
  NoteRenderer& renderer_;
  std::vector<double> captureNominal_,
      nominal_;             // per message, on the capture's and the synthesiser's frames
  std::vector<Frames> at_;  // per message, where it was found
  std::vector<Note> notes_;
  std::vector<std::vector<std::size_t>> starts_, ends_;  // per message, the notes it starts and ends
  Frames phase_ = -1;                                    // of FluidSynth's blocks, once found
};

}  // namespace

std::vector<double> StepStarts(const std::vector<TappedNote>& notes, tonloom7::Tonloom7& window) {
  const int first = window.NotePlayer1()->Channel();
  std::vector<double> starts;
  std::size_t begin = 0;
  for (std::size_t i = 1; i <= notes.size(); ++i) {
    if (i < notes.size() && notes[i].sendTime - notes[i - 1].sendTime < kBurstGapMs * 1000) continue;
    // A step's own three notes come last in its burst, after the previous step's note-offs.
    if (i - begin >= 3 && notes[i - 3].channel == first) starts.push_back(notes[i - 3].sendTime);
    begin = i;
  }
  return starts;
}

OnsetErrors MeasureOnsets(const std::string& capturePath, const std::vector<TappedNote>& sent,
                          const std::map<int, int>& programs, double originMicroseconds,
                          double latencyMicroseconds) {
  OnsetErrors result;
  const Track track = Track::Read(capturePath);
  if (track.sound.empty() || sent.empty()) return result;
  NoteRenderer renderer(track.rate, programs);
  if (!renderer.Ready()) return result;
  result.skips = static_cast<int>(track.skipped.size());
  Rebuild(track, renderer, sent, originMicroseconds, latencyMicroseconds).Run(sent, result);
  return result;
}

}  // namespace bench
