/*
 * Sends signed requests to the account service and keeps reports on disk until they are settled.
 * `get` and `post` turn away an unregistered link, then build a request that `submit` queues
 * together with its signing step; the answer passes through `to_reply` to the callback when `poll`
 * runs. A report goes through `keep_and_post` to `post_kept`, which posts it and deletes its file
 * once the reply settles it. `retry_reports` sends again whatever files are left in the folder.
 * `init` must come before any request, and `set_writer` moves the disk work off the tick.
 */
#include "Server/Plas/PlasLink.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/HttpClient.h"

namespace brns {
namespace {

constexpr int http_workers = 2;
constexpr double retry_period_seconds = 60;
// Bounds the nesting both of the service's answers and of the kept files when they are parsed.
constexpr int max_json_depth = 64;
constexpr const char* not_registered = "this server is not registered with Ploverkin";
constexpr const char* unsigned_request = "the system gave no random bytes to sign the request with";
constexpr const char* report_path = "/v1/server/report";
constexpr const char* player_report_path = "/v1/server/report-player";
// A kept player report's file is named for its number in the server's book; a match report's for the match.
constexpr std::string_view player_report_prefix = "player-";

// "player-7.json" is a player's report, "4211.json" a match's.
bool is_player_report(const std::filesystem::path& file) {
    return file.stem().string().starts_with(player_report_prefix);
}

// The service's words for a refusal of the sender, as 403 also refuses reports for what they hold.
constexpr std::string_view sender_refusals[] = {"unknown_server", "revoked"};

}  // namespace

// A 403 counts against the sender only when its body carries one of the listed codes. With
// "revoked" a kept report stays on disk; with another code, or none, the refusal is of the report
// itself, which is then let go.
bool PlasReply::refuses_sender() const {
    if (status == 401 || status == 408 || status == 429) return true;
    if (status != 403) return false;
    const eng::json::Value& code = body.get("code");
    return code.is_string() && std::ranges::find(sender_refusals, code.as_string()) != std::end(sender_refusals);
}

PlasLink::PlasLink(UnixClock unix_now) : unix_now_(std::move(unix_now)) {}

PlasLink::~PlasLink() {
    // Shut down here, while every member still exists, since callbacks given to the client use
    // this object.
    if (http) http->shutdown();
}

void PlasLink::init(const std::string& base, uint64_t server_id, const eng::KeyPair& signing_key,
                    const std::filesystem::path& reports, eng::net::HttpPerformer* performer) {
    base_url_ = base;
    server_id_ = server_id;
    key = signing_key;
    reports_dir = reports;
    // A second `init` replaces the address, identity and folder but keeps the client, and so
    // ignores its performer.
    if (!http) {
        http = performer ? std::make_unique<eng::net::HttpClient>(*performer)
                         : std::make_unique<eng::net::HttpClient>(http_workers);
    }
    if (!reports_dir.empty()) {
        // A folder that cannot be made is no failure here: it shows later, when a report cannot be
        // written.
        std::error_code ignored;
        std::filesystem::create_directories(reports_dir, ignored);
    }
}

// False until `init` has run. A server id of 0 stands for no registration.
bool PlasLink::registered() const {
    return http && server_id_ != 0 && key.present;
}

eng::net::HttpRequest PlasLink::unsigned_copy(const std::string& method, const std::string& path, std::string body,
                                              double timeout) const {
    eng::net::HttpRequest request;
    request.method = method;
    request.url = eng::join_url(base_url_, path);
    request.timeout = timeout;
    request.body = std::move(body);
    return request;
}

// Static, with all it needs passed in, because a worker runs it while the server thread uses the
// link. Method, URL path and body all go into the signature, so none of them may change
// afterwards. An empty result means signed; any other text is the reason the request is not sent.
std::string PlasLink::sign(eng::net::HttpRequest& request, uint64_t server_id, const eng::KeyPair& key,
                           uint64_t unix_time) {
    request.headers = eng::sign_request(server_id, key, request.method, eng::url_path(request.url),
                                        eng::bytes_of(request.body), unix_time);
    // A request without its signature is never sent.
    return request.headers.empty() ? std::string(unsigned_request) : std::string();
}

PlasReply PlasLink::to_reply(const eng::net::HttpResponse& response) {
    PlasReply reply;
    // Status stays 0, so the reply is not final and a kept report is tried again.
    if (!response.error.empty()) {
        reply.error = response.error;
        return reply;
    }
    reply.status = response.status;
    if (!response.body.empty() && !eng::json::parse(response.body, reply.body, nullptr, max_json_depth)) {
        reply.body = {};
        reply.error = "PLAS answered something that is not JSON";
        // A 200 with an HTML page, say from a proxy, becomes 502: neither `ok` nor `final`, so a
        // report it answers stays kept. An empty body is accepted and leaves the status as it
        // came.
        if (reply.status != 0) reply.status = 502;
        return reply;
    }
    if (!reply.ok()) {
        // The service's own text is preferred; a 404 without one reads "PLAS refused (HTTP 404)".
        const eng::json::Value& error = reply.body.get("error");
        reply.error =
            error.is_string() ? error.as_string() : "PLAS refused (HTTP " + std::to_string(reply.status) + ")";
    }
    return reply;
}

// The signing step carries copies of the id, the key and the time, so the worker reads no member
// of the link. The time signed is that of the call, not of the moment the request leaves.
void PlasLink::submit(eng::net::HttpRequest request, PlasCallback callback) {
    // The time is read here, where the clock belongs.
    auto sign_it = [server_id = server_id_, signing_key = key, unix_time = unix_now_()](
                       eng::net::HttpRequest& request) { return sign(request, server_id, signing_key, unix_time); };
    http->submit(
        std::move(request),
        [callback = std::move(callback)](const eng::net::HttpResponse& response) {
            if (callback) callback(to_reply(response));
        },
        std::move(sign_it));
}

void PlasLink::get(const std::string& path, PlasCallback callback, double timeout) {
    // The callback runs at once, inside this call, and not from `poll`. Status 0 settles nothing.
    if (!registered()) {
        if (callback) callback({.status = 0, .body = {}, .error = not_registered});
        return;
    }
    submit(unsigned_copy("GET", path, {}, timeout), std::move(callback));
}

void PlasLink::post(const std::string& path, const eng::json::Value& body, PlasCallback callback, double timeout) {
    if (!registered()) {
        if (callback) callback({.status = 0, .body = {}, .error = not_registered});
        return;
    }
    submit(unsigned_copy("POST", path, body.dump(), timeout), std::move(callback));
}

std::filesystem::path PlasLink::report_file(uint64_t match_id) const {
    return reports_dir / (std::to_string(match_id) + ".json");
}

// There are three ways from here: straight to the post when nothing can be kept, through the
// writer when one is set, or with a write on the calling thread.
void PlasLink::keep_and_post(const std::filesystem::path& file, const char* path, const eng::json::Value& body,
                             PlasCallback callback) {
    // An unregistered link writes no file. The callback still hears why the post failed.
    if (reports_dir.empty() || !registered()) return post_kept(file, false, path, body, std::move(callback));
    // The service hears of it only once it is kept, so that a restart sends it again; the tick does not wait for it.
    if (writer_) {
        // The body is copied into the callback, as the caller's may be gone once the write is
        // done.
        writer_->write(file, body.dump(),
                       [this, file, path, body, callback = std::move(callback)](bool written) mutable {
                           post_kept(file, written, path, body, std::move(callback));
                       });
        return;
    }
    post_kept(file, eng::write_text_file(file, body.dump()), path, body, std::move(callback));
}

void PlasLink::post_kept(const std::filesystem::path& file, bool kept, const char* path, const eng::json::Value& body,
                         PlasCallback callback) {
    // Silent when no write was tried: without a folder or a registration, `kept` is false as a
    // matter of course.
    if (!kept && !reports_dir.empty() && registered()) {
        eng::log_print(eng::LogLevel::error, "PLAS: %s could not be written: it is sent once, and lost if not taken",
                       eng::path_to_utf8(file).c_str());
    }
    // An empty path marks a report that has no file, so the reply has nothing to delete. The file
    // is let go before the caller's callback runs.
    post(path, body,
         [this, file = kept ? file : std::filesystem::path(), callback = std::move(callback)](const PlasReply& reply) {
             if (reply.settles_report() && !file.empty()) forget_report(file);
             if (callback) callback(reply);
         });
}

void PlasLink::forget_report(const std::filesystem::path& file) {
    // On the writer's thread, behind the write that kept it: the tick does not wait for the disk.
    if (writer_) return writer_->remove(file);
    std::error_code ignored;
    // A file that is already gone is as good as deleted, so the error is dropped.
    std::filesystem::remove(file, ignored);
}

void PlasLink::report(uint64_t match_id, const eng::json::Value& body, PlasCallback callback) {
    eng::log_print(eng::LogLevel::info, "PLAS: match %llu's report sent", static_cast<unsigned long long>(match_id));
    keep_and_post(report_file(match_id), report_path, body, std::move(callback));
}

void PlasLink::report_player(uint32_t report_id, const eng::json::Value& body) {
    // With no folder set this path is a bare file name, but `keep_and_post` tests the folder
    // before it uses the path.
    keep_and_post(reports_dir / (std::string(player_report_prefix) + std::to_string(report_id) + ".json"),
                  player_report_path, body, nullptr);
}

std::vector<uint64_t> PlasLink::kept_match_reports() const {
    std::vector<uint64_t> matches;
    if (reports_dir.empty()) return matches;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(reports_dir, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || is_player_report(file)) continue;
        // "4211.json" gives 4211. A stem that does not start with a number gives 0, which is no
        // match and is skipped.
        const uint64_t match_id = std::strtoull(file.stem().string().c_str(), nullptr, 10);
        if (match_id != 0) matches.push_back(match_id);
    }
    return matches;
}

