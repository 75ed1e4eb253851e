/*
 * Answers questions about URLs by cutting views out of the text, without a full parser.
 * is_local_url and url_path both drop the scheme first, so that the first "/" left is the one that
 * ends the host.
 */
#include "Engine/Core/Url.h"

#include <algorithm>
#include <charconv>

#include "Engine/Core/Text.h"

namespace eng {
namespace {

constexpr auto npos = std::string_view::npos;

std::string_view without_scheme(std::string_view url) {
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (url.starts_with(scheme)) return url.substr(scheme.size());
    }
    return url;
}

bool is_octet(std::string_view text) {
    const char* const end = text.data() + text.size();
    std::uint8_t value = 0;
    // Parsing into eight bits makes 256 an error, and the end check refuses trailing characters.
    // Empty text fails in from_chars, before front() is reached.
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    // With a leading zero it is no decimal number: a resolver reads it as octal, or looks the host up as a name.
    return result.ec == std::errc() && result.ptr == end && (text.size() == 1 || text.front() != '0');
}

}  // namespace

bool is_loopback_ipv4(std::string_view host) {
    if (!host.starts_with("127.") || host.find_first_not_of("0123456789.") != npos) return false;
    const std::vector<std::string_view> numbers = split_trimmed(host, '.', false);
    // "127.1" is refused here for having two numbers, though some resolvers take it as an address.
    return numbers.size() == 4 && std::ranges::all_of(numbers, is_octet);
}

bool is_local_url(std::string_view url) {
    const std::string_view rest = without_scheme(url);
    const std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != npos) return false;
    // An IPv6 address has colons of its own, so it is cut at the brackets: "[::1]:8080" gives
    // "::1".
    const std::string_view host = authority.starts_with('[') ? authority.substr(1, authority.find(']') - 1)
                                                             : authority.substr(0, authority.find(':'));
    return host == "localhost" || host == "::1" || is_loopback_ipv4(host);
}

std::string url_path(std::string_view url) {
    const std::string_view rest = without_scheme(url);
    const std::size_t slash = rest.find('/');
    return slash == npos ? "/" : std::string(rest.substr(slash));
}

std::string join_url(std::string_view base, std::string_view path) {
    while (base.ends_with('/')) {
        base.remove_suffix(1);
    }
    return std::string(base).append(path.starts_with('/') ? "" : "/").append(path);
}

}  // namespace eng
