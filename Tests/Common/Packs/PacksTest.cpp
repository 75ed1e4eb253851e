/*
 * Checks a content pack's way from bytes to a mounted client: the reader's refusals, the rules on
 * definitions, the manifest built from loaded packs, and the install into a data folder. Most
 * tests start from one valid PackSource, change a single thing, pass it through write_pack and the
 * reader, and compare the exact refusal text, where an empty string stands for acceptance. The
 * exact texts also pin the order of the checks, since the first failure is the one reported. The
 * installing tests share a fixture with a temporary client folder, which must be on disk before
 * the asset manager and the index of base names are set up from it.
 */
#include <gtest/gtest.h>

#include "Common/Packs/Install.h"
#include "Common/Packs/PackRules.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Images/Png.h"
#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace brn::pack {
namespace {

using eng::json::Value;

// Answers the 18 bytes of a header and no pixels: 12 bytes, the width, the height, then 2 more. It
// serves wherever the dimensions are what matters, so tga(4097, 16) is enough to reach the picture
// size limit.
eng::Bytes tga(uint16_t width, uint16_t height) {
    qv::ByteWriter out;
    out.fill(12);
    out.u16(width);
    out.u16(height);
    out.fill(2);
    return out.take();
}

// The check is an EXPECT because gtest's ASSERT macros return without a value and do not compile
// in a function that answers one. After a failure the caller goes on with whatever value the
// parser left.
Value parsed(std::string_view text) {
    Value value;
    EXPECT_TRUE(eng::json::parse(text, value)) << text;
    return value;
}

// One of everything, good enough for the rules; the models are not real.
PackSource full_pack() {
    // The tests depend on these exact values. Cases change item 0 of a list, class 5 is what makes
    // slot 1 right and slot 0 wrong, and the three files hold one byte each, so the first of them
    // lies 3 bytes before the pack's end.
    return {"abc",
            1,
            R"({"weapons": [{"name": "gun", "class": 5, "price": 9, "model": "x/abc/bhw/gun", "like": "AK74",
                             "reload": 20, "scope": {"zoom": 4}}],
                "forces": [{"name": "scout", "model": "x/abc/qv_c_scout", "art": "delta", "price": 9, "bones": 128,
                            "height": 180, "width": 60, "clips": ["l_us", "l_ud", "l_ds", "l_urf_01", "l_urb_01",
                            "l_uwf_01", "l_dwf_01", "l_uj_00", "l_uj_01"]}],
                "parts": [{"name": "cap", "force": "x:abc:scout", "price": 9, "model": "cap"}],
                "maps": [{"name": "dock", "folder": "x/abc/ground/qv_m_dock"}]})",
            {{Library::weapon, "x/abc/bhw/gun/a.lma", {1}},
             {Library::force, "x/abc/qv_c_scout/cap.fxa", {2}},
             {Library::area, "x/abc/ground/qv_m_dock/qv_m_dock.map", {3}}}};
}

// Sends the source through the writer and the reader, so later checks see what a reader would hand
// them. Definitions that break a rule must still load here, because the rules on names, prices and
// models belong to check_pack_set.
Pack loaded(const PackSource& source) {
    Pack pack;
    std::string error;
    EXPECT_TRUE(load_pack(write_pack(source), pack, &error)) << error;
    return pack;
}

// Answers the reader's message, or an empty string when the pack was accepted. It also holds
// load_pack to its contract: true goes with an empty error, false with a filled one.
std::string load_refusal(eng::Bytes bytes) {
    Pack pack;
    std::string error;
    const bool accepted = load_pack(std::move(bytes), pack, &error);
    EXPECT_EQ(accepted, error.empty());
    return error;
}

// The answer comes from the error text alone. Without a lookup no names of the client's own files
// are supplied, so tests of clashes with those pass base.lookup() instead.
std::string set_refusal(const std::vector<Pack>& packs, const NameLookup& lookup = {}) {
    std::string error;
    check_pack_set(packs, lookup, &error);
    return error;
}

