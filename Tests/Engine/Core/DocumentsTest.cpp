// JSON and INI.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Engine/Core/Ini.h"
#include "Engine/Core/Json.h"

namespace eng {
namespace {

// A refusal is reported with the text but does not end the test; the caller still gets a value to
// go on with.
json::Value parsed(std::string_view text) {
    json::Value value;
    EXPECT_TRUE(json::parse(text, value)) << text;
    return value;
}

// Calls `check` with many damaged copies of a text.
template <class Check>
void for_mutations(const std::string& text, Check check) {
    // A fixed seed, so that a failure comes back on the next run.
    std::mt19937 random(1);
    for (int round = 0; round < 20000; ++round) {
        // At least one character is kept, as the changes below divide by the length. The text
        // itself must not be empty either.
        std::string damaged = round % 4 == 0 ? text.substr(0, 1 + random() % text.size()) : text;
        // None to four changes. Rounds such as 5, with no change and no cut, pass the text on
        // whole.
        for (int change = round % 5; change > 0; --change) {
            // Half of the bytes come from the text itself, since its own brackets and quotes get
            // further into a parser than random bytes do.
            const char byte = random() % 2 ? static_cast<char>(random()) : text[random() % text.size()];
            damaged[random() % damaged.size()] = byte;
        }
        check(damaged);
    }
}

TEST(Json, ReadsAndWritesBack) {
    const std::pair<std::string, std::string> cases[] = {
        {R"( {"a": 1, "a": [true, null, -2.5]} )", R"({"a":1,"a":[true,null,-2.5]})"},
        {"[007, .5, 5., 1E2, 1e20, 1.5e-7, -0.0]", "[7,0.5,5,100,1e+20,1.5e-07,-0]"},
        {"[9223372036854775807, -9223372036854775808]", "[9223372036854775807,-9223372036854775808]"},
        {R"("\/\b\u0001\"\\")", R"("/\b\u0001\"\\")"},
        {R"("\uD83D\uDE00\uD800x\uD800\u0041")", "\"\xF0\x9F\x98\x80\xEF\xBF\xBDx\xEF\xBF\xBD\""},
        {std::string(65, '[') + std::string(65, ']'), std::string(65, '[') + std::string(65, ']')}};
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(parsed(text).dump(), written);
    }
    // One more than the largest unsigned 64-bit number, so it is kept as a double.
    EXPECT_FALSE(parsed("18446744073709551616").is_integer);
    // JSON has no way to write a NaN.
    EXPECT_EQ(json::Value(std::nan("")).dump(), "null");
}

TEST(Json, EveryUnsignedValueRoundTrips) {
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    const std::pair<std::uint64_t, const char*> cases[] = {{0, "0"},
                                                           {9223372036854775807U, "9223372036854775807"},
                                                           {9223372036854775808U, "9223372036854775808"},
                                                           {top - 1, "18446744073709551614"},
                                                           {top, "18446744073709551615"}};
    for (const auto& [number, text] : cases) {
        const json::Value value(number);
        EXPECT_EQ(value.dump(), text);
        // The fallback 7 is none of the cases, so getting it would show as a failure.
        EXPECT_EQ(parsed(text).as_uint64(7), number) << text;
        EXPECT_TRUE(parsed(text) == value) << text;
        EXPECT_EQ(value.as_double(), static_cast<double>(number)) << text;
    }
    // Above the signed range a value has no int64 reading, and two of them differ by their exact value.
    EXPECT_EQ(json::Value(top).as_int64(7), 7);
    // As doubles both would be 2 to the 64th, so they have to be compared as integers.
    EXPECT_FALSE(json::Value(top) == json::Value(top - 1));
    EXPECT_EQ(json::Value(-1).as_uint64(7), 7U);
    // -1 has the same 64 bits as the largest unsigned number, so the value must know which of the
    // two it holds.
    EXPECT_EQ(json::Value(-1).dump(), "-1");
}

TEST(Json, MovingLeavesTheSourceNull) {
    json::Value source = parsed(R"({"a":[1,2],"b":"x"})");
    json::Value moved(std::move(source));
    // More than the standard library promises for its own types, whose moved-from state is often
    // unspecified.
    EXPECT_TRUE(source.is_null());
    EXPECT_EQ(source.dump(), "null");
    EXPECT_EQ(moved.dump(), R"({"a":[1,2],"b":"x"})");

    json::Value assigned;
    json::Value number(12);
    assigned = std::move(number);
    EXPECT_TRUE(number.is_null());
    EXPECT_EQ(number.size(), 0U);
    EXPECT_EQ(number.as_int64(7), 7);
    EXPECT_EQ(assigned.as_int64(), 12);

    json::Value text("words");
    // The target still holds the number 12, which has to give way to a value of another kind.
    assigned = std::move(text);
    EXPECT_TRUE(text.is_null());
    EXPECT_EQ(text.as_string("none"), "none");
    EXPECT_EQ(assigned.as_string(), "words");
}

TEST(Json, NamesWhatIsWrong) {
    // After a comma a value must follow, and what starts no other kind is read as a number, hence
    // "bad number" for "[1,]". 1e400 is beyond a double. The million brackets check that the depth
    // limit stops the parser before the stack runs out.
    const std::pair<std::string, const char*> cases[] = {
        {"", "unexpected end"},
        {"[1,]", "bad number"},
        {"1e400", "bad number"},
        {"+1", "bad number"},
        {"-", "bad number"},
        {R"({"a":1,})", "expected a key"},
        {R"({"a" 1})", "expected ':'"},
        {R"({"a":1)", "expected ',' or '}'"},
        {"[1 2]", "expected ',' or ']'"},
        {"tru", "bad literal"},
        {"1 x", "text after the value"},
        {"\"a\\", "unterminated string"},
        {"\"\n\"", "control character in a string"},
        {R"("\q")", "bad escape"},
        {"\"\\uD800\\u12\"", "short \\u escape"},
        {"\"\\u12g4\"", "bad \\u escape"},
        {std::string(66, '[') + std::string(66, ']'), "nested too deeply"},
        {std::string(1000000, '['), "nested too deeply"}};
    for (const auto& [text, message] : cases) {
        json::Value value;
        std::string error;
        EXPECT_FALSE(json::parse(text, value, &error));
        // Cut short, or a failure would print a million brackets.
        EXPECT_EQ(error, message) << text.substr(0, 20);
    }
}

TEST(Json, ReadersFallBackAndEqualityKeepsOrder) {
    // 1e19 is above the int64 range, which ends near 9.22e18, so the fallback is returned.
    EXPECT_EQ(json::Value(1e19).as_int64(7), 7);
    EXPECT_EQ(json::Value(-2.9).as_int64(7), -2);
    EXPECT_EQ(json::Value(-1).as_uint64(7), 7U);
    // The fraction is cut off before the range is judged: -0.5 becomes 0, which fits.
    EXPECT_EQ(json::Value(-0.5).as_uint64(7), 0U);
    // A missing member or element reads as a value too, so a chain of lookups needs no checks and
    // ends in the fallback.
    EXPECT_EQ(json::Value(3).get("a").at(2).as_string("none"), "none");
    EXPECT_TRUE(parsed(R"({"a":1,"b":[2]})") == parsed(R"({"a":1.0,"b":[2]})"));
    EXPECT_FALSE(parsed(R"({"a":1,"b":2})") == parsed(R"({"b":2,"a":1})"));
    // 2 to the 53rd and the number after it are the same double, yet differ as integers.
    EXPECT_FALSE(parsed("9007199254740993") == parsed("9007199254740992"));

    json::Value value = parsed(R"({"inner":{"a":[1]}})");
    // The new content comes from inside the old, so it must be secured before the old is released.
    value = value.get("inner");
    EXPECT_EQ(value.dump(), R"({"a":[1]})");
}

TEST(Json, DamagedTextIsRefusedOrRoundTrips) {
    for_mutations(R"({"a":[1,-2.5e300,"x\n\uD83D\uDE00",null],"b":{"c":true}})", [](const std::string& text) {
        json::Value value;
        // Refusing is a fine answer for damaged text; only what is accepted has to survive a write
        // and a second read.
        if (!json::parse(text, value)) return;
        ASSERT_TRUE(parsed(value.dump()) == value) << text;
    });
}

TEST(Ini, ReadsSectionsCommentsAndQuotes) {
    ini::Document document;
    ASSERT_TRUE(
        ini::parse("\xEF\xBB\xBFTop = 0x10 # why\r\n; note\n[ Server ] rest\nname = a#b // c\n"
                   "motd = \" x # y \"\nName = second\n[server]\n",
                   document));
    // The byte order mark is skipped, names match in either case, 0x10 is read as hexadecimal and
    // the comment after it is dropped.
    EXPECT_EQ(document.default_section().get_int("top", 0), 16);
    ASSERT_EQ(document.sections_named("SERVER").size(), 2U);
    const ini::Section& server = *document.find("server");
    EXPECT_EQ(server.line, 3);
    // A # within a word is part of the value, whereas the // after a blank starts a comment. A
    // repeated key keeps both values.
    EXPECT_EQ(server.get_all("name"), (std::vector<std::string_view>{"a#b", "second"}));
    // The quotes guard the outer blanks and the # and are not part of the value.
    EXPECT_EQ(server.get("motd"), " x # y ");
    EXPECT_EQ(server.get_int("name", 9), 9);

    std::string error;
    EXPECT_FALSE(ini::parse("# one\n\n[open", document, &error));
    // Comment lines and blank ones count as lines too.
    EXPECT_EQ(error, "line 3: missing ']'");
    EXPECT_FALSE(ini::parse("word", document, &error));
    EXPECT_EQ(error, "line 1: expected 'key = value'");
}

TEST(Ini, SettingKeepsTheStoredKey) {
    ini::Document document;
    ASSERT_TRUE(ini::parse("Name = a\nquoted = \"b#c\" # why\n", document));
    ini::Section& top = document.section("");
    // Quotes are taken off only when they enclose all that follows the equals sign. Here a comment
    // comes after them, so they stay in the value.
    EXPECT_EQ(top.get("quoted"), "\"b#c\"");
    top.set("NAME", "z");
    top.set("Other", "y");
    // Parsing stored the key in lower case, and setting it as NAME changes that entry in place; a
    // new key keeps the case it was given. The value with its own quotes gets another pair, which
    // the next read takes off.
    EXPECT_EQ(document.dump(), "name = z\r\nquoted = \"\"b#c\"\"\r\nOther = y\r\n");
}

TEST(Ini, LineEndsCannotAddKeys) {
    ini::Document document;
    document.section("A\nb").set("muted", "x\r\nadmin = 1");
    // Each character of a line end becomes a blank, hence two after the x, and what followed stays
    // part of the value.
    EXPECT_EQ(document.dump(), "[a b]\r\nmuted = x  admin = 1\r\n");
}

// Only a line feed ends a line: a lone carriage return within one is read as it stands, and a write turns it into a
// blank, after which the text reads back as it was written.
TEST(Ini, ALoneCarriageReturnStaysInItsLine) {
    ini::Document document;
    ASSERT_TRUE(ini::parse("map = cross\rroad\r\n[a\rb]\nk\ry = v\n", document));
    EXPECT_EQ(document.default_section().get("map"), "cross\rroad");
    ASSERT_NE(document.find("a\rb"), nullptr);
    EXPECT_EQ(document.find("a\rb")->get("k\ry"), "v");
    const std::string written = document.dump();
    EXPECT_EQ(written, "map = cross road\r\n\r\n[a b]\r\nk y = v\r\n");
    ASSERT_TRUE(ini::parse(written, document));
    // The second write changes nothing more: the blanks took the place of the carriage returns in
    // the first.
    EXPECT_EQ(document.dump(), written);
}

TEST(Ini, AnyValueReadsBackAndAnyTextIsSurvived) {
    for_mutations("\"[a] = b # c // d\"", [](const std::string& text) {
        ini::Document document;
        // The result does not matter here: the raw text only has to be survived.
        ini::parse(text, document);
        // A line end in a value is written as a blank, so such a text cannot come back unchanged.
        if (text.find_first_of("\r\n") != std::string::npos) return;
        document = {};
        document.section("s").set("key", text);
        ASSERT_TRUE(ini::parse(document.dump(), document));
        // Holds for stray quotes and comment marks as well, so the writer must quote a value that
        // the reader would otherwise trim or cut.
        ASSERT_EQ(document.find("s")->get("key"), text);
    });
}

}  // namespace
}  // namespace eng
