// The server on this PC, registered with a real LocalPlas over loopback and started on a real socket.
#include <gtest/gtest.h>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Net/UdpSocket.h"
#include "Game/App/LaunchOptions.h"
#include "Game/App/LocalHost.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/Session.h"
#include "Server/Core/Server.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tools/LocalPlas/Service/HttpFront.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace brn {
namespace {

// Gives each test a fresh account service on loopback and a Session already signed in to it, then
// asks a LocalHost to start a server and collects what its callback reports. An empty string
// reports success, and any other text is the reason for failure. The answers arrive only while the
// client is being pumped, so every wait drives the Session or the bare PlasClient until the
// callback has run.
class HostingHere : public testing::Test {
protected:
    HostingHere() {
        localplas::ServiceOptions service_options;
        service_options.state = folder / "plas";
        service_options.dev = true;
        std::string error;
        EXPECT_TRUE(service.open(service_options, error)) << error;
        EXPECT_TRUE(front.start(0, error)) << error;

        // Port 0 lets the system choose, so the address is asked for only after the front has
        // started.
        session.set_plas(front.base_url(), folder / "session.dat");
        session.account.pl_sign_in("host", "password1", true, false);
        EXPECT_TRUE(pump_until([&] { return !session.account.signing_in; }));
        EXPECT_TRUE(session.account.signed_in);

        options.autotest = eng::path_to_utf8(folder / "run");  // which keeps the server on loopback
    }

    template <class Condition>
    bool pump_until(Condition done) {
        return test::wait_until([&] {
            session.update(eng::now_seconds());
            return done();
        });
    }

    // Members are destroyed in reverse: the host goes before the session and options it was built
    // from, the front before its service, and the folder with the service's state last.
    test::TempFolder folder;
    localplas::Service service;
    localplas::HttpFront front{service};
    Session session;
    LaunchOptions options;
    LocalHost host{session.plas, options};
};

TEST_F(HostingHere, ATakenPortGivesWayToOneTheSystemChoosesAndOneStartRegistersOnce) {
    // Held here, unless somebody else on this machine holds it already: either way the usual port is taken.
    eng::net::UdpSocket taken;
    taken.open(proto::default_port, eng::net::loopback_ip);

    std::vector<std::string> outcomes;
    host.start_local([&](const std::string& failure) { outcomes.push_back(failure); });
    // Asked again before the first start has been pumped. Had this callback run too, the list
    // would hold a "second: " entry and not just one empty string.
    host.start_local([&](const std::string& failure) { outcomes.push_back("second: " + failure); });
    ASSERT_TRUE(pump_until([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes, std::vector<std::string>{""});

    ASSERT_TRUE(host.local_server());
    EXPECT_NE(host.local_server()->port(), proto::default_port);
    EXPECT_NE(host.local_server()->port(), 0);
    EXPECT_NE(host.local_server_id(), 0U);
    host.local_server()->stop();
}

TEST_F(HostingHere, ARefusedRegistrationStartsNothing) {
    // This client knows the service's address but has never signed in, so its registration is
    // refused. The fixture's Session does not pump it, hence the separate loop below.
    PlasClient signed_out;
    signed_out.set_base(front.base_url());
    LocalHost refused{signed_out, options};
    std::vector<std::string> outcomes;
    refused.start_local([&](const std::string& failure) { outcomes.push_back(failure); });
    ASSERT_TRUE(test::wait_until([&] {
        signed_out.pump();
        return !outcomes.empty();
    }));
    ASSERT_EQ(outcomes.size(), 1U);
    EXPECT_FALSE(outcomes.front().empty());
    EXPECT_FALSE(refused.local_server());
}

}  // namespace
}  // namespace brn
