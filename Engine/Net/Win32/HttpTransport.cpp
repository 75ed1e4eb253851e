// Requests through WinHTTP in its synchronous mode: each call blocks the worker until its step is done or has failed.
#include "Engine/Net/HttpTransport.h"

#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <memory>

#include "Engine/Core/Text.h"

namespace eng::net::http {
namespace {

// Older SDKs lack these two.
constexpr DWORD access_automatic_proxy = 4;
constexpr DWORD protocol_tls_1_3 = 0x2000;

// Lets unique_ptr close WinHTTP's handles. It is not called for a null handle, so a failed open
// needs no special case.
struct HandleCloser {
    void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// WinHTTP's own codes only; any other is shown by its number.
Cause cause_of(DWORD code) {
    switch (code) {
        case ERROR_WINHTTP_TIMEOUT: return Cause::timed_out;
        case ERROR_WINHTTP_NAME_NOT_RESOLVED: return Cause::name_not_found;
        case ERROR_WINHTTP_CANNOT_CONNECT: return Cause::cannot_connect;
        case ERROR_WINHTTP_CONNECTION_ERROR: return Cause::dropped;
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
        case ERROR_WINHTTP_SECURE_INVALID_CA:
        case ERROR_WINHTTP_SECURE_INVALID_CERT:
        case ERROR_WINHTTP_SECURE_CERT_REVOKED:
        // All the certificate codes above share this cause; the exact code still reaches the text
        // through failure().
        case ERROR_WINHTTP_SECURE_FAILURE: return Cause::certificate;
        default: return Cause::other;
    }
}

std::string failure(Step step, DWORD code) {
    return failure_text(step, cause_of(code), code);
}

// To be called straight after the call that failed.
std::string last_failure(Step step) {
    return failure(step, GetLastError());
}

// WinHTTP takes an option as a pointer and a size; the address of the by-value parameter is
// enough, as the call copies it before returning.
bool set_option(const Handle& handle, DWORD option, DWORD value) {
    return WinHttpSetOption(handle.get(), option, &value, sizeof value);
}

Handle open_session(const Exchange& exchange) {
    const std::wstring user_agent = utf8_to_wide(exchange.user_agent);
    const auto open = [&](DWORD access) {
        return Handle(WinHttpOpen(user_agent.c_str(), access, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    };
    // A request to this machine goes direct, since a proxy would look for the host from its own
    // side.
    if (exchange.to_this_machine) return open(WINHTTP_ACCESS_TYPE_NO_PROXY);
    // A system that does not know this access type gives a null handle, and the default proxy
    // setting serves instead.
    if (Handle session = open(access_automatic_proxy)) return session;
    return open(WINHTTP_ACCESS_TYPE_DEFAULT_PROXY);
}

void configure_session(const Handle& session, int timeout_ms) {
    // A system that does not know TLS 1.3 refuses the whole set of flags, not just that one, so
    // TLS 1.2 is then asked for alone.
    if (!set_option(session, WINHTTP_OPTION_SECURE_PROTOCOLS, WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | protocol_tls_1_3)) {
        set_option(session, WINHTTP_OPTION_SECURE_PROTOCOLS, WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2);
    }
    // The four limits are for resolving, connecting, sending and receiving. Each step has its own,
    // so a whole request may take longer than timeout_ms.
    WinHttpSetTimeouts(session.get(), timeout_ms, timeout_ms, timeout_ms, timeout_ms);
    // The wait for the answer's headers has a limit of its own.
    set_option(session, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, timeout_ms);
}

std::wstring header_block(const Exchange& exchange) {
    std::string block;
    for (const std::string& line : exchange.header_lines) {
        // WinHTTP expects CR LF between header lines. No lines give an empty block, which
        // send_and_receive replaces by the constant for no headers.
        block += line + "\r\n";
    }
    return utf8_to_wide(block);
}

// 0 when the answer does not have it.
DWORD read_number(const Handle& request, DWORD what) {
    // Stays 0 when the query fails, which is how a missing header shows.
    DWORD number = 0;
    DWORD size = sizeof number;
    WinHttpQueryHeaders(request.get(), what | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX, &number, &size,
                        WINHTTP_NO_HEADER_INDEX);
    return number;
}

HttpHeaders read_headers(const Handle& request) {
    DWORD bytes = 0;
    // Used twice: `bytes` goes in as the buffer's size and comes out as the size needed or
    // written.
    const auto query = [&](void* buffer) {
        return WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, buffer,
                                   &bytes, WINHTTP_NO_HEADER_INDEX);
    };
    query(WINHTTP_NO_OUTPUT_BUFFER);  // only learns the size
    // The size is in bytes while the string counts wide characters, so 200 bytes make 100 of them.
    // If the first query left it at 0, the second fails and no headers are returned.
    std::wstring wide(bytes / sizeof(wchar_t), L'\0');
    if (!query(wide.data())) return {};

    const std::string block = wide_to_utf8(wide);
    HttpHeaders headers;
    for (const std::string_view line : split_trimmed(block, '\n', true)) {
        take_header_line(line, headers);
    }
    return headers;
}

// Gives the error text, or an empty one.
std::string read_body(const Handle& request, std::string& body) {
    // Each round asks how much is ready, makes room for it at the end of `body` and reads straight
    // into that room. The body thus grows with what arrives, whatever length the answer announced.
    for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request.get(), &available)) return last_failure(Step::read_body);
        // A successful query that finds 0 bytes marks the end of the body.
        if (available == 0) return {};
        // Checked before the body grows, so it never holds more than max_answer_bytes.
        if (body.size() + available > max_answer_bytes) return answer_too_large;

