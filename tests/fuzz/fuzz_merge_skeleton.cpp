// Skeletons come from template folders anyone can edit: any content must merge without a
// crash. The input is split at its first NUL into skeleton and calendar text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/context.h"
#include "generator/page_skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\0');
  const std::string_view skeleton = input.substr(0, split);
  const std::string_view calendar =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  qc::PageTexts texts{"<!-- Body Data -->", "<BODY>", std::string(calendar), "<!-- Logo -->",
                      "<-- Pop Up Width -->"};
  static qc::CoreContext context;
  for (qc::PageKind kind : {qc::PageKind::Monthly, qc::PageKind::Scrolling, qc::PageKind::Daily})
    (void)qc::MergeSkeleton(kind, skeleton, texts, {}, context.env());
  return 0;
}
