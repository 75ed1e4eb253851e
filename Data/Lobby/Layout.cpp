// The parser of layout files. It forgives everything: what it does not understand it skips.
#include "Data/Lobby/Layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Data/Lobby/LobbyText.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Bounds the recursion between read_child and read_block, so that deeply nested text cannot use up
// the stack.
constexpr int max_depth = 64;

enum class TokenKind { end, line_end, open, close, keyword, word };

// The text is a view into the scanned text, which must outlive the token.
struct Token {
    TokenKind kind = TokenKind::end;
    std::string_view text;  // for a line end, the comment that came before it
};

class Scanner {
public:
    // Reads the first token at once, so token() and at() have something to show before any call to
    // advance().
    explicit Scanner(std::string_view text) : rest_(text) { advance(); }

    const Token& token() const { return token_; }
    bool at(TokenKind kind) const { return token_.kind == kind; }

    // Moves to the next token, skipping blanks first. '\r' counts as a blank, so files with either
    // kind of line break give the same tokens. At the end of the text it keeps giving `end`.
    void advance() {
        take(rest_.find_first_not_of(" \t\r\v\f"));
        if (rest_.empty()) {
            token_ = {};
        } else if (rest_.starts_with("//")) {
            // The '\n' stays behind and becomes a second line end with no text. read_statement
            // therefore keeps the comment of the first one it meets.
            token_ = {TokenKind::line_end, eng::trim_view(take(rest_.find('\n')).substr(2))};
        } else if (rest_.front() == '\n') {
            token_ = {TokenKind::line_end, take(1).substr(1)};
        } else if (rest_.front() == '{' || rest_.front() == '}') {
            token_ = {rest_.front() == '{' ? TokenKind::open : TokenKind::close, take(1)};
        } else if (rest_.front() == '"') {
            token_ = {TokenKind::word, take_quoted()};
        } else {
            const std::string_view word = take_word();
            // The star is dropped: "*ID" becomes the keyword "ID". A star inside quotes never gets
            // here, as the quoted branch comes first.
            token_ = word.starts_with('*') ? Token{TokenKind::keyword, word.substr(1)} : Token{TokenKind::word, word};
        }
    }

private:
    // A count of npos takes all that is left, so callers can pass the result of a search straight
    // in.
    std::string_view take(size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    // A string that is never closed ends with its line.
    std::string_view take_quoted() {
        // The search starts behind the opening quote, and both quotes stay in the token. For
        // "join_1" in its quotes the closing one is at 7, so 8 characters are taken.
        const size_t end = rest_.find_first_of("\"\r\n", 1);
        return take(end != std::string_view::npos && rest_[end] == '"' ? end + 1 : end);
    }

    // A comment may touch the word: "19//id" gives "19". The result is never empty, since
    // advance() has ruled out blanks, braces and "//" at this point, so the scanner always moves
    // on.
    std::string_view take_word() {
        const std::string_view run = rest_.substr(0, rest_.find_first_of(" \t\r\v\f\n{}"));
        return take(std::min(run.size(), run.find("//")));
    }

    std::string_view rest_;
    Token token_;
};

// A keyword with what follows it on its line.
struct Statement {
    std::string keyword;
    std::vector<std::string> words;
    std::string comment;
    bool opens_block = false;
};

// Expects the scanner at a keyword. Leaves it behind the statement, and behind the opening brace
// if there is one, so that read_block can start with the block's content.
Statement read_statement(Scanner& scanner) {
    Statement statement = {.keyword = std::string(scanner.token().text)};
    for (scanner.advance(); scanner.at(TokenKind::word); scanner.advance()) {
        statement.words.emplace_back(scanner.token().text);
    }
    const bool line_ends = scanner.at(TokenKind::line_end);
    if (line_ends) statement.comment = scanner.token().text;
    // The brace may stand on a later line, after empty lines or comments, so only the next real
    // token tells a block from a key.
    while (scanner.at(TokenKind::line_end)) {
        scanner.advance();
    }
    statement.opens_block = scanner.at(TokenKind::open);
    if (statement.opens_block) scanner.advance();
    // For a brace on the keyword's own line the comment comes after it, as in "*BUTTON { // join".
    if (!line_ends && scanner.at(TokenKind::line_end)) statement.comment = scanner.token().text;
    return statement;
}

void read_block(Scanner& scanner, LayoutNode& node, int depth);

LayoutNode read_child(Scanner& scanner, Statement& statement, int depth) {
    LayoutNode child = {.kind = std::move(statement.keyword), .comment = std::move(statement.comment)};
    if (depth <= max_depth) read_block(scanner, child, depth);
    return child;
}

// COMMON and CHILD are only wrappers and leave no node of their own. A BUTTON with "*ID 19" in its
// COMMON and a TEXT block in its CHILD ends up with the key ID and the child TEXT. Keys from
// COMMON replace those read earlier in the parent.
void adopt(LayoutNode& node, LayoutNode child) {
    if (child.kind == "COMMON") {
        for (auto& [key, words] : child.values) {
            node.values[key] = std::move(words);
        }
    } else if (child.kind == "CHILD") {
        std::ranges::move(child.children, std::back_inserter(node.children));
    } else {
        node.children.push_back(std::move(child));
    }
}

// Reads up to the closing brace and consumes it. The end of the text closes every open block,
// because advancing there changes nothing.
void read_block(Scanner& scanner, LayoutNode& node, int depth) {
    while (!scanner.at(TokenKind::end) && !scanner.at(TokenKind::close)) {
        if (!scanner.at(TokenKind::keyword)) {
            scanner.advance();
            continue;
        }
        Statement statement = read_statement(scanner);
        if (statement.opens_block) {
            adopt(node, read_child(scanner, statement, depth + 1));
        } else {
            std::vector<std::string>& words = node.values[statement.keyword];
            // The last line with words wins: "*ID 19" followed by a bare "*ID" keeps 19. A key
            // that only appears bare is still recorded, with no words.
            if (!statement.words.empty()) words = std::move(statement.words);
        }
    }
    scanner.advance();
}

// Keys come out in the map's sorted order, not in file order, and before the child blocks. Words
// still carry their quotes, so they are written as they were read.
void write_block(const LayoutNode& node, const std::string& indent, std::string& text) {
    const std::string inner = indent + "    ";
    text += indent + '*' + node.kind + " {\n";
    for (const auto& [key, words] : node.values) {
        text += inner + '*' + key;
        for (const std::string& word : words) {
            text += ' ' + word;
        }
        text += '\n';
    }
    for (const LayoutNode& child : node.children) {
        write_block(child, inner, text);
    }
    text += indent + "}\n";
}

int whole_number(const std::string& word) {
    // Takes the leading number and ignores the rest: "12px" is 12, and a word without digits is 0.
    // Values beyond int stop at its limits, so 99999999999 gives 2147483647.
    return static_cast<int>(std::clamp<long long>(std::strtoll(word.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

// Null both for an absent key and for one without words. The pointer goes into the node and lasts
// only while its values are unchanged.
const std::string* first_word(const LayoutNode& node, std::string_view key) {
    const auto found = node.values.find(key);
    return found == node.values.end() || found->second.empty() ? nullptr : &found->second.front();
}

}  // namespace

int LayoutNode::get_int(std::string_view key, int fallback) const {
    const std::string* word = first_word(*this, key);
    return word ? whole_number(*word) : fallback;
}

std::string LayoutNode::get_text(std::string_view key) const {
    const std::string* word = first_word(*this, key);
    if (!word) return {};
    // The size test keeps a lone quote from counting as a pair. A string that was never closed
    // keeps its opening quote.
    const bool quoted = word->size() > 1 && word->front() == '"' && word->back() == '"';
    return quoted ? word->substr(1, word->size() - 2) : *word;
}

bool LayoutNode::rect(int& left, int& top, int& right, int& bottom) const {
    const auto found = values.find("RECT");
    if (found == values.end() || found->second.size() < 4) return false;
    left = whole_number(found->second[0]);
    top = whole_number(found->second[1]);
    right = whole_number(found->second[2]);
    bottom = whole_number(found->second[3]);
    return true;
}

const LayoutNode* LayoutNode::find(int wanted_id, std::string_view wanted_kind) const {
    // A node without an ID counts as 0, so searching for 0 finds the first such node.
    if ((wanted_kind.empty() || kind == wanted_kind) && id() == wanted_id) return this;
    for (const LayoutNode& child : children) {
        if (const LayoutNode* found = child.find(wanted_id, wanted_kind)) return found;
    }
    return nullptr;
}

void LayoutNode::find_all(std::string_view wanted_kind, std::vector<const LayoutNode*>& found) const {
    if (kind == wanted_kind) found.push_back(this);
    for (const LayoutNode& child : children) {
        child.find_all(wanted_kind, found);
    }
}

std::optional<LayoutNode> parse_layout(std::string_view text) {
    LayoutNode root = {.kind = "PAGE"};
    for (Scanner scanner(text); !scanner.at(TokenKind::end);) {
        if (!scanner.at(TokenKind::keyword)) {
            // Keys outside any block are dropped here: read_statement has already moved past them,
            // and nothing is stored.
            scanner.advance();
        } else if (Statement statement = read_statement(scanner); statement.opens_block) {
            root.children.push_back(read_child(scanner, statement, 1));
        }
    }
    if (root.children.empty()) return std::nullopt;
    // The "PAGE" wrapper is used only for several top-level blocks, so the caller's root may be of
    // any kind.
    return root.children.size() == 1 ? std::move(root.children.front()) : std::move(root);
}

std::string write_layout(const LayoutNode& root) {
    std::string text;
    write_block(root, "", text);
    return text;
}

std::optional<LayoutNode> read_layout(const qv1::data::AssetManager& assets, std::string_view name) {
    // "Lobby", "lobby" and "LOBBY.TXT" all lead to "lobby.txt".
    std::string file_name = eng::lower_ascii(name);
    if (!file_name.ends_with(".txt")) file_name += ".txt";
    const std::optional<std::string> text = read_lobby_text(assets, file_name);
    return text ? parse_layout(*text) : std::nullopt;
}

}  // namespace qv
