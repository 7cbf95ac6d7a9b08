// ASCII FBX: lines of `Name: value, value, ... {` with children up to the matching `}`; values
// are numbers, quoted strings, bare words and `*N { a: ... }` arrays of N numbers; `;` starts a
// comment. A list of values may start on the line after the name and continue on the next line
// after (or before) a comma.
#include "framework/scene/fbx/FbxParsers.h"
#include "framework/scene/fbx/cFbxReader.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace comms {

namespace {

// The text leaves out the marks that gave the kind: a String has no quotes, a Name no colon and a
// Star only its digits. Bad stands for text that fits no other kind, and the parser fails on it.
struct Token {
    enum Kind { End, Line, Name, Word, Number, String, Star, Comma, Open, Close, Bad } kind = End;
    std::string text;
};

// Cuts the text into tokens with one token of look-ahead. It reads the caller's bytes in place, so
// they must outlive it; they need no closing zero, as each read is checked against the end first.
class Lexer {
public:
    Lexer(const uint8_t* data, size_t size) : m_At(reinterpret_cast<const char*>(data)), m_End(m_At + size) {}

    // Scans only when no token is waiting, so repeated calls return the same one. The reference
    // points at the single look-ahead slot, which the next scan overwrites; use `Take` for a token
    // that has to be kept.
    const Token& Peek() {
        if (!m_Peeked) {
            m_Next = Scan();
            m_Peeked = true;
        }
        return m_Next;
    }
    Token Take() {
        Peek();
        m_Peeked = false;
        return m_Next;
    }
    void SkipLines() {
        while (Peek().kind == Token::Line) Take();
    }

private:
    static bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '|'; }
    // Deliberately loose: it gathers "1e-5" as one token, but also "1-2", which `ToNumber` then
    // refuses.
    static bool NumberChar(char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    }

    Token Make(Token::Kind kind, const char* from, const char* to) {
        Token t;
        t.kind = kind;
        t.text.assign(from, to);
        return t;
    }

    Token Scan() {
        while (m_At < m_End) {
            const char c = *m_At;
            // Stops in front of the line break, so a line that ends in a comment still yields its
            // Line token.
            if (c == ';') {
                while (m_At < m_End && *m_At != '\n') ++m_At;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++m_At;
            } else {
                break;
            }
        }
        // The position does not move at the end, so further calls return End again.
        if (m_At == m_End) return Token{};
        const char* from = m_At;
        const char c = *m_At++;
        switch (c) {
        case '\n': return Make(Token::Line, from, m_At);
        case ',': return Make(Token::Comma, from, m_At);
        case '{': return Make(Token::Open, from, m_At);
        case '}': return Make(Token::Close, from, m_At);
        case '"': {
            while (m_At < m_End && *m_At != '"' && *m_At != '\n') ++m_At;
            // A string has to close on its own line; otherwise one lost quote would swallow the
            // lines after it.
            if (m_At == m_End || *m_At != '"') return Make(Token::Bad, from, m_At);
            ++m_At;
            return Make(Token::String, from + 1, m_At - 1);
        }
        case '*': {
            while (m_At < m_End && std::isdigit(static_cast<unsigned char>(*m_At))) ++m_At;
            // "*12" gives a Star with the text "12", while a star without digits is Bad.
            return Make(m_At - from > 1 ? Token::Star : Token::Bad, from + 1, m_At);
        }
        default: break;
        }
        // Has to come before the word test, which accepts digits too and would turn "12" into a
        // Word.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            while (m_At < m_End && NumberChar(*m_At)) ++m_At;
            return Make(Token::Number, from, m_At);
        }
        if (WordChar(c)) {
            while (m_At < m_End && WordChar(*m_At)) ++m_At;
            // Only a colon directly after the word makes it the name of a node; without one it is
            // a value.
            if (m_At < m_End && *m_At == ':') {
                ++m_At;
                return Make(Token::Name, from, m_At - 1);
            }
            return Make(Token::Word, from, m_At);
        }
        return Make(Token::Bad, from, m_At);
    }

    const char* m_At;
    const char* m_End;
    Token m_Next;
    bool m_Peeked = false;
};

