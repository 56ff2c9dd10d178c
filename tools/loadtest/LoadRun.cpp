/*
 * Measures how a cloud back end bears many players writing at once. RunLevel starts one thread per
 * client; each signs in and stores a profile through a Player, then waits for the go flag and
 * writes battle results at a steady pace until the stop flag. Every thread fills a tally of its
 * own without locks, so the tallies may be read only after the threads are joined. They are then
 * merged into one result with counts and percentiles.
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
#include "tools/loadtest/HttpConnection.h"

namespace LoadTest {

namespace {

using Clock = std::chrono::steady_clock;

// What a player does with its profile; each call gives whether it succeeded, the reason in `error` when not.
class Player {
 public:
  // Players are deleted through a pointer to this base, so the destructor has to be virtual.
  virtual ~Player() = default;
  // The account's id.
  virtual std::optional<std::string> SignIn(std::string& error) = 0;
  virtual bool Set(const std::string& path, Services::DatabaseValue value, std::string& error) = 0;
  virtual bool Get(const std::string& path, std::string& error) = 0;
};

// A player through the game's own cloud client, on either back end, in a data folder of its own.
class GamePlayer final : public Player {
 public:
  // Without a url the player runs on the embedded cloud, with its file in this client's folder;
  // with one it talks to the server and keeps its account file there.
  GamePlayer(const Target& target, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    if (target.url) {
      _cloud = std::make_unique<Services::RemoteCloud>(*target.url, folder / Services::AccountFile::FILE_NAME);
    } else {
      _cloud = std::make_unique<Services::Cloud>(folder / Services::Cloud::FILE_NAME);
    }
  }
  std::optional<std::string> SignIn(std::string& error) override {
    Services::Pending<Services::CloudUser> signIn = _cloud->SignInAnonymously();
    if (!Done(signIn, error)) return std::nullopt;
    return signIn.Result().userId;
  }
  bool Set(const std::string& path, Services::DatabaseValue value, std::string& error) override {
    return Done(_cloud->database().Set(path, std::move(value)), error);
  }
  bool Get(const std::string& path, std::string& error) override { return Done(_cloud->database().Get(path), error); }

 private:
  template <class T>
  static bool Done(const Services::Pending<T>& operation, std::string& error) {
    // Blocks the client's thread until the operation ends, so a client has one operation under way
    // at a time and its latency covers the whole of it.
    operation.Wait();
    if (operation.IsSucceeded()) return true;
    error = operation.IsCanceled() ? "cancelled" : operation.Error();
    return false;
  }

  std::unique_ptr<Services::CloudServices> _cloud;
};

// A player sending the game's requests itself, on a kept-alive connection of its own.
class RawPlayer final : public Player {
 public:
  // Sixteen players share an address: index 40 gives 40 / 16 = 2, which is 127.2.0.3. Block 2
  // keeps them apart from the idle connections, which use block 1.
  RawPlayer(int port, int index) : _connection(port, LoopbackAddress(2, index / 16)) {}
  std::optional<std::string> SignIn(std::string& error) override {
    const std::optional<Engine::Json> made = Ask("/v1/accounts", Engine::Json::object(), 201, error);
    if (!made) return std::nullopt;
    // The token is empty during sign-in, so that request carries no Authorization header; the
    // requests after it do.
    _token = made->value("token", "");
    return made->value("userId", "");
  }
  bool Set(const std::string& path, Services::DatabaseValue value, std::string& error) override {
    // The kind of value decides the field's name: parsed JSON goes under value, JSON text under
    // raw, and what remains asks for the server's time.
    Engine::Json write{{"path", path}};
    if (const Engine::Json* json = std::get_if<Engine::Json>(&value)) {
      write["value"] = *json;
    } else if (const Services::RawJson* raw = std::get_if<Services::RawJson>(&value)) {
      write["raw"] = raw->text;
    } else {
      write["serverTimestamp"] = true;
    }
    return Ask("/v1/write", write, 200, error).has_value();
  }
  bool Get(const std::string& path, std::string& error) override {
    return Ask("/v1/read", Engine::Json{{"path", path}}, 200, error).has_value();
  }

 private:
  std::optional<Engine::Json> Ask(const std::string& endpoint, const Engine::Json& body, int status,
                                  std::string& error) {
    const std::optional<HttpConnection::Answer> answer = _connection.Send("POST", endpoint, body.dump(), _token, error);
    if (!answer) return std::nullopt;
    // Any status but the expected one is a failure, even another successful one, and the answer's
    // body becomes part of the reason.
    if (answer->status != status) {
      error = "status " + std::to_string(answer->status) + ": " + answer->body;
      return std::nullopt;
    }
    return Engine::ParseJson(answer->body);
  }

  HttpConnection _connection;
  std::string _token;
};

std::unique_ptr<Player> NewPlayer(const Target& target, int index) {
  // The raw setting counts only together with a url; the port is what follows the url's last
  // colon, so the url must end with the port.
  if (target.raw && target.url) {
    return std::make_unique<RawPlayer>(std::stoi(target.url->substr(target.url->rfind(':') + 1)), index);
  }
  return std::make_unique<GamePlayer>(target, target.folder / ("client-" + std::to_string(index)));
}

struct ClientTally {
  std::vector<double> latenciesMs;
  long failures = 0;
  std::string firstError;
};

// Runs one operation (giving whether it succeeded); counts a failure and, while `measuring`, keeps its latency.
template <class Operation>
bool Timed(Operation operation, bool measuring, ClientTally& tally) {
  // The clock covers the operation alone. A failure leaves no latency but is counted even when not
  // measuring, and only the client's first error text is kept.
  const Clock::time_point started = Clock::now();
  std::string error;
  if (!operation(error)) {
    if (tally.failures++ == 0) tally.firstError = error;
    return false;
  }
  if (measuring) tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
  return true;
}

void PlayClient(const Target& target, int index, int writesPerSecond, const std::atomic<bool>& go,
                const std::atomic<bool>& stop, ClientTally& tally) {
  std::unique_ptr<Player> player;
  try {
    player = NewPlayer(target, index);
  } catch (const std::exception& failed) {
    // An exception leaving a thread's function would end the program, so a player that cannot be
    // made is counted as a failure instead.
    if (tally.failures++ == 0) tally.firstError = failed.what();
    return;
  }
  // Seeding with the index gives each client the same draws in every run.
  std::mt19937 random(static_cast<unsigned>(index));
  const auto untimed = [&](auto operation) { return Timed(operation, false, tally); };

  // The start-up sequence of a new player.
  std::string userId;
  if (!untimed([&](std::string& error) {
        std::optional<std::string> id = player->SignIn(error);
        userId = id.value_or("");
        return id.has_value();
      })) {
    return;
  }
  const std::string profile = "users/" + userId.substr(0, 12);
  const auto set = [&](const std::string& path, Services::DatabaseValue value) {
    // The path and value are copied into the inner function because it is called after set has
    // returned, when its parameters are gone.
    return [&, path, value](std::string& error) { return player->Set(path, value, error); };
  };
  if (!untimed(set("check_connection/" + std::to_string(random() % 10), Engine::Json(true)))) return;
  // A failed read of the version is counted but does not stop the client, whereas a failed
  // sign-in, connection check or profile write does.
  untimed([&](std::string& error) { return player->Get("version", error); });
  Valdrenn::User user;
  user.prizes.assign(20, false);
  if (!untimed(set(profile, Services::RawJson{Engine::ToJsonText(user)}))) return;
  untimed(set(profile + "/registrationTime", Services::ServerTimestamp{}));

  while (!go.load()) std::this_thread::yield();
  // Battles: each pays gold, experience and rating, and now and then a card's copies. Clients start their beats
  // spread over one period, so they do not all write at the same moment.
  const auto period = writesPerSecond > 0 ? std::chrono::nanoseconds(1'000'000'000 / writesPerSecond)
                                          : std::chrono::nanoseconds(0);
  // At 4 writes per second the period is 250 ms, and a draw of 400 delays the first beat by 100
  // ms. A rate of 0 makes the period zero, so writes follow each other without a pause.
  Clock::time_point beat = Clock::now() + period * (random() % 1000) / 1000;
  for (int battle = 0; !stop.load(); ++battle) {
    const std::string card = "cards/" + std::to_string(random() % Valdrenn::User::CARD_ENTRY_COUNT) + "/cardsCount";
    // The values grow with the battle number: battle 2 writes gold 45, experience 18, rating 6 and
    // 2 copies.
    const std::pair<std::string, int> writes[] = {
        {"gold", 25 + battle * 10}, {"experience", 10 + battle * 4}, {"rating", battle * 3}, {card, battle % 7}};
    for (const auto& [path, value] : writes) {
      if (stop.load()) break;
      // Beats are fixed points in time, not pauses after a write. A client that falls behind finds
      // its beat already past and writes at once until it has caught up.
      std::this_thread::sleep_until(beat);
      beat += period;
      Timed(set(profile + "/" + path, Engine::Json(value)), true, tally);
    }
  }
}

// Expects ascending order. With 5 values and a fraction of 0.5 it takes position 2, the third; the
// upper bound keeps a fraction of 1 inside the list.
double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())));
  return sorted[at];
}

}  // namespace

LevelResult RunLevel(const Target& target, int clients, int writesPerSecond, std::chrono::milliseconds duration) {
  // Sized before the threads start, since each keeps a reference to its element and growing the
  // vector would move them.
  std::vector<ClientTally> tallies(static_cast<std::size_t>(clients));
  std::atomic<bool> go{false}, stop{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i) {
    // The index is captured by value because the loop goes on changing it while the threads start.
    threads.emplace_back([&, i] { PlayClient(target, i, writesPerSecond, go, stop, tallies[static_cast<std::size_t>(i)]); });
  }
  // The clients sign in and create their profiles first; then the clock runs for the battles alone.
  std::this_thread::sleep_for(std::chrono::milliseconds(500 + clients * 2));
  const Clock::time_point started = Clock::now();
  go = true;
  std::this_thread::sleep_for(duration);
  stop = true;
  // Taken before the joins, so waiting for the last answers does not lengthen the measured time.
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  for (std::thread& thread : threads) thread.join();

  LevelResult result;
  result.clients = clients;
  result.seconds = seconds;
  std::vector<double> latencies;
  for (const ClientTally& tally : tallies) {
    latencies.insert(latencies.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
    result.failures += tally.failures;
    if (result.firstError.empty()) result.firstError = tally.firstError;
  }
  std::sort(latencies.begin(), latencies.end());
  // Counts the successful battle writes, as set-up steps and failures add no latency.
  result.writes = static_cast<long>(latencies.size());
  result.p50Ms = Percentile(latencies, 0.50);
  result.p99Ms = Percentile(latencies, 0.99);
  return result;
}

}  // namespace LoadTest
