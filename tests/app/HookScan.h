/// Finds the hooks declared in the headers of a source tree: function pointers held by a
/// class's statics, by a namespace or by the one drawing-facade hook set, pointers of a hook
/// struct (`...Hooks`) that the installer points at its own data, and variables of a
/// pointer type named `...Fn` or `...Hook`.
#pragma once

#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace hookscan {

namespace fs = std::filesystem;

// Each comment becomes a space, so words on either side of it stay apart; the line pattern stops
// before the newline.
inline std::string WithoutComments(const std::string& text) {
    static const std::regex block(R"(/\*[\s\S]*?\*/)"), line(R"(//[^\n]*)");
    return std::regex_replace(std::regex_replace(text, block, " "), line, " ");
}

// Trims the text and turns each run of white space, line breaks included, into one space; the
// anchored patterns in `HookIn` count on single spaces.
inline std::string Squeezed(const std::string& text) {
    std::istringstream words(text);
    std::string word, out;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// One open brace during a scan. With both flags false it is a namespace; a block carries no name.
struct Scope {
    bool record = false;  // struct or class
    bool block = false;   // a function body or an initialiser
    std::string name;
};

// Joins the named scopes with a trailing "::", as in "comms::cCoreHooks::"; the suffix tests in
// `HookIn` need that ending.
inline std::string Owner(const std::vector<Scope>& scopes) {
    std::string owner;
    for (const Scope& s : scopes) {
        if (!s.name.empty()) owner += s.name + "::";
    }
    return owner;
}

// The hook a statement at class or namespace level declares; empty when it declares none.
inline std::string HookIn(const std::string& statement, const std::vector<Scope>& scopes) {
    // Finds "(*Name)(" anywhere in the statement, while the next two patterns must match it whole.
    static const std::regex function(R"(\(\s*\*\s*(\w+)\s*\)\s*\()");
    static const std::regex pointer(R"(^static inline (const )?[\w:<>]+ ?\* ?(\w+) ?= ?nullptr$)");
    static const std::regex typed(R"(^(static inline|static|extern) (\w+(Fn|Hook)) (\w+)( ?= ?nullptr)?$)");
    const std::string s = Squeezed(statement);
    // These introduce type names or friends, not variables that could be hooks.
    if (s.rfind("typedef", 0) == 0 || s.rfind("using", 0) == 0 || s.rfind("friend", 0) == 0) return "";
    const std::string owner = Owner(scopes);
    bool inRecord = false;
    for (const Scope& scope : scopes) inRecord = inRecord || scope.record;
    std::smatch m;
    if (std::regex_search(s, m, function)) {
        const std::string before = s.substr(0, static_cast<size_t>(m.position(0)));
        // An unclosed parenthesis before the match puts the pointer in a parameter list: in
        // "static void Run(void (*done)())" one is open before "(*done)", so it is no hook.
        const bool parameter = std::count(before.begin(), before.end(), '(') != std::count(before.begin(), before.end(), ')');
        const std::string head = s.substr(0, s.find('('));
        // 19 is the length of "RenderSystemHooks::"; its members count without `static`.
        const bool facade = owner.size() >= 19 && owner.compare(owner.size() - 19, 19, "RenderSystemHooks::") == 0;
        if (!parameter && (head.find("static") != std::string::npos || s.rfind("extern", 0) == 0 ||
                           (!inRecord && s.find("= nullptr") != std::string::npos) || facade)) {
            return owner + m[1].str();
        }
        return "";
    }
    if (std::regex_match(s, m, pointer)) {
        // The strict comparison asks for something before "Hooks::", so a global struct named just
        // "Hooks" does not qualify.
        const bool hookStruct = owner.size() > 7 && owner.compare(owner.size() - 7, 7, "Hooks::") == 0;
        if (hookStruct || m[2].str() == "UseMulticoreForSaving") return owner + m[2].str();
        return "";
    }
    if (std::regex_match(s, m, typed)) return owner + m[4].str();
    return "";
}

inline void ScanFile(const fs::path& path, std::vector<std::string>* hooks) {
    std::ifstream in(path);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = WithoutComments(whole.str());
    static const std::regex opener(R"((namespace|struct|class)\s+(\w+)?[^;{}]*$)");
    // A head ending like this opens a function body, even if its return type is spelled with
    // `struct` or `class`.
    static const std::regex functionHead(R"(\)\s*(const)?\s*(override)?\s*(noexcept)?\s*$)");
    std::vector<Scope> scopes;
    std::string statement;
    // Braces and semicolons inside parentheses, such as a default argument "= {}", belong to the
    // statement and open or end nothing.
    int parens = 0;
    for (char c : text) {
        if (c == '(') ++parens;
        if (c == ')') --parens;
        // One enclosing block is enough: a struct local to a function is a block too, and nothing
        // in it is reported.
        const bool inBlock = std::any_of(scopes.begin(), scopes.end(), [](const Scope& s) { return s.block; });
        if (parens == 0 && c == '{') {
            Scope scope;
            std::smatch m;
            if (!inBlock && std::regex_search(statement, m, opener) && !std::regex_search(statement, functionHead)) {
                scope.record = m[1].str() != "namespace";
                scope.name = m[2].str();
            } else {
                scope.block = true;
            }
            scopes.push_back(scope);
            statement.clear();
        } else if (parens == 0 && c == '}') {
            if (!scopes.empty()) scopes.pop_back();
            // The semicolon after a closing brace then meets an empty statement, which declares no
            // hook.
            statement.clear();
        } else if (parens == 0 && c == ';') {
            if (!inBlock) {
                const std::string hook = HookIn(statement, scopes);
                if (!hook.empty()) hooks->push_back(hook);
            }
            statement.clear();
        } else {
            statement += c;
        }
    }
}

} // namespace hookscan

/// "Owner::Member" of every hook in the headers below the given folders of `root`.
inline std::vector<std::string> ScanHookDeclarations(const std::string& root, const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    using namespace hookscan;
    std::vector<std::string> hooks;
    for (const std::string& folder : folders) {
        const fs::path top = fs::path(root) / folder;
        // Iterating over a folder that does not exist would throw.
        if (!fs::exists(top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            if (entry.is_regular_file() && entry.path().extension() == ".h") ScanFile(entry.path(), &hooks);
        }
    }
    // Names come folder by folder, in the directory iterator's unspecified order, with duplicates
    // kept.
    return hooks;
}
