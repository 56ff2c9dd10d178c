// The program's options and the cloud fault rules: the input's lines as the command line. Every outcome is options
// or an error message; an accepted fault text is accepted again, rule for rule.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/options/ProgramOptions.h"
#include "services/cloud/CloudFaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words{"valdrenn-game"};
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  const Frontend::ParsedOptions parsed = Frontend::ParseProgramOptions(static_cast<int>(words.size()), argv.data());
  if (!parsed.error.empty() && parsed.error.size() > 10000) std::abort();
  if (const std::optional<std::string> faults = Services::CloudFaultsOption(static_cast<int>(words.size()), argv.data())) {
    Services::CloudFaults rules;
    if (!rules.Apply(*faults)) {
      Services::CloudFaults again;
      if (again.Apply(*faults)) std::abort();
    }
  }
  return 0;
}
