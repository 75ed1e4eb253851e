// One list of fields serves a record's JSON in both directions, so reader and writer cannot drift apart:
//
//   constexpr auto mail_fields = [](auto& io, auto& mail) {
//       io.field("id", mail.id);
//       io.text("from", mail.from, max_sender);
//   };
//
// The reader takes any value. A number or flag that is missing or of the wrong type keeps what the record holds, a
// number that is too large becomes the largest that fits, and a missing text or list is empty.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Common/Rules/JsonValues.h"

namespace brn {

class JsonFieldReader {
public:
    using Value = eng::json::Value;

    explicit JsonFieldReader(const Value& object) : object_(object) {}

    // A flag, a number, an enum, a text as it is, a list of such, or a record with a `from_json` of its own.
    template <class Field>
    void field(std::string_view key, Field& field) {
        read(object_.get(key), field);
    }

    // A text that is shown, and so cleaned and cut.
    void text(std::string_view key, std::string& text, size_t max) { text = json_text(object_.get(key), max); }

    // A list of records that have a list of fields.
    template <class Row, class Fields>
    void list(std::string_view key, std::vector<Row>& rows, Fields fields) {
        rows.clear();
        for (const Value& item : object_.get(key).items) {
            JsonFieldReader reader(item);
            fields(reader, rows.emplace_back());
        }
    }

    // A field with functions of its own.
    template <class Field, class From, class To>
    void convert(std::string_view key, Field& field, From from_json, To) {
        field = from_json(object_.get(key));
    }

private:
    template <class Field>
    static void read(const Value& value, Field& field) {
        if constexpr (std::is_same_v<Field, bool>) {
            field = value.as_bool(field);
        } else if constexpr (std::is_enum_v<Field>) {
            field = static_cast<Field>(json_number(value, static_cast<std::underlying_type_t<Field>>(field)));
        } else if constexpr (std::is_integral_v<Field>) {
            field = json_number(value, field);
        } else {
            field = Field::from_json(value);
        }
    }

    static void read(const Value& value, std::string& text) { text = value.as_string(); }

    template <class Item>
    static void read(const Value& value, std::vector<Item>& items) {
        items.clear();
        for (const Value& item : value.items)
            read(item, items.emplace_back());
    }

    template <class Item, size_t count>
    static void read(const Value& value, std::array<Item, count>& items) {
        for (size_t index = 0; index < count; ++index)
            read(value.at(index), items[index]);
    }

    const Value& object_;
};

class JsonFieldWriter {
public:
    using Value = eng::json::Value;

    explicit JsonFieldWriter(Value& object) : object_(object.make_object()) {}

    template <class Field>
    void field(std::string_view key, const Field& field) {
        object_[key] = write(field);
    }

    void text(std::string_view key, const std::string& text, size_t) { object_[key] = text; }

    template <class Row, class Fields>
    void list(std::string_view key, const std::vector<Row>& rows, Fields fields) {
        Value& array = object_[key].make_array();
        for (const Row& row : rows) {
            JsonFieldWriter writer(array.push_back({}));
            fields(writer, row);
        }
    }

    template <class Field, class From, class To>
    void convert(std::string_view key, const Field& field, From, To to_json) {
        object_[key] = to_json(field);
    }

private:
    template <class Field>
    static Value write(const Field& field) {
        if constexpr (std::is_enum_v<Field>) {
            return static_cast<std::underlying_type_t<Field>>(field);
        } else if constexpr (std::is_constructible_v<Value, Field>) {
            return field;
        } else if constexpr (requires { field.to_json(); }) {
            return field.to_json();
        } else {
            Value array;
            array.make_array();
            for (const auto& item : field)
                array.push_back(write(item));
            return array;
        }
    }

    Value& object_;
};

// `record` gives the defaults.
template <class Record, class Fields>
Record read_json_fields(const eng::json::Value& value, Fields fields, Record record = {}) {
    JsonFieldReader reader(value);
    fields(reader, record);
    return record;
}

template <class Record, class Fields>
eng::json::Value write_json_fields(const Record& record, Fields fields) {
    eng::json::Value value;
    JsonFieldWriter writer(value);
    fields(writer, record);
    return value;
}

}  // namespace brn
