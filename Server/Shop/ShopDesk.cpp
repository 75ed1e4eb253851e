/*
 * Keeps the shop in force in memory, loads it from disk at start, takes staff edits and tells the
 * players. An edit replaces the whole shop, passes through apply_shop_rules on a server that is
 * not official, goes to the peers in the lobby and is then written, its editor being answered from
 * the result of the write. shop_path ties loading to saving: load_shop clears it when an existing
 * file is unusable, and both forms of save_shop then write nothing. refuse_service_request sorts
 * out the requests that are not for this server to carry out.
 */
#include "Server/Shop/ShopDesk.h"

#include <algorithm>
#include <system_error>

#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/ShopFile.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;
using brn::proto::RequestOp;

constexpr const char* not_saved = "The change is in force, but it could not be saved.";

void log_unwritten(const std::filesystem::path& path) {
    eng::log_print(eng::LogLevel::error, "Shop: cannot write %s", eng::path_to_utf8(path).c_str());
}

// Gives how many machines it took away.
size_t drop_empty_capsules(brn::ShopConfig& shop) {
    return std::erase_if(shop.capsules, [](const brn::PrizeBox& machine) { return machine.prizes.empty(); });
}

}  // namespace

ShopDesk::ShopDesk(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers,
                   const ServiceState& service, StaffCommands& staff, std::mt19937& random)
    : options_(options),
      clock_(clock),
      outbox_(outbox),
      peers_(peers),
      service_(service),
      staff_(staff),
      random_(random) {}

void ShopDesk::load_shop() {
    // Without a configured file, shop.cfg lies beside the accounts folder: data/accounts gives
    // data/shop.cfg.
    shop_path = options_.shop_file.empty() ? options_.accounts_dir.parent_path() / "shop.cfg" : options_.shop_file;
    shop = brn::default_shop_config();
    const std::string path = eng::path_to_utf8(shop_path);
    std::error_code error;
    // An error from the check does not count as a missing file, since writing the catalog then
    // could replace a shop that is there.
    if (!std::filesystem::exists(shop_path, error) && !error) {
        eng::log_print(eng::LogLevel::info, "Shop: %s does not exist yet; the game's own catalog is written there",
                       path.c_str());
        save_shop();
        return;
    }
    // A file that is there but cannot be read is kept as it is, like one that does not parse.
    const std::optional<std::string> text = eng::read_text_file(shop_path);
    // Parsed into a config of its own, so that a text failing halfway leaves the default catalog
    // in shop untouched.
    brn::ShopConfig parsed;
    std::string parse_error = "it cannot be read";
    if (!text || !brn::read_shop_cfg(*text, parsed, &parse_error)) {
        eng::log_print(eng::LogLevel::error, "Shop: %s: %s (the game's own catalog is used; the file is left as it is)",
                       path.c_str(), parse_error.c_str());
        shop_path.clear();
        return;
    }
    shop = std::move(parsed);
    eng::log_print(eng::LogLevel::info, "Shop: %zu things changed from the catalog, %zu capsules", shop.entries.size(),
                   shop.capsules.size());
}

bool ShopDesk::save_shop() {
    // No path means there is nothing to write, which counts as success; on_edit therefore looks at
    // the path itself before it tells the editor that the shop is saved.
    if (shop_path.empty()) return true;
    if (eng::write_text_file(shop_path, brn::write_shop_cfg(shop))) return true;
    log_unwritten(shop_path);
    return false;
}

void ShopDesk::save_shop(std::function<void(bool saved)> saved) {
    if (shop_path.empty()) return saved(true);
    // The text is made now: a later edit's write, queued after this one, lands last.
    write_file(shop_path, brn::write_shop_cfg(shop), [path = shop_path, saved = std::move(saved)](bool written) {
        if (!written) log_unwritten(path);
        saved(written);
    });
}

void ShopDesk::send_shop(const Peer& peer) {
    outbox_.send(peer.id, brn::proto::encode_shop(shop));
}

void ShopDesk::send_shop_to_all() {
    const eng::Bytes message = brn::proto::encode_shop(shop);
    for (const auto& [id, peer] : peers_) {
        if (peer.in_lobby()) outbox_.send(id, message);
    }
}

