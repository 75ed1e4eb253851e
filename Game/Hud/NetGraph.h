// The lower-right graph of the last three seconds of round trips, with the ping and the frame rate.
#pragma once

#include <algorithm>
#include <deque>

namespace brn {

// What the graph keeps between frames. It starts empty with each match.
struct NetGraphSamples {
    static constexpr size_t kept = 60;
    static constexpr double spacing = 0.05;  // seconds between samples

    std::deque<float> pings;  // milliseconds, oldest first
    std::deque<float> rates;  // frames a second
    double last_time = -10;

    void sample(double now, float ping_ms, float fps) {
        if (now - last_time < spacing) return;
        last_time = now;
        pings.push_back(ping_ms);
        rates.push_back(fps);
        while (pings.size() > kept)
            pings.pop_front();
        while (rates.size() > kept)
            rates.pop_front();
    }
    float lowest_rate() const { return rates.empty() ? 0 : *std::ranges::min_element(rates); }
};

struct HudView;

// Packed colour of a ping's bar.
unsigned ping_bar_colour(float ping_ms);
// How far a ping's bar rises from the plate's floor, in design units: the plate's height from 200 ms on. A ping
// without a measure (-1) is a sliver just under the floor.
float ping_bar_rise(float ping_ms);

// Takes a sample, when one is due, and draws; neither while the setting is off.
void draw_net_graph(const HudView& view);

}  // namespace brn
