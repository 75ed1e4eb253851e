/*
 * Makes sounds by calculation instead of from recordings, and writes them with the list that tells
 * which files belong to which event. Small generators each render a take, a row of samples, and
 * larger sounds are built by mixing takes at offsets in seconds. The library object encodes each
 * finished take, passes it to the collector and remembers the entries that name it. The list is
 * written last because it needs those entries and the weapon rows complete. Noise is seeded by
 * fixed numbers or by names, so a run repeats the one before it.
 */
#include "Tools/SampleData/Sounds/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Common/Rules/Radio.h"
#include "Common/Rules/Weapons.h"
#include "Data/Sounds/Materials.h"
#include "Data/Sounds/SoundList.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Sounds/Synth.h"

namespace sample {
namespace {

using brn::class_sound_name;
using brn::radio_menu_size;
using brn::radio_message;
using brn::radio_phrase;
using brn::RadioMenu;
using brn::weapon_class_count;
using brn::WeaponClass;
using sample::synth::decay;
using sample::synth::mix;
using sample::synth::Noise;
using sample::synth::Oscillator;
using sample::synth::pi;
using sample::synth::rate;
using sample::synth::render;
using sample::synth::Ring;
using sample::synth::rise;
using sample::synth::seed_of;
using sample::synth::Smooth;
using sample::synth::Take;
using sample::synth::turn;
using sample::synth::wav;

// ---- Struck things: clicks, clacks, coins and bells.

struct Strike {
    // The pitch of the main ring. The second ring sounds at this times `overtone`.
    float hz;
    float ring;      // seconds
    float grit = 0;  // the bright tick of the blow itself
    float overtone = 2.76f;
};

// A very short burst of noise sets two resonators ringing, the upper one for half as long, and
// `grit` adds the tick on top. The filters and resonators carry their state from one sample to the
// next, so each take needs its own.
Take struck(const Strike& strike, uint32_t seed) {
    Noise noise(seed);
    Ring body;
    Ring upper;
    Smooth dull;
    // Five times the ring lets it die away before the take ends: 0.05 s gives 0.25 s. The floor of
    // 0.02 s keeps room for the blow when the ring is tiny.
    return render(std::max(strike.ring * 5, 0.02f), [&](float t) {
        const float n = noise.next();
        const float blow = n * decay(t, 0.0015f);
        // Taking the smoothed noise away from the noise itself leaves only its bright part. The
        // same trick is used for snaps, hisses and splashes further down.
        const float tick = (n - dull(n, 3000)) * decay(t, 0.003f) * strike.grit;
        return body(blow, strike.hz, strike.ring) * 8 +
               upper(blow, strike.hz * strike.overtone, strike.ring * 0.5f) * 5 + tick;
    });
}

// A bell-like note: a clean tone with a shimmer above it.
Take bell(float hz, float seconds) {
    Oscillator low;
    Oscillator high;
    return render(seconds * 4, [&](float t) {
        // The upper tone is slightly off a true octave, so the two drift against each other: over
        // 660 Hz it runs at 1326.6 instead of 1320. The short rise keeps the note from starting
        // with a click.
        return (low.sine(hz) + 0.35f * high.sine(hz * 2.01f)) * decay(t, seconds) * rise(t, 0.004f);
    });
}

// Plays a tune of bells, one every `spacing` seconds, with `semitones` counted up or down from
// `base_hz`. A note may ring on under those that follow, and the last one is a little louder. An
// empty list gives an empty take.
Take notes(const std::vector<int>& semitones, float base_hz, float spacing, float ring) {
    Take take;
    for (size_t i = 0; i < semitones.size(); ++i) {
        // Twelve semitones double the pitch, so 7 above 660 Hz comes to about 989 Hz.
        mix(take, bell(base_hz * std::pow(2.0f, static_cast<float>(semitones[i]) / 12), ring),
            spacing * static_cast<float>(i), i + 1 == semitones.size() ? 1.0f : 0.8f);
    }
    return take;
}

// Air pushed past: a swing of a blade, a throw. The band climbs as it passes.
Take whoosh(float seconds, float low_hz, float high_hz, uint32_t seed) {
    Noise noise(seed);
    Ring band;
    return render(seconds, [&](float t) {
        const float through = t / seconds;
        // The squared sine is zero at both ends and full in the middle, so the swing begins and
        // ends without a click. From 400 to 1500 Hz the band stands at 950 Hz when it is loudest.
        const float swell = std::pow(std::sin(pi * through), 2.0f);
        return band(noise.next(), low_hz + (high_hz - low_hz) * through, 0.004f) * swell;
    });
}

// A hiss: gas from a can or a grenade, `seconds` long after a short rise.
Take hiss(float seconds, float corner_hz, uint32_t seed) {
    Noise noise(seed);
    Smooth dull;
    return render(seconds, [&](float t) {
        const float n = noise.next();
        // Loudness wavers between 0.6 and 1 seven times a second, which keeps the hiss from
        // sounding like plain static.
        const float flutter = 0.8f + 0.2f * std::sin(turn * 7 * t);
        return (n - dull(n, corner_hz)) * rise(t, 0.08f) * decay(t, seconds / 2.5f) * flutter;
    });
}

// ---- Guns.

struct Gun {
    // The length of the whole take. It has to leave room for `tail`, or the echo is cut off.
    float seconds;
    float crack;     // the snap of the shot, seconds
    float blast;     // the muzzle blast
    float corner;    // how bright the blast is, Hz
    float thump_hz;  // the low punch
    // How long that punch lasts, in seconds.
    float thump;
    float tail;  // the surroundings answering
};

// Each class by its default weapon, in the order of the classes.
constexpr Gun guns[] = {
    {0.6f, 0.004f, 0.05f, 3000, 90, 0.04f, 0.18f},    // rifle
    {0.4f, 0.003f, 0.03f, 3800, 120, 0.025f, 0.1f},   // submachine gun
    {1.1f, 0.006f, 0.09f, 2200, 60, 0.08f, 0.35f},    // sniper rifle
    {0.55f, 0.005f, 0.06f, 2600, 80, 0.05f, 0.16f},   // machine gun
    {0.8f, 0.006f, 0.08f, 1800, 70, 0.07f, 0.25f},    // shotgun
    {0.4f, 0.003f, 0.035f, 3400, 140, 0.03f, 0.12f},  // pistol
};

// Four layers share one stream of noise: a bright snap, the blast, a falling low tone and the
// echo.
Take shot(const Gun& gun, uint32_t seed) {
    Noise noise(seed);
    Smooth bright;
    Smooth dark;
    Smooth far;
    Oscillator punch;
    return render(gun.seconds, [&](float t) {
        const float n = noise.next();
        const float snap = (n - bright(n, 2500)) * decay(t, gun.crack) * 1.2f;
        // The filter closes as the blast fades, from the full corner towards 30 % of it. For the
        // rifle that is from 3000 Hz down towards 900 Hz.
        const float blast = dark(n, gun.corner * (0.3f + 0.7f * decay(t, gun.blast))) * decay(t, gun.blast) * 3;
        // The punch drops in pitch as it fades, from 90 Hz towards 54 Hz for the rifle.
        const float low = punch.sine(gun.thump_hz * (0.6f + 0.4f * decay(t, gun.thump))) * decay(t, gun.thump);
        // The slow rise holds the echo back until the snap is over.
        const float echo = far(n, 700) * decay(t, gun.tail) * rise(t, 0.03f) * 1.5f;
        return snap + blast + low + echo;
    });
}

// Each reload is a few blows on metal at their times; `ring` under 0.02 s is a dry plastic click.
Take clacks(std::initializer_list<std::pair<float, Strike>> blows, uint32_t seed) {
    Take take;
    for (const auto& [at, strike] : blows) {
        // Each blow takes the next seed, so two equal strikes in one list still differ.
        mix(take, struck(strike, seed++), at);
    }
    return take;
}

Take slide(float seconds, uint32_t seed) {
    Noise noise(seed);
    Ring band;
    return render(seconds,
                  [&](float t) { return band(noise.next(), 1800, 0.002f) * rise(t, 0.01f) * decay(t, seconds / 3); });
}

Take magazine_out(uint32_t seed) {
    Take take = clacks({{0.0f, {1900, 0.02f, 0.6f}}, {0.05f, {1200, 0.015f, 0.2f}}}, seed);
    // The slide gets a seed well away from those of the blows, so that their noise is not the
    // same.
    mix(take, slide(0.12f, seed + 9), 0.05f, 0.3f);
    return take;
}

// The reverse of taking it out: the slide comes first and the blows land at 0.09 s, just before
// its 0.1 s are over.
Take magazine_in(uint32_t seed) {
    Take take = slide(0.1f, seed + 3);
    mix(take, clacks({{0.0f, {1300, 0.03f, 1}}, {0.02f, {2600, 0.02f, 0.5f}}}, seed), 0.09f, 2);
    return take;
}

Take bolt(uint32_t seed) {
    Take take = clacks({{0.0f, {2200, 0.025f, 0.8f}}, {0.16f, {1500, 0.035f, 1}}}, seed);
    // The slide fills the gap between the two blows: it starts at 0.02 s, lasts 0.14 s and so ends
    // at 0.16 s, when the second one lands. Move one and the other has to follow.
    mix(take, slide(0.14f, seed + 5), 0.02f, 0.4f);
    return take;
}

Take shell_in(uint32_t seed) {
    Take take = slide(0.08f, seed + 2);
    mix(take, clacks({{0.0f, {900, 0.02f, 0.4f}}}, seed), 0.07f, 1.5f);
    return take;
}

Take pump(uint32_t seed) {
    Take take = clacks({{0.0f, {700, 0.04f, 1}}, {0.2f, {1000, 0.04f, 1}}}, seed);
    // The slide runs from 0.03 to 0.21 s and so covers the second blow at 0.2 s.
    mix(take, slide(0.18f, seed + 4), 0.03f, 0.6f);
    return take;
}

// Out of the holster or off the back: cloth, then the weapon settling in the hands.
Take drawn(float hz, uint32_t seed) {
    Noise noise(seed);
    Smooth soft;
    // The length and the divisor must stay equal, so that the half sine comes back to zero exactly
    // where the cloth ends. The strike at 0.13 s lands just before that.
    Take take = render(0.16f, [&](float t) { return soft(noise.next(), 1200) * std::sin(pi * t / 0.16f); });
    mix(take, struck({hz, 0.02f, 0.5f}, seed + 1), 0.13f, 2);
    return take;
}

// Two light rings, the pin and then a lower one 0.18 s later. Each has its own overtone in place
// of the default, which makes them sound less alike.
Take pin_pulled(uint32_t seed) {
    Take take = struck({3400, 0.05f, 0.6f, 1.6f}, seed);
    mix(take, struck({2500, 0.08f, 0.3f, 2.1f}, seed + 1), 0.18f, 0.7f);
    return take;
}

// A grenade tumbling over hard ground: knocks closer and closer together, fainter and fainter.
Take rolling(uint32_t seed) {
    Take take;
    Noise noise(seed);
    float at = 0;
    for (int knock = 0; knock < 9; ++knock) {
        // The ninth knock is down to about 0.17 of the first.
        const float strength = std::pow(0.8f, static_cast<float>(knock));
        mix(take, struck({1700 + 600 * noise.share(), 0.03f, 0.4f}, seed + knock), at, strength);
        // The regular part of the gap shrinks from 0.12 s to 0.102 s, then 0.087 s and so on. Up
        // to 0.02 s of chance on top keeps the rhythm uneven.
        at += 0.12f * std::pow(0.85f, static_cast<float>(knock)) + 0.02f * noise.share();
    }
    return take;
}

// ---- The ground.

struct Ground {
    // The pitch of the low thud, in Hz.
    float thud_hz;
    // How long the thud lasts, in seconds, for a step of weight 1.
    float thud;
    float corner;       // how bright the scuff is, Hz
    float grit;         // how loud the scuff is
    float scuff;        // seconds
    // Zero means that the surface does not ring at all. A value above 2000 also makes a bullet
    // scatter shards.
    float ring_hz = 0;  // plates and boards sing a little
    float ring = 0;
    float crunch = 0;  // snow, sand and gravel crackle
    float splash = 0;  // water and mud
};

// By material code; 10 is the surface that says nothing of itself.
constexpr Ground grounds[] = {
    {80, 0.03f, 700, 0.6f, 0.05f},                 // soil
    {110, 0.02f, 3000, 0.4f, 0.03f, 780, 0.12f},   // metal
    {70, 0.025f, 3500, 0.7f, 0.08f, 0, 0, 0.3f},   // grass
    {60, 0.03f, 2500, 0.3f, 0.05f, 0, 0, 0, 1},    // water
    {100, 0.02f, 2200, 0.7f, 0.03f, 0, 0, 0.2f},   // rock
    {140, 0.04f, 1200, 0.4f, 0.03f, 240, 0.06f},   // wood
    {60, 0.03f, 4500, 0.5f, 0.09f, 0, 0, 1},       // snow
    {50, 0.05f, 500, 0.7f, 0.09f, 0, 0, 0, 0.5f},  // mud
    {100, 0.02f, 2800, 0.6f, 0.025f},              // concrete
    {120, 0.02f, 4000, 0.3f, 0.02f, 2400, 0.08f},  // glass
    {100, 0.02f, 2400, 0.6f, 0.03f},               // unspecified
    {70, 0.03f, 900, 0.4f, 0.04f},                 // fabric
    {60, 0.03f, 2000, 0.8f, 0.07f, 0, 0, 0.7f},    // sand
};
// The number of rows is also the number of codes for which files are made. The rows must stand in
// the order of the material codes, because a code is used directly as the index.
constexpr unsigned material_count = std::size(grounds);

// A foot put down (weight 1) or a landing (weight 2).
Take footfall(const Ground& ground, float weight, uint32_t seed) {
    Noise noise(seed);
    Smooth scuff_filter;
    Smooth splash_filter;
    Ring plate;
    Oscillator heel;
    Noise grains(seed + 1);
    // Heavier and wetter landings need longer to die away: a step on soil takes 0.34 s, a landing
    // there 0.46 s and a step in water 0.54 s.
    return render(0.22f + 0.12f * weight + 0.2f * ground.splash, [&](float t) {
        const float n = noise.next();
        // The thud sinks by up to 30 % in pitch, from 80 towards 56 Hz on soil. Weight counts
        // twice, here as a longer thud and in the sum below as a louder one.
        const float thud = heel.sine(ground.thud_hz * (1 - 0.3f * rise(t, 0.05f))) * decay(t, ground.thud * weight);
        const float scuff = scuff_filter(n, ground.corner) * decay(t, ground.scuff) * ground.grit * 3;
        const float sing = ground.ring_hz > 0 ? plate(n * decay(t, 0.004f), ground.ring_hz, ground.ring) * 20 : 0;
        // Only about 7 samples in 100 get through, and those separate grains are heard as
        // crackling. They come from a second noise, so that when a grain falls does not depend on
        // how loud it is.
        const float crackle = grains.share() > 0.93f ? n * ground.crunch * decay(t, ground.scuff * 1.5f) * 2 : 0;
        // The noise inside the sine shakes its phase, so the bubbling stays irregular.
        const float bubbles = 0.5f + 0.5f * std::sin(turn * (30 + 20 * n) * t);
        const float splash = (n - splash_filter(n, 1200)) * ground.splash * bubbles * decay(t, 0.12f) * rise(t, 0.02f);
        return thud * weight + scuff + sing + crackle + splash * 1.5f;
    });
}

// A bullet arriving: its snap, the surface's own voice and what it throws up.
Take bullet_hit(const Ground& ground, uint32_t seed) {
    Noise noise(seed);
    Smooth bright;
    Smooth debris;
    Ring body;
    Noise shards(seed + 3);
    return render(0.35f, [&](float t) {
        const float n = noise.next();
        const float snap = (n - bright(n, 4000)) * decay(t, 0.006f) * 1.5f;
        // A bullet makes the surface ring 2.3 times higher than a foot does: metal goes from 780
        // to 1794 Hz.
        const float sing = ground.ring_hz > 0 ? body(n * decay(t, 0.002f), ground.ring_hz * 2.3f, ground.ring) * 25 : 0;
        const float dust = debris(n, ground.corner) * decay(t, 0.06f) * ground.grit * 2;
        // Of the surfaces in the table only glass, at 2400 Hz, passes this limit. The test is on
        // the table's pitch, not on the raised one above.
        const float glass = ground.ring_hz > 2000 && shards.share() > 0.97f ? n * decay(t, 0.12f) * 2 : 0;
        return snap + sing + dust + glass + n * ground.splash * decay(t, 0.1f) * 0.6f;
    });
}

// A blade biting: a scrape and the surface's knock.
Take blade_hit(const Ground& ground, uint32_t seed) {
    // The swing lasts 0.09 s and the blade lands 0.02 s into it, so the scrape goes on over the
    // knock.
    Take take = whoosh(0.09f, 2500, 3500, seed);
    mix(take, bullet_hit(ground, seed + 1), 0.02f, 0.8f);
    mix(take, footfall(ground, 1, seed + 2), 0.02f, 0.5f);
    return take;
}

Take grenade_knock(const Ground& ground, uint32_t seed) {
    Take take = struck({2100, 0.05f, 0.5f}, seed);
    // The ground's own voice comes from a footstep under the metal, so a new row in the table is
    // enough to give a grenade its bounce there.
    mix(take, footfall(ground, 1, seed + 1), 0, 0.6f);
    return take;
}

// ---- Blasts.

Take explosion(float seconds, float brightness, uint32_t seed) {
    // `seconds` sets the length and how slowly the rumble dies, while `brightness` sets the crack
    // and how open the boom begins. A shorter blast is therefore just as loud at its start.
    Noise noise(seed);
    Smooth crack_filter;
    Smooth boom_filter;
    Smooth rumble_filter;
    Oscillator low;
    return render(seconds, [&](float t) {
        const float n = noise.next();
        const float crack = (n - crack_filter(n, 3000)) * decay(t, 0.01f) * brightness;
        // At brightness 1 the filter closes from 1550 Hz towards 150 Hz, so the boom turns dull as
        // it fades.
        const float boom = boom_filter(n, 150 + 1400 * brightness * decay(t, 0.25f)) * decay(t, 0.5f) * 4;
        const float punch = low.sine(30 + 20 * decay(t, 0.2f)) * decay(t, 0.3f);
        const float rumble = rumble_filter(n, 200) * decay(t, seconds / 2.5f) * rise(t, 0.05f) * 6;
        return crack + boom + punch + rumble;
    });
}

// What a blast throws up from the ground it bursts on, heard beside the blast itself.
Take blast_debris(const Ground& ground, uint32_t seed) {
    Take take;
    Noise noise(seed);
    for (int piece = 0; piece < 14; ++piece) {
        // Multiplying two shares crowds the pieces towards the start: on average they fall at
        // about 0.28 s, though some come as late as 0.95 s.
        const float at = 0.05f + 0.9f * noise.share() * noise.share();
        mix(take, bullet_hit(ground, seed + piece), at, 0.3f + 0.4f * noise.share());
    }
    // Weight 3 is beyond a landing and stands for the ground's heave. It lasts at least 0.58 s.
    mix(take, footfall(ground, 3, seed + 99), 0, 1.5f);
    return take;
}

Take flash_bang(uint32_t seed) {
    Take take = explosion(0.6f, 1.6f, seed);
    Oscillator ringing;
    // The ringing goes on for a second after the 0.6 s blast has ended, so it sets the length of
    // the whole take.
    mix(take, render(1.6f, [&](float t) { return ringing.sine(3200) * decay(t, 0.5f) * 0.15f; }), 0.02f);
    return take;
}

Take smoke_grenade(uint32_t seed) {
    Take take = struck({900, 0.03f, 1}, seed);
    mix(take, hiss(2.5f, 2500, seed + 1), 0.05f, 0.5f);
    return take;
}

Take spray_can(uint32_t seed) {
    Take take = clacks({{0.0f, {2600, 0.02f, 0.2f}}, {0.09f, {2400, 0.02f, 0.2f}}}, seed);
    // The hiss begins after both rattles of the can, at 0.2 s.
    mix(take, hiss(0.9f, 4000, seed + 1), 0.2f, 0.7f);
    return take;
}

Take helmet_ricochet(uint32_t seed) {
    Take take = struck({2900, 0.2f, 1, 2.3f}, seed);
    Oscillator whine;
    // The whine falls from 3500 towards 1800 Hz, like something flying off.
    mix(take, render(0.5f, [&](float t) { return whine.sine(3500 - 1700 * rise(t, 0.4f)) * decay(t, 0.15f) * 0.3f; }),
        0.01f);
    return take;
}

// ---- Bodies and voices.

Take body_hit(uint32_t seed) {
    // A low thump, a dull wet part and a short bright slap, all within a quarter of a second.
    Noise noise(seed);
    Smooth wet;
    Smooth slap;
    Oscillator low;
    return render(0.25f, [&](float t) {
        const float n = noise.next();
        return low.sine(70) * decay(t, 0.05f) + wet(n, 600) * decay(t, 0.06f) * 3 +
               (n - slap(n, 2000)) * decay(t, 0.01f);
    });
}

// The same vowels serve every voice. Only the pitch of the cords and the place of the formants
// differ.
struct Voice {
    float pitch_hz;
    float formant_shift;  // a woman's formants sit higher
};
constexpr Voice man{115, 1};
constexpr Voice woman{215, 1.18f};

// Vowels by their two lowest formants.
constexpr float vowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}};

