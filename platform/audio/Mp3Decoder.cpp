#include "platform/audio/Mp3Decoder.h"

#include <SDL.h>
#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/runtime/Exceptions.h"

namespace platform::audio {
namespace {

struct FileCloser {
  int fd;
  ~FileCloser() { close(fd); }
};

struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

// Converts whatever mpg123 produces (its rate, mono or stereo) to stereo at
// `rate`, taking the converted frames out as they come so that the whole sound
// is held once; a change of format mid-file starts a new conversion.
class Converter {
 public:
  explicit Converter(int rate) : rate_(rate) {}

  // `expectedFrames` at the file's rate: room for the whole sound at once.
  void Format(long rate, int channels, std::int64_t expectedFrames) {
    Finish();
    stream_.reset(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), static_cast<int>(rate),
                                     AUDIO_F32SYS, 2, rate_));
    if (expectedFrames > 0) out_.reserve(out_.size() + 2 * static_cast<std::size_t>(expectedFrames * rate_ / rate + 4096));
  }

  void Put(const unsigned char* data, std::size_t bytes) {
    if (!stream_ || bytes == 0) return;
    SDL_AudioStreamPut(stream_.get(), data, static_cast<int>(bytes));
    Take();
  }

  std::vector<float> Samples() {
    Finish();
    return std::move(out_);
  }

 private:
  void Take() {
    int bytes = SDL_AudioStreamAvailable(stream_.get());
    std::size_t at = out_.size();
    out_.resize(at + static_cast<std::size_t>(bytes) / sizeof(float));
    SDL_AudioStreamGet(stream_.get(), out_.data() + at, bytes);
  }

  void Finish() {
    if (!stream_) return;
    SDL_AudioStreamFlush(stream_.get());
    Take();
    stream_.reset();
  }

  const int rate_;
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream_;
  std::vector<float> out_;
};

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::vector<float> DecodeMp3(const std::string& path, int rate) {
  const std::string what = "the sound file " + Quoted(path);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IOException("cannot open " + what + ": " + std::strerror(errno));
  FileCloser closer{fd};
  struct stat info;
  if (fstat(fd, &info) != 0) throw IOException("cannot read " + what + ": " + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) throw IOException("cannot open " + what + ": it is a folder");
  if (!S_ISREG(info.st_mode)) throw IOException("cannot open " + what + ": it is not a regular file");
  if (info.st_size == 0) throw UnsupportedFormatException(what + " is empty");

  int error = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleDeleter> decoder(mpg123_new(nullptr, &error));
  if (!decoder) throw UnsupportedFormatException("cannot decode " + what + ": " + mpg123_plain_strerror(error));
  mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Float output at whatever rate and channel count the file has.
  mpg123_format_none(decoder.get());
  const long* rates;
  std::size_t rateCount;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i)
    mpg123_format(decoder.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_fd(decoder.get(), fd) != MPG123_OK)
    throw UnsupportedFormatException("cannot decode " + what + ": " + mpg123_strerror(decoder.get()));

  Converter converter(rate);
  bool decodedAny = false;
  unsigned char buffer[16384];
  for (;;) {
    std::size_t bytes = 0;
    int status = mpg123_read(decoder.get(), buffer, sizeof buffer, &bytes);
    if (status == MPG123_NEW_FORMAT) {
      long fileRate;
      int channels, encoding;
      mpg123_getformat(decoder.get(), &fileRate, &channels, &encoding);
      // The length a header claims is only believed as far as the file's size
      // allows: no MPEG audio frame holds more than 48 samples per byte.
      std::int64_t claimed = mpg123_length(decoder.get());
      converter.Format(fileRate, channels, std::min<std::int64_t>(claimed, 48 * info.st_size));
    }
    converter.Put(buffer, bytes);
    decodedAny = decodedAny || bytes > 0;
    if (status == MPG123_DONE) break;
    if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
      // A damaged or cut-off tail ends the sound; nothing decodable at all is an error.
      if (decodedAny) break;
      throw UnsupportedFormatException(what + " holds no MPEG audio: " + mpg123_strerror(decoder.get()));
    }
  }
  std::vector<float> samples = converter.Samples();
  if (samples.empty()) throw UnsupportedFormatException(what + " holds no MPEG audio frames");
  return samples;
}

}  // namespace platform::audio
