// The benchmark's measuring program; bench/run runs each of its modes in a
// process of its own, so that each measures a fresh application.
#include <cstdio>
#include <string>

namespace bench {
int PlayRun(int argc, char** argv);
int IdleRun(int argc, char** argv);
int TextRun(int argc, char** argv);
int LongRun(int argc, char** argv);
int Startup(int argc, char** argv);
int Floor(int argc, char** argv);
}  // namespace bench

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "play") return bench::PlayRun(argc, argv);
  if (mode == "idle") return bench::IdleRun(argc, argv);
  if (mode == "text") return bench::TextRun(argc, argv);
  if (mode == "long") return bench::LongRun(argc, argv);
  if (mode == "startup") return bench::Startup(argc, argv);
  if (mode == "floor") return bench::Floor(argc, argv);
  std::fprintf(stderr,
               "usage: tonloom_bench play <capture.wav> [direct|spin] | idle | text | long |\n"
               "                     startup <program>... | floor <seconds>\n");
  return 2;
}
