// The bench's server process: the real server, ticked here at its own rate, with every tick timed.
#include "Bench/Server/ServerProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Bench/Server/ResidentMemory.h"
#include "Bench/Server/ThreadTime.h"
#include "Common/Rules/Channels.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Server/Core/Server.h"
#include "Server/Lobby/Channels.h"

namespace bench {
namespace {

constexpr double tick_seconds = 1.0 / 120;  // as the server's own thread runs it
// At 120 ticks a second, twelve ticks are a tenth of a second, which is how late a request or a
// stop may be noticed.
constexpr int ticks_between_looks = 12;     // at the control files, outside the timed part
// Ends a server whose bench never asks it to stop but leaves the folder in place.
constexpr double longest_run_seconds = 3600;
constexpr double register_timeout_seconds = 15;
constexpr int max_json_depth = 16;
// Past the original thirteen, four more free channels, 14 to 17, so that 2,048 players fit in channels of 300 as
// 1,024 do in 10 to 13.
constexpr uint8_t first_extra_channel = 14;
constexpr uint8_t extra_channels = 4;

// The service's test mode hands out an id for a public key, so the secret half never leaves this process.
uint64_t register_with(const std::string& plas_url, const eng::KeyPair& key, std::string& error) {
    eng::json::Value body;
    body["pubkey"] = eng::to_hex(key.public_key);
    body["name"] = "Bench server";
    eng::net::HttpRequest request;
    request.method = "POST";
    request.url = eng::join_url(plas_url, "/v1/dev/server");
    request.body = body.dump();
    request.timeout = register_timeout_seconds;
    const eng::net::HttpResponse response = eng::net::perform_request(request);
    eng::json::Value answer;
    // The parse result is not tested: the transport error and the status below decide about
    // failure, and the body only supplies the id or the reason.
    eng::json::parse(response.body, answer, nullptr, max_json_depth);
    if (!response.error.empty()) {
        error = response.error;
    } else if (response.status < 200 || response.status > 299) {
        error = answer.get("error").as_string("refused");
    }
    // The caller must pass `error` in empty, since text already in it would turn a good answer
    // into 0, the value that serve() takes as failure.
    return error.empty() ? answer.get("server_id").as_uint64() : 0;
}

// Sorts its own copy, so the caller's samples keep their order. The index is rounded down: with
// 150 values and a share of 0.99, 148.5 becomes 148, the second largest. The min keeps a share of
// 1 inside the vector.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

bool is_there(const std::filesystem::path& path) {
    std::error_code ignored;
    // This overload reports trouble through the error code instead of throwing, so a path that
    // cannot be examined counts as not there.
    return std::filesystem::exists(path, ignored);
}

// Times ticks on request. look() opens a measurement when the bench asks for one, add() collects a
// pair of samples for each tick while it is open, and a later look() closes it and writes the
// figures. Between measurements add() drops what it is given.
class Measurer {
public:
    explicit Measurer(const std::filesystem::path& folder) : folder_(folder) {}

    // Looks at the control files; false once the bench wants the server stopped, or has gone.
    bool look(double now) {
        if (is_there(folder_ / "stop") || !is_there(folder_)) return false;
        // A request that arrives during a measurement stays in its file and is picked up at the
        // first look after the figures are written.
        if (measuring_until_ == 0) {
            const std::optional<std::string> asked = eng::read_text_file(folder_ / "measure");
            float seconds = 0;
            // Text that is no number, or not above 0, starts nothing and leaves the file where it
            // is, so the next look reads it again.
            if (asked && eng::parse_float(eng::trim_view(*asked), seconds) && seconds > 0) {
                std::error_code ignored;
                // Taken away so that one request gives one measurement; left there, it would start
                // another as soon as this one ended.
                std::filesystem::remove(folder_ / "measure", ignored);
                took_.clear();
                processor_.clear();
                // The end is tested only in look(), so a measurement runs on to the first look at
                // or after this time, and the ticks until then count too.
                measuring_until_ = now + seconds;
            }
        } else if (now >= measuring_until_) {
            measuring_until_ = 0;
            const std::string figures =
                eng::stringf("%.6f %.6f %zu %.3f %.6f %.6f", percentile(took_, 0.99) * 1000,
                             percentile(took_, 0.5) * 1000, took_.size(), peak_resident_megabytes(),
                             percentile(processor_, 0.99) * 1000, percentile(processor_, 0.5) * 1000);
            eng::write_text_file(folder_ / "measured", figures);
        }
        return true;
    }

