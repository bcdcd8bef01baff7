/*
 * Decodes an MP3 file with libmpg123 into float samples at the file's own rate and channel count,
 * then converts them through SDL audio streams into interleaved stereo at the requested rate.
 * State owns the descriptor, the decoder and up to two conversion streams. The constructor decodes
 * until some frames are buffered. Read alternates between taking buffered frames and decoding
 * another stretch, and Rewind reopens the decoder at the first byte.
 */
#include "platform/audio/Mp3Decoder.h"

#include <SDL.h>
#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Exceptions.h"

namespace platform::audio {
namespace {

struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

using Stream = std::unique_ptr<SDL_AudioStream, StreamDeleter>;

// One stereo frame is two floats, 8 bytes; SDL counts its streams in bytes, so 4096 available
// bytes are 512 frames.
constexpr int kFrameBytes = 2 * sizeof(float);

// A stream not made yet counts as empty, the same as a drained one.
int FramesIn(const Stream& stream) { return stream ? SDL_AudioStreamAvailable(stream.get()) / kFrameBytes : 0; }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

struct Mp3Decoder::State {
  State(const std::string& path, int rate) : what("the sound file " + Quoted(path)), rate(rate) {}
  ~State() {
    decoder.reset();
    if (fd >= 0) close(fd);
  }

  void OpenFile(const std::string& path);
  void OpenDecoder();
  void DecodeMore();
  int Take(float* out, int frames);
  int Buffered() const { return FramesIn(draining) + FramesIn(stream); }

  const std::string what;  // for messages
  const int rate;
  int fd = -1;
  std::unique_ptr<mpg123_handle, HandleDeleter> decoder;
  // A change of format mid-file flushes the conversion so far into draining,
  // which is read out before the new one.
  Stream stream, draining;
  // Tells a damaged tail after some audio, which just ends the sound, from a file with no
  // decodable audio at all, which is an error.
  bool decodedAny = false;
  bool done = false;
  unsigned char buffer[16384];
};

void Mp3Decoder::State::OpenFile(const std::string& path) {
  fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IOException("cannot open " + what + ": " + std::strerror(errno));
  struct stat info;
  if (fstat(fd, &info) != 0) throw IOException("cannot read " + what + ": " + std::strerror(errno));
  // The folder test comes before the regular-file test so that a folder gets its own message; an
  // empty file is a format error, not an I/O one.
  if (S_ISDIR(info.st_mode)) throw IOException("cannot open " + what + ": it is a folder");
  if (!S_ISREG(info.st_mode)) throw IOException("cannot open " + what + ": it is not a regular file");
  if (info.st_size == 0) throw UnsupportedFormatException(what + " is empty");
}

// A decoder fresh from the file's first byte: the same state for every pass.
void Mp3Decoder::State::OpenDecoder() {
  decoder.reset();
  if (lseek(fd, 0, SEEK_SET) != 0) throw IOException("cannot read " + what + ": " + std::strerror(errno));
  int error = MPG123_OK;
  decoder.reset(mpg123_new(nullptr, &error));
  if (!decoder) throw UnsupportedFormatException("cannot decode " + what + ": " + mpg123_plain_strerror(error));
  mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Float output at whatever rate and channel count the file has.
  mpg123_format_none(decoder.get());
  const long* rates;
  std::size_t rateCount;
  mpg123_rates(&rates, &rateCount);
  // Every rate the library supports is allowed, in mono or stereo float, so the decoder never
  // resamples and SDL does all the conversion.
  for (std::size_t i = 0; i < rateCount; ++i)
    mpg123_format(decoder.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_fd(decoder.get(), fd) != MPG123_OK)
    throw UnsupportedFormatException("cannot decode " + what + ": " + mpg123_strerror(decoder.get()));
  // Unread converted frames are dropped; the first read of the new pass reports the format again
  // and builds a fresh stream.
  stream.reset();
  draining.reset();
  done = false;
}

void Mp3Decoder::State::DecodeMore() {
  std::size_t bytes = 0;
  int status = mpg123_read(decoder.get(), buffer, sizeof buffer, &bytes);
  if (status == MPG123_NEW_FORMAT) {
    long fileRate;
    int channels, encoding;
    mpg123_getformat(decoder.get(), &fileRate, &channels, &encoding);
    // Flushing pushes out the frames the converter still holds back, and draining keeps them to be
    // read before the new format's frames.
    if (stream) {
      SDL_AudioStreamFlush(stream.get());
      draining = std::move(stream);
    }
    stream.reset(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), static_cast<int>(fileRate),
                                    AUDIO_F32SYS, 2, rate));
  }
  if (bytes > 0 && stream) {
    SDL_AudioStreamPut(stream.get(), buffer, static_cast<int>(bytes));
    decodedAny = true;
  }
  if (status == MPG123_OK || status == MPG123_NEW_FORMAT) return;
  // The end, or a damaged or cut-off tail, which ends the sound; nothing
  // decodable at all is an error.
  if (status != MPG123_DONE && !decodedAny)
    throw UnsupportedFormatException(what + " holds no MPEG audio: " + mpg123_strerror(decoder.get()));
  done = true;
  // The final flush releases the converter's held-back tail, so the last frames are not lost.
  if (stream) SDL_AudioStreamFlush(stream.get());
}

int Mp3Decoder::State::Take(float* out, int frames) {
  // Draining is emptied first, so frames come out in file order across a format change.
  Stream& from = FramesIn(draining) > 0 ? draining : stream;
  int available = FramesIn(from);
  if (available == 0) return 0;
  int got = SDL_AudioStreamGet(from.get(), out, std::min(available, frames) * kFrameBytes);
  return std::max(got, 0) / kFrameBytes;
}

Mp3Decoder::Mp3Decoder(const std::string& path, int rate) : state_(std::make_unique<State>(path, rate)) {
  state_->OpenFile(path);
  state_->OpenDecoder();
  while (state_->Buffered() == 0 && !state_->done) state_->DecodeMore();
  if (state_->Buffered() == 0)
    throw UnsupportedFormatException(state_->what + " holds no MPEG audio frames");
}

Mp3Decoder::~Mp3Decoder() = default;

int Mp3Decoder::Read(float* out, int frames) {
  int read = 0;
  while (read < frames) {
    int got = state_->Take(out + 2 * read, frames - read);
    read += got;
    if (got == 0) {
      // Take gave nothing: once decoding is done the request ends short, otherwise one more
      // stretch is decoded. Asking for 1024 frames with 700 buffered takes 700, then decodes and
      // takes up to 324 more.
      if (state_->done) break;
      state_->DecodeMore();
    }
  }
  return read;
}

void Mp3Decoder::Rewind() { state_->OpenDecoder(); }

}  // namespace platform::audio
