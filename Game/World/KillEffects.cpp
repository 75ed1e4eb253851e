/*
 * Reads the kill effects table from the menu archive into two lists, effects found by name and
 * pictures found by number, and builds a fixed set when that fails. load clears the lists and
 * hands the bytes to parse, which drops comments and feeds the other lines to a Reader. The Reader
 * keeps one section open at a time and stores it when its END head comes. A lookup goes from find
 * to the effect's two numbers and from these to picture.
 */
#include "Game/World/KillEffects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Log.h"

namespace brn {
namespace {

// Bounds the list of pictures: close_picture grows it to index + 1, so the largest accepted INDEX
// makes 512 slots and a wild number in the table cannot ask for a huge allocation.
constexpr int32_t highest_index = 511;
// The length is given because the first character is a null, at which a view made from the bare
// literal would end with nothing in it.
constexpr std::string_view trimmed_characters{"\0\t\n\r ", 5};

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(trimmed_characters);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(trimmed_characters);
    return text.substr(first, last - first + 1);
}

// The leading decimal number of a value: digits with a sign, a point and an exponent. Words such as "nan" and "inf",
// a hexadecimal number and one beyond a double's range read as no number, which counts as 0.
double number(const std::string& value) {
    std::string_view text(value);
    const bool plus = text.starts_with('+');  // the reader below takes only a minus
    if (plus) text.remove_prefix(1);
    const size_t first_digit = !plus && text.starts_with('-') ? 1 : 0;
    if (first_digit >= text.size()) return 0;
    const char first = text[first_digit];
    if (!(first >= '0' && first <= '9') && first != '.') return 0;
    double read = 0;
    // Reading stops at the first character that does not fit, so "12px" gives 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(read)) return 0;
    return read;
}

// A float field refuses what a float cannot hold.
float real(const std::string& value) {
    const double read = number(value);
    return std::fabs(read) <= std::numeric_limits<float>::max() ? static_cast<float>(read) : 0.0f;
}

// Truncated toward zero; a number past the range stops at its end, where it is no valid index either.
int32_t integer(const std::string& value) {
    // The clamp comes before the cast because converting a double outside the int32_t range is
    // undefined; 1e12 becomes 2147483647, which close_picture rejects as an index.
    const double read = std::trunc(number(value));
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(read, lowest, highest));
}

std::string texture_path(std::string_view value) {
    std::string path(value);
    for (char& c : path) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '\\') c = '/';
    }
    return path;
}

// Parser state between lines. At most one of effect and picture holds a value, as each kind of
// head clears the other, and the key handlers dereference the one that is set. The two references
// are borrowed and must outlive the reader.
struct Reader {
    const KillEffects::ArchiveCheck& in_archive;
    KillEffects& table;
    KillPicture defaults;

    std::optional<KillEffect> effect;
    std::optional<KillPicture> picture;
    bool basic = false;
    int32_t index = -1;

    // A new head without an END before it replaces the open effect, and the unfinished one is
    // lost.
    void effect_head(std::string_view name) {
        picture.reset();
        if (name == "END") {
            if (effect) table.effects.push_back(*effect);
            effect.reset();
            return;
        }
        effect = KillEffect{.name = std::string(name)};
    }

    void picture_head(std::string_view name) {
        effect.reset();
        if (name == "END") {
            close_picture();
            return;
        }
        // Fields the section leaves out keep the values of the last BASIC section, but its
        // textures are not inherited.
        picture = defaults;
        picture->textures.clear();
        basic = name == "BASIC";
        index = -1;
    }

    // A BASIC section changes the defaults for later pictures and takes no slot in the list. Other
    // sections need a valid INDEX: a missing one leaves -1, and the picture is dropped.
    void close_picture() {
        if (picture && basic) {
            defaults = *picture;
        } else if (picture && index >= 0 && index <= highest_index) {
            const auto slot = static_cast<size_t>(index);
            // Indexes may come in any order. INDEX 5 in an empty list makes six slots, with 0 to 4
            // holding plain KillPicture values without textures until their own sections come; a
            // repeated INDEX overwrites the earlier picture.
            if (table.pictures.size() <= slot) table.pictures.resize(slot + 1);
            table.pictures[slot] = *picture;
        }
        picture.reset();
    }

    void effect_key(std::string_view key, const std::string& value) {
        if (key == "IMAGE_INDEX") effect->image_index = integer(value);
        if (key == "TEXT_INDEX") effect->text_index = integer(value);
        if (key == "KILL_SND_KIND") effect->kill_snd_kind = integer(value);
        if (key == "KILL_SOUND") effect->kill_sound = integer(value);
        // A count of zero or less, or one that is no number, switches the picture off. Lines act
        // in file order, so an IMAGE_INDEX after the count sets the number again.
        if (key == "IMAGE_COUNT" && number(value) <= 0) effect->image_index = -1;
        if (key == "TEXT_COUNT" && number(value) <= 0) effect->text_index = -1;
    }

    void picture_key(std::string_view key, const std::string& value) {
        KillPicture& p = *picture;
        if (key == "INDEX") index = integer(value);
        if (key == "X_POS") p.x_pos = real(value);
        if (key == "Y_POS") p.y_pos = real(value);
        if (key == "WIDTH") p.width = real(value);
        if (key == "HEIGHT") p.height = real(value);
        if (key == "SHOW_TIME") p.show_time = real(value);
        if (key == "FADE_OUT_TIME") p.fade_out_time = real(value);
        if (key == "FADE_STATE") p.fade_state = integer(value);
        if (key == "TEXTURE") add_texture(value);
    }

