#!/usr/bin/env bash
# Makes resources/tonloom_7_with_text.mp3, the recording that text mode plays,
# by speaking resources/tonloom_7_with_text.txt.
#
# The text's first paragraph is the title; paragraphs are separated by blank
# lines. Each line is spoken on its own so that the pauses between lines and
# paragraphs are ours and the same on every run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
text=$root/resources/tonloom_7_with_text.txt
out=$root/resources/tonloom_7_with_text.mp3

voice=en-gb-x-rp
words_per_minute=135
pitch=42
line_pause=0.45     # seconds after each line
paragraph_pause=1.4 # seconds after each paragraph, the title included
tail=2.0            # seconds of room for the reverb to fade
min_seconds=60
max_seconds=120

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One WAV per line, each followed by its pause; the list keeps their order.
parts=()
mapfile -t lines < <(sed 's/[[:space:]]*$//' "$text")
lines+=("") # so the last line ends a paragraph
for i in "${!lines[@]}"; do
  line=${lines[$i]}
  [ -n "$line" ] || continue
  spoken=$work/$(printf "line_%03d" "$i").wav
  espeak-ng -v "$voice" -s "$words_per_minute" -p "$pitch" -w "$spoken.raw.wav" -- "$line"
  pause=$line_pause
  [ -n "${lines[$((i + 1))]}" ] || pause=$paragraph_pause
  sox "$spoken.raw.wav" "$spoken" pad 0 "$pause"
  parts+=("$spoken")
done

# Gentle room, stereo at 44.1 kHz, peaks just under full scale. -G leaves
# headroom for the filters; -R keeps the dither repeatable, so the same text
# gives the same file.
sox -G -R "${parts[@]}" -b 16 "$work/spoken.wav" \
  highpass 70 pad 0.5 "$tail" channels 2 reverb 22 50 55 norm -1 rate -v 44100

lame --quiet --noreplaygain -b 112 -m j "$work/spoken.wav" "$work/recording.mp3"

seconds=$(soxi -D "$work/recording.mp3")
if ! awk -v s="$seconds" -v lo="$min_seconds" -v hi="$max_seconds" 'BEGIN { exit !(s >= lo && s <= hi) }'; then
  echo "make_recording: ${seconds}s is outside ${min_seconds}-${max_seconds}s; adjust the text or pauses" >&2
  exit 1
fi

mv "$work/recording.mp3" "$out"
echo "$out: ${seconds}s, $(stat -c %s "$out") bytes"