// One voiced syllable: the cords' buzz shaped by the vowel and falling a little in pitch, as speech does.
Take syllable(const Voice& voice, int vowel, float seconds, float lift, uint32_t seed) {
    // `vowel` is used as an index without a check, so it must be from 0 to 4. The two resonators
    // stand for the mouth, and a little breath is added to the buzz that drives them.
    Oscillator cords;
    Ring first;
    Ring second;
    Noise breath(seed);
    // For the first vowel a man's lower formant stays at 730 Hz and a woman's moves to about 861
    // Hz.
    const float f1 = vowels[vowel][0] * voice.formant_shift;
    const float f2 = vowels[vowel][1] * voice.formant_shift;
    return render(seconds, [&](float t) {
        const float wobble = 1 + 0.02f * std::sin(turn * 5.5f * t);
        // The pitch ends 12 % below its start, for a man from 115 to about 101 Hz, with a slight
        // wobble of 5.5 beats a second.
        const float source =
            cords.pulse(voice.pitch_hz * lift * wobble * (1 - 0.12f * t / seconds)) + breath.next() * 0.1f;
        // The limit of 1 keeps the half sine from going below zero should the last sample reach
        // past `seconds`.
        const float shape = std::sin(pi * std::min(1.0f, t / seconds));
        return (first(source, f1, 0.006f) * 2 + second(source, f2, 0.004f)) * shape;
    });
}

