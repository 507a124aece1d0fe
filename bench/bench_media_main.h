// The entry of the benchmarks that run on the generated media: --media=DIR, else the media
// folder beside the build's bench/ folder; every other argument goes to Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <system_error>

// Takes --media=DIR out of the arguments and gives the media folder.
inline std::filesystem::path TakeBenchMediaFolder(int& argc, char** argv) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  const std::filesystem::path program = error ? std::filesystem::path(argv[0]) : self;
  std::filesystem::path media = program.parent_path().parent_path() / "media";
  constexpr const char* kMediaFlag = "--media=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kMediaFlag, std::strlen(kMediaFlag)) == 0) {
      media = argv[i] + std::strlen(kMediaFlag);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return media;
}

// Runs the registered benchmarks with the remaining arguments.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