TEST(PackReader, RefusesBadFiles) {
    const eng::Bytes png = eng::encode_png(eng::Image::blank(1, 1));
    // Each file is added to a pack that is otherwise valid. The PNG bytes under .jpg and .tga
    // names show that the content is compared with the extension. In the JPEG case 0x20, 0 is the
    // height 8192 and 0, 5 the width 5, high byte first. The sound is 8,388,609 bytes, one over 8
    // MB. The second a.lma is empty while the first holds a byte, so the name alone makes it a
    // duplicate.
    const std::pair<SourceFile, const char*> cases[] = {
        {{Library::menu, "x/abc/f.png", png}, ""},
        {{Library::menu, "x/abc/../f.png", png}, "a key that tries to leave its folder (SC-3): x/abc/../f.png"},
        {{Library::menu, "x/abd/f.png", png}, "a key outside x/abc/ (NM-1): x/abd/f.png"},
        {{Library::menu, "x/abc/a\\f.png", png}, "a key with a character it may not have (SC-3): x/abc/a\\f.png"},
        {{Library{7}, "x/abc/f.png", png}, "a pack whose table is broken"},
        {{Library::weapon, "x/abc/bhw/gun/a.lma", {}}, "a pack with the same file twice: x/abc/bhw/gun/a.lma"},
        {{Library::sound, "x/abc/f.png", png},
         "f.png is not a kind of file the sound library holds (PK-1: packs are data only)"},
        {{Library::menu, "x/abc/f.jpg", png}, "f.jpg is not the picture its name says (SC-1)"},
        {{Library::menu, "x/abc/f.tga", png}, "f.tga is not the picture its name says (SC-1)"},
        {{Library::menu, "x/abc/f.tga", tga(4097, 16)}, "f.tga is 4097 x 16: a picture is at most 4096 a side (SC-2)"},
        {{Library::menu, "x/abc/f.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 0xFF, 0xFF, 0xC2, 0, 9, 8, 0x20, 0, 0, 5, 1}},
         "f.jpg is 5 x 8192: a picture is at most 4096 a side (SC-2)"},
        {{Library::sound, "x/abc/f.wav", eng::Bytes((8 << 20) + 1)}, "f.wav is over 8 MB: too long a sound (SC-2)"}};
    for (const auto& [file, message] : cases) {
        // A fresh source per case keeps one bad file from hiding the message of the next.
        PackSource source = full_pack();
        source.files.push_back(file);
        EXPECT_EQ(load_refusal(write_pack(source)), message);
    }
}

TEST(PackReader, RefusesDamageAndEveryTruncation) {
    const eng::Bytes good = write_pack(full_pack());
    // One byte is overwritten per case. Numbers are stored low byte first, so byte 15 is the high
    // byte of the u32 at 12, where the data starts, and a 1 there points 16 MB ahead. A 1 in byte
    // 13 makes that start smaller than the table really is. The id begins at 18, and with its 3
    // letters and 8 more bytes the definitions begin at 29, so byte 28 is the high byte of their
    // length.
    const std::tuple<size_t, uint8_t, const char*> cases[] = {
        {0, 'X', "not a pack (it is no BRNPACK1 file)"},
        {8, 2, "a pack of another format (2)"},
        {15, 1, "a pack whose table runs past its end"},
        {13, 1, "a pack whose table is longer than it says"},
        {18, 'A', "a pack id that breaks the rules (NM-9): [a-z0-9_], 3 to 24"},
        {28, 1, "a pack whose definitions run past its end"},
        {good.size() - 3, 9, "a file that is not what its table says (its SHA-256): x/abc/bhw/gun/a.lma"}};
    for (const auto& [at, value, message] : cases) {
        eng::Bytes bytes = good;
        bytes[at] = value;
        EXPECT_EQ(load_refusal(bytes), message);
    }
    // Tries each shorter length, from nothing to one byte less than the whole. The last file ends
    // at the pack's last byte, so even the longest cut loses data.
    for (size_t size = 0; size < good.size(); ++size) {
        EXPECT_NE(load_refusal({good.begin(), good.begin() + size}), "");
    }
}

TEST(PackReader, BoundsOverlappingEntries) {
    PackSource source{"abc"};
    // The check comes before the push, so packs of 0 to 8 files are accepted. Eight files come to
    // 800,000 bytes; the ninth makes 900,000 and is refused after the loop. That is far below the
    // 50 MB a pack may have, so this is a separate bound on the sum of the entries. The contents
    // are equal and the names differ, so no duplicate name gets in the way.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(load_refusal(write_pack(source)), "");
        source.files.push_back({Library::area, "x/abc/" + std::to_string(i) + ".db", eng::Bytes(100000)});
    }
    EXPECT_EQ(load_refusal(write_pack(source)), "a pack whose files come to more than it can hold (SC-2)");
}