Take grunt(const Voice& voice, uint32_t seed) {
    Take take = syllable(voice, 3, 0.28f, 1.1f, seed);
    for (size_t i = 0; i < take.size(); ++i) {
        // The syllable swells and fades evenly. This extra decay moves its weight to the front,
        // which turns speech into a grunt.
        take[i] *= decay(static_cast<float>(i) / rate, 0.12f) * 2;
    }
    return take;
}

// The radio: a squelch, the words as a voice through a narrow band, and the squelch again.
Take radio_call(const Voice& voice, std::string_view words, uint32_t seed) {
    // The words are not really spoken. Each run of vowels becomes one syllable of a random vowel,
    // so only the rhythm and the length follow the text.
    Take take = clacks({{0.0f, {2500, 0.01f, 1}}}, seed);
    Noise noise(seed + 1);
    float at = 0.06f;
    bool in_vowel = false;
    int said = 0;
    for (const char letter : words) {
        const bool vowel = std::string_view("aeiouyAEIOUY").find(letter) != std::string_view::npos;
        // Only the first vowel of a run counts: "need" gives one syllable and "hole" gives two,
        // for its o and its e.
        if (vowel && !in_vowel) {
            // The pitch moves up and down by as much as 15 % from syllable to syllable, so the
            // line does not drone.
            const float lift = 1 + 0.15f * std::sin(static_cast<float>(said) * 1.7f);
            const float seconds = 0.11f + 0.06f * noise.share();
            // Scaling by 4.99 and cutting off the fraction gives 0 to 4 even when the share is 1.
            // A factor of 5 could then reach past the last vowel.
            mix(take, syllable(voice, static_cast<int>(noise.share() * 4.99f), seconds, lift, seed + said), at);
            at += seconds + 0.02f;
            ++said;
        }
        if (letter == ' ' || letter == ',') at += 0.03f;
        // Set for every character, so a space or a consonant ends the run and the next vowel
        // starts a new syllable.
        in_vowel = vowel;
    }
    mix(take, clacks({{0.0f, {2300, 0.01f, 1}}}, seed + 2), at + 0.05f, 0.7f);
    // The band of a small speaker, with a little static under it.
    Smooth top;
    // Both filters run once over the finished take, so the squelches pass through the same small
    // speaker as the voice. What is left lies roughly between 300 and 3000 Hz.
    Smooth bottom;
    Noise air(seed + 3);
    for (float& sample : take) {
        const float narrow = top(sample, 3000);
        sample = narrow - bottom(narrow, 300) + air.next() * 0.004f;
    }
    return take;
}

