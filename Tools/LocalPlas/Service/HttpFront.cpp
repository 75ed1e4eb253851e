#include "Tools/LocalPlas/Service/HttpFront.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/FrontSockets.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn::localplas {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t largest_body = 8u << 20;
// Headers that run on past this without their end are handed over as they stand, for the library to refuse.
constexpr std::size_t largest_head = 64u << 10;
// How long the library waits for the next byte of a request, for the next request on a connection kept open, and
// for a client to take its answer; the front keeps the same times, without a thread waiting out any of them.
constexpr auto quiet_limit = std::chrono::seconds(CPPHTTPLIB_READ_TIMEOUT_SECOND);
constexpr auto idle_limit = std::chrono::seconds(CPPHTTPLIB_KEEPALIVE_TIMEOUT_SECOND);
constexpr auto write_limit = std::chrono::seconds(CPPHTTPLIB_WRITE_TIMEOUT_SECOND);
constexpr std::size_t requests_a_connection = CPPHTTPLIB_KEEPALIVE_MAX_COUNT;
// Past this many open connections the one that has been quiet longest makes room for the new one, so that a client
// that opens ever more cannot take every file the process may hold and lock out the rest.
constexpr std::size_t most_connections = 4096;
// The service answers one request at a time; a few workers let answers be parsed and composed beside it.
constexpr std::size_t worker_count = 4;
// Answers waiting for a client that does not read them; past this its connection is not read further until it does.
constexpr std::size_t most_unsent = 256u << 10;
constexpr auto longest_wait = std::chrono::milliseconds(250);
constexpr std::string_view interim_continue = "HTTP/1.1 100 Continue\r\n\r\n";

Request to_request(const httplib::Request& in) {
    Request out;
    out.method = in.method;
    out.target = in.target.empty() ? in.path : in.target;
    for (const auto& [name, value] : in.headers) {
        out.headers[eng::lower_ascii(name)] = value;
    }
    out.body = in.body;
    return out;
}

// How much of the bytes a connection has sent make up its next request, read the way the library reads them.
struct Frame {
    enum class State { partial, whole, overlong };
    State state = State::partial;
    std::size_t length = 0;      // of the whole request
    bool asks_continue = false;  // its headers are in, it asked for "100 Continue", and its body is still to come
};

