/*
 * Checks how ClientAddress chooses between the connected peer and the forwarded entries, and how
 * ClientKey shortens an IPv6 address to its /64 network.
 */
#include <gtest/gtest.h>

#include "server/http/ClientAddress.h"

namespace Server::Http {
namespace {

TEST(ClientAddressTest, TheForwardedAddressCountsOnlyFromATrustedProxy) {
  const std::vector<std::string> proxies{"127.0.0.9", "2001:db8::9"};
  struct Case {
    std::string peer;
    std::vector<std::string_view> forwarded;
    std::string client;
  };
  const Case cases[] = {
      {"203.0.113.5", {}, "203.0.113.5"},
      {"203.0.113.5", {"10.0.0.1"}, "203.0.113.5"},  // not a proxy of ours: what it claims is ignored
      {"127.0.0.9", {}, "127.0.0.9"},
      {"127.0.0.9", {"10.0.0.1"}, "10.0.0.1"},
      {"127.0.0.9", {"1.1.1.1, 10.0.0.1"}, "10.0.0.1"},      // the proxy appended the last entry
      {"127.0.0.9", {"1.1.1.1", " 10.0.0.1 "}, "10.0.0.1"},  // or added the last header
      {"127.0.0.9", {"10.0.0.1, not an address"}, "127.0.0.9"},
      {"::ffff:127.0.0.9", {"10.0.0.1"}, "10.0.0.1"},
      {"2001:db8::9", {"2001:db8:1::5"}, "2001:db8:1::5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClientAddress(c.peer, c.forwarded, proxies), c.client) << c.peer;
  }
}

TEST(ClientAddressTest, AnIpv6ClientIsCountedByItsNetwork) {
  EXPECT_EQ(ClientKey("203.0.113.5"), "203.0.113.5");
  EXPECT_EQ(ClientKey("2001:db8:1:2:3:4:5:6"), "2001:db8:1:2::/64");
  // Both start with the 64 bits 2001:db8:1:2 and differ only after them.
  EXPECT_EQ(ClientKey("2001:db8:1:2:ffff::1"), ClientKey("2001:db8:1:2::7"));
}

}  // namespace
}  // namespace Server::Http