// ---- The menus.

Take capsule_rattle(uint32_t seed) {
    Take take;
    Noise noise(seed);
    for (int knock = 0; knock < 12; ++knock) {
        // The shift of at most 0.03 s is less than the 0.07 s between knocks, so they sound uneven
        // but never change places.
        mix(take, struck({1400 + 1600 * noise.share(), 0.02f, 0.5f}, seed + knock),
            0.07f * knock + 0.03f * noise.share(), 0.5f + 0.5f * noise.share());
    }
    return take;
}

Take pop(uint32_t seed) {
    Take take = struck({600, 0.02f, 1}, seed);
    Oscillator up;
    // The tone climbs from 300 to 840 Hz in its 0.18 s.
    mix(take, render(0.18f, [&](float t) { return up.sine(300 + 3000 * t) * decay(t, 0.05f); }), 0.01f, 0.5f);
    return take;
}

// Slow minor chords under the menus; each chord swells in and out, so that the loop has no seam.
Take glum_music() {
    // Four chords of four seconds follow each other without overlapping, so the loop is 16 s long.
    constexpr float chord_seconds = 4;
    constexpr int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}};  // A minor, F, D minor, E
    Take take;
    for (size_t c = 0; c < std::size(chords); ++c) {
        // Two tones for each of the three notes, and the last for the bass. The phases start
        // afresh with every chord, which is not heard because a chord begins in silence.
        Oscillator tones[7];
        // Notes are MIDI numbers, where 69 is 440 Hz. The first chord's root, 57, is an octave
        // lower, at 220 Hz.
        const auto note_hz = [](int note) { return 440 * std::pow(2.0f, static_cast<float>(note - 69) / 12); };
        Take chord = render(chord_seconds, [&](float t) {
            float sum = 0;
            for (int n = 0; n < 3; ++n) {
                const float hz = note_hz(chords[c][n]);
                // Each note is a pair tuned 0.3 % down and up, which beat slowly against each
                // other: about 1.3 times a second at 220 Hz.
                sum += tones[n * 2].sine(hz * 0.997f) + tones[n * 2 + 1].sine(hz * 1.003f);
            }
            // The bass plays the chord's root an octave down, hence the 12 semitones.
            sum += 1.5f * tones[6].sine(note_hz(chords[c][0] - 12));
            return sum * std::pow(std::sin(pi * t / chord_seconds), 2.0f);
        });
        mix(take, chord, chord_seconds * static_cast<float>(c));
    }
    return take;
}