TEST(PackReader, HoldsTheLimitsOfSizeAndCountToTheByte) {
    const test::TempFolder folder;
    const std::filesystem::path file = folder / "big.brnpack";
    const eng::Bytes small = write_pack(full_pack());
    // An ASSERT, because resize_file below throws when the file does not exist.
    ASSERT_TRUE(eng::write_file_atomic(file, small.data(), small.size()));
    // Bytes that no entry covers are allowed, so a pack grows to the limit by its end alone.
    for (const auto& [size, message] :
         {std::pair<uint64_t, const char*>{max_pack_bytes, ""}, {max_pack_bytes + 1, "a pack over 50 MB (DL-6)"}}) {
        // Growing the file on disk avoids building a pack of 50 MB. The second round adds one byte
        // to the first.
        std::filesystem::resize_file(file, size);
        Pack pack;
        std::string error;
        const bool accepted = load_pack_file(file, pack, &error);
        EXPECT_EQ(accepted, error.empty());
        EXPECT_EQ(error, message) << size;
    }
    // These bytes are no pack at all, yet the message is about size, so the size is checked before
    // the header is looked at.
    EXPECT_EQ(load_refusal(eng::Bytes(max_pack_bytes + 1)), "a pack over 50 MB (DL-6)");
    Pack pack;
    std::string error;
    EXPECT_FALSE(load_pack_file(folder / "missing.brnpack", pack, &error));
    EXPECT_EQ(error, "it cannot be read");

    PackSource many{"abc"};
    // The limit is inclusive: 4,096 files load and one more is refused. They are empty, so the
    // limit on their total size cannot be what refuses them.
    for (int i = 0; i < 4096; ++i) {
        many.files.push_back({Library::area, "x/abc/" + std::to_string(i) + ".db", {}});
    }
    EXPECT_EQ(load_refusal(write_pack(many)), "");
    many.files.push_back({Library::area, "x/abc/last.db", {}});
    EXPECT_EQ(load_refusal(write_pack(many)), "a pack with more files than one may hold (SC-2)");
}

TEST(PackReader, EveryFileLiesBetweenDataStartAndTheEnd) {
    const PackSource source{"abc", 1, "{}", {{Library::area, "x/abc/a.db", {1, 2, 3}}}};
    const eng::Bytes good = write_pack(source);
    // Skips the 12 bytes before the field and reads the start of the data. The ASSERT ties it to
    // the three data bytes at the end; if that did not hold, the offsets tried below would mean
    // nothing.
    const size_t data_start = qv::ByteReader(eng::ByteSpan(good).subspan(12)).u32();
    ASSERT_EQ(data_start, good.size() - 3);
    // The table's one entry: library, name length, name, then the offset and the size.
    const size_t entry = 18 + source.id.size() + 8 + source.definitions.size() + 4;
    // With this source the entry starts at 18 + 3 + 8 + 2 + 4 = 35. The library takes 1 byte, the
    // name's length 2 and the name 10, which puts the offset at 48 and the size at 56.
    const size_t offset_at = entry + 3 + source.files[0].name.size();
    // Overwrites the entry's 64-bit offset and 32-bit size, low byte first, in a copy of the good
    // pack, then answers the reader's message.
    const auto with = [&](uint64_t offset, uint32_t size) {
        eng::Bytes bytes = good;
        for (int i = 0; i < 8; ++i) {
            bytes[offset_at + i] = static_cast<uint8_t>(offset >> (8 * i));
        }
        for (int i = 0; i < 4; ++i) {
            bytes[offset_at + 8 + i] = static_cast<uint8_t>(size >> (8 * i));
        }
        Pack pack;
        std::string error;
        // The entry's hash is left as it was. With false as the last argument a changed entry can
        // still be accepted, as the empty file below is, so the bounds are tested on their own.
        read_pack(bytes, pack, &error, false);
        return error;
    };
    const std::string past = "a file that runs past the pack's end: x/abc/a.db";
    EXPECT_EQ(with(data_start, 3), "");
    // An empty file may start exactly at the end, but not one byte past it, as a later case shows.
    EXPECT_EQ(with(good.size(), 0), "");
    // This range ends inside the pack but starts in the table, so the lower bound has to be what
    // refuses it.
    EXPECT_EQ(with(data_start - 1, 3), past);
    EXPECT_EQ(with(data_start, 4), past);
    EXPECT_EQ(with(good.size() + 1, 0), past);
    // In 32 bits this sum would wrap round to data_start and look valid.
    EXPECT_EQ(with(data_start + 1, UINT32_MAX), past);
    // Here the sum wraps to 0 even in 64 bits, so a check of offset + size against the end would
    // let it through.
    EXPECT_EQ(with(UINT64_MAX, 1), past);
}

