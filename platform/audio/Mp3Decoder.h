#pragma once
// Decoding an MP3 file into stereo float frames at a given rate (libmpg123 for
// the decoding, SDL's audio stream for the conversion).

#include <string>
#include <vector>

namespace platform::audio {

// The whole file, left and right interleaved. A file that ends early gives
// what it holds. Raises IOException when the file cannot be read (missing,
// unreadable, a folder) and UnsupportedFormatException when it holds no MPEG
// audio (empty, or no frame found); the message names the file and the reason.
std::vector<float> DecodeMp3(const std::string& path, int rate);

}  // namespace platform::audio
