// Between perform_request and the system's web client: WinHTTP on Windows, libcurl on Linux.
// Each moves the bytes; the rules and the wording of failures are here, so that both systems say the same.
#pragma once

#include "Engine/Net/Http.h"

namespace eng::net::http {

// A request that has passed the checks.
struct Exchange {
    std::string_view method;
    ParsedUrl url;
    std::vector<std::string> header_lines;  // "Name: value"
    std::string_view body;
    std::string user_agent;
    int timeout_ms = 0;
    bool to_this_machine = false;  // then no proxy is asked
};

// Where a request failed, and why.
enum class Step { connect, open_request, send, await_answer, read_body };
enum class Cause { timed_out, name_not_found, cannot_connect, dropped, certificate, other };

// `code` is the system's own number, shown when the cause is `other`.
std::string failure_text(Step step, Cause cause, unsigned long code = 0);

constexpr const char* client_unavailable = "the system's web client could not start";
constexpr const char* answer_too_large = "the answer was too large";

// Adds the header of one line of an answer; a line without a colon is none.
void take_header_line(std::string_view line, HttpHeaders& headers);

// Written once for each system.
HttpResponse perform(const Exchange& exchange);

}  // namespace eng::net::http
