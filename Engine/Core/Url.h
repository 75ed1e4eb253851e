// The little that the account service's clients need to know about URLs.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Four decimal numbers of which the first is 127.
bool is_loopback_ipv4(std::string_view host);

// The host is "localhost", "::1" or a loopback IPv4 address, with no user name in front of it.
bool is_local_url(std::string_view url);

// From the first "/" after the host to the end, query included; "/" when there is none.
std::string url_path(std::string_view url);

// With exactly one "/" between the two.
std::string join_url(std::string_view base, std::string_view path);

}  // namespace eng