void ShopDesk::on_edit(Peer& editor, brn::ShopConfig config) {
    const Account& account = *editor.account;
    if (!account.is_game_master()) {
        return staff_.send_staff_result(editor.id, false,
                                        "Only the Owner, Server Admins and Game Masters change the shop.");
    }
    config.fix_up();
    // Compared after fix_up, as the corrected line is what comes into force, and before the move
    // below takes config's contents.
    const bool same_marquee = config.marquee == shop.marquee;
    // The shop is never written in a run whose shop.cfg could not be read: the editor must know.
    const bool writable = !shop_path.empty();
    shop = std::move(config);
    if (!official()) {
        // Cleared here as well, because apply_shop_rules returns early while nothing is known of
        // the makers' shop.
        shop.bags.clear();
        const auto [makers, revision] = pl_shop();
        // This may save and broadcast by itself. The send and save further down still follow, and
        // the editor's answer hangs on that later write.
        apply_shop_rules(makers, revision);
    } else {
        eng::json::Value body;
        body["config"] = brn::shop_config_to_json(shop);
        post_pl_shop(body);
    }
    staff_.accounts.log(account, nullptr, "shop.save", "",
                        eng::stringf("%zu entries, %zu capsules", shop.entries.size(), shop.capsules.size()));
    send_shop_to_all();
    // The edit holds either way; its editor hears whether it outlives a restart once shop.cfg holds it.
    save_shop([this, editor = editor.id, writable, same_marquee](bool saved) {
        if (!saved || !writable) return staff_.send_staff_result(editor, false, not_saved);
        staff_.send_staff_result(editor, true,
                                 same_marquee
                                     ? "The shop is saved, and in use now."
                                     : "The shop is saved, and the line along the bottom is changed for everyone.");
    });
}

// True means the request is dealt with here, by an answer or by silence; false leaves it to the
// caller. The notice helper returns true so that a case can answer and stop in one statement.
bool ShopDesk::refuse_service_request(const Peer& peer, const brn::proto::Request& request) {
    const auto notice = [&](const char* text) {
        outbox_.send_notice(peer.id, NoticeKind::info, text);
        return true;
    };
    switch (request.op) {
        case RequestOp::shop_config: send_shop(peer); return true;
        case RequestOp::capsule:
            if (request.item < first_own_capsule) return notice("Ploverkin's capsules are turned through Ploverkin.");
            return false;
        case RequestOp::sell: {
            // The kind is the low byte of arg: 0x0103 gives kind 3.
            const auto kind = static_cast<brn::ShopKind>(request.arg & 0xFF);
            if (brn::custom_item_name(kind, request.item).empty()) {
                return notice("Base items are sold back through Ploverkin, at its price.");
            }
            return false;
        }
        case RequestOp::recordings:
        case RequestOp::recording: return false;
        default:
            if (static_cast<uint8_t>(request.op) > 12) return true;  // nothing a game sends
            return notice("That is one of Ploverkin's own services: your game asks Ploverkin for it.");
    }
}

void ShopDesk::apply_shop_rules(const brn::ShopConfig& makers, uint32_t makers_rev) {
    // No entries at revision 0 count as no makers' shop yet. Going on would judge the base items
    // here against nothing.
    if (official() || (makers.entries.empty() && makers_rev == 0)) return;
    bool changed = false;
    for (brn::SaleEntry& entry : shop.entries) {
        if (!brn::custom_item_name(entry.kind, entry.item).empty()) continue;
        const brn::SaleInfo reference = makers.sale_of(entry.kind, entry.item);
        // This works one way only: an item the makers list may stay unlisted here.
        if (!reference.listed && entry.listed) {
            entry.listed = false;
            changed = true;
        }
        std::vector<brn::Offer> kept;
        for (brn::Offer offer : entry.offers) {
            // Offers are paired by their length in days. If the makers ask 500 for 30 days and
            // 1200 for 90, offers here of 30 for 300, 90 for 1500 and 7 for 100 become 30 for 500
            // and 90 for 1500; the 7 days go.
            const auto same = std::find_if(reference.offers.begin(), reference.offers.end(),
                                           [&offer](const brn::Offer& other) { return other.days == offer.days; });
            if (same == reference.offers.end()) {
                changed = true;  // a length the makers do not sell
                continue;
            }
            if (offer.price < same->price) {
                offer.price = same->price;
                changed = true;
            }
            kept.push_back(offer);
        }
        entry.offers = std::move(kept);
    }
    for (brn::PrizeBox& machine : shop.capsules) {
        const size_t before = machine.prizes.size();
        std::erase_if(machine.prizes, [](const brn::Prize& prize) {
            return prize.kind != brn::PrizeKind::weapon || prize.item < brn::first_pack_weapon;
        });
        if (machine.prizes.size() != before) changed = true;
        // Low numbers are moved up, 3 becoming first_own_capsule + 3, because
        // refuse_service_request turns away capsule requests below that bound.
        if (machine.id < first_own_capsule) {
            machine.id = static_cast<uint16_t>(machine.id + first_own_capsule);
            changed = true;
        }
    }
    // This comes after the prizes are thinned out, since that may be what emptied a machine.
    if (drop_empty_capsules(shop) != 0) changed = true;
    // Duffle bags are the makers' to sell. Emptying them is no change of its own: a shop.cfg that lists some keeps
    // them until something else is written, and the rules empty them again whenever they run.
    shop.bags.clear();
    // A second run over the same makers' shop ends here, without a write or a broadcast, as raised
    // prices, dropped lengths and moved numbers now pass the checks.
    if (!changed) return;
    save_shop([](bool) {});  // a failed write is logged, and the shop stays in force
    eng::log_print(eng::LogLevel::info,
                   "Shop: prices under Ploverkin's lifted, lengths PL does not sell taken off (SH-1, SH-2)");
    send_shop_to_all();
}

}  // namespace brns