    void add(double seconds, double processor_seconds) {
        if (measuring_until_ == 0) return;
        took_.push_back(seconds);
        processor_.push_back(processor_seconds);
    }

private:
    std::filesystem::path folder_;
    // On the clock of look()'s `now`; 0 means that no measurement is open.
    double measuring_until_ = 0;
    std::vector<double> took_;
    std::vector<double> processor_;  // the tick thread's own time in each tick
};

// The original channels and the extra free ones, written where the server reads its channel list.
bool write_channels(const std::filesystem::path& path) {
    std::vector<brn::ChannelConfig> channels = brn::default_channels();
    for (uint8_t number = first_extra_channel; number < first_extra_channel + extra_channels; ++number) {
        brn::ChannelConfig channel(number, brn::ChannelKind::free);
        // Sets the place in the order to the channel's own number, 14 to 17 here.
        channel.order = number;
        channels.push_back(channel);
    }
    return brns::save_channels(path, channels, 1);
}

}  // namespace

// Runs on the calling thread until the bench ends it. The order matters: the id must be had before
// the options are complete, the channel list must be on disk before the server starts, and the
// port is known only after that.
int serve(const std::string& plas_url, const std::filesystem::path& folder) {
    eng::log_open(eng::path_to_utf8(folder / "server.log"), false);
    const eng::KeyPair key = eng::make_key_pair();
    std::string error;
    brns::ServerOptions options;
    options.server_id = key.present ? register_with(plas_url, key, error) : 0;
    if (options.server_id == 0) {
        std::fprintf(stderr, "bench_server: the service gave the server no id: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    options.plas_url = plas_url;
    options.server_key = key;
    options.local_only = true;
    options.listed = false;
    // Port 0 lets the system choose a free one, which is why the real number is asked of the
    // server after the start and handed over in a file.
    options.port = 0;
    options.client_data = BRANNOCH_SAMPLE_DATA;
    options.accounts_dir = folder / "accounts";
    options.staff_file = folder / "staff.cfg";
    options.channels_file = folder / "channels.cfg";
    if (!write_channels(options.channels_file)) {
        std::fprintf(stderr, "bench_server: the channel list was not written\n");
        return EXIT_FAILURE;
    }
    options.recordings_dir = folder / "recordings";
    options.packs_dir = folder / "packs";
    options.slots = static_cast<uint32_t>(most_players);
    brns::Server server;
    if (!server.start(options, error)) {
        std::fprintf(stderr, "bench_server: the server did not start: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    // Written only after a successful start, so the bench can take the file's appearance as the
    // sign that it may connect.
    eng::write_text_file(folder / "port", std::to_string(server.port()));

    Measurer measurer(folder);
    const double began = eng::now_seconds();
    double next = began;
    for (int tick = 0;; ++tick) {
        const double start = eng::now_seconds();
        // True on ticks 0, 12, 24 and so on; the hour's limit is tested on those ticks too. The
        // file work in look() is over before the clock below is read, so it lengthens no sample.
        if (tick % ticks_between_looks == 0 && (!measurer.look(start) || start - began > longest_run_seconds)) break;
        const double timed = eng::now_seconds();
        // Taken beside the wall clock, so that a tick that was slow because the thread had to wait
        // can be told from one that had much to compute.
        const double processor = thread_cpu_seconds();
        server.tick(timed);
        measurer.add(eng::now_seconds() - timed, thread_cpu_seconds() - processor);
        // On pace, each deadline is 1/120 s after the last, so small errors in sleeping do not add
        // up. After an overrun the lost time is dropped, with no burst of ticks to catch up: with
        // `next` at 10.000 and a tick that ends at 10.020, the deadline moves to 10.020, not
        // 10.008, and the one after is about 10.028.
        next = std::max(next + tick_seconds, eng::now_seconds());
        eng::sleep_precise(next - eng::now_seconds());
    }
    server.stop();
    eng::log_close();
    return EXIT_SUCCESS;
}

}  // namespace bench