TEST(PackRules, NameTheFirstBrokenRule) {
    // Each case sets one key of the first item in a list. Where a limit is tested from both sides,
    // the last allowed value stands beside the first refused one. 1200.5 rpm shows that fractions
    // are not dropped before the comparison, and x/abc/bhw/g that the start of a folder's name is
    // no match. A slot of "0" passes where the number 0 fails, so text there does not count as a
    // slot. The 27 letters make x-abc- plus 27, or 33 characters, one over the limit.
    const struct {
        const char* list;
        const char* key;
        Value value;
        const char* message;
    } cases[] = {
        {"weapons", "move_speed", 1.45, ""},
        {"weapons", "move_speed", 1.46, "abc: gun: move speed too high (the server would refuse such movement)"},
        {"weapons", "name", "Gun", "abc: a weapon's name breaks the rules: Gun"},
        {"weapons", "class", 8, "abc: gun: no such weapon class"},
        {"weapons", "class", Value(), "abc: gun: no such weapon class"},
        {"weapons", "slot", 0, "abc: gun: its slot does not match its class (a pistol is a sidearm)"},
        {"weapons", "slot", 1, ""},
        {"weapons", "slot", "0", ""},
        {"weapons", "pellets", 0, "abc: gun: pellets 1 to 16 (Shoot carries 16 hits at most)"},
        {"weapons", "pellets", 16, ""},
        {"weapons", "pellets", 17, "abc: gun: pellets 1 to 16 (Shoot carries 16 hits at most)"},
        {"weapons", "rpm", 0.5, "abc: gun: rpm 1 to 1,200"},
        {"weapons", "rpm", 1200, ""},
        {"weapons", "rpm", 1200.5, "abc: gun: rpm 1 to 1,200"},
        {"weapons", "price", 0, "abc: gun: a price of 1 to 10,000,000 SP (SH-8)"},
        {"weapons", "price", 10'000'000, ""},
        {"weapons", "price", 10'000'001, "abc: gun: a price of 1 to 10,000,000 SP (SH-8)"},
        {"weapons", "magazine", -1, "abc: gun: magazine 0 to 300, reserve 0 to 999"},
        {"weapons", "grip", 8, "abc: gun: no arm clips exist for grip 8"},
        {"weapons", "model", "base:bow", "abc: gun: no base weapon is called bow (PK-8)"},
        {"weapons", "model", "x/abc/bhw/g",
         "abc: gun: its model is not in the pack (a gun's folder is x/abc/bhw/<folder>): x/abc/bhw/g"},
        {"forces", "name", "Scout", "abc: a character's name breaks the rules: Scout"},
        {"forces", "model", "x/abc/qv_c_sniper",
         "abc: scout: its model is not in the pack (a character's folder is x/abc/qv_c_<name>): x/abc/qv_c_sniper"},
        {"forces", "bones", 129, "abc: scout: its skeleton has more than 128 bones, or none"},
        {"forces", "lower_defense", 0.05, ""},
        {"forces", "lower_defense", 0.06, "abc: scout: lower_defense 0 to 0.05"},
        {"forces", "clips", parsed(R"(["l_us"])"),
         "abc: scout: it cannot play the l_ud clip (every clip the animation code plays: §11.5)"},
        {"forces", "clips",
         parsed(R"(["l_uj_00", "l_dwf_01", "l_uwf_01", "l_urb_01", "l_urf_01", "l_ds", "l_ud", "l_us"])"),
         "abc: scout: it cannot play the l_uj_01 clip (every clip the animation code plays: §11.5)"},
        {"forces", "height", 150, ""},
        {"forces", "height", 201, "abc: scout: much bigger or smaller than every soldier's hitboxes (PK-6)"},
        {"forces", "width", 29, "abc: scout: much bigger or smaller than every soldier's hitboxes (PK-6)"},
        {"parts", "name", "Cap", "abc: a part's name breaks the rules: Cap"},
        {"parts", "force", 3, ""},
        {"parts", "force", "3", "abc: cap: a part fits one of this pack's characters, or a base character"},
        {"parts", "force", 3.5, "abc: cap: a part fits one of this pack's characters, or a base character"},
        {"parts", "price", 0, "abc: cap: a price of 1 to 10,000,000 SP (SH-8)"},
        {"parts", "model", "cap.fxa", "abc: cap: its model is a file's name with no folder and no extension"},
        {"parts", "model", "hat", "abc: cap: its model is not in the pack: hat"},
        {"maps", "name", "ship-1", "abc: a map's name breaks the rules: ship-1"},
        {"maps", "name", std::string(27, 'a'),
         "abc: x-abc-aaaaaaaaaaaaaaaaaaaaaaaaaaa: a map's id is at most 32 characters (NM-8)"},
        {"maps", "name", "ship",
         "abc: ship: its files are not in the pack (a map is x/abc/ground/qv_m_ship/qv_m_ship.map)"}};
    for (const auto& change : cases) {
        PackSource source = full_pack();
        Value definitions = parsed(source.definitions);
        // Replaces the key if the item has it and adds it if not: full_pack gives no move_speed,
        // rpm or slot.
        definitions[change.list].items[0][change.key] = change.value;
        source.definitions = definitions.dump();
        EXPECT_EQ(set_refusal({loaded(source)}), change.message);
    }
    // The packs are identical, so their names clash as well, but the repeated id is reported
    // first.
    EXPECT_EQ(set_refusal({loaded(full_pack()), loaded(full_pack())}), "a second pack with the id abc (NM-9)");

    // Names are unique within each kind, and the message names the kind.
    const std::pair<const char*, const char*> twice[] = {{"forces", "abc: two characters called scout"},
                                                         {"parts", "abc: two parts called cap"},
                                                         {"maps", "abc: two maps called dock"}};
    for (const auto& [list, message] : twice) {
        PackSource source = full_pack();
        Value definitions = parsed(source.definitions);
        // The copy repeats a name that is valid by itself, so uniqueness is the rule left to
        // break.
        definitions[list].items.push_back(definitions[list].items[0]);
        source.definitions = definitions.dump();
        EXPECT_EQ(set_refusal({loaded(source)}), message);
    }

    // 256 weapons pass the count and are then looked at one by one; 257 are refused before that.
    PackSource source = full_pack();
    Value definitions = parsed(source.definitions);
    // A reference into definitions, so the resize and the push_back below show up in the next
    // dump.
    std::vector<Value>& weapons = definitions["weapons"].items;
    weapons.resize(256, weapons[0]);
    source.definitions = definitions.dump();
    EXPECT_EQ(set_refusal({loaded(source)}), "abc: two weapons called gun");
    weapons.push_back(weapons[0]);
    source.definitions = definitions.dump();
    EXPECT_EQ(set_refusal({loaded(source)}), "abc: more weapons, characters, parts or maps than one pack may add");
}

