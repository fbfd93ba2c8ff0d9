// Runs a fuzz target over saved inputs instead of searching for new ones: every file named
// on the command line, and every file below a folder named there, is fed once to
// LLVMFuzzerTestOneInput, in name order. A target that finds a fault aborts (or a
// sanitizer stops it), so the exit code tells; the input being run is printed first.
// Fails when it finds no input at all, since that means its folders are misnamed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path named = argv[i];
    std::error_code ec;
    if (fs::is_directory(named, ec)) {
      for (const auto& entry : fs::recursive_directory_iterator(named, ec))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else if (fs::is_regular_file(named, ec)) {
      inputs.push_back(named);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<fs::path> inputs = Inputs(argc, argv);
  if (inputs.empty()) {
    std::cerr << "replay: no inputs found in the folders given\n";
    return 1;
  }
  for (const fs::path& input : inputs) {
    std::cerr << "replay: " << input.string() << std::endl;
    std::ifstream in(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
      std::cerr << "replay: cannot read " << input.string() << '\n';
      return 1;
    }
    // A buffer of exactly the input's size, as the fuzzer passes it, so that reading past
    // its end is caught.
    const auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
  }
  std::cerr << "replay: " << inputs.size() << " inputs ran clean\n";
  return 0;
}
