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
#include "Game/Screens/Shop/WeaponRules.h"
#include "Tests/Game/Session/LiveRun.h"

namespace brn {
namespace {

constexpr double step_seconds_limit = 60;
constexpr int settle_frames = 30;  // for the soldier's model to load

enum class Stage { join, look, edit, follow, done };

bool listed(const Session& session, const WeaponDef& weapon) {
    const std::vector<const WeaponDef*> list = weapon_shop_list(session, 0);
    return std::ranges::find(list, &weapon) != list.end();
}

TEST(StaffLive, ACatalogEditReachesAnotherPlayersOpenShop) {
    const std::filesystem::path folder = std::filesystem::current_path() / "second_shop_photos";
    test::LocalService plas;
    test::LocalServer server(plas, 92, 2);
    std::unique_ptr<Session> keeper = test::signed_in(plas, "keeper_1", "Keeper");
    test::make_game_master(plas, "keeper_1");
    ASSERT_TRUE(test::join(*keeper, server)) << keeper->events.error_text;

    const WeaponDef& rifle = *weapon_by_code("A013");
    const WeaponDef& other = *weapon_by_code("A019");
    ASSERT_TRUE(in_weapon_shop_tab(rifle, 0));
    ASSERT_TRUE(in_weapon_shop_tab(other, 0));

    App app(test::live_launch(folder, plas));

    test::LiveStages<Stage> run(step_seconds_limit);
    test::LiveEntry entry{.username = "bob_2", .code_name = "Bob"};
    bool listed_before = false;
    uint32_t price_before = 0;
    const auto price_of = [](const Session& session, const WeaponDef& weapon) {
        const SaleInfo sale = session.shop.sale_of(ShopKind::weapon, weapon.id);
        const Offer* cheapest = sale.cheapest_offer();
        return cheapest ? cheapest->price : 0u;
    };
    app.autotest_step = [&] {
        // The Game Master's Session runs beside the game, frame by frame.
        keeper->update(eng::now_seconds());
        keeper->flush(eng::now_seconds());
        if (!run.may_step(app)) return;
        Session& session = app.session;
        switch (run.stage) {
            case Stage::join:
                if (entry.advance(session, server)) run.next(Stage::look);
                break;
            case Stage::look:
                if (!session.link.in_lobby() || !session.shop.server_shop) return;
                if (run.frames == 0) {
                    app.state.shop.page = ShopPage::weapons;
                    app.state.shop.weapon_tab = 0;
                    app.navigation.go(Screen::shop);
                }
                if (++run.frames < settle_frames) return;
                listed_before = listed(session, rifle);
                price_before = price_of(session, other);
                app.request_screenshot("second_shop_before");
                run.next(Stage::edit);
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
                run.next(Stage::follow);
                break;
            }
            case Stage::follow:
                // The Game Master's answer comes on a path of its own, and may come after the shop has changed here.
                if (keeper->shop.config_save == Shop::SaveOutcome::waiting) return;
                if (listed(session, rifle) || price_of(session, other) != 2 * price_before) return;
                if (++run.frames < settle_frames) return;
                app.request_screenshot("second_shop_after");
                run.next(Stage::done);
                break;
            case Stage::done: run.finish(app, "", 2); break;
        }
    };
    app.run();
    ASSERT_NO_FATAL_FAILURE(run.expect_ended_at(Stage::done));
    EXPECT_EQ(keeper->shop.config_save, Shop::SaveOutcome::accepted);
    EXPECT_TRUE(listed_before);
    EXPECT_NE(price_before, 0u);
    EXPECT_FALSE(listed(app.session, rifle));
    EXPECT_TRUE(listed(app.session, other));
    EXPECT_EQ(app.navigation.screen(), Screen::shop);
    test::expect_photo_files(folder, {"second_shop_before", "second_shop_after"});
}

}  // namespace
}  // namespace brn
