/*
 * Tests the file that keeps this device's accounts, one for each server. The first tests use
 * AccountFile directly; the last two sign in through RemoteCloud against a shared test server and
 * then read the same path again. Addresses are reduced to a key before they are compared, so an
 * account written under one spelling is found under another. A file that fails the checks makes
 * Read and Write throw, while signing in moves it aside and carries on with a new account.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "services/cloud/AccountFile.h"
#include "services/cloud/RemoteCloud.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestServer.h"

namespace Services::Testing {
namespace {

const std::string TOKEN(64, 'a');

// The key is scheme, host and port in lower case, with loopback addresses turned into localhost, a
// closing slash dropped and the default port written out: an http address without a port gets 80,
// an https one 443.
TEST(AccountFileTest, EverySpellingOfOneServerHasOneKey) {
  const char* same[] = {"http://127.0.0.1:8470", "http://localhost:8470/", "HTTP://LocalHost:8470", "http://[::1]:8470",
                        "http://127.0.0.2:8470"};
  for (const char* url : same) EXPECT_EQ(AccountFile::ServerKey(url), "http://localhost:8470") << url;
  EXPECT_EQ(AccountFile::ServerKey("https://Example.com"), AccountFile::ServerKey("https://example.com:443/"));
  EXPECT_EQ(AccountFile::ServerKey("http://example.com"), "http://example.com:80");
  // Each differs from the key in just one part: port, scheme or host.
  for (const char* other : {"http://localhost:8471", "https://localhost:8470", "http://example.com:8470"}) {
    EXPECT_NE(AccountFile::ServerKey(other), "http://localhost:8470") << other;
  }
  for (const char* wrong :
       {"localhost:8470", "ftp://localhost", "http://", "http://host/path", "http://host:", "http://host:8x"}) {
    EXPECT_THROW(AccountFile::ServerKey(wrong), std::invalid_argument) << wrong;
  }
}

TEST(AccountFileTest, EachServerKeepsItsAccountBesideTheOthers) {
  Engine::Testing::TempDataFolder folder;
  const AccountFile file(folder.path() / AccountFile::FILE_NAME);
  // A missing file is no fault: Read gives an empty result.
  EXPECT_FALSE(file.Read("http://localhost:1"));
  file.Write({"http://127.0.0.1:1/", "accountA", TOKEN});
  file.Write({"http://localhost:2", "accountB", std::string(64, 'b')});
  file.Write({"http://localhost:1", "accountA2", std::string(64, 'c')});  // the same server again: replaced
  ASSERT_TRUE(file.Read("http://[::1]:1"));
  EXPECT_EQ(file.Read("http://[::1]:1")->userId, "accountA2");
  EXPECT_EQ(file.Read("http://localhost:2/")->token, std::string(64, 'b'));
  EXPECT_FALSE(file.Read("https://localhost:1"));
  struct stat status {};
  ASSERT_EQ(stat((folder.path() / AccountFile::FILE_NAME).c_str(), &status), 0);
  // The mask drops the file type bits; 0600 leaves the tokens to the owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A file that cannot be used as it is is refused at once, whatever it is, and left where it is.
TEST(AccountFileTest, AFileThatIsNotAPlainPrivateAccountListIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  // Returns a maker that holds its own copy of the content, as it runs long after this call. The
  // chmod sets the mode whatever the umask; it is 0600 by default, so that a case fails for its
  // content and not for its mode.
  const auto text = [](std::string content, mode_t mode = 0600) {
    return [content, mode](const std::filesystem::path& file) {
      std::ofstream(file) << content;
      ::chmod(file.c_str(), mode);
    };
  };
  const auto one = [](const std::string& token) {
    return Engine::Json{{"server", "http://localhost:1"}, {"userId", "account"}, {"token", token}}.dump();
  };
  // Opening a FIFO for reading normally blocks until a writer comes, so its type has to be found
  // out without waiting.
  const Case cases[] = {
      {"a token holding CR LF", text(one(std::string(30, 'a') + "\r\nX-Injected: 1\r\n" + std::string(16, 'a')))},
      {"a token of another form", text(one("0123abcd"))},
      {"a token in capitals", text(one(std::string(64, 'A')))},
      {"an account id with a space",
       text(R"({"server":"http://localhost:1","userId":"a b","token":")" + TOKEN + "\"}")},
      {"readable by others", text(one(TOKEN), 0644)},
      {"not JSON", text("{\"server\":")},
      {"no token", text(R"({"server":"http://localhost:1","userId":"account"})")},
      {"accounts that are no list", text(R"({"accounts":{}})")},
      {"a FIFO", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"a symbolic link",
       [&text, &one](const std::filesystem::path& file) {
         // The target is a valid account file, so the link itself is the only ground for refusal.
         const std::filesystem::path target = file.string() + ".target";
         text(one(TOKEN))(target);
         std::filesystem::create_symlink(target, file);
       }},
      {"a dangling link",
       [](const std::filesystem::path& file) { std::filesystem::create_symlink("/nonexistent", file); }},
      {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Testing::TempDataFolder folder;
    const std::filesystem::path path = folder.path() / AccountFile::FILE_NAME;
    c.make(path);
    const AccountFile file(path);
    EXPECT_THROW(file.Read("http://localhost:1"), LastingFault);
    EXPECT_THROW(file.Write({"http://localhost:2", "other", TOKEN}), LastingFault) << "nor overwritten";
    // symlink_status looks at the link and not its target, so a dangling link still counts as
    // present.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << "left where it is";
  }
}

TEST(AccountFileTest, AFileOfOneAccountIsRead) {
  Engine::Testing::TempDataFolder folder;
  const std::filesystem::path path = folder.path() / AccountFile::FILE_NAME;
  std::ofstream(path) << Engine::Json{{"server", "http://127.0.0.1:9"}, {"userId", "old"}, {"token", TOKEN}}.dump();
  ::chmod(path.c_str(), 0600);
  const AccountFile file(path);
  ASSERT_TRUE(file.Read("http://localhost:9"));
  EXPECT_EQ(file.Read("http://localhost:9")->userId, "old");
  file.Write({"http://localhost:10", "new", TOKEN});
  EXPECT_EQ(file.Read("http://localhost:9")->userId, "old") << "kept when another server's account is added";
}

// Signing in with a refused file sets it aside (nothing is lost) and makes a new account on the server.
TEST(AccountFileTest, ARefusedFileIsSetAsideAndTheServerGivesANewAccount) {
  Engine::Testing::TempDataFolder folder;
  const std::filesystem::path path = folder.path() / AccountFile::FILE_NAME;
  // The line break in the token makes the file unusable, though its server address is the right
  // one.
  const std::string refused = Engine::Json{
      {"server", Server::Testing::TestServer::Shared().url()},
      {"userId", "x"},
      {"token", "bad\r\ntoken"}}.dump();
  std::ofstream(path) << refused;
  ::chmod(path.c_str(), 0600);
  // Must exist before the sign-in, to catch the message that it logs.
  Engine::LogCapture log;
  RemoteCloud cloud(Server::Testing::TestServer::Shared().url(), path);
  Pending<CloudUser> signIn = cloud.SignInAnonymously();
  signIn.Wait();
  ASSERT_TRUE(signIn.IsSucceeded()) << signIn.Error();
  EXPECT_NE(signIn.Result().userId, "x");
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("it was set aside as"), std::string::npos) << log.texts()[0];
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    // Counts the files with the added suffix; exactly one must hold the old content byte for byte.
    if (!entry.path().filename().string().starts_with(std::string(AccountFile::FILE_NAME) + ".refused-")) continue;
    ++aside;
    std::ifstream in(entry.path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), refused);
  }
  EXPECT_EQ(aside, 1);
  // The new account must be stored at the original path, ready for the next sign-in.
  EXPECT_EQ(AccountFile(path).Read(Server::Testing::TestServer::Shared().url())->userId, signIn.Result().userId);
}

// An account the server does not know (its database was started anew): the file is set aside, the other servers'
// accounts are kept, and the server gives a new account.
TEST(AccountFileTest, AnAccountTheServerNoLongerKnowsIsReplacedAndTheOthersKept) {
  Engine::Testing::TempDataFolder folder;
  const std::filesystem::path path = folder.path() / AccountFile::FILE_NAME;
  const std::string url = Server::Testing::TestServer::Shared().url();
  const AccountFile file(path);
  // The token has the accepted form, so the file itself can be read and it is the server that
  // turns the account down.
  file.Write({url, "forgotten", std::string(64, '0')});
  file.Write({"https://elsewhere.example", "other", TOKEN});
  Engine::LogCapture log;
  RemoteCloud cloud(url, path);
  Pending<CloudUser> signIn = cloud.SignInAnonymously();
  signIn.Wait();
  ASSERT_TRUE(signIn.IsSucceeded()) << signIn.Error();
  EXPECT_NE(signIn.Result().userId, "forgotten");
  EXPECT_EQ(file.Read(url)->userId, signIn.Result().userId);
  EXPECT_EQ(file.Read("https://elsewhere.example")->userId, "other");
  ASSERT_EQ(log.texts().size(), 1u);
  EXPECT_NE(log.texts()[0].find("no longer knows this device's account"), std::string::npos) << log.texts()[0];
}

}  // namespace
}  // namespace Services::Testing
