#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Services {

enum class CloudOperation { SignIn, Set, Get };

// What an injected fault does to an operation.
struct FaultAction {
  enum class Kind { Delay, Fault, Cancel, Never };
  Kind kind = Kind::Delay;
  int delayMs = 0;    // Delay: the operation runs this much real time after it was started
  std::string error;  // Fault: the error text it faults with

  static FaultAction Delay(int ms) { return {Kind::Delay, ms, {}}; }
  static FaultAction Fault(std::string error = "injected fault") { return {Kind::Fault, 0, std::move(error)}; }
  static FaultAction Cancel() { return {Kind::Cancel, 0, {}}; }
  // The operation does nothing and stays pending until the cloud shuts down, which cancels it.
  static FaultAction Never() { return {Kind::Never, 0, {}}; }
};

struct FaultRule {
  CloudOperation operation;
  std::string pathPrefix;
  FaultAction action;
};

// Faults injected into cloud operations, for tests and for trying the lost-connection screen by hand. A rule
// applies to one kind of operation, at a path prefix and below ("" = every path); the rule with the longest
// matching prefix wins; an update of several paths is one set operation, and the rule that matches any of its paths
// with the longest prefix acts on all of it. A fault or cancel takes effect in the operation's turn, after the
// operations started before it; nothing of a faulted, cancelled or never-completing operation is performed.
// Thread-safe.
//
// Option text (`--cloud-faults=…` or $VALDRENN_CLOUD_FAULTS), rules separated by ",":
//   rule   = op [":" path] "=" action
//   op     = "signin" | "set" | "get"          (signin takes no path)
//   action = "delay:" MS | "fault" [":" TEXT] | "cancel" | "never"
// e.g. "get:version=never,set=delay:6000,signin=fault:no network". A path or text cannot hold "," or "=";
// MS is 0 to MAX_DELAY_MS.
class CloudFaults {
 public:
  static constexpr int MAX_DELAY_MS = 24 * 60 * 60 * 1000;
  static constexpr std::string_view OPTION = "--cloud-faults=";
  static constexpr const char* ENVIRONMENT_VARIABLE = "VALDRENN_CLOUD_FAULTS";

  // Adds a rule, replacing one for the same operation and prefix.
  void Set(CloudOperation operation, FaultAction action, std::string pathPrefix = "");
  void Clear();
  // The action for an operation at `path` (ignored for sign-in), or nothing.
  std::optional<FaultAction> For(CloudOperation operation, std::string_view path) const;
  // The action for an operation at all of `paths` at once.
  std::optional<FaultAction> For(CloudOperation operation, const std::vector<std::string>& paths) const;

  // Adds the rules of an option text. On an error nothing is added and the message is given back.
  std::optional<std::string> Apply(std::string_view text);

 private:
  mutable std::mutex _mutex;
  std::vector<FaultRule> _rules;
};

// The fault option of a run: the last `--cloud-faults=…` argument, else $VALDRENN_CLOUD_FAULTS, else nothing.
std::optional<std::string> CloudFaultsOption(int argc, const char* const* argv);

}  // namespace Services
