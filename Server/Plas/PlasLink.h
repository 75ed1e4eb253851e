// The game server's client of the account service. Every request is signed with the server's own key, every answer
// is handed to its callback on the server thread, and every match report and player report stays on disk until the
// service has taken it.
//
// A signed request carries four headers over this text:
//   method "\n" path and query "\n" unix time "\n" nonce (32 hex digits) "\n" sha256 of the body (64 hex digits)
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Ticket.h"
#include "Engine/Net/Http.h"
#include "Server/Base/FileWriter.h"

namespace eng::net {
class HttpClient;
class HttpPerformer;
}  // namespace eng::net

namespace brns {

struct PlasReply {
    int32_t status = 0;  // 0 when no answer came; 502 when a body was not JSON
    eng::json::Value body;
    std::string error;  // empty on success

    bool ok() const { return status >= 200 && status <= 299; }
    // Taken or refused for good: neither is worth sending again.
    bool final() const { return status != 0 && status < 500; }
    // A refusal of the request rather than of what it carried: its signature or time (a clock that has drifted), a
    // server the service does not know or no longer trusts, or a service that asks to be asked later. It says nothing
    // of a report it carried, which is kept and sent again.
    bool refuses_sender() const;
    // Taken, or refused for what it carried: a kept report is then let go.
    bool settles_report() const { return final() && !refuses_sender(); }
};

using PlasCallback = std::function<void(const PlasReply&)>;
using UnixClock = std::function<uint64_t()>;

constexpr double plas_timeout_seconds = 15;

class PlasLink {
public:
    explicit PlasLink(UnixClock unix_now);
    ~PlasLink();

    // Makes the HTTPS client the first time. The reports folder is made when it is missing.
    // With a performer, which outlives the link, the requests go to it on the server thread, inside poll and drain,
    // in place of the system's web client: how the fuzz targets hand the server answers of their own.
    void init(const std::string& base, uint64_t server_id, const eng::KeyPair& signing_key,
              const std::filesystem::path& reports, eng::net::HttpPerformer* performer = nullptr);
    bool registered() const;
    // From then on a report is kept on the writer's thread, and posted once its file is written.
    void set_writer(FileWriter& writer) { writer_ = &writer; }
    const std::string& base_url() const { return base_url_; }

    void get(const std::string& path, PlasCallback callback, double timeout = plas_timeout_seconds);
    void post(const std::string& path, const eng::json::Value& body, PlasCallback callback,
              double timeout = plas_timeout_seconds);

    // Keeps the report in "<match id>.json" until the service takes it or refuses it for what it holds, then posts it.
    void report(uint64_t match_id, const eng::json::Value& body, PlasCallback callback);
    // A player's report of another, as "player-<its number in the book>.json", kept as a match report is.
    void report_player(uint32_t report_id, const eng::json::Value& body);
    // The ids of the matches whose reports are kept to be sent: for the start, before the first tick, since it lists
    // the folder on the calling thread.
    std::vector<uint64_t> kept_match_reports() const;
    // The largest number of the player reports kept in `folder` to be sent (0 for none), for the start: it lists the
    // folder on the calling thread. A new report must not take one of their numbers, which name their files.
    static uint32_t highest_kept_player_report(const std::filesystem::path& folder);
    // At most once a minute. `taken` hears of every kept match report that the service has answered for good. With a
    // writer the folder is read on its thread, and the reports go out from a later tick.
    void retry_reports(double now, const std::function<void(const eng::json::Value& body)>& taken = {});

    // Runs the callbacks of the requests that have finished, on the calling thread.
    void poll();
    // Lets the requests under way leave, for at most so long.
    void drain(double seconds);

    static PlasReply to_reply(const eng::net::HttpResponse& response);

private:
    // Everything but the signature, which the worker adds with `sign`: signing takes longer than a tick can spare.
    eng::net::HttpRequest unsigned_copy(const std::string& method, const std::string& path, std::string body,
                                        double timeout) const;
    // Adds the four signature headers, on the worker. Gives the reason when it could not, and the request then stays
    // unsent.
    static std::string sign(eng::net::HttpRequest& request, uint64_t server_id, const eng::KeyPair& key,
                            uint64_t unix_time);
    void submit(eng::net::HttpRequest request, PlasCallback callback);
    std::filesystem::path report_file(uint64_t match_id) const;
    void keep_and_post(const std::filesystem::path& file, const char* path, const eng::json::Value& body,
                       PlasCallback callback);
    // Posts what was kept in `file` (or could not be), and removes the file once the service has answered for good.
    void post_kept(const std::filesystem::path& file, bool kept, const char* path, const eng::json::Value& body,
                   PlasCallback callback);
    // Deletes a report that the service has answered for good.
    void forget_report(const std::filesystem::path& file);

    struct KeptReport {
        std::filesystem::path file;
        eng::json::Value body;
    };
    // Every readable report in the folder; touches nothing but the disk, so that the writer's thread may run it.
    static std::vector<KeptReport> read_kept_reports(const std::filesystem::path& folder);
    void send_kept_reports(std::vector<KeptReport> reports,
                           const std::function<void(const eng::json::Value& body)>& taken);

    UnixClock unix_now_;
    std::string base_url_;
    uint64_t server_id_ = 0;
    eng::KeyPair key;
    std::filesystem::path reports_dir;
    std::unique_ptr<eng::net::HttpClient> http;
    double last_retry = 0;
    bool listing_ = false;  // the writer is reading the folder for a retry
    FileWriter* writer_ = nullptr;
};

}  // namespace brns
