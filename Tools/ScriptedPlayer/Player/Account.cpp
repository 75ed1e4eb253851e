/*
 * Makes a scripted player's requests to the account service, each a JSON POST that the caller
 * waits for. post folds the outcome into a status, a parsed body and an error sentence; an empty
 * error is the one sign of success, and the functions below turn it into their own true, false or
 * empty result. sign_in has to come first, since it fills the Session whose token the other calls
 * carry.
 */
#include "Tools/ScriptedPlayer/Player/Account.h"

#include "Engine/Core/Json.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"

namespace brn::scripted {
namespace {

constexpr double request_timeout_seconds = 30;
constexpr int max_json_depth = 64;
constexpr int status_conflict = 409;

struct Reply {
    int status = 0;
    eng::json::Value body;
    std::string error;  // what went wrong, for the caller to show
};

// A transport error wins over the status. Any status outside 200 to 299 gives the body's `error`
// text, or "refused" when it has none, with the path after it, as in "refused (/v1/ticket)".
Reply post(const std::string& plas_url, const std::string& path, const eng::json::Value& body,
           const std::string& token = {}) {
    eng::net::HttpRequest request;
    request.method = "POST";
    request.url = eng::join_url(plas_url, path);
    request.body = body.dump();
    request.timeout = request_timeout_seconds;
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    const eng::net::HttpResponse response = eng::net::perform_request(request);
    Reply reply;
    reply.status = response.status;
    eng::json::parse(response.body, reply.body, nullptr, max_json_depth);
    if (!response.error.empty()) {
        reply.error = response.error;
    } else if (response.status < 200 || response.status > 299) {
        reply.error = reply.body.get("error").as_string("refused") + " (" + path + ")";
    }
    return reply;
}

}  // namespace

bool sign_in(const std::string& plas_url, const Credentials& credentials, Session& session, std::string& error) {
    const eng::json::Value login =
        eng::json::object({{"username", credentials.username}, {"password", credentials.password}});
    // Creation is tried first, so new and old accounts take the same path. Only a 409, for a name
    // already taken, goes on to a login with the same credentials; any other failure ends the
    // sign-in.
    Reply made = post(plas_url, "/v1/account/create", login);
    const bool is_new = made.error.empty();
    if (!is_new) {
        if (made.status != status_conflict) {
            error = made.error;
            return false;
        }
        made = post(plas_url, "/v1/session", login);
        if (!made.error.empty()) {
            error = made.error;
            return false;
        }
    }
    session.token = made.body.get("token").as_string();
    session.account = made.body.get("me").get("id").as_uint64();
    // An account that already has a code name keeps it, whatever credentials.code_name says.
    if (!made.body.get("me").get("code_name").as_string().empty()) return true;
    const Reply named = post(plas_url, "/v1/account/codename",
                             eng::json::object({{"name", credentials.code_name}, {"force", 0}}), session.token);
    error = named.error;
    return error.empty();
}

std::string take_ticket(const std::string& plas_url, const Session& session, uint64_t server_id, std::string& error) {
    const Reply reply = post(plas_url, "/v1/ticket", eng::json::object({{"server", server_id}}), session.token);
    error = reply.error;
    return error.empty() ? reply.body.get("ticket").as_string() : std::string();
}

std::string approve_sale(const std::string& plas_url, const Session& session, uint64_t server_id,
                         eng::json::Value details, std::string& error) {
    // `details` is this function's own copy, so adding the server leaves the caller's value as it
    // was.
    details["server"] = server_id;
    const Reply reply = post(plas_url, "/v1/approval", details, session.token);
    error = reply.error;
    return error.empty() ? reply.body.get("approval").as_string() : std::string();
}

bool buy_coins(const std::string& plas_url, const Session& session, uint32_t count, std::string& error) {
    const Reply reply = post(plas_url, "/v1/shop/coins", eng::json::object({{"n", count}}), session.token);
    error = reply.error;
    return error.empty();
}

}  // namespace brn::scripted
