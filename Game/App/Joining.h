// Signing in and joining a server, from the player's click to the toast that says how it ended.
#pragma once

#include "Game/Screens/Context/Actions.h"
#include "Game/Session/ServerEntry.h"

namespace brn {

// The settings' servers joined lately, newest first: the id moves to the front, and the oldest fall off the end.
void remember_recent(std::vector<uint64_t>& recent, uint64_t server_id);

class LocalHost;
class MatchControl;
struct ScreenContext;

class Joining final : public JoinActions {
public:
    Joining(ScreenContext& context, MatchControl& match, LocalHost& local_host)
        : context_(context), match_(match), local_host_(local_host) {}

    void sign_in(bool create_account) override;
    std::vector<ServerEntry> server_list() const override;
    void add_server(const SavedServer& saved) override;
    void join_server(const ServerEntry& server, const std::string& password) override;
    void switch_server(const ServerEntry& server) override;
    const ServerEntry& joining_server() const override { return joining_server_; }
    bool hosting() const override;

    // At start-up: lists the servers of the settings, and selects the one that was joined last.
    void restore_servers();

    // What the Session has reported.
    void on_sign_in_failed();
    void on_signed_in();
    void on_join_failed(const std::string& text);
    void on_joined();

private:
    void join_this_pc();
    void connect_to_this_pc();
    void remember_server();

    ScreenContext& context_;
    MatchControl& match_;
    LocalHost& local_host_;
    ServerEntry joining_server_;
};

}  // namespace brn