// ---- The list.

std::string lower(std::string_view text) {
    return eng::lower_ascii(text);
}

// Gathers the entries while it passes the files on. It holds the collector only by reference, so
// the collector has to outlive it.
class Library {
public:
    explicit Library(Collector& files) : files_(files) {}

    // Adds the file and gives back its name.
    std::string file(const std::string& name, const Take& take, float peak = 0.9f) {
        // Every take goes through the same encoder, whatever ending its name has.
        files_.add(LibraryKind::sound, name, wav(take, peak));
        return name;
    }

    // The caller fills in the files through the returned reference, also after further entries
    // have been added. An entry that is not positional is one without a place in the world, such
    // as a radio line.
    qv::SoundEntry& entry(std::string name, float near_metres, float far_metres, bool positional = true) {
        sounds_.push_back({.name = std::move(name),
                           .near_distance = near_metres,
                           .far_distance = far_metres,
                           .positional = positional});
        return sounds_.back();
    }

    // A copy of the entries as they stand, so anything added afterwards is missing from it.
    std::vector<qv::SoundEntry> sounds() const { return {sounds_.begin(), sounds_.end()}; }

private:
    Collector& files_;
    std::deque<qv::SoundEntry> sounds_;  // entries stay where they are while files are added to them
};

// The entries filed by what they land on: one file or two for every material.
template <class Make>
void by_material(Library& library, qv::SoundEntry& entry, std::string_view folder, int variants, Make make) {
    // `entry` is filled under the material's name in lower case, which is also part of the file
    // name. Variants are numbered from 1.
    for (unsigned code = 0; code < material_count; ++code) {
        const std::string material = qv::material_name(code);
        for (int variant = 0; variant < variants; ++variant) {
            // The folder is a view that need not end in a zero, so its length is passed along with
            // it.
            const std::string name = eng::stringf("%.*s/%s_%d.wav", static_cast<int>(folder.size()), folder.data(),
                                                  lower(material).c_str(), variant + 1);
            // The file's own name is the seed. Each material and variant thus gets its own noise,
            // and adding a material does not change the files of the others.
            entry.files[lower(material)].push_back(library.file(name, make(grounds[code], seed_of(name))));
        }
    }
}

