// From a path and a body to an HTTPS request, and from its answer to a PlReply.
#include "Game/Session/PlasClient.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/HttpClient.h"

namespace brn {
namespace {

// Turns a call and a JSON body into an HTTP request, and the answer into a PlReply that the
// caller's continuation receives. get, post and pl_post all end in send, which adds the token and
// hands the request to the HttpClient; pump and drain let finished requests deliver their replies.
// from_response folds transport errors, unreadable bodies and refusals into status, error and
// code, so callers need not tell them apart. set_base must come first, since it makes the
// HttpClient and a send without an address fails at once.
constexpr int http_workers = 3;
constexpr int bad_gateway = 502;

}  // namespace

PlReply PlReply::from_response(eng::net::HttpResponse response) {
    PlReply reply;
    // The status stays 0 here, which is how service_down and message recognise a request that did
    // not complete.
    if (!response.error.empty()) {
        reply.error = std::move(response.error);
        return reply;
    }
    reply.status = response.status;
    reply.signature = response.header("x-plas-sig");
    reply.body = std::move(response.body);
    // An empty body is allowed and leaves the JSON null. A body that does not parse counts as a
    // bad gateway even when it came with a 200, so that succeeded turns false and service_down
    // true.
    if (!reply.body.empty() && !eng::json::parse(reply.body, reply.json)) {
        reply.json = {};
        reply.status = bad_gateway;
        reply.error = "Ploverkin answered something that could not be read.";
    } else if (!reply.succeeded()) {
        reply.error =
            reply.json.get("error").as_string(eng::stringf("Ploverkin refused that (HTTP %d).", reply.status));
        reply.code = reply.json.get("code").as_string();
    }
    return reply;
}

// Reads through result, so an "ok" in the body of a failed reply does not count.
bool PlReply::accepted() const {
    return result().get("ok").as_bool();
}

std::string PlReply::message() const {
    if (status == 0) return "Ploverkin's services cannot be reached; try again shortly.";
    if (service_down()) return "Ploverkin's services are down; try again shortly.";
    return error.empty() ? "Ploverkin refused that." : error;
}

std::string PlReply::words(std::string_view without_text) const {
    return succeeded() ? json.get("text").as_string(without_text) : message();
}

const eng::json::Value& PlReply::result() const {
    // Static because a reference to it is returned. After a success the reference points into this
    // reply instead and lasts no longer than it does.
    static const eng::json::Value nothing;
    return succeeded() ? json : nothing;
}

PlasClient::PlasClient() = default;
PlasClient::~PlasClient() = default;

void PlasClient::set_base(std::string base, eng::net::HttpPerformer* performer) {
    base_ = std::move(base);
    // Later calls change the address alone: the first HttpClient stays, and a performer passed
    // then is ignored.
    if (client) return;
    client = performer ? std::make_unique<eng::net::HttpClient>(*performer)
                       : std::make_unique<eng::net::HttpClient>(http_workers);
}

void PlasClient::get(PlasCall call, Continuation done, double timeout) {
    send(call, {}, std::move(done), timeout);
}

void PlasClient::post(PlasCall call, const eng::json::Value& body, Continuation done, double timeout) {
    // A null body is sent as an empty object. send takes an empty string to mean no body and would
    // leave out the Content-Type.
    send(call, body.is_null() ? "{}" : body.dump(), std::move(done), timeout);
}

void PlasClient::pl_post(PlasCall call, const eng::json::Value& body, Continuation done) {
    // sent_with copies the token at the moment of sending, the same one that send puts into the
    // Authorization header.
    post(call, body, [this, sent_with = token, done = std::move(done)](const PlReply& reply) {
        // A late refusal of an earlier token says nothing about whoever has signed in since.
        if (reply.code == "signed_out" && sent_with == token && on_token_expired) on_token_expired();
        if (done) done(reply);
    });
}

void PlasClient::pump() {
    if (client) client->deliver();
}

void PlasClient::drain(double seconds) {
    if (client) client->drain(seconds);
}

void PlasClient::send(PlasCall call, std::string body, Continuation done, double timeout) {
    const PlasRoute& route = plas_route(call);
    auto finish = [this, call, done = std::move(done)](eng::net::HttpResponse response) {
        // Tested when the reply arrives, so it also silences requests that were already under way.
        if (dropping_) return;
        const PlReply reply = PlReply::from_response(std::move(response));
        if (reply.service_down()) {
            eng::log_print(eng::LogLevel::warn, "PLAS: %s %s: %s", plas_route(call).method, plas_route(call).path,
                           reply.status == 0 ? reply.error.c_str() : eng::stringf("HTTP %d", reply.status).c_str());
        }
        if (done) done(reply);
    };
    // Takes the same path as a real failure, with status 0. Returning here also keeps a client
    // that set_base has not yet made from being used below.
    if (base_.empty()) {
        eng::net::HttpResponse unsent;
        unsent.error = "Ploverkin's address is not set.";
        finish(std::move(unsent));
        return;
    }

    eng::net::HttpRequest request;
    request.method = route.method;
    request.url = eng::join_url(base_, route.path);
    request.timeout = timeout;
    // The body's emptiness has to be read before the body is moved into the request further down.
    if (!body.empty()) request.headers.emplace_back("Content-Type", "application/json");
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    request.body = std::move(body);
    client->submit(std::move(request), std::move(finish));
}

}  // namespace brn