std::size_t line_end(std::string_view in, std::size_t from) {
    const std::size_t newline = in.find('\n', from);
    return newline == std::string_view::npos ? newline : newline + 1;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// A chunk's size line as the library reads it; false when it holds no number.
bool chunk_size(std::string_view line, unsigned long& size) {
    const std::string text(line);
    char* end = nullptr;
    size = std::strtoul(text.c_str(), &end, 16);
    return end != text.c_str() && size != ULONG_MAX;
}

// The end of a chunked body that begins at `from`. A body whose sizes cannot be read is whole where the library stops
// reading it, and refuses it.
Frame chunked_frame(std::string_view in, std::size_t from) {
    std::size_t line = line_end(in, from);
    if (line == std::string_view::npos) return {};
    unsigned long size = 0;
    if (!chunk_size(in.substr(from, line - from), size)) return {Frame::State::whole, line};
    std::size_t body = 0;
    for (;;) {
        if (size == 0) {
            const std::size_t last = line_end(in, line);
            if (last == std::string_view::npos) return {};
            return {Frame::State::whole, last};
        }
        body += size;
        if (body > largest_body) return {Frame::State::overlong, in.size()};
        if (in.size() - line < size) return {};
        const std::size_t after = line + size;
        const std::size_t closing = line_end(in, after);
        if (closing == std::string_view::npos) return {};
        if (in.substr(after, closing - after) != "\r\n") return {Frame::State::whole, closing};
        line = line_end(in, closing);
        if (line == std::string_view::npos) return {};
        if (!chunk_size(in.substr(closing, line - closing), size)) return {Frame::State::whole, line};
    }
}

Frame frame_of(std::string_view in, bool peer_done) {
    const std::size_t request_line = line_end(in, 0);
    if (request_line == std::string_view::npos) {
        return in.size() > largest_head ? Frame{Frame::State::overlong, in.size()} : Frame{};
    }
    const std::string_view method = in.substr(0, in.find(' '));
    std::string_view content_length;
    std::string_view transfer_encoding;
    std::string_view expect;
    bool has_length = false;
    std::size_t head = request_line;
    for (;;) {
        const std::size_t end = line_end(in, head);
        if (end == std::string_view::npos) {
            return in.size() > largest_head ? Frame{Frame::State::overlong, in.size()} : Frame{};
        }
        std::string_view line = in.substr(head, end - head);
        head = end;
        if (line == "\r\n") break;
        // As the library does, a header line that does not end in CRLF is passed over.
        if (!line.ends_with("\r\n")) continue;
        line.remove_suffix(2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = eng::lower_ascii(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (name == "content-length" && !has_length) {
            content_length = value;
            has_length = true;
        } else if (name == "transfer-encoding" && transfer_encoding.empty()) {
            transfer_encoding = value;
        } else if (name == "expect" && expect.empty()) {
            expect = value;
        }
    }
    // The library reads a body only for these.
    const bool takes_body =
        method == "POST" || method == "PUT" || method == "PATCH" || method == "PRI" || method == "DELETE";
    if (!takes_body) return {Frame::State::whole, head};
    Frame frame;
    if (eng::lower_ascii(transfer_encoding) == "chunked") {
        frame = chunked_frame(in, head);
    } else if (!has_length) {
        // Without a length the body runs to the end of what the client sends.
        if (peer_done) frame = {Frame::State::whole, in.size()};
    } else {
        const std::string digits(content_length);
        const unsigned long long length = std::strtoull(digits.c_str(), nullptr, 10);
        if (length > largest_body) {
            frame = {Frame::State::overlong, in.size()};
        } else if (in.size() - head >= length) {
            frame = {Frame::State::whole, head + static_cast<std::size_t>(length)};
        }
    }
    frame.asks_continue = frame.state == Frame::State::partial && expect == "100-continue";
    return frame;
}

// A request that has come whole, read by the library as if from its socket; what it writes is kept to be sent.
class HeldRequest final : public httplib::Stream {
public:
    HeldRequest(socket_t socket, std::string_view bytes, bool cut_short, bool continue_sent)
        : socket_(socket), bytes_(bytes), cut_short_(cut_short), continue_sent_(continue_sent) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }

    ssize_t read(char* into, size_t size) override {
        if (used_ == bytes_.size()) return cut_short_ ? -1 : 0;  // a read that timed out, or the client's end
        const std::size_t count = std::min(size, bytes_.size() - used_);
        std::memcpy(into, bytes_.data() + used_, count);
        used_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* from, size_t size) override {
        // The front told the client to go on while its body came; it is not told twice.
        if (continue_sent_ && answer_.empty() && std::string_view(from, size) == interim_continue) {
            continue_sent_ = false;
            return static_cast<ssize_t>(size);
        }
        answer_.append(from, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        httplib::detail::get_remote_ip_and_port(socket_, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        httplib::detail::get_local_ip_and_port(socket_, ip, port);
    }
    socket_t socket() const override { return socket_; }

    std::size_t used() const { return used_; }
    std::string& answer() { return answer_; }

private:
    socket_t socket_;
    std::string_view bytes_;
    std::size_t used_ = 0;
    bool cut_short_;
    bool continue_sent_;
    std::string answer_;
};

// Runs each task as it is given: the only task is to hand an accepted connection to the front.
class AtOnce final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

// The library's server, which accepts and parses; the front does the waiting.
class Listener final : public httplib::Server {
public:
    explicit Listener(std::function<void(socket_t)> take) : take_(std::move(take)) {
        new_task_queue = [] { return new AtOnce; };
    }

    bool answer(httplib::Stream& stream, bool close_connection, bool& connection_closed) {
        return process_request(stream, close_connection, connection_closed, nullptr);
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        take_(socket);
        return true;
    }

    std::function<void(socket_t)> take_;
};

struct Connection {
    socket_t socket = INVALID_SOCKET;
    std::string in;   // read and not yet handed over
    std::string out;  // answered and not yet sent
    std::size_t answered = 0;
    Clock::time_point last_heard;  // its last byte, its answer, or when it came
    bool busy = false;             // a worker has its request
    bool peer_done = false;        // it will send no more
    bool closing = false;          // closed once its answers are sent
    bool continue_sent = false;    // for the request under way
    bool unframed = true;          // bytes, or the client's end, have come since it was last framed
};

struct Job {
    std::uint64_t connection = 0;
    socket_t socket = INVALID_SOCKET;
    std::string bytes;
    bool cut_short = false;
    bool continue_sent = false;
    bool last = false;  // the last request that the connection may make
};

struct Done {
    std::uint64_t connection = 0;
    std::string answer;
    bool keep_open = false;
};

}  // namespace

struct HttpFront::Running {
    Running() : listener([this](socket_t socket) { take(socket); }) {}

    void take(socket_t socket);
    void wake();
    bool open_wake(std::string& error);
    void read_loop();
    void work_loop();
    void add(socket_t socket, Clock::time_point now);
    void hand_over(std::uint64_t id, Connection& connection, std::size_t length, bool cut_short);
    void look_at(std::uint64_t id, Connection& connection, Clock::time_point now);
    void receive(Connection& connection, Clock::time_point now);
    void send_some(Connection& connection, Clock::time_point now);
    void shut_down();

    Listener listener;
    std::thread listening;
    std::atomic<bool> listening_ended = false;

    std::mutex mutex;
    std::condition_variable work_ready;
    std::vector<socket_t> accepted;
    std::deque<Job> jobs;
    std::vector<Done> done;
    bool stopping = false;

    // The reader's alone.
    std::map<std::uint64_t, Connection> connections;
    std::uint64_t next_id = 1;
    std::thread reader;
    std::vector<std::thread> workers;
    // A datagram socket that sends to itself, to wake the reader from its wait: it works alike on every system.
    socket_t wake_socket = INVALID_SOCKET;
};

void HttpFront::Running::take(socket_t socket) {
    {
        const std::lock_guard lock(mutex);
        accepted.push_back(socket);
    }
    wake();
}

void HttpFront::Running::wake() {
    const char byte = 0;
    send(wake_socket, &byte, 1, 0);
}

bool HttpFront::Running::open_wake(std::string& error) {
    wake_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (wake_socket == INVALID_SOCKET || bind(wake_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(wake_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        connect(wake_socket, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        error = "could not make the socket that wakes the connections' reader";
        return false;
    }
    httplib::detail::set_nonblocking(wake_socket, true);
    return true;
}

void HttpFront::Running::add(socket_t socket, Clock::time_point now) {
    if (connections.size() >= most_connections) {
        auto quietest = connections.end();
        for (auto it = connections.begin(); it != connections.end(); ++it) {
            if (!it->second.busy &&
                (quietest == connections.end() || it->second.last_heard < quietest->second.last_heard)) {
                quietest = it;
            }
        }
        if (quietest == connections.end()) {
            httplib::detail::close_socket(socket);
            return;
        }
        httplib::detail::shutdown_socket(quietest->second.socket);
        httplib::detail::close_socket(quietest->second.socket);
        connections.erase(quietest);
    }
    httplib::detail::set_nonblocking(socket, true);
    Connection& connection = connections[next_id++];
    connection.socket = socket;
    connection.last_heard = now;
}

void HttpFront::Running::hand_over(std::uint64_t id, Connection& connection, std::size_t length, bool cut_short) {
    Job job{.connection = id,
            .socket = connection.socket,
            .bytes = connection.in.substr(0, length),
            .cut_short = cut_short,
            .continue_sent = connection.continue_sent,
            .last = connection.answered + 1 >= requests_a_connection};
    connection.in.erase(0, length);
    connection.busy = true;
    connection.continue_sent = false;
    {
        const std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    work_ready.notify_one();
}

void HttpFront::Running::receive(Connection& connection, Clock::time_point now) {
    char buffer[16384];
    while (connection.out.size() < most_unsent) {
        const ssize_t count = httplib::detail::read_socket(connection.socket, buffer, sizeof buffer, 0);
        if (count > 0) {
            connection.in.append(buffer, static_cast<std::size_t>(count));
            connection.last_heard = now;
            connection.unframed = true;
            if (connection.in.size() > largest_body + largest_head) return;
            continue;
        }
        if (count == 0 || !sockets::would_block()) {
            connection.peer_done = true;
            connection.unframed = true;
        }
        return;
    }
}

void HttpFront::Running::send_some(Connection& connection, Clock::time_point now) {
    while (!connection.out.empty()) {
        const ssize_t count = sockets::send_some(connection.socket, connection.out.data(), connection.out.size());
        if (count > 0) {
            connection.out.erase(0, static_cast<std::size_t>(count));
            connection.last_heard = now;
            continue;
        }
        if (count < 0 && sockets::would_block()) return;
        // The client is gone: nothing more can reach it.
        connection.out.clear();
        connection.closing = true;
        connection.peer_done = true;
        return;
    }
}

// What a connection that no worker has needs next: its request handed over, a "go on", or its end.
void HttpFront::Running::look_at(std::uint64_t id, Connection& connection, Clock::time_point now) {
    if (connection.busy || connection.closing) return;
    // Framed again only when something came: a crowd of half requests costs the reader nothing while it waits.
    if (connection.unframed) {
        connection.unframed = false;
        const Frame frame = frame_of(connection.in, connection.peer_done);
        switch (frame.state) {
            case Frame::State::whole: hand_over(id, connection, frame.length, false); return;
            case Frame::State::overlong:
                connection.closing = true;
                hand_over(id, connection, connection.in.size(), true);
                return;
            case Frame::State::partial: break;
        }
        if (frame.asks_continue && !connection.continue_sent) {
            connection.out.append(interim_continue);
            connection.continue_sent = true;
        }
    }
    const auto quiet = now - connection.last_heard;
    if (connection.in.empty()) {
        if (connection.peer_done || (connection.out.empty() && quiet > idle_limit)) connection.closing = true;
        return;
    }
    // Half a request that its client ended, or left for as long as the library waits for a byte: the library reads
    // what there is and gives the answer it gives to a request cut short.
    if (connection.peer_done || quiet > quiet_limit) {
        connection.closing = true;
        hand_over(id, connection, connection.in.size(), !connection.peer_done);
    }
}

void HttpFront::Running::read_loop() {
    std::vector<pollfd> waits;
    std::vector<std::uint64_t> ids;
    for (;;) {
        std::vector<socket_t> arrived;
        std::vector<Done> answered;
        {
            const std::lock_guard lock(mutex);
            if (stopping) return;
            arrived.swap(accepted);
            answered.swap(done);
        }
        Clock::time_point now = Clock::now();
        for (const socket_t socket : arrived)
            add(socket, now);
        for (Done& answer : answered) {
            const auto found = connections.find(answer.connection);
            if (found == connections.end()) continue;
            Connection& connection = found->second;
            connection.busy = false;
            connection.unframed = true;  // what is left may hold the next request whole
            connection.answered += 1;
            connection.out += answer.answer;
            connection.last_heard = now;
            if (!answer.keep_open) connection.closing = true;
        }

        for (auto it = connections.begin(); it != connections.end();) {
            Connection& connection = it->second;
            if (!connection.busy) {
                look_at(it->first, connection, now);
                if (!connection.out.empty()) send_some(connection, now);
                const bool stuck = !connection.out.empty() && now - connection.last_heard > write_limit;
                if (!connection.busy && ((connection.closing && connection.out.empty()) || stuck)) {
                    httplib::detail::shutdown_socket(connection.socket);
                    httplib::detail::close_socket(connection.socket);
                    it = connections.erase(it);
                    continue;
                }
            }
            ++it;
        }

        waits.clear();
        ids.clear();
        waits.push_back({wake_socket, POLLIN, 0});
        ids.push_back(0);
        for (auto& [id, connection] : connections) {
            if (connection.busy) continue;
            short events = 0;
            if (!connection.peer_done && !connection.closing && connection.out.size() < most_unsent) events |= POLLIN;
            if (!connection.out.empty()) events |= POLLOUT;
            if (events == 0) continue;
            waits.push_back({connection.socket, events, 0});
            ids.push_back(id);
        }
        const int ready = sockets::wait_for(waits, static_cast<int>(longest_wait.count()));
        if (ready <= 0) continue;
        now = Clock::now();
        if (waits[0].revents != 0) {
            char drained[64];
            while (httplib::detail::read_socket(wake_socket, drained, sizeof drained, 0) > 0) {
            }
        }
        for (std::size_t index = 1; index < waits.size(); ++index) {
            if (waits[index].revents == 0) continue;
            Connection& connection = connections[ids[index]];
            if (waits[index].revents & POLLOUT) send_some(connection, now);
            if (waits[index].revents & (POLLIN | POLLHUP | POLLERR)) receive(connection, now);
        }
    }
}

void HttpFront::Running::work_loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            work_ready.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        HeldRequest stream(job.socket, job.bytes, job.cut_short, job.continue_sent);
        bool connection_closed = false;
        const bool answered = listener.answer(stream, job.last, connection_closed);
        // Bytes that the library left unread mean it did not read the request as the front framed it: what follows
        // cannot be trusted to begin a request, so the connection ends with this answer.
        const bool keep_open =
            answered && !connection_closed && !job.last && !job.cut_short && stream.used() == job.bytes.size();
        {
            const std::lock_guard lock(mutex);
            done.push_back({job.connection, std::move(stream.answer()), keep_open});
        }
        wake();
    }
}

void HttpFront::Running::shut_down() {
    listener.stop();
    if (listening.joinable()) listening.join();
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    work_ready.notify_all();
    if (wake_socket != INVALID_SOCKET) wake();
    for (std::thread& worker : workers)
        worker.join();
    if (reader.joinable()) reader.join();
    for (auto& [id, connection] : connections) {
        httplib::detail::shutdown_socket(connection.socket);
        httplib::detail::close_socket(connection.socket);
    }
    for (const socket_t socket : accepted)
        httplib::detail::close_socket(socket);
    if (wake_socket != INVALID_SOCKET) httplib::detail::close_socket(wake_socket);
}

HttpFront::HttpFront(Service& service) : service_(service) {}

HttpFront::~HttpFront() {
    stop();
}

bool HttpFront::start(std::uint16_t port, std::string& error) {
    stop();
    running_ = std::make_unique<Running>();
    Running& running = *running_;
    Listener& listener = running.listener;
    listener.set_payload_max_length(largest_body);
    const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        const Answer answer = service_.handle(to_request(request));
        response.status = answer.status;
        if (!answer.signature.empty()) response.set_header("x-plas-sig", answer.signature);
        response.set_content(answer.text(), "application/json");
    };
    listener.Get(".*", answer);
    listener.Post(".*", answer);
    listener.Put(".*", answer);
    listener.Delete(".*", answer);
    if (!running.open_wake(error)) {
        stop();
        return false;
    }
    const int bound =
        port == 0 ? listener.bind_to_any_port(loopback) : (listener.bind_to_port(loopback, port) ? port : -1);
    if (bound <= 0) {
        error = eng::stringf("could not listen on %s:%u", loopback, static_cast<unsigned>(port));
        stop();
        return false;
    }
    port_ = static_cast<std::uint16_t>(bound);
    running.reader = std::thread([&running] { running.read_loop(); });
    for (std::size_t index = 0; index < worker_count; ++index)
        running.workers.emplace_back([&running] { running.work_loop(); });
    running.listening = std::thread([&running] {
        running.listener.listen_after_bind();
        running.listening_ended = true;
    });
    // A stop that comes before the listening loop has begun is lost, and the loop would then run for good.
    while (!listener.is_running() && !running.listening_ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!listener.is_running()) {
        error = eng::stringf("could not listen on %s:%u", loopback, static_cast<unsigned>(port_));
        stop();
        return false;
    }
    return true;
}

void HttpFront::stop() {
    if (!running_) return;
    running_->shut_down();
    running_.reset();
}

std::string HttpFront::base_url() const {
    return eng::stringf("http://%s:%u", loopback, static_cast<unsigned>(port_));
}

}  // namespace brn::localplas