// The steps are the only sounds here with two variants, since they are the ones heard over and
// over.
void ground_sounds(Library& library) {
    by_material(library, library.entry("Walk", 2, 25), "step", 2,
                [](const Ground& ground, uint32_t seed) { return footfall(ground, 1, seed); });
    by_material(library, library.entry("Jump", 2, 25), "land", 1,
                [](const Ground& ground, uint32_t seed) { return footfall(ground, 2, seed); });
    by_material(library, library.entry("Impact", 2, 40), "impact", 1, bullet_hit);
    by_material(library, library.entry("KnifeImpact", 1, 15), "knife", 1, blade_hit);
    by_material(library, library.entry("GrenadeImpact", 2, 30), "bounce", 1, grenade_knock);
    // This entry holds two kinds of keys side by side: the materials, for the debris, and the
    // grenades' names, for the blasts themselves.
    qv::SoundEntry& blast = library.entry("Explosion", 10, 250);
    by_material(library, blast, "blast", 1, blast_debris);
    blast.files["m69"].push_back(library.file("blast/m69.wav", explosion(2.2f, 1, seed_of("m69"))));
    blast.files["rgd5"].push_back(library.file("blast/rgd5.wav", explosion(1.8f, 1.3f, seed_of("rgd5"))));
}

void body_and_grenade_sounds(Library& library) {
    library.entry("BodyCenter", 2, 30).files["default"].push_back(library.file("body/hit.wav", body_hit(11)));
    qv::SoundEntry& voice = library.entry("BodyVoice", 2, 30);
    for (int variant = 0; variant < 2; ++variant) {
        // The second variant is the same voice 8 % higher, for a man about 124 instead of 115 Hz.
        const float lift = variant == 0 ? 1 : 1.08f;
        voice.files["man"].push_back(library.file(eng::stringf("body/man_%d.wav", variant + 1),
                                                  grunt({man.pitch_hz * lift, man.formant_shift}, 20 + variant)));
        voice.files["woman"].push_back(library.file(eng::stringf("body/woman_%d.wav", variant + 1),
                                                    grunt({woman.pitch_hz * lift, woman.formant_shift}, 30 + variant)));
    }
    library.entry("FlashBang", 10, 200).files["default"].push_back(library.file("blast/flashbang.wav", flash_bang(41)));
    library.entry("SmokeGrenadeImpact", 4, 60)
        .files["default"]
        .push_back(library.file("blast/smoke.wav", smoke_grenade(42), 0.7f));
    library.entry("Spray", 2, 20).files["default"].push_back(library.file("general/spray.wav", spray_can(43), 0.7f));
    library.entry("Operation", 1, 10, false)
        .files["fireemptygun"]
        .push_back(library.file("general/empty_gun.wav",
                                clacks({{0.0f, {2600, 0.012f, 0.6f}}, {0.012f, {1400, 0.01f, 0.3f}}}, 44), 0.6f));
    // This one is added as a file only and gets no entry in the list.
    library.file("general/qv_h_ric_head.mp3", helmet_ricochet(45));
}

