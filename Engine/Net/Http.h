// One HTTPS request, performed on the calling thread. HttpClient does the same in the background.
//
// TLS 1.2 or 1.3 with the system's certificate checks; plain http only to this machine; redirects are not followed.
// Nothing here logs: every failure is a sentence in the response.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::net {

constexpr size_t max_answer_bytes = 16 * 1024 * 1024;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;       // sent as JSON unless a header names another content type
    double timeout = 15.0;  // seconds for each of resolving, connecting, sending and receiving; kept within 1..300
};

struct HttpResponse {
    int status = 0;  // 0 when no answer was read
    std::string body;
    HttpHeaders headers;  // in order of arrival, names in lower case
    std::string error;    // empty when a whole answer came, whatever its status

    // The first header of that name, in any letter case; empty when there is none.
    std::string header(std::string_view name) const;
};

struct ParsedUrl {
    bool https = false;
    std::string host;  // an IPv6 literal has no brackets
    uint16_t port = 0;
    std::string path;  // with the query
};

bool parse_url(std::string_view url, ParsedUrl& parsed);

// Whether the program may use the address; if not, `error` says why.
bool check_url(std::string_view url, std::string& error);

HttpResponse perform_request(const HttpRequest& request);

// For every later request, from any thread.
void set_user_agent(std::string user_agent);

}  // namespace eng::net
