// Carries HTTP on a loopback address to a Service.
//
// Every program on the machine shares the service, so no client may hold it up by being slow. One thread waits on
// all connections at once and gathers the bytes of each request; only a request that has come whole goes to one of a
// few workers, which parse and answer it with the HTTP library. A connection that sends half a request and then
// nothing for a while, or nothing at all, costs a buffer and no worker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

    struct Running;

private:
    Service& service_;
    std::unique_ptr<Running> running_;
    std::uint16_t port_ = 0;
};

}  // namespace brn::localplas