TEST(Manifest, NumbersAcrossPacksAndReadsBack) {
    const PackSource first{
        "aaa", 1, R"({"weapons": [{"id": 1, "name": "w", "class": 0, "model": "base:m4a1", "like": "m4a1"}]})"};
    // Packs are numbered in the order given. The id 1 that the first pack writes for its weapon is
    // replaced by 32768, which is 0x8000, and the gun of the second pack gets 0x8001.
    Value manifest = build_manifest(std::vector{loaded(first), loaded(full_pack())});
    EXPECT_TRUE(manifest.get("weapons").at(0).dump().starts_with(R"({"id":32768,"name":"w")"));

    Mounted content;
    ASSERT_TRUE(read_manifest(manifest, content));
    ASSERT_EQ(content.weapons.size(), 2U);
    const WeaponDef& gun = content.weapons[1];
    EXPECT_EQ(content.weapons[0].name, "m4a1");
    // Reading also normalises: the pack says "AK74" and a reload of 20, and what comes out is ak74
    // and 10.
    EXPECT_EQ(std::tie(gun.id, gun.code, gun.like, gun.reload, gun.has_scope, gun.slot),
              std::make_tuple(0x8001, "x:abc:gun", "ak74", 10.0f, true, WeaponSlot::secondary));
    // The pack names the part's character as x:abc:scout; in the manifest that has become the
    // character's number.
    EXPECT_EQ(content.parts.at(0).force, content.characters.at(0).id);
    EXPECT_EQ(content.maps.at(0).title, "x-abc-dock");

    std::string error;
    // The same manifest was accepted just above, so this one value is what makes the second read
    // fail.
    manifest["weapons"].items[1]["rpm"] = 0.5;
    EXPECT_FALSE(read_manifest(manifest, content, &error));
    EXPECT_EQ(error, "a pack weapon out of bounds (§11.5): x:abc:gun");
}