        const size_t had = body.size();
        body.resize(had + available);
        DWORD read = 0;
        if (!WinHttpReadData(request.get(), body.data() + had, available, &read)) {
            // The error code is fetched before anything else runs that might replace it. Then the
            // unread room is cut off, and what came earlier stays.
            const std::string failed = last_failure(Step::read_body);
            body.resize(had);
            return failed;
        }
        // A read may bring less than was announced: with 1000 bytes held, 500 available and 300
        // read, the body ends at 1300.
        body.resize(had + std::min(read, available));
    }
}

// A connection that closes in the middle of the body can look like the body's end.
bool ended_early(const Handle& request, const Exchange& exchange, const HttpResponse& response) {
    // These answers may state a Content-Length without sending a body, so comparing the two would
    // report a loss that did not happen.
    const bool has_body = exchange.method != "HEAD" && response.status != HTTP_STATUS_NO_CONTENT &&
                          response.status != HTTP_STATUS_NOT_MODIFIED;
    // 1000 bytes of an announced 4000 count as cut off. Without a Content-Length, as in a chunked
    // answer, the number is 0 and the comparison is never true.
    return has_body && response.body.size() < read_number(request, WINHTTP_QUERY_CONTENT_LENGTH);
}

HttpResponse send_and_receive(const Handle& request, const Exchange& exchange) {
    // Set before sending, so a redirect comes back to the caller as an answer with its own status
    // and headers.
    set_option(request, WINHTTP_OPTION_DISABLE_FEATURE, WINHTTP_DISABLE_REDIRECTS);
    const std::wstring headers = header_block(exchange);
    const auto body_bytes = static_cast<DWORD>(exchange.body.size());
    // The cast is needed because WinHTTP's parameter is not const; the body is only read.
    void* body = body_bytes ? const_cast<char*>(exchange.body.data()) : WINHTTP_NO_REQUEST_DATA;
    if (!WinHttpSendRequest(request.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            static_cast<DWORD>(headers.size()), body, body_bytes, body_bytes, 0)) {
        return {.error = last_failure(Step::send)};
    }
    // Sending only hands the request over; this waits for the answer's headers, which the status
    // and header queries below need.
    if (!WinHttpReceiveResponse(request.get(), nullptr)) return {.error = last_failure(Step::await_answer)};

    HttpResponse response;
    response.status = static_cast<int>(read_number(request, WINHTTP_QUERY_STATUS_CODE));
    response.headers = read_headers(request);
    response.error = read_body(request, response.body);
    // A read that failed already has its text, so only a body that seemed to end well is compared
    // with its announced length. Status, headers and the part received are kept either way.
    if (response.error.empty() && ended_early(request, exchange, response)) {
        response.error = failure_text(Step::read_body, Cause::dropped);
    }
    return response;
}

}  // namespace

// Opens session, connection and request in that order, each made from the one before. The handles
// close in reverse order on every return, so the request goes before what it depends on.
HttpResponse perform(const Exchange& exchange) {
    const std::wstring host = utf8_to_wide(exchange.url.host);
    const std::wstring method = utf8_to_wide(exchange.method);
    const std::wstring path = utf8_to_wide(exchange.url.path);

    const Handle session = open_session(exchange);
    if (!session) return {.error = client_unavailable};
    configure_session(session, exchange.timeout_ms);

    // No network traffic happens yet: the host is only noted. An unknown name or a refused
    // connection therefore shows up when the request is sent.
    const Handle connection(WinHttpConnect(session.get(), host.c_str(), exchange.url.port, 0));
    if (!connection) return {.error = last_failure(Step::connect)};

    const Handle request(WinHttpOpenRequest(connection.get(), method.c_str(), path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                            WINHTTP_DEFAULT_ACCEPT_TYPES,
                                            exchange.url.https ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return {.error = last_failure(Step::open_request)};
    return send_and_receive(request, exchange);
}

}  // namespace eng::net::http
