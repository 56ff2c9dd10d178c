/*
 * Turns fault option text into AdFaults and keeps the static flag, settings and faults that every
 * ad consults. Apply cuts the text at commas, ApplyRule cuts a rule at its first "=", and
 * SplitAction cuts the action at its first ":".
 */
#include "services/ads/AdService.h"

namespace Services::Ads {

namespace {

// Splits "kind[:TEXT]" into the kind and the text, if any.
std::pair<std::string_view, std::optional<std::string>> SplitAction(std::string_view action) {
  const std::size_t colon = action.find(':');
  if (colon == std::string_view::npos) return {action, std::nullopt};
  // Only the first ":" splits, so "fault:a:b" gives the text "a:b". "never:" gives an empty text
  // rather than none, which is why ApplyRule refuses it.
  return {action.substr(0, colon), std::string(action.substr(colon + 1))};
}

std::string ErrorText(const std::optional<std::string>& text) {
  return text && !text->empty() ? *text : "injected fault";
}

// Applies one rule to `faults`; gives the problem when the rule is not understood.
std::optional<std::string> ApplyRule(std::string_view rule, AdFaults& faults) {
  const std::size_t equals = rule.find('=');
  if (equals == std::string_view::npos) return "expected op=action";
  const std::string_view operation = rule.substr(0, equals);
  const auto [kind, text] = SplitAction(rule.substr(equals + 1));
  if (operation == "load" && kind == "fault") {
    faults.loadError = ErrorText(text);
  } else if (operation == "load" && kind == "never" && !text) {
    faults.loadNever = true;
  } else if (operation == "show" && kind == "fault") {
    faults.showError = ErrorText(text);
  } else {
    return "unknown rule (load=fault[:TEXT], load=never or show=fault[:TEXT])";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> AdFaults::Apply(std::string_view text) {
  // The rules go into a copy, so in "load=never,show=x" the bad second rule leaves loadNever as it
  // was.
  AdFaults changed = *this;
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    // Without a comma the count is npos and the rule runs to the end. A trailing comma leaves one
    // empty rule, which is refused.
    const std::string_view rule = rest.substr(0, comma);
    if (std::optional<std::string> problem = ApplyRule(rule, changed)) {
      return "ad faults: rule \"" + std::string(rule) + "\": " + *problem;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  *this = std::move(changed);
  return std::nullopt;
}

void AdService::Initialize(const std::function<void()>& onInitialized) {
  // Set before the callback, so the callback can already load ads.
  _initialized = true;
  if (onInitialized) onInitialized();
}

void AdService::Reset() {
  _initialized = false;
  settings = {};
  faults = {};
}

}  // namespace Services::Ads