// Static and given its folder, so it needs no `init`. A missing folder gives 0.
uint32_t PlasLink::highest_kept_player_report(const std::filesystem::path& folder) {
    uint32_t highest = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !is_player_report(file)) continue;
        const std::string number = file.stem().string().substr(player_report_prefix.size());
        uint32_t value = 0;
        const auto [end, failed] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must fill the rest of the name and fit 32 bits: "player-12" gives 12, while
        // "player-12b" and "player-4294967296" are passed over.
        if (failed == std::errc() && end == number.data() + number.size()) highest = std::max(highest, value);
    }
    return highest;
}

std::vector<PlasLink::KeptReport> PlasLink::read_kept_reports(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    std::vector<KeptReport> reports;
    for (std::filesystem::path& path : files) {
        const std::optional<std::string> text = eng::read_text_file(path);
        KeptReport report;
        // A file that cannot be read or parsed is left where it lies and tried again at the next
        // pass.
        if (!text || !eng::json::parse(*text, report.body, nullptr, max_json_depth)) continue;
        report.file = std::move(path);
        reports.push_back(std::move(report));
    }
    return reports;
}

void PlasLink::retry_reports(double now, const std::function<void(const eng::json::Value& body)>& taken) {
    // `last_retry` starts at 0, so nothing goes out while `now` is below 60. It moves on only when
    // all the tests pass: a link that is not registered yet does not use up its turn.
    if (reports_dir.empty() || now - last_retry < retry_period_seconds || !registered() || listing_) return;
    last_retry = now;
    if (!writer_) return send_kept_reports(read_kept_reports(reports_dir), taken);
    // The folder is listed and its files read on the writer's thread, after every write and delete asked for so far;
    // they are sent from the tick once read.
    listing_ = true;
    // Shared by the two steps below: the first fills it on the writer's thread, the second empties
    // it afterwards, so it needs no lock.
    auto reports = std::make_shared<std::vector<KeptReport>>();
    writer_->post(
        [reports, folder = reports_dir] {
            *reports = read_kept_reports(folder);
            return true;
        },
        [this, reports, taken](bool) {
            // Cleared whatever the result, or no later retry would ever start.
            listing_ = false;
            send_kept_reports(std::move(*reports), taken);
        });
}

