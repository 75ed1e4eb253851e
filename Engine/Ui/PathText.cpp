// Flattens an icon's text into polylines.
#include "Engine/Ui/PathText.h"

#include <algorithm>
#include <charconv>
#include <numbers>

#include "Engine/Ui/Geometry.h"

namespace eng::ui {
namespace {

// Takes the text apart one command at a time: the letter comes off the front, the numbers behind
// it are collected, and a helper turns them into points at the end of the current polyline. M and
// O open a polyline and the other letters work on the latest one, so the text has to begin with
// one of those two. A curve starts from the last point already there.
constexpr int curve_steps = 8;
constexpr float arc_step_degrees = 10;

// Takes the numbers up to the next command.
std::vector<float> take_numbers(std::string_view& text) {
    std::vector<float> numbers;
    for (;;) {
        // When nothing but spaces is left the search gives npos, which the minimum turns into the
        // whole rest.
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        float number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The next command's letter does not parse as a number, so it ends the list and stays in
        // the text.
        if (error != std::errc()) return numbers;
        numbers.push_back(number);
        text.remove_prefix(static_cast<size_t>(end - text.data()));
    }
}

void add_points(Polyline& line, std::span<const float> numbers) {
    for (; numbers.size() >= 2; numbers = numbers.subspan(2)) {
        line.points.emplace_back(numbers[0], numbers[1]);
    }
}

void add_curves(Polyline& line, std::span<const float> numbers) {
    for (; numbers.size() >= 4; numbers = numbers.subspan(4)) {
        const ImVec2 start = line.points.back();
        const ImVec2 control(numbers[0], numbers[1]);
        const ImVec2 end(numbers[2], numbers[3]);
        // Step 0 is left out because the start is already in the line.
        for (int step = 1; step <= curve_steps; ++step) {
            const float t = static_cast<float>(step) / curve_steps;
            line.points.push_back(start * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + end * (t * t));
        }
    }
}

void add_arc(Polyline& line, ImVec2 centre, float radius, float from, float to) {
    // An arc of 45 degrees takes 5 steps of 9, a circle 36 steps and so 37 points.
    const int steps = static_cast<int>(std::ceil(std::abs(to - from) / arc_step_degrees));
    for (int step = 0; step <= steps; ++step) {
        const float degrees = std::lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
        line.points.push_back(centre + rotated({radius, 0}, degrees * std::numbers::pi_v<float> / 180));
    }
}

}  // namespace

std::vector<Polyline> parse_path_text(std::string_view text) {
    std::vector<Polyline> lines;
    while (!text.empty()) {
        const char command = text.front();
        text.remove_prefix(1);
        const std::vector<float> numbers = take_numbers(text);
        Polyline& line = command == 'M' || command == 'O' ? lines.emplace_back() : lines.back();
        switch (command) {
            case 'M':
            case 'L': add_points(line, numbers); break;
            case 'Q': add_curves(line, numbers); break;
            case 'A': add_arc(line, {numbers[0], numbers[1]}, numbers[2], numbers[3], numbers[4]); break;
            case 'O': add_arc(line, {numbers[0], numbers[1]}, numbers[2], 0, 360); [[fallthrough]];
            case 'Z': line.closed = true; break;
            default: IM_ASSERT(false && "not a command of the icon language");
        }
    }
    return lines;
}

}  // namespace eng::ui
