// A TGA file has no magic:
//
//   u8 id length | u8 has palette | u8 type | u16 first colour | u16 colour count | u8 colour bits | u16 x | u16 y |
//   u16 width | u16 height | u8 pixel bits | u8 descriptor | id | palette | pixels
#include "Data/Images/Tga.h"

#include <array>

#include "Data/Images/Failure.h"

namespace qv {
namespace {

using Pixel = std::array<uint8_t, 4>;

// Decodes TGA pictures, packed or not, into RGBA8. decode_tga reads the header, refuses
// unsupported kinds and sizes, and lets PixelReader take the palette from the stream before asking
// for pixels one at a time in file order. The descriptor decides where each pixel lands. All steps
// share one ByteReader, so their order must follow the file's layout, and a failed read is noticed
// through its ok().
enum class Colours : uint8_t { palette = 1, true_colour = 2, grey = 3 };

// Added to the picture type: type 10 is 8 + 2, packed true colour.
constexpr uint8_t type_is_packed = 0x08;
constexpr uint8_t descriptor_alpha_bits = 0x0F;
constexpr uint8_t descriptor_right_to_left = 0x10;
constexpr uint8_t descriptor_top_down = 0x20;
constexpr uint8_t packet_repeats = 0x80;
constexpr size_t longest_packet = 128;

struct Header {
    Colours colours{};
    bool packed = false;
    bool has_palette = false;
    uint16_t first_colour = 0;
    uint16_t colour_count = 0;
    uint8_t colour_bits = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixel_bits = 0;
    uint8_t descriptor = 0;
};

Header read_header(ByteReader& reader) {
    Header header;
    const uint8_t id_length = reader.u8();
    header.has_palette = reader.u8() != 0;
    const uint8_t type = reader.u8();
    header.colours = static_cast<Colours>(type & ~type_is_packed);
    header.packed = type & type_is_packed;
    header.first_colour = reader.u16();
    header.colour_count = reader.u16();
    header.colour_bits = reader.u8();
    reader.skip(2 * sizeof(uint16_t));
    header.width = reader.u16();
    header.height = reader.u16();
    header.pixel_bits = reader.u8();
    header.descriptor = reader.u8();
    reader.skip(id_length);
    return header;
}

bool is_colour_depth(uint8_t bits) {
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

bool is_supported(const Header& header) {
    // Checked even when the pixels do not index the palette, because the constructor of
    // PixelReader still has to read past it.
    if (header.has_palette && !is_colour_depth(header.colour_bits)) return false;
    switch (header.colours) {
        case Colours::palette: return header.has_palette && header.pixel_bits == 8;
        case Colours::true_colour: return is_colour_depth(header.pixel_bits);
        case Colours::grey: return header.pixel_bits == 8 || header.pixel_bits == 16;
    }
    // The type byte was cast without a check, so values that name no enumerator, such as 0, end up
    // here.
    return false;
}

class PixelReader {
public:
    // Reads the palette, when there is one.
    PixelReader(ByteReader& reader, const Header& header) : reader_(reader), header_(header) {
        for (int index = 0; header.has_palette && index < header.colour_count && reader.ok(); ++index) {
            palette_.push_back(colour(header.colour_bits));
        }
    }

    Pixel next() {
        if (!header_.packed) return stored_pixel();
        if (left_in_packet_ == 0) {
            const uint8_t packet = reader_.u8();
            // The low seven bits hold the count less one: 0x83 is one stored pixel given 4 times,
            // 0x02 is 3 pixels stored one after another. The count outlives the call, so a packet
            // may run on into the next row.
            left_in_packet_ = (packet & ~packet_repeats) + 1;
            repeating_ = packet & packet_repeats;
            if (repeating_) repeated_ = stored_pixel();
        }
        --left_in_packet_;
        return repeating_ ? repeated_ : stored_pixel();
    }

private:
    Pixel colour(uint8_t bits) {
        if (bits >= 24) {
            const auto [blue, green, red] = reader_.read<std::array<uint8_t, 3>>();
            return {red, green, blue, bits == 32 ? reader_.u8() : uint8_t{255}};
        }
        const uint16_t word = reader_.u16();
        // Five bits to eight, rounded down: 16 gives 131 and 31 gives 255.
        const auto channel = [word](int shift) { return static_cast<uint8_t>((word >> shift & 31) * 255 / 31); };
        // The top bit counts as alpha only at 16 bits and when the descriptor claims alpha bits;
        // otherwise the pixel is opaque.
        const bool cut_out = bits == 16 && (header_.descriptor & descriptor_alpha_bits) != 0 && word >> 15 == 0;
        return {channel(10), channel(5), channel(0), static_cast<uint8_t>(cut_out ? 0 : 255)};
    }

    Pixel stored_pixel() {
        if (header_.colours == Colours::true_colour) return colour(header_.pixel_bits);
        const uint8_t value = reader_.u8();
        if (header_.colours == Colours::grey) {
            return {value, value, value, header_.pixel_bits == 16 ? reader_.u8() : uint8_t{255}};
        }
        // A value below the first colour goes negative and wraps to a huge index, so one
        // comparison guards both ends: with a first colour of 16, value 18 takes entry 2 and value
        // 10 becomes opaque black.
        const auto index = static_cast<size_t>(value - header_.first_colour);
        return index < palette_.size() ? palette_[index] : Pixel{0, 0, 0, 255};
    }

    ByteReader& reader_;
    const Header& header_;
    std::vector<Pixel> palette_;
    int left_in_packet_ = 0;
    bool repeating_ = false;
    Pixel repeated_{};
};

}  // namespace

bool decode_tga(ByteView file, eng::Image& image, std::string& error) {
    ByteReader reader(file);
    const Header header = read_header(reader);
    if (!reader.ok() || !is_supported(header)) return fail_with(error, "not a picture of a known format");
    if (!check_picture_size(header.width, header.height, error)) return false;

    PixelReader pixels(reader, header);
    const size_t pixel_count = size_t{header.width} * header.height;
    // A packet gives at most 128 pixels and stores at least one, so 256 x 256 packed pixels need
    // at least 512 stored ones. This turns away short files before the picture is allocated; a
    // packed file that passes can still run out in the loop.
    const size_t fewest_stored = header.packed ? pixel_count / longest_packet : pixel_count;
    const char* const cut_short = "the TGA file is cut short";
    if (!reader.holds(fewest_stored, (header.pixel_bits + 7u) / 8)) return fail_with(error, cut_short);

    eng::Image decoded = eng::Image::blank(header.width, header.height);
    for (uint32_t row = 0; row < header.height && reader.ok(); ++row) {
        // Without the top-down flag the bottom row is stored first: of 4 rows, row 0 goes to y 3.
        const uint32_t y = header.descriptor & descriptor_top_down ? row : header.height - 1 - row;
        for (uint32_t column = 0; column < header.width; ++column) {
            const uint32_t x = header.descriptor & descriptor_right_to_left ? header.width - 1 - column : column;
            std::memcpy(decoded.at(x, y), pixels.next().data(), sizeof(Pixel));
        }
    }
    // The loop looks at the reader only between rows, so this also catches a file that ends within
    // the last one. The caller's image stays untouched on failure.
    if (!reader.ok()) return fail_with(error, cut_short);
    image = std::move(decoded);
    return true;
}

}  // namespace qv
