// Reading and writing XML tags.
#include "Data/Sounds/XmlTags.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Walks XML text from front to back by cutting pieces off one shrinking view, so a reader cannot
// go back. next() finds a tag, then gathers attributes until the tag closes. The view does not own
// the text, which must outlive the reader, while the tags returned own their strings. Writing an
// attribute uses the same entity table as reading one.
constexpr std::string_view white_space = " \t\r\n";

struct Entity {
    std::string_view code;
    char character;
};
constexpr Entity entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

// A single pass, so text that an entity produces is not decoded again: "&amp;lt;" gives "&lt;",
// not "<". An "&" that starts no listed entity is copied as it is.
std::string unescaped(std::string_view value) {
    std::string text;
    while (!value.empty()) {
        const auto entity =
            std::ranges::find_if(entities, [&](const Entity& one) { return value.starts_with(one.code); });
        const bool escaped = entity != std::end(entities);
        text += escaped ? entity->character : value.front();
        value.remove_prefix(escaped ? entity->code.size() : 1);
    }
    return text;
}

}  // namespace

std::string XmlTag::text(std::string_view attribute) const {
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? std::string() : found->second;
}

float XmlTag::number(std::string_view attribute, float fallback) const {
    float value = 0;
    return eng::parse_float(text(attribute), value) && std::isfinite(value) ? value : fallback;
}

// A failed find passes npos, which takes all that is left; the callers then notice that the next
// take(1) is empty.
std::string_view XmlTagReader::take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
}

// Moves to just after the "<" of the next real tag.
bool XmlTagReader::skip_to_tag() {
    for (take(rest_.find('<')); rest_.starts_with("<!") || rest_.starts_with("<?"); take(rest_.find('<'))) {
        take(rest_.starts_with("<!--") ? rest_.find("-->") : rest_.find('>'));
    }
    return !take(1).empty();
}

bool XmlTagReader::read_attribute(XmlTag& tag) {
    const std::string_view name = eng::trim_view(take(rest_.find_first_of("=<>")));
    if (take(1) != "=") return false;
    take(rest_.find_first_not_of(white_space));
    const std::string_view quote = take(1);
    if (quote != "\"" && quote != "'") return false;
    // A repeated attribute overwrites the earlier one. Without a closing quote this takes the rest
    // of the text, and the next line reports the failure.
    tag.attributes[eng::lower_ascii(name)] = unescaped(take(rest_.find(quote)));
    return !take(1).empty();
}

std::optional<XmlTag> XmlTagReader::next() {
    if (!skip_to_tag()) return std::nullopt;
    XmlTag tag;
    // The search starts at 1 so that the slash of an end tag stays in the name.
    tag.name = eng::lower_ascii(take(rest_.find_first_of(" \t\r\n/>", 1)));
    do {
        take(rest_.find_first_not_of(white_space));
        tag.self_closing = rest_.starts_with("/>");
        if (tag.self_closing || rest_.starts_with('>')) return tag;
    } while (read_attribute(tag));
    return std::nullopt;
}

std::string xml_attribute(std::string_view name, std::string_view value) {
    std::string text = ' ' + std::string(name) + "=\"";
    for (const char character : value) {
        const auto entity = std::ranges::find(entities, character, &Entity::character);
        text += entity != std::end(entities) ? entity->code : std::string_view(&character, 1);
    }
    return text + '"';
}

}  // namespace qv
