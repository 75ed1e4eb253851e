// Just enough XML for the sound list: tags and their attributes, one after another. Text between tags is ignored.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct XmlTag {
    std::string name;                                            // in lower case; "/sound" for an end tag
    std::map<std::string, std::string, std::less<>> attributes;  // by lower-case name
    bool self_closing = false;

    // Empty, or the fallback, when the attribute is absent or no finite number.
    std::string text(std::string_view attribute) const;
    float number(std::string_view attribute, float fallback) const;
};

class XmlTagReader {
public:
    explicit XmlTagReader(std::string_view xml) : rest_(xml) {}

    // Skips comments and declarations. Nothing at the end of the text, or at a tag that is malformed.
    std::optional<XmlTag> next();

private:
    std::string_view take(size_t count);
    bool skip_to_tag();
    bool read_attribute(XmlTag& tag);

    std::string_view rest_;
};

// ` name="value"`, with the value escaped.
std::string xml_attribute(std::string_view name, std::string_view value);

}  // namespace qv
