/*
 * Brings peer addresses and X-Forwarded-For entries to one canonical text, so that addresses can
 * be compared as strings, and derives from it the key clients are counted by. ClientAddress passes
 * both the peer and the forwarded entry through CanonicalAddress.
 */
#include "server/http/ClientAddress.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>

namespace Server::Http {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string CanonicalAddress(std::string_view text) {
  boost::system::error_code error;
  boost::asio::ip::address address = boost::asio::ip::make_address(std::string(Trimmed(text)), error);
  if (error) return "";
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
  }
  return address.to_string();
}

std::string ClientAddress(const std::string& peer, const std::vector<std::string_view>& forwarded,
                          const std::vector<std::string>& trustedProxies) {
  const std::string from = CanonicalAddress(peer);
  // Compared as text, so a proxy matches only when the list holds its canonical form.
  if (forwarded.empty() || std::find(trustedProxies.begin(), trustedProxies.end(), from) == trustedProxies.end()) {
    return from;
  }
  const std::string_view last = forwarded.back();
  const std::size_t comma = last.rfind(',');
  const std::string client = CanonicalAddress(comma == std::string_view::npos ? last : last.substr(comma + 1));
  return client.empty() ? from : client;
}

std::string ClientKey(const std::string& address) {
  boost::system::error_code error;
  const boost::asio::ip::address parsed = boost::asio::ip::make_address(address, error);
  if (error || parsed.is_v4()) return address;
  boost::asio::ip::address_v6::bytes_type bytes = parsed.to_v6().to_bytes();
  // Clears the last 8 of 16 bytes: 2001:db8:1:2:3:4:5:6 becomes 2001:db8:1:2::/64.
  std::fill(bytes.begin() + 8, bytes.end(), 0);
  return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace Server::Http
