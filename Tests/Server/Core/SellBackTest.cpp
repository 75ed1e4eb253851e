// Selling back a pack thing bought on this server, answered by a stand-in for the account service's reply.
#include "Common/Protocol/ShopMessages.h"
#include "Common/Rules/PackRegistry.h"
#include "Server/Accounts/Account.h"
#include "Tests/Server/Core/MembersWithClient.h"
#include "Tests/Server/Core/OneGun.h"

namespace brns {
namespace {

class SellBack : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        account.id = 7;
        account.code_name = "Ann";
        Peer& peer = members.peers.find_or_add(connection, 0);
        peer.state = PeerState::in_lobby;
        peer.account = &account;
        members.shop.post_sell_back = [this](const eng::json::Value& body, PlasCallback answer) {
            posted.push_back(body.dump());
            answers.push_back(std::move(answer));
        };
        members.shop.change_account = [this](uint64_t id, const std::function<void(Account&)>& change) {
            if (id == account.id && loaded) {
                change(account);
                return true;
            }
            Account in_file;
            in_file.custom = {{.code = gun_code, .until = 0, .kind = 0}};
            change(in_file);
            changed_in_file.emplace_back(id, in_file.custom.size());
            return true;
        };
    }

    void sell() {
        members.dispatch.dispatch(
            connection, brn::proto::encode_request({.op = brn::proto::RequestOp::sell, .item = gun, .arg = 0}));
    }

    brn::proto::ServiceResult result() {
        brn::proto::ServiceResult answer;
        const auto message = client.wait_for(brn::proto::Msg::sell_result);
        EXPECT_TRUE(message && brn::proto::decode_sell_result(*message, answer));
        return answer;
    }

    const brn::pack::Hold hold{one_gun()};
    Account account;
    bool loaded = true;
    std::vector<std::string> posted;
    std::vector<PlasCallback> answers;
    std::vector<std::pair<uint64_t, size_t>> changed_in_file;  // account and the grants left
};

TEST_F(SellBack, TwoRequestsBeforeTheAnswerPayOnce) {
    account.custom = {{.code = gun_code, .until = 0, .kind = 0}};
    account.overrides[0] = gun_code;
    sell();
    sell();
    EXPECT_EQ(result().text, "You do not own that here.");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(posted[0].find("\"item\":\"x:p:gun\""), std::string::npos);
    EXPECT_NE(posted[0].find("\"amount\":3000"), std::string::npos);

    eng::json::Value body;
    body["paid"] = 3000;
    answers[0]({.status = 200, .body = body, .error = {}});
    const brn::proto::ServiceResult sold = result();
    EXPECT_TRUE(sold.ok);
    EXPECT_EQ(sold.text, "Sold for 3,000 SP.");
    EXPECT_EQ(sold.weapon, gun);
    EXPECT_TRUE(account.custom.empty());
    EXPECT_TRUE(account.overrides[0].empty());
    sell();
    EXPECT_EQ(result().text, "You do not own that here.");
}

TEST_F(SellBack, ARentalIsNotSoldBack) {
    account.custom = {{.code = gun_code, .until = 1800000000, .kind = 0}};
    sell();
    const brn::proto::ServiceResult answer = result();
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "A rented item cannot be sold.");
    EXPECT_TRUE(posted.empty());
}

TEST_F(SellBack, ASellerWhoLeftLosesTheThingFromHisFileAndAFailureFreesIt) {
    account.custom = {{.code = gun_code, .until = 0, .kind = 0}};
    sell();
    answers[0]({.status = 503, .body = {}, .error = "busy"});
    EXPECT_EQ(result().text, "Ploverkin's services are down: nothing was sold.");
    EXPECT_EQ(account.custom.size(), 1u);

    sell();  // no longer pending
    ASSERT_EQ(answers.size(), 2u);
    loaded = false;
    answers[1]({.status = 200, .body = {}, .error = {}});
    EXPECT_EQ(changed_in_file, (std::vector<std::pair<uint64_t, size_t>>{{7, 0}}));
}

}  // namespace
}  // namespace brns
