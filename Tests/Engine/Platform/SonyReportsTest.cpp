// Sony's reports, from tables of bytes.
#include "Engine/Platform/SonyReports.h"

#include <gtest/gtest.h>

#include <map>

#include "Engine/Core/Bytes.h"

namespace eng {
namespace {

// Builds Sony reports from short tables of bytes and checks both directions: parse_sony_report
// turns bytes into a reading, and SonyReportWriter makes the bytes that ask for rumble. padded
// fills a table with zeros up to the length of a full report, so that a table needs just the bytes
// that matter. The length is part of the test, since a report that is too short gives no reading.
Bytes padded(Bytes start, size_t length) {
    start.resize(length);
    return start;
}

// The first byte does not settle the layout alone: two of the DualSense reports start with 0x01,
// and the length, 64 or 10, tells whether the triggers or the buttons follow the sticks.
TEST(SonyReports, EveryLayoutGivesTheSameReading) {
    // Left stick right and up, right stick down; up-right, Cross, R1, Options and the touch pad; L2 0.6 and R2 0.11.
    const std::pair<PadKind, Bytes> reports[] = {
        {PadKind::dualshock4, padded({0x01, 255, 0, 128, 255, 0x21, 0x26, 0x03, 153, 28}, 64)},
        {PadKind::dualshock4, padded({0x11, 0xC0, 0, 255, 0, 128, 255, 0x21, 0x26, 0x03, 153, 28}, 78)},
        {PadKind::dualsense, padded({0x01, 255, 0, 128, 255, 153, 28, 0xFF, 0x21, 0x26, 0x03}, 64)},
        {PadKind::dualsense, padded({0x31, 0x70, 255, 0, 128, 255, 153, 28, 0xFF, 0x21, 0x26, 0x03}, 78)},
        {PadKind::dualsense, {0x01, 255, 0, 128, 255, 0x21, 0x26, 0x03, 153, 28}},
    };
    for (const auto& [kind, report] : reports) {
        SCOPED_TRACE(testing::PrintToString(report));
        const auto reading = parse_sony_report(kind, report);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->buttons, pad::dpad_up | pad::dpad_right | pad::a | pad::right_shoulder | pad::start |
                                        pad::back | pad::left_trigger);
        // Vertical bytes grow downwards, so 0 reads as +1 and 255 as -1. 128 is the middle and
        // reads as 0.
        EXPECT_EQ(std::tuple(reading->lx, reading->ly, reading->rx, reading->ry), std::tuple(1, 1, 0, -1));
        // 153 / 255 is 0.6. 28 / 255 is about 0.11, too little to count, so it becomes 0.
        EXPECT_EQ(std::tuple(reading->lt, reading->rt), std::tuple(0.6f, 0));
    }
}

TEST(SonyReports, ShortAndForeignReportsAreSkipped) {
    EXPECT_FALSE(parse_sony_report(PadKind::dualshock4, {}));
    // This and the next two are one byte short: the last byte needed is at index 9 in this layout
    // and at index 11 in the other two.
    EXPECT_FALSE(parse_sony_report(PadKind::dualshock4, padded({0x01}, 9)));
    EXPECT_FALSE(parse_sony_report(PadKind::dualshock4, padded({0x11}, 11)));
    EXPECT_FALSE(parse_sony_report(PadKind::dualsense, padded({0x31}, 11)));
    // Long enough, but each of these two layouts belongs to the other kind of pad.
    EXPECT_FALSE(parse_sony_report(PadKind::dualshock4, padded({0x31}, 78)));
    EXPECT_FALSE(parse_sony_report(PadKind::dualsense, padded({0x11}, 78)));
    // The low four bits hold the direction, and 15 is none of the eight, so no direction is
    // pressed.
    EXPECT_EQ(parse_sony_report(PadKind::dualshock4, padded({0x01, 128, 128, 128, 128, 0x0F}, 10))->buttons, 0u);
}

TEST(SonyReports, RumbleReportsByteForByte) {
    struct Case {
        SonyReportWriter writer;
        size_t length;
        // Maps an offset to the bytes that start there. All other bytes of the report must be
        // zero.
        std::map<size_t, Bytes> runs;
    };
    const Bytes colour{0xD6, 0xAC, 0x56};
    // The CRCs are zlib's, of 0xA2 and the first 74 bytes.
    Case cases[] = {
        {{PadKind::dualshock4, false, 16}, 32, {{0, {0x05, 0x07}}, {4, {127, 255}}, {6, colour}}},
        {{PadKind::dualshock4, true, 547},
         78,
         {{0, {0x11, 0xC0, 0, 0x07}}, {6, {127, 255}}, {8, colour}, {74, {0x6D, 0x2A, 0x35, 0x6A}}}},
        {{PadKind::dualsense, false, 63}, 63, {{0, {0x02, 0x03, 0x04, 127, 255}}, {39, {2, 0, 0, 2}}, {45, colour}}},
        {{PadKind::dualsense, true, 0, 17},
         78,
         {{0, {0x31, 0x10, 0x03, 0x04, 127, 255}}, {40, {2, 0, 0, 2}}, {46, colour}, {74, {0x80, 0x70, 0x0C, 0x1B}}}},
        {{PadKind::dualsense, false, 0}, 0, {}},
    };
    // By reference, because rumble_report moves the writer's sequence on and the check after the
    // loop needs the same writer.
    for (Case& c : cases) {
        Bytes expected(c.length);
        for (const auto& [offset, run] : c.runs) {
            std::ranges::copy(run, &expected[offset]);
        }
        // 1.5 is held to 1 and gives 255, while 0.5 gives 127.5, cut to 127. The second strength
        // comes first in the report.
        EXPECT_EQ(c.writer.rumble_report(1.5f, 0.5f), expected);
    }
    // This writer began at 17, of which four bits leave 1, the 0x10 in its table. Its second
    // report carries 2 in the upper half of the byte.
    EXPECT_EQ(cases[3].writer.rumble_report(0, 0)[1], 0x20);

    // The sequence is four bits: after 15 comes 0.
    SonyReportWriter dualsense{PadKind::dualsense, true, 0, 15};
    EXPECT_EQ(dualsense.rumble_report(0, 0)[1], 0xF0);
    EXPECT_EQ(dualsense.rumble_report(0, 0)[1], 0x00);
    EXPECT_EQ(dualsense.rumble_report(0, 0)[1], 0x10);
}

}  // namespace
}  // namespace eng