    void add_texture(const std::string& value) {
        std::string path = texture_path(value);
        // A name missing from the archive gets a second try with underscores for spaces, so "head
        // shot.tga" can match "head_shot.tga". The order of textures is kept, as an animated
        // picture steps through them.
        if (!in_archive(path)) {
            std::ranges::replace(path, ' ', '_');
            if (!in_archive(path)) {
                eng::log_print(eng::LogLevel::warn, "Kill effects: %s is named by the table and not in the archive",
                               path.c_str());
                return;
            }
        }
        picture->textures.push_back(path);
    }

    void key_line(std::string_view line) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || (!effect && !picture)) return;
        const std::string_view key = trim(line.substr(0, equals));
        std::string_view value = trim(line.substr(equals + 1));
        // The size test matters for a lone quote, which is both front and back: size - 2 would
        // wrap round.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (effect) {
            effect_key(key, std::string(value));
        } else {
            picture_key(key, std::string(value));
        }
    }

    void line(std::string_view text) {
        if (text.size() >= 2 && text.front() == '<' && text.back() == '>') {
            effect_head(text.substr(1, text.size() - 2));
        } else if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            picture_head(text.substr(1, text.size() - 2));
        } else {
            key_line(text);
        }
    }
};

// With frames at 0 the image is one file, such as icon_knifekill.tga; with 5 it is a run numbered
// from 1, icon_headshot1.tga to icon_headshot5.tga.
struct BuiltInEffect {
    const char* name;
    const char* image;
    int frames;
    float width;
    float height;
    const char* text;
};

constexpr BuiltInEffect built_in[] = {
    {"HEADSHOT", "icon_headshot", 5, 100, 100, "text_headshot"},
    {"KNIFEKILL", "icon_knifekill", 0, 94, 94, "text_knifekill"},
    {"GRENADEKILL", "icon_grenadekill", 5, 100, 100, "text_grenadekill"},
    {"DOUBLEKILL", "icon_killeffectcenter", 0, 176, 94, "text_killeffectcenter"},
    {"MULTIKILL", "icon_multikille", 0, 264, 94, "text_multikille"},
    {"WEXMOOR", "icon_wexmoor", 0, 352, 94, "text_wexmoor"},
    {"REVENGEKILL_CENTERIMAGE", "icon_revengekill", 0, 94, 94, "text_revengekill"},
};

constexpr const char* built_in_folder = "inf/killeffect/";

}  // namespace

// Adds to the lists without clearing them; load does that first. A false result can leave some
// entries behind, which build_built_in removes.
bool KillEffects::parse(eng::ByteSpan bytes, const ArchiveCheck& in_archive) {
    Reader reader{.in_archive = in_archive, .table = *this};
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool in_comment = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        if (in_comment) {
            // Comments take whole lines: whatever follows the closing mark on its line is dropped
            // too.
            if (line.find("*/") != std::string_view::npos) in_comment = false;
            continue;
        }
        if (line.starts_with("//")) continue;
        if (line.starts_with("/*")) {
            in_comment = line.find("*/") == std::string_view::npos;
            continue;
        }
        reader.line(line);
    }
    return !effects.empty() && !pictures.empty();
}

void KillEffects::build_built_in() {
    effects.clear();
    pictures.clear();
    int32_t index = 0;
    for (const BuiltInEffect& row : built_in) {
        KillPicture image{.width = row.width, .height = row.height};
        image.fade_state = row.frames > 0 ? kill_picture_animated : 2;
        if (row.frames == 0) image.textures.push_back(std::string(built_in_folder) + row.image + ".tga");
        for (int frame = 1; frame <= row.frames; ++frame) {
            image.textures.push_back(std::string(built_in_folder) + row.image + std::to_string(frame) + ".tga");
        }
        KillPicture caption{.y_pos = 0.18f, .width = 200, .height = 40};
        caption.textures.push_back(std::string(built_in_folder) + row.text + ".tga");
        pictures.push_back(std::move(image));
        pictures.push_back(std::move(caption));
        // Each row adds its image and then its caption, so image numbers are even: GRENADEKILL,
        // the third row, gets 4 and 5. The pushes above must keep this order.
        effects.push_back({.name = row.name, .image_index = index, .text_index = index + 1});
        index += 2;
    }
}

void KillEffects::load(const qv1::data::AssetManager& assets) {
    // Set before the outcome is known, so it also holds when the built-in set is used.
    loaded = true;
    effects.clear();
    pictures.clear();
    const auto in_archive = [&](std::string_view path) {
        return assets.find(qv1::data::LibraryKind::menu, path).has_value();
    };
    const std::optional<qv::Bytes> bytes = assets.read(qv1::data::LibraryKind::menu, table_path);
    if (bytes && parse(*bytes, in_archive)) {
        eng::log_print(eng::LogLevel::info, "Kill effects: %zu effects, %zu pictures from the client's killimage.txt",
                       effects.size(), pictures.size());
        return;
    }
    eng::log_print(eng::LogLevel::warn, "Kill effects: killimage.txt did not read; using the built-in set");
    build_built_in();
}

// Names compare exactly, case included, and the first of several equal names wins. The pointer
// goes into the vector, so a later load makes it stale.
const KillEffect* KillEffects::find(std::string_view name) const {
    const auto found = std::ranges::find(effects, name, &KillEffect::name);
    return found == effects.end() ? nullptr : &*found;
}

// Null for -1, the mark for no picture, and for numbers past the end. A gap in the table's
// numbering gives a picture without textures, not null.
const KillPicture* KillEffects::picture(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= pictures.size()) return nullptr;
    return &pictures[static_cast<size_t>(index)];
}

}  // namespace brn
