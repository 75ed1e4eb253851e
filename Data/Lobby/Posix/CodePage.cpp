// Code page 949 through iconv.
#include "Data/Lobby/CodePage.h"

#include <iconv.h>

namespace qv {

std::optional<std::string> convert_code_page_949(std::string_view text) {
    const iconv_t converter = iconv_open("UTF-8", "CP949");
    // iconv_open reports failure as -1, not null, for instance when the system does not know the
    // code page.
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

    std::string converted(2 * text.size(), '\0');  // two bytes become at most three
    // iconv wants a pointer to non-const text, but only moves it forward.
    char* source = const_cast<char*>(text.data());
    char* target = converted.data();
    size_t source_left = text.size();
    size_t target_left = converted.size();
    const size_t result = iconv(converter, &source, &source_left, &target, &target_left);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) return std::nullopt;
    // Cuts off the unused tail: one two-byte letter gets 4 bytes, and if it fills 3, 1 is left
    // over.
    converted.resize(converted.size() - target_left);
    return converted;
}

}  // namespace qv
