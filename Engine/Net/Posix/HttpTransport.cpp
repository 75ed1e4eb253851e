// Requests through libcurl, made to behave and to fail as they do through WinHTTP.
#include "Engine/Net/HttpTransport.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "Engine/Core/Text.h"

namespace eng::net::http {
namespace {

using Clock = std::chrono::steady_clock;
using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// What libcurl's callbacks gather.
struct Transfer {
    HttpResponse response;
    bool too_large = false;
    // Longest stretch without progress before on_progress ends the transfer.
    Clock::duration silence_limit;
    Clock::time_point last_progress = Clock::now();
    curl_off_t bytes_moved = 0;
};

size_t on_header(char* data, size_t, size_t size, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const std::string_view line(data, size);
    if (line.starts_with("HTTP/")) {
        transfer.response.headers.clear();  // those were of an interim answer
    } else {
        // The blank line that closes the headers has no colon, so it adds nothing.
        take_header_line(line, transfer.response.headers);
    }
    transfer.last_progress = Clock::now();
    return size;
}

size_t on_body(char* data, size_t, size_t size, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    // Tested before appending, so the stored body never exceeds the limit. Returning 0 for a chunk
    // that has bytes makes libcurl stop with a write error, which perform replaces with
    // answer_too_large.
    transfer.too_large = transfer.response.body.size() + size > max_answer_bytes;
    if (transfer.too_large) return 0;
    transfer.response.body.append(data, size);
    return size;
}

// libcurl's own time-out covers the whole request; ours lets a slow answer go on for as long as it keeps coming.
int on_progress(void* context, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& transfer = *static_cast<Transfer*>(context);
    // Both directions count, so a long upload is progress as much as a long answer.
    if (received + sent != transfer.bytes_moved) {
        transfer.bytes_moved = received + sent;
        transfer.last_progress = Clock::now();
    }
    // A nonzero result makes libcurl abort. With a limit of 15 s, an answer that brings some bytes
    // every 10 s may run for minutes, while one that goes silent is ended soon after 15 s.
    return Clock::now() - transfer.last_progress > transfer.silence_limit;
}

// The wait for the answer begins once the connection stands.
int on_connected(void* context, char*, char*, int, int) {
    static_cast<Transfer*>(context)->last_progress = Clock::now();
    return CURL_PREREQFUNC_OK;
}

Cause cause_of(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
        // on_progress is the one callback that aborts this way, and it does so for silence, so an
        // abort counts as a time-out.
        case CURLE_ABORTED_BY_CALLBACK: return Cause::timed_out;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return Cause::name_not_found;
        case CURLE_COULDNT_CONNECT: return Cause::cannot_connect;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE: return Cause::dropped;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR: return Cause::certificate;
        default: return Cause::other;
    }
}

long read_number(CURL* curl, CURLINFO what) {
    long number = 0;
    curl_easy_getinfo(curl, what, &number);
    return number;
}

// WinHTTP resolves and connects as part of sending, so that is where such failures are reported.
Step failed_step(CURL* curl, CURLcode code, int status) {
    if (code == CURLE_URL_MALFORMAT) return Step::connect;
    // A status means that an answer had begun, so what failed was reading the rest of it.
    if (status != 0) return Step::read_body;
    // Stays 0 until resolving, connecting and the TLS handshake are done. An unknown host
    // therefore gives Step::send, while a server that takes the request and then says nothing
    // gives Step::await_answer.
    curl_off_t ready_to_send_after = 0;
    curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &ready_to_send_after);
    return ready_to_send_after == 0 || code == CURLE_SEND_ERROR ? Step::send : Step::await_answer;
}

// Put together again from its parts, so that libcurl cannot read another host out of it than the one that was checked.
std::string url_text(const ParsedUrl& url) {
    // Only an IPv6 literal contains a colon, and it needs its brackets back: host ::1 with port
    // 8080 becomes [::1]:8080, where the port can be told from the address.
    const std::string host = url.host.find(':') == std::string::npos ? url.host : "[" + url.host + "]";
    return stringf("%s://%s:%u%s", url.https ? "https" : "http", host.c_str(), url.port, url.path.c_str());
}

HeaderList header_list(const Exchange& exchange) {
    // Left in place, Expect: 100-continue could hold back a larger body while libcurl waits for
    // the server's go-ahead.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // an empty value takes away a header of libcurl's own
    // libcurl adds a form content type to whatever it sends as a POST, even when the body is
    // empty.
    if (exchange.body.empty()) list = curl_slist_append(list, "Content-Type:");
    for (const std::string& line : exchange.header_lines) {
        list = curl_slist_append(list, line.c_str());
    }
    return {list, curl_slist_free_all};
}

void set_destination(CURL* curl, const Exchange& exchange) {
    // libcurl copies string options, so the temporary may die here. The header list and the POST
    // body are not copied.
    curl_easy_setopt(curl, CURLOPT_URL, url_text(exchange.url).c_str());
    // Otherwise libcurl would resolve dot segments itself and send /a/../b as /b.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // This is the lowest version accepted; TLS 1.3 can still be agreed on.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(exchange.timeout_ms));
    // Requests run on several threads at once, where libcurl must not use signals for its
    // time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Keeps a proxy's reply to CONNECT away from on_header, so its headers do not mix with the
    // server's.
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // An empty string, unlike leaving the option unset, also overrides a proxy named in the
    // environment.
    if (exchange.to_this_machine) curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // The usual way on Linux to say where the trusted authorities are kept.
    if (const char* authorities = std::getenv("SSL_CERT_FILE")) curl_easy_setopt(curl, CURLOPT_CAINFO, authorities);
}

void set_request(CURL* curl, const Exchange& exchange, const HeaderList& headers) {
    // Changes only the word in the request line; how libcurl treats the bodies is settled below.
    // The copy supplies the terminating zero that a string_view lacks.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, std::string(exchange.method).c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, exchange.user_agent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    if (exchange.method == "HEAD") {
        // Without this libcurl would wait for the body that Content-Length announces and a HEAD
        // answer never brings.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (!exchange.body.empty() || exchange.method != "GET") {
        // The size is given because the body need not end in a zero and may contain some. A DELETE
        // without a body also comes this way, with size 0.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, exchange.body.data());
    }
}

void set_callbacks(CURL* curl, Transfer& transfer) {
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, on_connected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without this on_progress would never run and silence
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

}  // namespace

HttpResponse perform(const Exchange& exchange) {
    // Runs once, even if several workers arrive together. A failure is remembered, and every later
    // request then reports client_unavailable.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Transfer transfer{.silence_limit = std::chrono::milliseconds(exchange.timeout_ms)};
    // Declared before the handle, as the transfer is, so that both outlive it: libcurl keeps plain
    // pointers to them.
    const HeaderList headers = header_list(exchange);
    const Easy easy(started ? curl_easy_init() : nullptr, curl_easy_cleanup);
    if (!easy) return {.error = client_unavailable};

    set_destination(easy.get(), exchange);
    set_request(easy.get(), exchange, headers);
    set_callbacks(easy.get(), transfer);
    const CURLcode code = curl_easy_perform(easy.get());

    HttpResponse response = std::move(transfer.response);
    response.status = static_cast<int>(read_number(easy.get(), CURLINFO_RESPONSE_CODE));
    // Checked first, because refusing the chunk also leaves an error in `code`. Headers and body
    // received before a failure stay in the response.
    if (transfer.too_large) {
        response.error = answer_too_large;
    } else if (code != CURLE_OK) {
        response.error = failure_text(failed_step(easy.get(), code, response.status), cause_of(code), code);
    }
    return response;
}

}  // namespace eng::net::http
