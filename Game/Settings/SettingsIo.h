// The two directions of the settings file. Both have the same operations, one for each form of value, so that one list
// of keys (SettingKeys.h) serves them both.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "Engine/Core/Ini.h"
#include "Engine/Core/Text.h"
#include "Game/Settings/SettingTexts.h"

namespace brn {

constexpr std::string_view unbound_word = "NONE";

// Unless an operation says otherwise, a key that is missing or does not parse leaves its field as it is.
class SettingsReader {
public:
    static constexpr bool reading = true;

    explicit SettingsReader(const eng::ini::Section& section) : section_(section) {}

    void flag(std::string_view key, bool& field) const { field = section_.get_bool(key, field); }

    template <class Whole>
    void whole(std::string_view key, Whole& field, Whole least, Whole most) const {
        field = std::clamp(static_cast<Whole>(section_.get_int(key, static_cast<int>(field))), least, most);
    }

    void level(std::string_view key, int& field, std::span<const int> levels) const {
        field = nearest_of(section_.get_int(key, field), levels);
    }

    void number(std::string_view key, float& field, float least, float most, const char* /*format*/ = nullptr) const {
        const float value = section_.get_float(key, field);
        if (!std::isnan(value)) field = std::clamp(value, least, most);
    }

    // One of `count` values, each known by its word.
    template <class Choice, class WordOf>
    void choice(std::string_view key, Choice& field, int count, WordOf word_of) const {
        for (int index = 0; index < count; ++index) {
            const auto candidate = static_cast<Choice>(index);
            if (eng::equal_nocase(section_.get(key), word_of(candidate))) field = candidate;
        }
    }

    // On exactly when the value is the word for on.
    template <class Switch>
    void toggle(std::string_view key, Switch& field, const char* on, const char* /*off*/) const {
        field = static_cast<Switch>(eng::equal_nocase(section_.get(key), on));
    }

    // A missing key empties the field.
    void text(std::string_view key, std::string& field) const { field = section_.get(key); }

    // Written only when it is not the usual text, which a missing key stands for.
    void rare_text(std::string_view key, std::string& field, std::string_view usual = {}) const {
        field = section_.get(key, usual);
    }

    template <class Compound>
    void compound(std::string_view key, Compound& field) const {
        from_setting_text(section_.get(key), field);
    }

    template <class Code, class NameOf, class FromName>
    void binding(std::string_view key, Code& field, NameOf /*name_of*/, FromName from_name) const {
        const std::string_view name = section_.get(key);
        if (const Code code = from_name(name); code != 0 || eng::equal_nocase(name, unbound_word)) field = code;
    }

    std::string_view value(std::string_view key) const { return section_.get(key); }
    int whole_or_zero(std::string_view key) const { return section_.get_int(key, 0); }

private:
    const eng::ini::Section& section_;
};

class SettingsWriter {
public:
    static constexpr bool reading = false;

    explicit SettingsWriter(eng::ini::Section& section) : section_(section) {}

    void flag(std::string_view key, bool field) { text(key, field ? "true" : "false"); }

    template <class Whole>
    void whole(std::string_view key, Whole field, Whole /*least*/ = {}, Whole /*most*/ = {}) {
        text(key, std::to_string(static_cast<int>(field)));
    }

    void level(std::string_view key, int field, std::span<const int> /*levels*/) { whole(key, field); }

    void number(std::string_view key, float field, float /*least*/, float /*most*/, const char* format = "%.2f") {
        text(key, eng::stringf(format, field));
    }

    template <class Choice, class WordOf>
    void choice(std::string_view key, Choice field, int /*count*/, WordOf word_of) {
        text(key, word_of(field));
    }

    template <class Switch>
    void toggle(std::string_view key, Switch field, const char* on, const char* off) {
        text(key, static_cast<bool>(field) ? on : off);
    }

    void text(std::string_view key, std::string_view field) { section_.set(key, field); }

    void rare_text(std::string_view key, std::string_view field, std::string_view usual = {}) {
        if (field != usual) text(key, field);
    }

    template <class Compound>
    void compound(std::string_view key, const Compound& field) {
        text(key, to_setting_text(field));
    }

    template <class Code, class NameOf, class FromName>
    void binding(std::string_view key, Code field, NameOf name_of, FromName /*from_name*/) {
        const std::string name = field != 0 ? name_of(field) : "";
        text(key, name.empty() ? unbound_word : name);
    }

private:
    eng::ini::Section& section_;
};

}  // namespace brn
