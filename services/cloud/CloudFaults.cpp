/*
 * Turns fault option text into rules and picks the one that acts on a cloud operation. Apply
 * parses the whole text before it stores rules through Set; CloudWorker::Run asks For once, as an
 * operation is started, so later rule changes leave queued operations alone. The rule list is the
 * only shared state, guarded by the mutex.
 */
#include "services/cloud/CloudFaults.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "services/cloud/TreePath.h"

namespace Services {

namespace {

std::optional<CloudOperation> ParseOperation(std::string_view name) {
  if (name == "signin") return CloudOperation::SignIn;
  if (name == "set") return CloudOperation::Set;
  if (name == "get") return CloudOperation::Get;
  return std::nullopt;
}

// Parses "delay:MS", "fault[:TEXT]", "cancel" or "never"; gives the error text in `error` otherwise.
std::optional<FaultAction> ParseAction(std::string_view text, std::string& error) {
  // Only the first colon separates, so "fault:a:b" faults with "a:b"; without a colon the whole
  // text is the kind.
  const std::size_t colon = text.find(':');
  const std::string_view kind = text.substr(0, colon);
  const bool hasArgument = colon != std::string_view::npos;
  const std::string_view argument = hasArgument ? text.substr(colon + 1) : std::string_view();
  if (kind == "delay" && hasArgument) {
    int ms = -1;
    const auto [end, status] = std::from_chars(argument.data(), argument.data() + argument.size(), ms);
    // The end check refuses trailing characters, as in "50ms", the status a number too big for
    // int, and the range check "-5", which does parse.
    if (status == std::errc() && end == argument.data() + argument.size() && ms >= 0 &&
        ms <= CloudFaults::MAX_DELAY_MS) {
      return FaultAction::Delay(ms);
    }
    error = "delay needs a whole number of milliseconds from 0 to " + std::to_string(CloudFaults::MAX_DELAY_MS);
    return std::nullopt;
  }
  if (kind == "fault") return argument.empty() ? FaultAction::Fault() : FaultAction::Fault(std::string(argument));
  if (kind == "cancel" && !hasArgument) return FaultAction::Cancel();
  if (kind == "never" && !hasArgument) return FaultAction::Never();
  error = "unknown action " + Quoted(text) + " (delay:MS, fault[:TEXT], cancel or never)";
  return std::nullopt;
}

std::optional<FaultRule> ParseRule(std::string_view rule, std::string& error) {
  const std::size_t equals = rule.find('=');
  if (equals == std::string_view::npos) {
    error = "expected op[:path]=action";
    return std::nullopt;
  }
  // In "set:a/b=delay:50" the "=" is at 7, so the target is "set:a/b" and the action's colon stays
  // out of the search; the colon at 3 then gives "set" and "a/b".
  const std::string_view target = rule.substr(0, equals);
  const std::size_t colon = target.find(':');
  const std::optional<CloudOperation> operation = ParseOperation(target.substr(0, colon));
  if (!operation) {
    error = "unknown operation " + Quoted(target.substr(0, colon)) + " (signin, set or get)";
    return std::nullopt;
  }
  std::string prefix;
  if (colon != std::string_view::npos) {
    prefix = std::string(target.substr(colon + 1));
    if (*operation == CloudOperation::SignIn) {
      error = "signin takes no path";
      return std::nullopt;
    }
    // An empty prefix means every path, so "get:=never" is refused rather than taken as
    // "get=never".
    if (std::optional<std::string> pathError = prefix.empty() ? "empty path" : PathError(prefix)) {
      error = *pathError;
      return std::nullopt;
    }
  }
  std::optional<FaultAction> action = ParseAction(rule.substr(equals + 1), error);
  if (!action) return std::nullopt;
  return FaultRule{*operation, std::move(prefix), std::move(*action)};
}

}  // namespace

void CloudFaults::Set(CloudOperation operation, FaultAction action, std::string pathPrefix) {
  std::lock_guard lock(_mutex);
  // Erasing comes first because it compares with pathPrefix, which the push then moves from. A
  // replaced rule goes to the end.
  std::erase_if(_rules,
                [&](const FaultRule& rule) { return rule.operation == operation && rule.pathPrefix == pathPrefix; });
  _rules.push_back(FaultRule{operation, std::move(pathPrefix), std::move(action)});
}

void CloudFaults::Clear() {
  std::lock_guard lock(_mutex);
  _rules.clear();
}

std::optional<FaultAction> CloudFaults::For(CloudOperation operation, std::string_view path) const {
  return For(operation, std::vector<std::string>{std::string(path)});
}

std::optional<FaultAction> CloudFaults::For(CloudOperation operation, const std::vector<std::string>& paths) const {
  std::lock_guard lock(_mutex);
  // Points into _rules, so the lock is held until the action has been copied out.
  const FaultRule* best = nullptr;
  for (const FaultRule& rule : _rules) {
    const bool matches =
        rule.operation == operation &&
        (operation == CloudOperation::SignIn || std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
           return PathIsWithin(path, rule.pathPrefix);
         }));
    // Strictly longer, so the earlier rule stays on a tie, as when one update touches both "a/b"
    // and "c/d" and each has a rule.
    if (matches && (!best || rule.pathPrefix.size() > best->pathPrefix.size())) best = &rule;
  }
  if (!best) return std::nullopt;
  return best->action;
}

std::optional<std::string> CloudFaults::Apply(std::string_view text) {
  std::vector<FaultRule> parsed;
  // An empty piece fails for lack of "=", so empty text and a trailing comma, as in "get=never,",
  // are errors.
  for (std::string_view rest = text;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view rule = rest.substr(0, comma);
    std::string error;
    std::optional<FaultRule> next = ParseRule(rule, error);
    if (!next) return "cloud faults: rule " + Quoted(rule) + ": " + error;
    parsed.push_back(std::move(*next));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Set locks once per rule, and a later rule for the same operation and prefix replaces an
  // earlier one.
  for (FaultRule& rule : parsed) Set(rule.operation, std::move(rule.action), std::move(rule.pathPrefix));
  return std::nullopt;
}

std::optional<std::string> CloudFaultsOption(int argc, const char* const* argv) {
  // Searched from the back so the last option wins. One with nothing after "=" still counts and
  // keeps the environment from being asked.
  for (int i = argc - 1; i >= 1; --i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(CloudFaults::OPTION)) return std::string(argument.substr(CloudFaults::OPTION.size()));
  }
  if (const char* value = std::getenv(CloudFaults::ENVIRONMENT_VARIABLE)) return std::string(value);
  return std::nullopt;
}

}  // namespace Services
