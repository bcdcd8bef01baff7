#!/usr/bin/env bash
# Makes the small recordings the tests open, into OUTDIR:
#   two_seconds.mp3  a 2.0 s 440 Hz tone, mono, 44100 Hz
#   three_tenths.mp3 the same tone for 0.3 s: a text run that ends within a few steps
#   six_seconds.mp3  the same tone for 6.0 s: longer than a sound's buffer
#   truncated.mp3    the first half of the bytes of six_seconds.mp3
#   garbage.mp3      4096 bytes of repeatable noise that hold no MPEG frame
#   empty.mp3        0 bytes
# The same files on every run. two_seconds.mp3, the file the build waits
# for, is written last so that an interrupted run is made again.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tone SECONDS FILE: a 440 Hz sine at half scale, encoded as 128 kbps MP3.
tone() {
  sox -R -n -r 44100 -c 1 -b 16 "$work/tone.wav" synth "$1" sine 440 vol 0.5
  lame --quiet --noreplaygain -b 128 "$work/tone.wav" "$2"
}

: > "$out/empty.mp3"

# Unsigned 8-bit noise at half scale stays near 0x80, far from 0xFF: no byte
# can start an MPEG frame sync that a decoder could lock onto.
sox -R -r 8000 -n -t raw -e unsigned-integer -b 8 -c 1 "$out/garbage.mp3" \
  synth 4096s whitenoise vol 0.5

tone 6 "$out/six_seconds.mp3"
size=$(stat -c %s "$out/six_seconds.mp3")
head -c $((size / 2)) "$out/six_seconds.mp3" > "$out/truncated.mp3"

tone 0.3 "$out/three_tenths.mp3"

tone 2 "$work/two_seconds.mp3"
mv "$work/two_seconds.mp3" "$out/two_seconds.mp3"