bool IsValue(Token::Kind k) {
    return k == Token::Word || k == Token::Number || k == Token::String || k == Token::Star;
}

// A number token as an integer when it is one, else as a double; false when it is neither.
bool ToNumber(const std::string& text, bool* integer, int64_t* i, double* d) {
    // `std::from_chars` accepts no leading plus sign, so it is stepped over. The text must not be
    // empty, which holds for Number tokens.
    const char* from = text.data() + (text[0] == '+' ? 1 : 0);
    const char* to = text.data() + text.size();
    auto ri = std::from_chars(from, to, *i);
    // Counts as an integer only if the whole text was used: "1.5" stops at the point and is read
    // again as a double, and so is a whole number too large for 64 bits.
    if (ri.ec == std::errc() && ri.ptr == to) {
        *integer = true;
        *d = static_cast<double>(*i);
        return true;
    }
    auto rd = std::from_chars(from, to, *d);
    *integer = false;
    return rd.ec == std::errc() && rd.ptr == to;
}

// Recursive descent: `Children` reads a run of nodes, `Node` reads one with its values and calls
// `Children` for its block. A false result passes up through all levels and ends the parse.
class Parser {
public:
    Parser(const uint8_t* data, size_t size, std::string* error) : m_Lex(data, size), m_Error(error) {}

    bool Parse(cFbxTree* tree) {
        tree->Binary = false;
        if (!Children(tree->Root, 1, false)) return false;
        if (tree->Root.Children.empty()) return Fail("no nodes");
        // The version is optional; without these nodes the tree keeps the value it came with.
        if (const cFbxNode* header = tree->Root.Find("FBXHeaderExtension"))
            if (const cFbxNode* version = header->Find("FBXVersion"))
                if (!version->Props.empty()) tree->Version = static_cast<int>(version->Props[0].IntAt());
        return true;
    }

private:
    bool Fail(const char* why) {
        // Keeps the first message, the one closest to the damage. The pointer is used without a
        // test, so the caller has to pass a string.
        if (m_Error->empty()) *m_Error = why;
        return false;
    }

    // Nodes up to the end of the file (top level) or the closing brace.
    bool Children(cFbxNode& parent, int depth, bool braced) {
        for (;;) {
            m_Lex.SkipLines();
            const Token t = m_Lex.Take();
            // The end of the data is right only outside braces, and a closing brace only inside
            // them.
            if (t.kind == Token::End) return braced ? Fail("the file ends inside a node") : true;
            if (t.kind == Token::Close) return braced ? true : Fail("a closing brace without its node");
            if (t.kind != Token::Name) return Fail("a line that is no node");
            // Nodes are read by recursion, so this limit also bounds how much stack a deeply
            // nested file can use.
            if (depth > cFbxReader::MaxDepth) return Fail("nodes nested too deep");
            cFbxNode node;
            node.Name = t.text;
            if (!Node(node, depth)) return false;
            parent.Children.push_back(std::move(node));
        }
    }

