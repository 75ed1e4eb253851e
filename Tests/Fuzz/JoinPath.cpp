// A client Session joining a game server: the server's description, the account service's ticket, the manifest's
// pieces, the packs' chunks into a cache folder of this process's own, the welcome, and then the chunks of a
// recording that the player asked for. The Session has no connection; it takes each message as if it had come.
//
// Each step is a byte that picks it, then what it needs: a message, or the account service's answer to the ticket
// (a byte of status, then the body). A join that ended is aimed again. The requests go through the client's own web
// pool, answered on this thread after each step.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Net/HttpClient.h"
#include "Game/Session/Session.h"
#include "Tests/Fuzz/FuzzFolder.h"
#include "Tests/Fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

// The low three bits of a step's byte; the others are its number.
enum class Step : uint8_t { message, ticket_answer, aim, accept, decline, ask_recording, time_passes, other_message };

fs::path cache_folder() {
    return fuzz::own_folder("join") / "packs";
}

eng::net::HttpResponse ticket_answer(fuzz::Input& input) {
    eng::net::HttpResponse response;
    const uint8_t how = input.byte();
    response.status = how & 1 ? 200 : 400 + how % 110;
    const auto body = input.piece();
    response.body.assign(reinterpret_cast<const char*>(body.data()), body.size());
    return response;
}

// Until the input gives an answer, the service is silent.
struct LastAnswer final : eng::net::HttpPerformer {
    eng::net::HttpResponse answer;
    eng::net::HttpResponse perform(const eng::net::HttpRequest&) override { return answer; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    std::error_code ignored;
    fs::remove_all(cache_folder(), ignored);
    LastAnswer service;
    brn::Session session;
    session.plas.set_base("https://plas.invalid/", &service);
    session.join.cache.content_folder = cache_folder();
    session.join.download_ask = 1 << 16;
    // The packs are taken as they come: reading them is the pack reader's own target.
    session.join.packs_callback = [](const std::vector<fs::path>&, const eng::json::Value&, const std::string&,
                                     std::string*) { return true; };
    session.plas.token = "fuzz";
    double now = 10;
    session.update(now);
    session.join.aim("127.0.0.1:27240", 0, "secret");
    session.join.begin();
    while (!input.empty()) {
        const uint8_t how = input.byte();
        switch (static_cast<Step>(how & 7)) {
            case Step::message:
            case Step::other_message: session.on_message(input.piece()); break;
            case Step::ticket_answer: service.answer = ticket_answer(input); break;
            case Step::aim:
                if (session.join.join_phase == brn::JoinPhase::none) {
                    session.join.aim("127.0.0.1", how >> 3, {});
                    session.join.begin();
                }
                break;
            case Step::accept: session.join.accept_packs(); break;
            case Step::decline: session.join.decline_packs(); break;
            case Step::ask_recording: session.recordings.request_recording(how >> 3); break;
            case Step::time_passes:
                now += how >> 3;
                session.update(now);
                session.join.watch_download();
                session.flush(now);
                break;
        }
        session.plas.pump();
    }
    return 0;
}