TEST(Manifest, RefusesNumbersItDoesNotOwnAndClampsTheRest) {
    const Value good = build_manifest(std::vector{loaded(full_pack())});
    // Numbers are bounded at both ends: a weapon is refused at 0x7FFF and at 0xFFFF, a character
    // at 127 and at 255. The move speed is held more loosely than in the pack rules, which refuse
    // 1.46 where the manifest still takes 1.5.
    const struct {
        const char* list;  // empty for the manifest itself
        const char* key;
        Value value;
        const char* message;
    } cases[] = {
        {"", "format", 2, "a manifest of another format"},
        {"weapons", "id", 0x7FFF, "a pack weapon with a base weapon's number (NM-4)"},
        {"weapons", "id", 0xFFFF, "a pack weapon with a base weapon's number (NM-4)"},
        {"weapons", "move_speed", 1.5, ""},
        {"weapons", "move_speed", 1.6, "a pack weapon out of bounds (§11.5): x:abc:gun"},
        {"forces", "id", 127, "a pack character with a base force's number (NM-5)"},
        {"forces", "id", 255, "a pack character with a base force's number (NM-5)"},
        {"parts", "id", 0xBFFF, "a pack part with a base item's number (NM-6)"},
        {"parts", "id", 0xC000, ""},
    };
    for (const auto& change : cases) {
        Value manifest = good;
        // This has to be a reference. A copy would take the change and leave the manifest valid.
        Value& item = *change.list ? manifest[change.list].items[0] : manifest;
        item[change.key] = change.value;
        Mounted content;
        std::string error;
        const bool read = read_manifest(manifest, content, &error);
        EXPECT_EQ(read, error.empty());
        EXPECT_EQ(error, change.message) << change.list << " " << change.key;
    }
    Mounted content;
    std::string error;
    // An array has no format to read, so it gets the same message as a wrong format number.
    EXPECT_FALSE(read_manifest(parsed("[]"), content, &error));
    EXPECT_EQ(error, "a manifest of another format");

    // Unlike the cases above, these values are brought into range and the manifest is accepted: a
    // magazine of 500 becomes 300, the title of 40 characters keeps its first 32, a speed of 2
    // becomes 1.04, a defense of 0.3 becomes 0.05, and a part's price of 0 becomes 1.
    Value manifest = good;
    Value& gun = manifest["weapons"].items[0];
    gun["magazine"] = 500;
    gun["title"] = "A Very Long Title For A Gun Of Forty Chr";
    Value& scout = manifest["forces"].items[0];
    scout["speed"] = 2;
    scout["upper_defense"] = 0.3;
    scout["price"] = 20'000'000;
    manifest["parts"].items[0]["force"] = 200;
    manifest["parts"].items[0]["price"] = 0;
    ASSERT_TRUE(read_manifest(manifest, content, &error)) << error;
    EXPECT_EQ(content.characters.at(0).price, 20'000'000u) << "a price is only kept from being 0";
    EXPECT_EQ(content.parts.at(0).offers[0].price, 1u);
    EXPECT_EQ(content.weapons.at(0).magazine, 300);
    EXPECT_EQ(content.weapons[0].display_name, "A Very Long Title For A Gun Of F");
    EXPECT_FLOAT_EQ(content.characters.at(0).speed, 1.04f);
    EXPECT_FLOAT_EQ(content.characters[0].upper_defense, 0.05f);
    // The part asked for force 200 and ends up with 127, a number that no pack character may have.
    EXPECT_EQ(content.parts.at(0).force, 127);
    // full_pack gives the part no slot, so this is the name it gets by default.
    EXPECT_EQ(content.parts[0].slot_name, "Accessory");
}

