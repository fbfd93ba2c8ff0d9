// Include files are the user's own files: any content must be cut or formatted without a
// crash. The input is written to a temporary file and processed from there.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/context.h"
#include "generator/include_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() /
       ("qc-fuzz-include-" + std::to_string(::getpid()) + ".htm"))
          .string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  static qc::CoreContext context;
  (void)qc::ProcessIncludeFile(path, size % 2 == 0, context.env());
  std::remove(path.c_str());
  return 0;
}
