/*
 * Feeds fixed inputs to the text, Unicode and URL helpers and compares the results with literal
 * answers. Several tests walk a table of inputs and expected results, streaming the input into the
 * failure message so that a failing row can be told from its neighbours. For the number parsers an
 * empty optional marks text that must be refused. The tests share no state, so they can run alone
 * or in any order.
 */
#include "Engine/Core/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "Engine/Core/Unicode.h"
#include "Engine/Core/Url.h"

namespace eng {
namespace {

TEST(Text, IntegersAreReadWholeAndSaturate) {
    // The prefix picks the base, so 010 is octal 8. Space around the number is ignored, other text
    // after it refuses the whole, and a value out of range is clamped but still counts as read.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {" 0x1F\r\n", 31}, {"010", 8}, {"-7", -7}, {"99999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN},
        {"12abc", {}},     {"", {}},   {"1 2", {}}};
    for (const auto& [text, expected] : cases) {
        // No row expects 5, so it shows both that a success writes the value and that a refusal
        // leaves it alone.
        int value = 5;
        EXPECT_EQ(parse_int(text, value), expected.has_value()) << text;
        EXPECT_EQ(value, expected.value_or(5)) << text;
    }
}

TEST(Text, BoolsAndFloats) {
    bool flag = false;
    // The right side of && reads the flag after the call. The two successes turn it from false to
    // true and back, so both must really write it.
    EXPECT_TRUE(parse_bool(" Yes\r\n", flag) && flag);
    EXPECT_TRUE(parse_bool("OFF", flag) && !flag);
    EXPECT_FALSE(parse_bool("2", flag));
    EXPECT_FALSE(parse_bool("", flag));

    // Whatever the C library reads is taken, the same on every system; a value too large is infinite.
    constexpr float infinite = std::numeric_limits<float>::infinity();
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"1e3", 1000.0f},    {" -2.5\t", -2.5f}, {"+.5", 0.5f}, {"0x1p3", 8.0f}, {"1e39", infinite},
        {"-INF", -infinite}, {"1,5", {}},        {"", {}},      {"1e", {}},      {"nan x", {}}};
    for (const auto& [text, expected] : floats) {
        float number = 7;
        EXPECT_EQ(parse_float(text, number), expected.has_value()) << text;
        EXPECT_EQ(number, expected.value_or(7)) << text;
    }
    float number = 7;
    // NaN does not equal even itself, so EXPECT_EQ in the table could not check it.
    EXPECT_TRUE(parse_float("nan", number) && std::isnan(number));
}

TEST(Text, CleaningSplittingAndGrouping) {
    using Pieces = std::vector<std::string_view>;
    // Leading spaces use up the limit: the first three bytes are two spaces and an a, which trim
    // to "a".
    EXPECT_EQ(sanitize_text("  ab", 3), "a");
    // Dropped bytes do not count: the newline and the two-byte letter go, and a and z fill the
    // limit of 2.
    EXPECT_EQ(sanitize_text("a\n\xC3\xA9z", 2), "az");
    EXPECT_EQ(split_trimmed("a, ,b,", ',', false), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(split_trimmed("a, ,b,", ',', true), (Pieces{"a", "b"}));
    // Empty text still makes one empty piece when empty pieces are kept.
    EXPECT_EQ(split_trimmed("", ',', false), Pieces{""});
    EXPECT_EQ(group_digits(999), "999");
    EXPECT_EQ(group_digits(UINT64_MAX), "18,446,744,073,709,551,615");
    EXPECT_EQ(normalize_path("\\Data\\\\Model/x.BIN"), "data/model/x.bin");
    EXPECT_EQ(stringf("%zu %s", std::size_t{3}, std::string(5000, 'x').c_str()).size(), 5002U);
}

// A message box that does not wrap its text would be wider than a small screen.
TEST(Text, WordsWrapAtTheLastSpaceBeforeTheWidth) {
    const std::pair<const char*, const char*> cases[] = {
        {"aaaa bbbb cccc", "aaaa bbbb\ncccc"},
        {"aaaa bbbbb cccc", "aaaa bbbbb\ncccc"},  // exactly the width at the space
        {"aaaa\n\nbb cc dd ee", "aaaa\n\nbb cc dd\nee"},
        {"/a/very/long/path/name is it", "/a/very/long/path/name\nis it"},  // a long word stands whole
        {"aa /a/very/long/path/name", "aa\n/a/very/long/path/name"},
        {"short", "short"},
        {"", ""},
    };
    for (const auto& [text, wrapped] : cases) {
        EXPECT_EQ(wrap_words(text, 10), wrapped) << text;
    }
}

TEST(Text, Utf16RoundTripsAndReplacesWhatIsIllFormed) {
    const std::string text = "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80";
    // Four code points become five units, since the last one lies above 0xFFFF and needs a
    // surrogate pair.
    EXPECT_EQ(utf8_to_wide(text), (std::wstring{L'a', 0xE9, 0xD55C, 0xD83D, 0xDE00}));
    EXPECT_EQ(wide_to_utf8(utf8_to_wide(text)), text);
    // A sequence cut short gives one replacement and the x after it survives; the overlong form of
    // zero gives one for its three bytes. The letter after an escape must not be a hex digit, or
    // the compiler reads it as part of the escape.
    EXPECT_EQ(utf8_to_wide("\xE2\x82x\xE0\x80\x80"), (std::wstring{0xFFFD, L'x', 0xFFFD}));
    EXPECT_EQ(wide_to_utf8(std::wstring{0xD800, L'x'}), "\xEF\xBF\xBDx");
}

TEST(Text, Utf8PrefixesEndOnAWholeCodePoint) {
    const std::string text = "a\xC3\xA9\xED\x95\x9C\xF0\x9F\x98\x80";  // 1, 2, 3 and 4 bytes
    // The code points end at bytes 1, 3, 6 and 10, so a limit of 5 falls back to 3 and a limit of
    // 9 to 6.
    const struct {
        size_t most_bytes;
        std::string_view expected;
    } cases[] = {{0, ""},
                 {1, "a"},
                 {2, "a"},
                 {3, "a\xC3\xA9"},
                 {5, "a\xC3\xA9"},
                 {6, "a\xC3\xA9\xED\x95\x9C"},
                 {9, "a\xC3\xA9\xED\x95\x9C"},
                 {10, text},
                 {200, text}};
    for (const auto& [most_bytes, expected] : cases) {
        EXPECT_EQ(utf8_prefix(text, most_bytes), expected) << most_bytes;
    }
}

TEST(Url, OnlyThisMachineIsLocal) {
    for (const char* url : {"http://localhost:80", "https://127.0.0.5/v1", "http://[::1]:9/", "127.0.0.1:27250"}) {
        EXPECT_TRUE(is_local_url(url)) << url;
    }
    for (const char* url :
         {"http://LOCALHOST", "http://10.0.0.1", "http://127.example.org", "http://127.0.0.256",
          "http://localhost:1@example.org", "http://127.0.0.1.example.org", "http://127.0.0.09", ""}) {
        EXPECT_FALSE(is_local_url(url)) << url;
    }
}

TEST(Url, PathsAndJoining) {
    EXPECT_EQ(url_path("https://host:1/v1/servers?a=b"), "/v1/servers?a=b");
    EXPECT_EQ(url_path("https://host"), "/");
    EXPECT_EQ(join_url("http://host//", "v1/status"), "http://host/v1/status");
    EXPECT_EQ(join_url("http://host", "/v1/status"), "http://host/v1/status");
}

}  // namespace
}  // namespace eng
