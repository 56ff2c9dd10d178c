#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Server::Http {

// The address a request comes from: its peer's, or, when the peer is one of `trustedProxies` (a balancer in
// front of the server), the address that proxy added last to X-Forwarded-For (the last entry of the last
// header given; entries before it are whatever the client claimed). `forwarded` holds each X-Forwarded-For
// header's value in order. Addresses are in canonical text form; an IPv4-mapped IPv6 address reads as IPv4.
std::string ClientAddress(const std::string& peer, const std::vector<std::string_view>& forwarded,
                          const std::vector<std::string>& trustedProxies);

// The canonical text of an address, or "" when `text` is not one.
std::string CanonicalAddress(std::string_view text);

// What a client is counted by for the limits per client: its IPv4 address, or the /64 network of an IPv6 one
// (one host may hold a whole /64).
std::string ClientKey(const std::string& address);

}  // namespace Server::Http