    // Reads the values, then an optional block, and only then turns the values into properties,
    // because an array finds its numbers in the block.
    bool Node(cFbxNode& node, int depth) {
        std::vector<Token> values;
        // Long lists (the keys of a take's channel) may start on the line after the name; no
        // node can start with a value, so a value there belongs to this one.
        m_Lex.SkipLines();
        if (IsValue(m_Lex.Peek().kind)) {
            for (;;) {
                const Token v = m_Lex.Take();
                if (!IsValue(v.kind)) return Fail("a value is missing after a comma");
                values.push_back(v);
                // After a line break the list goes on only if the next filled line starts with a
                // comma: "1, 2" followed by ", 3" gives three values, while a name there ends the
                // list.
                if (m_Lex.Peek().kind == Token::Line) {
                    m_Lex.SkipLines();
                    if (m_Lex.Peek().kind != Token::Comma) break;
                }
                if (m_Lex.Peek().kind != Token::Comma) break;
                m_Lex.Take();
                m_Lex.SkipLines();
            }
        }
        // Only looked at, not taken: a closing brace or a name belongs to the caller. A name may
        // follow directly because the line breaks before it may already have been skipped.
        const Token::Kind next = m_Lex.Peek().kind;
        if (next == Token::Open) {
            m_Lex.Take();
            if (!Children(node, depth + 1, true)) return false;
        } else if (next != Token::Line && next != Token::End && next != Token::Close && next != Token::Name) {
            return Fail("a node's values are damaged");
        }
        // A leading Star makes the whole node an array; one in a later place reaches `Value`,
        // which refuses it.
        if (!values.empty() && values[0].kind == Token::Star) return Array(node, values);
        for (const Token& v : values) {
            cFbxProperty p;
            if (!Value(v, p)) return false;
            node.Props.push_back(std::move(p));
        }
        return true;
    }

    // Bare words and quoted strings both become text properties, so the difference between them
    // ends here.
    bool Value(const Token& v, cFbxProperty& p) {
        if (v.kind == Token::Star) return Fail("an array count among other values");
        if (v.kind != Token::Number) {
            p = cFbxProperty::MakeText(v.text);
            return true;
        }
        bool integer = false;
        int64_t i = 0;
        double d = 0;
        if (!ToNumber(v.text, &integer, &i, &d)) return Fail("a damaged number");
        if (!integer) {
            p = cFbxProperty::MakeReal('D', d);
        } else {
            // Takes the smallest integer type that fits: 2147483647 becomes 'I' and 2147483648
            // becomes 'L'.
            const bool small = i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
            p = cFbxProperty::MakeInt(small ? 'I' : 'L', i);
        }
        return true;
    }

    // `Name: *N { a: v, v, ... }` becomes one array property of N numbers: 'd' when any is a
    // real, else 'i' (or 'l' when a value needs 64 bits).
    bool Array(cFbxNode& node, const std::vector<Token>& values) {
        // The block has already been read as an ordinary node, so the numbers are the properties
        // of its single child "a".
        if (values.size() != 1 || node.Children.size() != 1 || node.Children[0].Name != "a")
            return Fail("an array without its one list");
        uint64_t count = 0;
        auto r = std::from_chars(values[0].text.data(), values[0].text.data() + values[0].text.size(), count);
        const std::vector<cFbxProperty>& items = node.Children[0].Props;
        // "*3" over two values is refused, and so is a count too large for 64 bits. "*0" with an
        // empty list passes and gives an empty 'i' array.
        if (r.ec != std::errc() || count != items.size()) return Fail("an array's count differs from its values");
        // The type only widens: 1, 5000000000, 0.5 takes it from 'i' to 'l' to 'd', and a later
        // integer does not bring it back.
        char type = 'i';
        for (const cFbxProperty& p : items) {
            if (p.Type == 'S') return Fail("an array holds a word");
            if (p.Type == 'D') type = 'd';
            else if (p.Type == 'L' && type == 'i') type = 'l';
        }
        std::vector<double> reals;
        std::vector<int64_t> ints;
        // Fills both lists, as the type then decides which one the property is made from.
        for (const cFbxProperty& p : items) {
            reals.push_back(p.RealAt());
            ints.push_back(p.IntAt());
        }
        // Destroys the list node that `items` refers to, so the numbers must have been copied out
        // before this.
        node.Children.clear();
        node.Props.push_back(type == 'd' ? cFbxProperty::MakeArray(type, reals) : cFbxProperty::MakeIntArray(type, ints));
        return true;
    }

    Lexer m_Lex;
    std::string* m_Error;
};

} // namespace

// The nodes go straight into the tree: after a failure it still holds the top-level nodes finished
// before the damage, so use it only when the result is true.
bool ParseFbxAscii(const uint8_t* data, size_t size, cFbxTree* tree, std::string* error) {
    return Parser(data, size, error).Parse(tree);
}

} // namespace comms
