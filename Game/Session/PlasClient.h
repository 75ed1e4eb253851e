// The client's only way to PLAS, the makers' account service. Requests run in the background; their continuations run
// on the main thread, inside pump.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Json.h"
#include "Game/Session/PlasCalls.h"

namespace eng::net {
class HttpClient;
class HttpPerformer;
struct HttpResponse;
}  // namespace eng::net

namespace brn {

struct PlReply {
    int status = 0;  // 0 when the request did not complete
    eng::json::Value json;
    std::string body;       // as received
    std::string signature;  // the header "x-plas-sig"
    std::string error;
    std::string code;  // why the service refused, for programs

    static PlReply from_response(eng::net::HttpResponse response);

    bool succeeded() const { return status >= 200 && status <= 299; }
    // It succeeded, and its "ok" is true.
    bool accepted() const;
    // The service cannot be reached or is failing, as opposed to refusing.
    bool service_down() const { return status == 0 || status >= 500; }

    // What to tell the player of a failure.
    std::string message() const;
    // The body's "text" after a success, and the message otherwise.
    std::string words(std::string_view without_text = {}) const;
    // The body after a success, and null otherwise.
    const eng::json::Value& result() const;
};

class PlasClient {
public:
    // May be empty. Without an address it runs at once, inside the call that sends.
    using Continuation = std::function<void(const PlReply&)>;

    static constexpr double usual_timeout = 15;

    PlasClient();
    ~PlasClient();

    std::string token;  // empty when signed out

    // Runs when the service answers a pl_post that it no longer knows the token.
    std::function<void()> on_token_expired;

    // Makes the HTTPS client the first time. With a performer, which outlives the client, the requests go to it on
    // the main thread, inside pump and drain, in place of the system's web client: how the fuzz targets hand the
    // client replies of their own.
    void set_base(std::string base, eng::net::HttpPerformer* performer = nullptr);
    const std::string& base() const { return base_; }

    // With the call's own method; `get` sends no body.
    void get(PlasCall call, Continuation done, double timeout = usual_timeout);
    void post(PlasCall call, const eng::json::Value& body, Continuation done, double timeout = usual_timeout);

    // A post on behalf of the signed-in player: it notices a sign-in that has run out before `done` sees the reply.
    void pl_post(PlasCall call, const eng::json::Value& body, Continuation done = {});

    void pump();
    // Waits at most so long for all requests, then pumps.
    void drain(double seconds);
    // For the end of the program: requests still go out, but no continuation runs from now on.
    void drop_continuations() { dropping_ = true; }

private:
    void send(PlasCall call, std::string body, Continuation done, double timeout);

    std::string base_;
    bool dropping_ = false;
    std::unique_ptr<eng::net::HttpClient> client;
};

}  // namespace brn