void kill_sounds(Library& library) {
    struct Fanfare {
        const char* variant;
        std::vector<int> semitones;
        float base_hz;
    };
    // The variant's spelling, put in lower case, is both the key in the list and the file's name,
    // so it has to stay exactly as it is here. Falling steps sound graver: the grenade's tune goes
    // down a whole octave from 440 to 220 Hz.
    const Fanfare fanfares[] = {
        {"WexmoorKill", {0, 4, 7, 12, 16}, 660}, {"MultiKill", {0, 4, 7, 12}, 660},    {"DoubleKill", {0, 7}, 660},
        {"Exellent", {0, 4, 7, 11, 14}, 660},    {"HeadShotKill", {12, 7}, 880},       {"KnifeKill", {0, 3}, 440},
        {"GrenadeKill", {0, -5, -12}, 440},      {"SpecialPoint", {0, 5, 9, 12}, 587},
    };
    qv::SoundEntry& kill = library.entry("Kill", 1, 10, false);
    for (const Fanfare& fanfare : fanfares) {
        const std::string name = "kill/" + lower(fanfare.variant) + ".wav";
        kill.files[lower(fanfare.variant)].push_back(
            library.file(name, notes(fanfare.semitones, fanfare.base_hz, 0.08f, 0.25f), 0.6f));
    }
}

// English only: another language falls back to it.
void radio_sounds(Library& library) {
    for (auto menu : {RadioMenu::command, RadioMenu::general, RadioMenu::reply, RadioMenu::automatic}) {
        for (uint8_t line = 0; line < radio_menu_size(menu); ++line) {
            const std::string phrase = radio_phrase(menu, line);
            const std::string words = radio_message(menu, line);
            // Cuts off everything up to the first underscore. In a phrase without one, `find`
            // gives `npos`, adding 1 wraps to 0, and the whole phrase is kept.
            const std::string stem = lower(phrase.substr(phrase.find('_') + 1));
            qv::SoundEntry& entry = library.entry(phrase, 1, 10, false);
            // Both voices say the same words, but the second seed differs by one, so their
            // syllables are not copies of each other.
            entry.files["man"].push_back(
                library.file("radio_eng/man_" + stem + ".wav", radio_call(man, words, seed_of(phrase)), 0.7f));
            entry.files["woman"].push_back(
                library.file("radio_eng/woman_" + stem + ".wav", radio_call(woman, words, seed_of(phrase) + 1), 0.7f));
        }
    }
}

