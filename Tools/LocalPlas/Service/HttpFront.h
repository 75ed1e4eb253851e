// Carries HTTP on a loopback address to a Service, on a thread of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace brn::localplas {

class Service;

class HttpFront {
public:
    explicit HttpFront(Service& service);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds 127.0.0.1 on the port (0 picks a free one) and starts answering.
    bool start(std::uint16_t port, std::string& error);
    void stop();

    std::uint16_t port() const { return port_; }
    std::string base_url() const;

private:
    Service& service_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listening_ended_ = false;
    std::uint16_t port_ = 0;
};

}  // namespace brn::localplas
