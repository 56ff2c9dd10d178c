#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Services::Ads {

// Faults injected into the ad service, for tests and for trying the game's behaviour without ads by hand.
//
// Option text, rules separated by ",":  "load=fault[:TEXT]" | "load=never" | "show=fault[:TEXT]"
// e.g. "load=fault:no fill" or "show=fault". A text cannot hold ",".
struct AdFaults {
  std::optional<std::string> loadError;  // loads fail with this error once their time has passed
  bool loadNever = false;                // loads never finish
  std::optional<std::string> showError;  // shows fail with this error

  // Adds the rules of an option text. On an error nothing is changed and the message is given back.
  std::optional<std::string> Apply(std::string_view text);
};

struct AdSettings {
  float loadSeconds = 1.5f;  // real time an ad takes to load
  // A shown ad closes itself after this much real time; headless runs set it, as nobody is there to close it.
  std::optional<float> autoCloseSeconds;
};

// The stand-in for an advertising network: house advertisements, loaded after a short real time. Main thread only.
class AdService {
 public:
  static inline AdSettings settings;
  static inline AdFaults faults;

  // Readies the service, then calls `onInitialized`; ads load only after this.
  static void Initialize(const std::function<void()>& onInitialized);
  static bool initialized() { return _initialized; }
  // Forgets initialisation, settings and faults (tests).
  static void Reset();

 private:
  static inline bool _initialized = false;
};

}  // namespace Services::Ads
