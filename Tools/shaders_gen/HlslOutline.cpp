// Found by patterns, not by parsing: the compilers judge whether the text is good HLSL.
#include "Tools/shaders_gen/HlslOutline.h"

#include <map>
#include <regex>

namespace shaders {
namespace {

// The matches hold iterators into the text, so it has to outlive them. The expression may go, as
// they do not refer to it.
std::vector<std::smatch> find_all(const std::string& text, const char* pattern) {
    const std::regex expression(pattern);
    return {std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()};
}

std::map<std::string, std::vector<Field>> find_structs(const std::string& code) {
    std::map<std::string, std::vector<Field>> structs;
    for (const auto& definition : find_all(code, R"(\bstruct (\w+) \{([^}]*)\})")) {
        const std::string body = definition[2];
        // A member without a semantic is skipped; "float4 pos : SV_Position;" gives the name pos
        // and the semantic SV_Position.
        for (const auto& field : find_all(body, R"((\w+) : (\w+);)")) {
            structs[definition[1]].push_back({field[1], field[2]});
        }
    }
    return structs;
}

}  // namespace

HlslOutline HlslOutline::parse(const std::string& hlsl) {
    // The dot stops at the end of the line, so the newlines that the entry pattern below begins
    // with survive.
    const std::string code = std::regex_replace(hlsl, std::regex("//.*"), "");
    auto structs = find_structs(code);

    HlslOutline outline;
    for (const auto& function : find_all(code, R"(\n(\w+) (([vp])s_\w+)\((\w+) (\w+))")) {
        const Stage stage = function[3] == "v" ? Stage::vertex : Stage::pixel;
        // Looking up a type that is not among the structs, such as float4, adds an empty list and
        // so gives no fields.
        outline.entries.push_back({function[2], stage, function[5], structs[function[4]], structs[function[1]]});
    }
    for (const auto& declaration : find_all(code, R"((\w+) : register\(([tsb])(\d{1,2})\))")) {
        outline.registers.push_back({*declaration[2].first, declaration[1], std::stoi(declaration[3])});
    }
    return outline;
}

// With textures base and normal in t0 and t1 and a buffer Frame in b0, the result is
// "t:base=0,normal=1;b:type_Frame=0". There are no samplers, so that kind leaves neither a group
// nor a semicolon.
std::string HlslOutline::bindings() const {
    std::string text;
    for (const char kind : {'t', 's', 'b'}) {
        std::string group;
        for (const Register& declared : registers) {
            if (declared.kind != kind) continue;
            group += group.empty() ? std::string{kind, ':'} : ",";
            group += (kind == 'b' ? block_name(declared.name) : declared.name) + "=" + std::to_string(declared.slot);
        }
        if (!text.empty() && !group.empty()) text += ';';
        text += group;
    }
    return text;
}

}  // namespace shaders