void PlasLink::send_kept_reports(std::vector<KeptReport> reports,
                                 const std::function<void(const eng::json::Value& body)>& taken) {
    // One line a pass for refusals of the server itself, which are alike for every report.
    auto said_refused = std::make_shared<bool>(false);
    for (KeptReport& report : reports) {
        // Worked out before the path is moved into the callback below.
        const bool of_player = is_player_report(report.file);
        post(of_player ? player_report_path : report_path, report.body,
             [this, file = std::move(report.file), body = report.body, taken, of_player,
              said_refused](const PlasReply& reply) {
                 // The flag is shared by the callbacks of one pass: with three reports waiting and
                 // the server revoked, one warning is printed, not three.
                 if (reply.refuses_sender() && !*said_refused) {
                     *said_refused = true;
                     eng::log_print(eng::LogLevel::warn,
                                    "PLAS: the waiting reports stay kept, since the service refused this server's "
                                    "request: %s",
                                    reply.error.c_str());
                 }
                 // No answer, a 5xx or a refusal of the sender leaves the file for the next pass.
                 if (!reply.settles_report()) return;
                 forget_report(file);
                 const std::string outcome = reply.ok() ? std::string("taken") : "refused: " + reply.error;
                 if (of_player) {
                     eng::log_print(eng::LogLevel::info, "PLAS: a waiting player report was %s", outcome.c_str());
                 } else {
                     eng::log_print(eng::LogLevel::info, "PLAS: a waiting match report was %s", outcome.c_str());
                 }
                 // Called for a match report that was refused for good as well as for one that was
                 // accepted, since neither waits any longer.
                 if (taken && !of_player) taken(body);
             });
    }
}

// Callbacks of finished requests run inside this call, so it has to be called regularly for any
// answer to arrive.
void PlasLink::poll() {
    if (http) http->deliver();
}

void PlasLink::drain(double seconds) {
    if (http) http->drain(seconds);
}

}  // namespace brns
