// What every request has in common, whichever web client performs it: the address rules, the headers, the error texts.
#include "Engine/Net/Http.h"

#include <algorithm>
#include <mutex>

#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/HttpTransport.h"

namespace eng::net {
namespace {

// Turns a caller's request into one exchange for the web client. A request's URL is checked first,
// and one that breaks the address rules comes back as a response with only its error set, before
// anything is sent. Otherwise the URL is split, the headers become text lines, the timeout is
// bounded, and http::perform does the rest. The header and failure helpers work in the other
// direction, on what came back. The one state shared between requests is the user agent, kept
// under a mutex.
constexpr std::string_view https_scheme = "https://";
constexpr std::string_view http_scheme = "http://";
constexpr uint16_t https_port = 443;
constexpr uint16_t http_port = 80;
constexpr double min_timeout_seconds = 1.0;
constexpr double max_timeout_seconds = 300.0;

std::mutex user_agent_mutex;
std::string process_user_agent = "Brannoch";

// Returns a copy made under the lock, so a request keeps its own text while set_user_agent
// replaces the shared one.
std::string current_user_agent() {
    const std::lock_guard lock(user_agent_mutex);
    return process_user_agent;
}

bool parse_port(std::string_view text, uint16_t& port) {
    int number = 0;
    // The range is checked while the number is still an int: 65536 is refused here, where the cast
    // below would turn it into 0.
    if (!parse_int(text, number) || number < 1 || number > UINT16_MAX) return false;
    port = static_cast<uint16_t>(number);
    return true;
}

// "host" or "[IPv6 literal]", with or without ":port".
bool parse_authority(std::string_view authority, ParsedUrl& parsed) {
    std::string_view after_host;
    if (authority.starts_with('[')) {
        const size_t bracket = authority.find(']');
        if (bracket == std::string_view::npos) return false;
        // The brackets are left out of the host, so "[::1]:8080" gives "::1", the form that
        // is_this_machine compares with.
        parsed.host = authority.substr(1, bracket - 1);
        after_host = authority.substr(bracket + 1);
    } else {
        // Without a colon rfind gives npos, and substr then takes the whole authority as the host,
        // leaving after_host empty.
        parsed.host = authority.substr(0, authority.rfind(':'));
        after_host = authority.substr(parsed.host.size());
    }
    // parsed.port is written only when a port is given, so the caller must have put the scheme's
    // default there first.
    if (after_host.starts_with(':') && !parse_port(after_host.substr(1), parsed.port)) return false;
    return !parsed.host.empty();
}

bool is_this_machine(std::string_view host) {
    return equal_nocase(host, "localhost") || host == "::1" || is_loopback_ipv4(host);
}

HttpHeaders::const_iterator find_header(const HttpHeaders& headers, std::string_view name) {
    return std::ranges::find_if(headers, [name](const auto& header) { return equal_nocase(header.first, name); });
}

std::vector<std::string> header_lines(const HttpRequest& request) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : request.headers) {
        lines.push_back(name + ": " + value);
    }
    // A body gets the JSON type only if the caller named none, in whatever case he spelled the
    // header.
    if (!request.body.empty() && find_header(request.headers, "content-type") == request.headers.end()) {
        lines.push_back("Content-Type: application/json");
    }
    return lines;
}

const char* step_text(http::Step step) {
    switch (step) {
        case http::Step::connect: return "no connection";
        case http::Step::open_request: return "no request";
        case http::Step::send: return "the request could not be sent";
        case http::Step::await_answer: return "no answer";
        case http::Step::read_body: break;
    }
    return "the answer was cut off";
}

// Continues the text of step_text, as in "no answer: timed out". The code shows up only for a
// cause without words of its own: "no connection (error 5)".
std::string cause_text(http::Cause cause, unsigned long code) {
    switch (cause) {
        case http::Cause::timed_out: return ": timed out";
        case http::Cause::name_not_found: return ": the name was not found";
        case http::Cause::cannot_connect: return ": could not connect";
        case http::Cause::dropped: return ": the connection was dropped";
        case http::Cause::certificate: return ": the server's certificate did not check out";
        case http::Cause::other: break;
    }
    return stringf(" (error %lu)", code);
}

}  // namespace

std::string http::failure_text(Step step, Cause cause, unsigned long code) {
    return step_text(step) + cause_text(cause, code);
}

void http::take_header_line(std::string_view line, HttpHeaders& headers) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    headers.emplace_back(lower_ascii(trim_view(line.substr(0, colon))), trim_view(line.substr(colon + 1)));
}

// Gives the first of several headers with the same name; an absent header and an empty one both
// give an empty string.
std::string HttpResponse::header(std::string_view name) const {
    const auto found = find_header(headers, name);
    return found == headers.end() ? std::string() : found->second;
}

bool parse_url(std::string_view url, ParsedUrl& parsed) {
    parsed.https = url.starts_with(https_scheme);
    if (!parsed.https && !url.starts_with(http_scheme)) return false;
    url.remove_prefix(parsed.https ? https_scheme.size() : http_scheme.size());
    parsed.port = parsed.https ? https_port : http_port;

    const size_t slash = url.find('/');
    parsed.path = slash == std::string_view::npos ? "/" : url.substr(slash);
    return parse_authority(url.substr(0, slash), parsed);
}

bool check_url(std::string_view url, std::string& error) {
    ParsedUrl parsed;
    if (!parse_url(url, parsed)) {
        error = "not a web address: " + std::string(url);
        return false;
    }
    // Plain http passes only for a loopback host, since elsewhere it would cross the network
    // unencrypted.
    if (!parsed.https && !is_this_machine(parsed.host)) {
        error = "only https may be used off this machine: " + std::string(url);
        return false;
    }
    return true;
}

HttpResponse perform_request(const HttpRequest& request) {
    if (HttpResponse refused; !check_url(request.url, refused.error)) return refused;

    http::Exchange exchange;
    // The result needs no check: check_url has just parsed the same string successfully.
    parse_url(request.url, exchange.url);
    exchange.method = request.method;
    exchange.header_lines = header_lines(request);
    exchange.body = request.body;
    exchange.user_agent = current_user_agent();
    exchange.timeout_ms =
        static_cast<int>(std::clamp(request.timeout, min_timeout_seconds, max_timeout_seconds) * 1000);
    exchange.to_this_machine = is_this_machine(exchange.url.host);
    return http::perform(exchange);
}

void set_user_agent(std::string user_agent) {
    const std::lock_guard lock(user_agent_mutex);
    process_user_agent = std::move(user_agent);
}

}  // namespace eng::net