// A client whose data holds one picture, effect/smoke.tga.
class Installing : public testing::Test {
protected:
    // The order matters. The archive is written first because create_directory makes one level and
    // needs data to exist already. The client folder is set once its contents are there, and the
    // base index is built last, from the assets.
    Installing() {
        eng::Bytes archive;
        qv1::data::write_archive(std::vector<qv1::data::ArchiveFile>{{"fx/smoke.tga", tga(1, 1)}}, archive);
        eng::write_file_atomic(folder / "data/effect/a.qvf", archive.data(), archive.size());
        std::filesystem::create_directory(folder / "data/area");
        std::filesystem::create_directory(folder / "data/lobby");
        EXPECT_TRUE(assets.set_client_folder(folder / "data"));
        base.build(assets);
    }

    // Answers the refusal.
    std::string install(const PackSource& source, const PackSource& described) {
        // The file on disk comes from source and the manifest from described, so a test can make
        // the two disagree by passing different packs.
        const eng::Bytes bytes = write_pack(source);
        const std::filesystem::path file = folder / "a.brnpack";
        eng::write_file_atomic(file, bytes.data(), bytes.size());
        // Dumping and parsing again gives install_packs a manifest that has been through text.
        const Value manifest = parsed(build_manifest(std::vector{loaded(described)}).dump());
        Mounted content;
        std::string error;
        const bool installed =
            install_packs({&file, 1}, manifest, assets, base, folder / "mounted", 4096, content, &error);
        // A refusal must leave neither a mounted folder nor a pack folder in the assets, and a
        // success must leave both.
        EXPECT_EQ(std::filesystem::exists(folder / "mounted"), installed);
        EXPECT_EQ(assets.pack_folder().empty(), !installed);
        return error;
    }

    // Declared first, so it is destroyed last, after the assets and the index that were set up
    // from its files.
    test::TempFolder folder;
    qv1::data::AssetManager assets;
    BaseIndex base;
};

TEST_F(Installing, RefusalsLeaveNothingBehindAndSuccessAddsTheFiles) {
    // The two packs have the same id, version and empty definitions and differ in their one file,
    // so the manifest has to tell files apart to refuse the mixed install further down.
    const PackSource good{"abc", 1, "{}", {{Library::effect, "x/abc/fog.tga", tga(2, 2)}}};
    const PackSource shadowing{"abc", 1, "{}", {{Library::effect, "x/abc/smoke.tga", tga(2, 2)}}};
    // The client's own picture is fx/smoke.tga and the pack's is x/abc/smoke.tga. They clash
    // because the file's name is compared without its folder.
    EXPECT_EQ(install(shadowing, shadowing),
              "This server's packs break the rules: abc: a file named like one of Quorvale's own (NM-2): smoke.tga");
    EXPECT_EQ(install(good, shadowing), "This server's manifest does not describe its packs.");
    EXPECT_EQ(install(full_pack(), full_pack()),
              "This server's packs cannot be used: x:abc:gun: its folder holds no gun (qv_a_g_<name>.lma, its rig and "
              "hands)");
    // The success comes last. Until then no install has mounted anything, so the checks for a
    // missing folder speak for the refusals alone.
    EXPECT_EQ(install(good, good), "");
    EXPECT_EQ(assets.read(qv1::data::LibraryKind::effect, "x/abc/fog.tga"), tga(2, 2));
}

TEST_F(Installing, NamesMayNotClashAcrossPacks) {
    const PackSource first{"aaa", 1, "{}", {{Library::menu, "x/aaa/icon.tga", tga(1, 1)}}};
    const PackSource same{"bbb", 1, "{}", {{Library::menu, "x/bbb/icon.tga", tga(1, 1)}}};
    const PackSource elsewhere{"bbb", 1, "{}", {{Library::lobby, "x/bbb/icon.tga", tga(1, 1)}}};
    // The keys differ by pack id, but the same file name in the same library is a clash, and the
    // later pack is the one named. In two different libraries the name may repeat, as the next
    // check shows.
    EXPECT_EQ(set_refusal({loaded(first), loaded(same)}, base.lookup()),
              "bbb: two files with the same name in one library (NM-2): icon.tga");
    EXPECT_EQ(set_refusal({loaded(first), loaded(elsewhere)}, base.lookup()), "");
}

}  // namespace
}  // namespace brn::pack
