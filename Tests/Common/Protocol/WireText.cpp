// Turns hand-written messages into bytes, and tries a decoder on them and on their spoiled copies.
#include "Tests/Common/Protocol/WireText.h"

#include <charconv>
#include <random>

namespace test {
namespace {

using eng::Bytes;

// Makes the n-th text or list of a message as long as its limit, plus `excess`.
struct Stretch {
    // Fields are numbered from 0 in the order they are met, so -1 matches none and the text is
    // rendered as written.
    int field = -1;
    size_t excess = 0;
};

// Reads the text once from front to back, with render() calling itself for a list's element. It is
// used up afterwards, and it keeps a view, so the text must outlive it.
class Renderer {
public:
    Renderer(std::string_view text, Stretch stretch) : rest_(text), stretch_(stretch) {}

    int limited_fields() const { return limited_fields_; }

    // Up to the end of the text, or of the list that is open.
    Bytes render() {
        Bytes out;
        // take() also consumes the bracket, so the caller of a nested render() resumes right
        // behind the list.
        while (!rest_.empty() && !take(']')) {
            if (take(' ')) continue;
            if (take('\'')) {
                render_text(out);
            } else if (take('[')) {
                render_list(out);
            } else {
                out.push_back(static_cast<uint8_t>(std::stoi(std::string(rest_.substr(0, 2)), nullptr, 16)));
                rest_.remove_prefix(2);
            }
        }
        return out;
    }

private:
    bool take(char wanted) {
        if (!rest_.starts_with(wanted)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    // Reads a field's limit and appends its length, which it gives.
    size_t render_length(Bytes& out, size_t written) {
        size_t limit = 0;
        rest_.remove_prefix(std::from_chars(rest_.data(), rest_.data() + rest_.size(), limit).ptr - rest_.data());
        // The counter moves on for each limited field, stretched or not. A list takes its number
        // before the fields inside it, which are counted once however many copies follow.
        const size_t length = limited_fields_++ == stretch_.field ? limit + stretch_.excess : written;
        size_t left = length;
        // Seven bits a byte, lowest first, with 128 added while more follow: 300 becomes AC 02,
        // and 0 is a single 00.
        for (; left >= 128; left /= 128) {
            out.push_back(static_cast<uint8_t>(left % 128 + 128));
        }
        out.push_back(static_cast<uint8_t>(left));
        return length;
    }

    void render_text(Bytes& out) {
        std::string text(rest_.substr(0, rest_.find('\'')));
        rest_.remove_prefix(text.size() + 1);
        // The length goes out first, then the text is padded to match it: 'Go'32 at its limit gets
        // 30 letters x.
        text.resize(render_length(out, text.size()), 'x');
        out.insert(out.end(), text.begin(), text.end());
    }

    void render_list(Bytes& out) {
        const size_t count = render_length(out, 1);
        // Rendered even when no copy is wanted, since this moves past the closing bracket.
        const Bytes element = render();
        for (size_t copy = 0; copy < count; ++copy) {
            out.insert(out.end(), element.begin(), element.end());
        }
    }

    std::string_view rest_;
    Stretch stretch_;
    int limited_fields_ = 0;
};

void check_limits(std::string_view text, const Recoder& recode) {
    // A first rendering is needed to learn how many fields there are. Then one field at a time is
    // stretched while the others stay as written.
    Renderer counter(text, {});
    counter.render();
    for (int field = 0; field < counter.limited_fields(); ++field) {
        const Bytes full = Renderer(text, {field, 0}).render();
        EXPECT_TRUE(recode(full) == full) << "limited field " << field << " at its limit";
        EXPECT_FALSE(recode(Renderer(text, {field, 1}).render())) << "limited field " << field << " past its limit";
    }
}

void check_envelope(const Bytes& message, const Recoder& recode) {
    for (size_t length = 0; length < message.size(); ++length) {
        EXPECT_FALSE(recode(Bytes(message.begin(), message.begin() + length))) << "cut to " << length;
    }
    Bytes longer = message;
    longer.push_back(0);
    EXPECT_FALSE(recode(longer)) << "with a trailing byte";
    Bytes foreign = message;
    ++foreign[0];
    EXPECT_FALSE(recode(foreign)) << "with another id";
}

// Whatever noise a decoder lets through must make a sound message again.
void check_noise(const Bytes& message, const Recoder& recode) {
    // Seeded by the message's id, so a failure repeats on the next run.
    std::mt19937 random(message[0]);
    for (int round = 0; round < 200; ++round) {
        Bytes noisy = message;
        // One to four bytes change. Even rounds write FF, which pushes lengths and numbers to
        // their top; odd rounds write random values.
        for (int change = 0; change <= round % 4; ++change) {
            noisy[random() % noisy.size()] = static_cast<uint8_t>(round % 2 ? random() : 0xFF);
        }
        const std::optional<Bytes> taken = recode(noisy);
        // A refusal is fine. The result is compared with its own recoding and not with the noise,
        // so a decoder may correct values.
        EXPECT_TRUE(!taken || recode(*taken) == taken);
    }
}

}  // namespace

Bytes wire(std::string_view text) {
    return Renderer(text, {}).render();
}

void check_wire(const Bytes& encoded, std::string_view text, const Recoder& recode) {
    SCOPED_TRACE(std::string(text));
    const Bytes expected = wire(text);
    EXPECT_EQ(testing::PrintToString(std::string(eng::text_of(encoded))),
              testing::PrintToString(std::string(eng::text_of(expected))));
    // Decodes the hand-written bytes, not the encoder's, so the decoder is tested even if the
    // encoder is wrong.
    EXPECT_EQ(recode(expected), expected);
    check_limits(text, recode);
    check_envelope(expected, recode);
    check_noise(expected, recode);
}

}  // namespace test
