// A Game Master's catalog edit, seen by another player who has the weapon shop open in the running game: a real game
// server and the local account service over loopback, the Game Master a Session of his own on the same server.
// Photographs go to second_shop_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/JsonObject.h"
#include "Game/App/App.h"
#include "Game/Screens/Shop/WeaponRules.h"
#include "Tests/Game/Session/SessionRig.h"

namespace brn {
namespace {

constexpr double step_seconds_limit = 60;
constexpr int settle_frames = 30;  // for the soldier's model to load

enum class Stage { sign_in, code_name, join, look, edit, follow, done };

bool listed(const Session& session, const WeaponDef& weapon) {
    const std::vector<const WeaponDef*> list = weapon_shop_list(session, 0);
    return std::ranges::find(list, &weapon) != list.end();
}

TEST(StaffLive, ACatalogEditReachesAnotherPlayersOpenShop) {
    const std::filesystem::path folder = std::filesystem::current_path() / "second_shop_photos";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);

    test::LocalService plas;
    test::LocalServer server(plas, 92, 2);
    std::unique_ptr<Session> keeper = test::signed_in(plas, "keeper_1", "Keeper");
    {
        PlasClient dev;
        dev.set_base(plas.url());
        dev.post(PlasCall::dev_role, eng::json::object({{"username", "keeper_1"}, {"role", 2}}), {}, 30);
        dev.drain(30);
    }
    ASSERT_TRUE(test::join(*keeper, server)) << keeper->events.error_text;

    const WeaponDef& rifle = *weapon_by_code("A013");
    const WeaponDef& other = *weapon_by_code("A019");
    ASSERT_TRUE(in_weapon_shop_tab(rifle, 0));
    ASSERT_TRUE(in_weapon_shop_tab(other, 0));

    LaunchOptions options;
    options.data_folder = BRANNOCH_SAMPLE_DATA;
    options.window_width = 1280;
    options.window_height = 720;
    options.autotest = folder.string();
    options.plas_url = plas.url();
    App app(options);

    Stage stage = Stage::sign_in;
    double stage_began = eng::now_seconds();
    int frames = 0;
    bool timed_out = false;
    bool listed_before = false;
    uint32_t price_before = 0;
    const auto next = [&](Stage to) {
        stage = to;
        stage_began = eng::now_seconds();
        frames = 0;
    };
    const auto price_of = [](const Session& session, const WeaponDef& weapon) {
        const SaleInfo sale = session.shop.sale_of(ShopKind::weapon, weapon.id);
        const Offer* cheapest = sale.cheapest_offer();
        return cheapest ? cheapest->price : 0u;
    };
    app.autotest_step = [&] {
        // The Game Master's Session runs beside the game, frame by frame.
        keeper->update(eng::now_seconds());
        keeper->flush(eng::now_seconds());
        if (!app.loading_status().ready || app.navigation.screen() == Screen::boot) return;
        if (eng::now_seconds() - stage_began > step_seconds_limit) {
            timed_out = true;
            app.navigation.quit();
            return;
        }
        Session& session = app.session;
        switch (stage) {
            case Stage::sign_in:
                session.account.pl_sign_in("bob_2", "password1", true, false);
                next(Stage::code_name);
                break;
            case Stage::code_name:
                if (session.account.signing_in || !session.account.signed_in) return;
                session.account.set_code_name("Bob", 0);
                next(Stage::join);
                break;
            case Stage::join:
                if (session.account.code_name != "Bob") return;
                ASSERT_TRUE(session.connect(server.address(), eng::now_seconds(), server.id, ""));
                next(Stage::look);
                break;
            case Stage::look:
                if (!session.link.in_lobby() || !session.shop.server_shop) return;
                if (frames == 0) {
                    app.state.shop.page = ShopPage::weapons;
                    app.state.shop.weapon_tab = 0;
                    app.navigation.go(Screen::shop);
                }
                if (++frames < settle_frames) return;
                listed_before = listed(session, rifle);
                price_before = price_of(session, other);
                app.request_screenshot("second_shop_before");
                next(Stage::edit);
                break;
            case Stage::edit: {
                // The AK-74 leaves the shop and the AN94 costs twice as much, saved as the Shop tab saves.
                ShopConfig edit = *keeper->shop.server_shop;
                edit.set_sale(ShopKind::weapon, rifle.id, false, default_offers(ShopKind::weapon, rifle.id), true);
                std::vector<Offer> dearer = default_offers(ShopKind::weapon, other.id);
                for (Offer& offer : dearer)
                    offer.price *= 2;
                edit.set_sale(ShopKind::weapon, other.id, true, dearer, true);
                keeper->shop.save_shop_config(edit);
                next(Stage::follow);
                break;
            }
            case Stage::follow:
                if (listed(session, rifle) || price_of(session, other) != 2 * price_before) return;
                if (++frames < settle_frames) return;
                app.request_screenshot("second_shop_after");
                next(Stage::done);
                break;
            case Stage::done:
                if (++frames < 2) return;
                app.navigation.quit();
                break;
        }
    };
    app.run();
    ASSERT_FALSE(timed_out) << "stuck at stage " << static_cast<int>(stage);
    EXPECT_EQ(stage, Stage::done);
    EXPECT_EQ(keeper->shop.config_save, Shop::SaveOutcome::accepted);
    EXPECT_TRUE(listed_before);
    EXPECT_NE(price_before, 0u);
    EXPECT_FALSE(listed(app.session, rifle));
    EXPECT_TRUE(listed(app.session, other));
    EXPECT_EQ(app.navigation.screen(), Screen::shop);
    for (const char* photo : {"second_shop_before", "second_shop_after"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(photo) + ".png"))) << photo;
    }
}

}  // namespace
}  // namespace brn
