/*
 * Drives a crowd of simulated players against one back end and sums up how it answered. RunLevel
 * starts a thread per client; PlayClient opens that client's own cloud, goes through sign-in and
 * profile set-up untimed, waits for `go`, then writes battle results until `stop`. Each operation
 * passes through Finish, which waits for it and enters the outcome in the thread's own tally. Once
 * the threads are joined, the tallies are merged and sorted for the percentiles.
 */
#include "tools/loadtest/LoadRun.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "game/profile/UserJson.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteCloud.h"

namespace LoadTest {

namespace {

using Clock = std::chrono::steady_clock;

// One player's cloud, on either back end, in a data folder of its own.
std::unique_ptr<Services::CloudServices> OpenCloud(const Target& target, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  if (target.url) return std::make_unique<Services::RemoteCloud>(*target.url, folder / Services::AccountFile::FILE_NAME);
  return std::make_unique<Services::Cloud>(folder / Services::Cloud::FILE_NAME);
}

// Written by one client thread alone and read by RunLevel after the join, so it needs no lock.
struct ClientTally {
  std::vector<double> latenciesMs;
  long failures = 0;
  std::string firstError;
};

// Waits for an operation; counts it and, while `measuring`, keeps its latency.
template <class T>
bool Finish(const Services::Pending<T>& operation, Clock::time_point started, bool measuring, ClientTally& tally) {
  operation.Wait();
  if (!operation.IsSucceeded()) {
    if (tally.failures++ == 0) tally.firstError = operation.IsCanceled() ? "cancelled" : operation.Error();
    return false;
  }
  if (measuring) tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
  return true;
}

// A failed sign-in, connection probe or profile write ends the client early, with the failure in
// its tally; a failed version read or registration time is counted and passed over.
void PlayClient(const Target& target, int index, int writesPerSecond, const std::atomic<bool>& go,
                const std::atomic<bool>& stop, ClientTally& tally) {
  const std::unique_ptr<Services::CloudServices> cloud =
      OpenCloud(target, target.folder / ("client-" + std::to_string(index)));
  // Seeded with the client's index, so a client draws the same numbers in the same order on either
  // back end.
  std::mt19937 random(static_cast<unsigned>(index));
  const auto untimed = [&](auto operation) { return Finish(operation, Clock::now(), false, tally); };

  // The start-up sequence of a new player.
  Services::Pending<Services::CloudUser> signIn = cloud->SignInAnonymously();
  if (!untimed(signIn)) return;
  const Services::DatabaseReference root = cloud->database().Root();
  const std::string profileId = signIn.Result().userId.substr(0, 12);
  const Services::DatabaseReference profile = root.Child("users/" + profileId);
  if (!untimed(root.Child("check_connection/" + std::to_string(random() % 10)).SetBool(true))) return;
  untimed(root.Child("version").Get());
  Valdrenn::User user;
  user.prizes.assign(20, false);
  if (!untimed(profile.SetRawJson(Engine::ToJsonText(user)))) return;
  untimed(profile.Child("registrationTime").SetServerTimestamp());

  while (!go.load()) std::this_thread::yield();
  // Battles: each pays gold, experience and rating, and now and then a card's copies. Clients start their beats
  // spread over one period, so they do not all write at the same moment.
  const auto period = writesPerSecond > 0 ? std::chrono::nanoseconds(1'000'000'000 / writesPerSecond)
                                          : std::chrono::nanoseconds(0);
  // At 20 writes a second the period is 50 ms, and a draw of 250 starts the client 12.5 ms in.
  // With a rate of 0 the period is zero, so `beat` stays in the past and the sleeps return at
  // once.
  Clock::time_point beat = Clock::now() + period * (random() % 1000) / 1000;
  for (int battle = 0; !stop.load(); ++battle) {
    const std::string card = "cards/" + std::to_string(random() % Valdrenn::User::CARD_ENTRY_COUNT) + "/cardsCount";
    const std::pair<std::string, int> writes[] = {
        {"gold", 25 + battle * 10}, {"experience", 10 + battle * 4}, {"rating", battle * 3}, {card, battle % 7}};
    for (const auto& [path, value] : writes) {
      if (stop.load()) break;
      std::this_thread::sleep_until(beat);
      // Advances from the planned beat, not from the time of the answer: after a slow write the
      // next ones go out without sleeping until the client has caught up.
      beat += period;
      const Clock::time_point started = Clock::now();
      Finish(profile.Child(path).SetInt(value), started, true, tally);
    }
  }
}

// `sorted` must be in ascending order. Five latencies at 0.50 give 2.5, cut to index 2, the middle
// one; the cap keeps a fraction of 1 inside the vector.
double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[at];
}

}  // namespace

LevelResult RunLevel(const Target& target, int clients, int writesPerSecond, std::chrono::milliseconds duration) {
  // Sized before the first thread starts and not resized after, because the threads hold
  // references to its elements.
  std::vector<ClientTally> tallies(static_cast<std::size_t>(clients));
  std::atomic<bool> go{false}, stop{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&, i] { PlayClient(target, i, writesPerSecond, go, stop, tallies[static_cast<std::size_t>(i)]); });
  }
  // The clients sign in and create their profiles first; then the clock runs for the battles alone.
  std::this_thread::sleep_for(std::chrono::milliseconds(500 + clients * 2));
  const Clock::time_point started = Clock::now();
  go = true;
  std::this_thread::sleep_for(duration);
  stop = true;
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  for (std::thread& thread : threads) thread.join();

  LevelResult result;
  result.clients = clients;
  result.seconds = seconds;
  std::vector<double> latencies;
  for (const ClientTally& tally : tallies) {
    latencies.insert(latencies.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
    result.failures += tally.failures;
    // The lowest-numbered client with an error supplies the text, which need not be the earliest
    // failure in time.
    if (result.firstError.empty()) result.firstError = tally.firstError;
  }
  std::sort(latencies.begin(), latencies.end());
  result.writes = static_cast<long>(latencies.size());
  result.p50Ms = Percentile(latencies, 0.50);
  result.p99Ms = Percentile(latencies, 0.99);
  return result;
}

}  // namespace LoadTest