// One row for each class's default weapon, which serves every weapon of that class.
std::vector<qv::WeaponSoundRow> weapon_sounds(Library& library) {
    std::vector<qv::WeaponSoundRow> rows;
    for (int index = 0; index < weapon_class_count; ++index) {
        // The loop relies on the classes being numbered from 0 without gaps.
        const auto weapon_class = static_cast<WeaponClass>(index);
        const std::string key = class_sound_name(weapon_class);
        const uint32_t seed = seed_of(key);
        // Writes the file at once and returns the row's cell, with the distances in metres between
        // which the sound fades.
        const auto sound = [&](const std::string& what, const Take& take, float near_metres, float far_metres) {
            return qv::WeaponSound{.file = library.file("weapon/" + key + "_" + what + ".wav", take),
                                   .near_distance = near_metres,
                                   .far_distance = far_metres};
        };
        qv::WeaponSoundRow row{.name = eng::upper_ascii(key), .key = key};
        if (weapon_class == WeaponClass::melee) {
            row.attack = sound("attack", whoosh(0.28f, 400, 1500, seed), 2, 20);
            row.appear = sound("draw", drawn(3000, seed + 1), 1, 10);
        } else if (weapon_class == WeaponClass::throwing) {
            row.attack = sound("attack", whoosh(0.35f, 250, 900, seed), 3, 30);
            row.appear = sound("draw", drawn(2000, seed + 1), 1, 10);
            row.rolling = sound("rolling", rolling(seed + 2), 2, 25);
            // A grenade has nothing to reload, so the single part of its reload is the pulling of
            // the pin.
            row.reload = {sound("reload", pin_pulled(seed + 3), 1, 15)};
        } else {
            const bool sniper = weapon_class == WeaponClass::sniper;
            // `guns` has rows only for the classes that shoot. Blades and grenades must be dealt
            // with in the branches above, because their indices would lie past its end.
            row.attack = sound("attack", shot(guns[index], seed), 8, sniper ? 250 : 150);
            row.appear = sound("draw", drawn(weapon_class == WeaponClass::pistol ? 2200 : 1500, seed + 1), 1, 10);
            if (weapon_class == WeaponClass::shotgun) {
                // A shotgun has two parts, the shell and the pump. The other guns have three:
                // magazine out, magazine in and bolt.
                row.reload = {sound("reload", shell_in(seed + 2), 1, 15), sound("reload2", pump(seed + 3), 1, 15)};
            } else {
                row.reload = {sound("reload", magazine_out(seed + 2), 1, 15),
                              sound("reload2", magazine_in(seed + 3), 1, 15), sound("reload3", bolt(seed + 4), 1, 15)};
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The menus' sounds are added as files only, so none of them appears in the list.
void menu_sounds(Library& library) {
    library.file("bu4.mp3", clacks({{0.0f, {3000, 0.008f, 0.5f}}}, 61), 0.5f);
    Take cash = notes({19, 26}, 660, 0.06f, 0.2f);
    library.file("Spent_sp_cash.mp3", cash, 0.6f);
    Take change = whoosh(0.12f, 800, 2500, 62);
    // The click lands at 0.1 s, just before the 0.12 s swing is over.
    mix(change, struck({2200, 0.02f, 0.5f}, 63), 0.1f, 2);
    library.file("weapon_type_change.mp3", change, 0.5f);
    library.file("weapon_change_inven.mp3", clacks({{0.0f, {1500, 0.04f, 1}}, {0.03f, {900, 0.03f, 0.5f}}}, 64), 0.6f);
    Take coin = notes({19, 24}, 660, 0.07f, 0.15f);
    mix(coin, struck({500, 0.04f, 1}, 65), 0.2f, 0.8f);
    library.file("capsule_buy.mp3", coin, 0.6f);
    library.file("capsule_shake.mp3", capsule_rattle(66), 0.6f);
    library.file("capsule_open.mp3", pop(67), 0.6f);
    library.file("capsule_success.mp3", notes({0, 4, 7, 12}, 523, 0.09f, 0.3f), 0.6f);
    library.file("capsule_fail.mp3", notes({0, -4, -8}, 392, 0.16f, 0.25f), 0.5f);
    library.file("capsule_listupdown.mp3", clacks({{0.0f, {2200, 0.006f, 0.4f}}}, 68), 0.4f);
    library.file("glum.mp3", glum_music(), 0.4f);
}

}  // namespace

void generate_sounds(Collector& files) {
    Library library(files);
    ground_sounds(library);
    body_and_grenade_sounds(library);
    kill_sounds(library);
    radio_sounds(library);
    // The rows are kept outside the library, which knows only their files, and so have to be
    // handed to the list separately.
    const std::vector<qv::WeaponSoundRow> weapons = weapon_sounds(library);
    menu_sounds(library);
    files.add_text(LibraryKind::sound, qv::sound_list_file, qv::write_sound_list(library.sounds(), weapons));
}

}  // namespace sample
