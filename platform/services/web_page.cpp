#include "platform/services/web_page.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "platform/forms/text_edit.h"

namespace platform {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The page's line ends as a browser reads them: CR LF and a lone CR become LF.
std::string NormalizeLineEnds(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A value as a form submission sends it: every line end as CR LF.
std::string SubmittedLineEnds(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

struct Tag {
    std::string name;  // lower case, without the "/" of an end tag
    bool end = false;
    std::map<std::string, std::string> attributes;  // names lower case, values decoded
    std::size_t after = 0;                          // the position after the tag's ">"
};

// Reads the tag that starts at html[at] == '<'; nothing when no tag starts there.
std::optional<Tag> ReadTag(std::string_view html, std::size_t at) {
    Tag tag;
    std::size_t i = at + 1;
    if (i < html.size() && html[i] == '/') {
        tag.end = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i]))) ++i;
    if (i == nameStart) return std::nullopt;
    tag.name = Lower(html.substr(nameStart, i - nameStart));
    while (i < html.size() && html[i] != '>') {
        if (IsSpace(html[i]) || html[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t keyStart = i;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/') ++i;
        std::string key = Lower(html.substr(keyStart, i - keyStart));
        while (i < html.size() && IsSpace(html[i])) ++i;
        std::string value;
        if (i < html.size() && html[i] == '=') {
            ++i;
            while (i < html.size() && IsSpace(html[i])) ++i;
            if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
                const char quote = html[i++];
                const std::size_t close = std::min(html.find(quote, i), html.size());
                value = html.substr(i, close - i);
                i = std::min(close + 1, html.size());
            } else {
                const std::size_t valueStart = i;
                while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') ++i;
                value = html.substr(valueStart, i - valueStart);
            }
        }
        tag.attributes.try_emplace(key, DecodeCharacterReferences(value));  // the first of a name counts
    }
    tag.after = std::min(i + 1, html.size());
    return tag;
}

std::string Attribute(const Tag& tag, const std::string& name) {
    auto it = tag.attributes.find(name);
    return it == tag.attributes.end() ? "" : it->second;
}

// The text of an element whose content is raw text (script, textarea) and where it ends.
std::string_view RawText(std::string_view html, const Tag& tag, std::size_t* next) {
    const std::string lower = Lower(html);
    const std::size_t close = std::min(lower.find("</" + tag.name, tag.after), html.size());
    const std::size_t end = std::min(lower.find('>', close), html.size());
    *next = std::min(end + 1, html.size());
    return html.substr(tag.after, close - tag.after);
}

// The field a control adds to its form's submission, if any.
std::optional<std::pair<std::string, std::string>> Field(const Tag& tag, std::string value) {
    const std::string name = Attribute(tag, "name");
    if (name.empty() || tag.attributes.contains("disabled")) return std::nullopt;
    if (tag.name == "input") {
        std::string type = Lower(Attribute(tag, "type"));
        static const char* const kNotSent[] = {"submit", "reset", "button", "image", "file"};
        if (std::find(std::begin(kNotSent), std::end(kNotSent), type) != std::end(kNotSent)) return std::nullopt;
        if ((type == "checkbox" || type == "radio") && !tag.attributes.contains("checked")) return std::nullopt;
        if ((type == "checkbox" || type == "radio") && !tag.attributes.contains("value")) value = "on";
        // A text box holds one line: a browser drops the line breaks of its value.
        if (type.empty() || type == "text" || type == "password")
            value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == '\n'; }), value.end());
    }
    return std::make_pair(name, SubmittedLineEnds(value));
}

// Reads the few script forms a page's load handler may use, from the front: blanks, words and
// names, each taken only when it is there.
class ScriptReader {
public:
    explicit ScriptReader(std::string_view text) : text_(text) {}
    ScriptReader& Blanks() {
        while (pos_ < text_.size() && IsScriptBlank(text_[pos_])) ++pos_;
        return *this;
    }
    bool Take(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    // A name as scripts write one: a letter, "_" or "$", then letters, digits, "_" or "$".
    std::string_view Name() {
        const std::size_t start = pos_;
        if (pos_ < text_.size() && IsNameStart(text_[pos_])) {
            ++pos_;
            while (pos_ < text_.size() && (IsNameStart(text_[pos_]) || IsDigit(text_[pos_]))) ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }
    std::string_view Digits(std::size_t most) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && pos_ - start < most && IsDigit(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // Up to the first brace: the body of a function without nested blocks.
    std::string_view UpToBrace() {
        const std::size_t start = pos_;
        pos_ = std::min(text_.find_first_of("{}", pos_), text_.size());
        return text_.substr(start, pos_ - start);
    }
    // The call's end: an optional ";" and nothing but blanks after it.
    bool EndOfStatement() {
        Blanks().Take(";");
        return Blanks().AtEnd();
    }
    bool AtEnd() const { return pos_ == text_.size(); }
    std::size_t Position() const { return pos_; }

private:
    static bool IsScriptBlank(char c) { return IsSpace(c) || c == '\v'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$'; }
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The index N of "document.forms[N].submit()" (N of one to four digits) when the code is exactly
// that call, blanks allowed between its parts.
std::optional<int> SubmittedForm(std::string_view code) {
    ScriptReader r(code);
    if (!r.Blanks().Take("document") || !r.Blanks().Take(".") || !r.Blanks().Take("forms") || !r.Blanks().Take("["))
        return std::nullopt;
    const std::string_view index = r.Blanks().Digits(4);
    if (index.empty() || !r.Blanks().Take("]") || !r.Blanks().Take(".") || !r.Blanks().Take("submit") ||
        !r.Blanks().Take("(") || !r.Blanks().Take(")") || !r.EndOfStatement())
        return std::nullopt;
    return std::stoi(std::string(index));
}

// The name of the function that the code calls without arguments, when that is all it does.
std::string_view CalledFunction(std::string_view code) {
    ScriptReader r(code);
    const std::string_view name = r.Blanks().Name();
    if (name.empty() || !r.Blanks().Take("(") || !r.Blanks().Take(")") || !r.EndOfStatement()) return {};
    return name;
}

// The body of the last declaration "function NAME() { ... }" (without nested blocks) in the
// scripts; nothing when there is none.
std::optional<std::string_view> FunctionBody(std::string_view scripts, std::string_view wanted) {
    std::optional<std::string_view> body;
    for (std::size_t at = scripts.find("function"); at != std::string_view::npos;) {
        ScriptReader r(scripts.substr(at + 8));
        const std::size_t blanks = r.Blanks().Position();
        const std::string_view name = r.Name();
        bool declared = blanks > 0 && !name.empty() && r.Blanks().Take("(") && r.Blanks().Take(")") && r.Blanks().Take("{");
        const std::string_view inside = declared ? r.UpToBrace() : std::string_view{};
        declared = declared && r.Take("}");
        if (declared && name == wanted) body = inside;
        // A declaration is read whole before the next is looked for.
        at = scripts.find("function", at + (declared ? 8 + r.Position() : 1));
    }
    return body;
}

// The form a load handler submits: directly, or through a function of the page's scripts (a
// later declaration of the name replaces an earlier one).
int FormSubmittedBy(const std::string& onload, const std::string& scripts) {
    if (auto direct = SubmittedForm(onload)) return *direct;
    const std::string_view called = CalledFunction(onload);
    if (called.empty()) return -1;
    const std::optional<std::string_view> body = FunctionBody(scripts, called);
    const std::optional<int> submitted = body ? SubmittedForm(*body) : std::nullopt;
    return submitted ? *submitted : -1;
}

}  // namespace

std::string DecodeCharacterReferences(std::string_view text) {
    static const std::map<std::string, unsigned, std::less<>> kNamed = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            out += text[i++];
            continue;
        }
        const std::string_view name = text.substr(i + 1, semicolon - i - 1);
        std::optional<unsigned> cp;
        if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            const bool valid = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
            });
            if (valid) {
                const unsigned long value = std::stoul(std::string(digits), nullptr, hex ? 16 : 10);
                const bool character = value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
                cp = character ? static_cast<unsigned>(value) : 0xFFFD;
            }
        } else if (auto it = kNamed.find(name); it != kNamed.end()) {
            cp = it->second;
        }
        if (!cp) {
            out += text[i++];
            continue;
        }
        out += forms::Utf8FromCodePoint(*cp);
        i = semicolon + 1;
    }
    return out;
}

std::string PercentEncode(std::string_view text, std::string_view kept, bool blankAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || kept.find(c) != std::string_view::npos) {
            out += c;
        } else if (c == ' ' && blankAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += PercentEncode(name, "*-._", true) + "=" + PercentEncode(value, "*-._", true);
    }
    return body;
}

WebPage ReadWebPage(std::string_view text) {
    const std::string html = NormalizeLineEnds(text);
    WebPage page;
    std::string scripts;
    std::string onload;
    int open = -1;  // the form being read
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        if (html.compare(i, 4, "<!--") == 0) {
            const std::size_t close = html.find("-->", i + 4);
            i = close == std::string::npos ? html.size() : close + 3;
            continue;
        }
        std::optional<Tag> tag = ReadTag(html, i);
        if (!tag) {
            ++i;
            continue;
        }
        i = tag->after;
        if (tag->end) {
            if (tag->name == "form") open = -1;
            continue;
        }
        if (tag->name == "script") {
            scripts += RawText(html, *tag, &i);
            scripts += '\n';
        } else if (tag->name == "body") {
            if (onload.empty()) onload = Attribute(*tag, "onload");
        } else if (tag->name == "form" && open < 0) {  // forms do not nest: an inner one is ignored
            std::string method = Lower(Attribute(*tag, "method"));
            page.forms.push_back({Attribute(*tag, "action"), method.empty() ? "get" : method, {}});
            open = static_cast<int>(page.forms.size()) - 1;
        } else if (tag->name == "textarea") {
            std::string value = DecodeCharacterReferences(RawText(html, *tag, &i));
            if (!value.empty() && value.front() == '\n') value.erase(0, 1);  // a browser drops it
            if (auto field = Field(*tag, value); field && open >= 0) page.forms[open].fields.push_back(*field);
        } else if (tag->name == "input") {
            if (auto field = Field(*tag, Attribute(*tag, "value")); field && open >= 0)
                page.forms[open].fields.push_back(*field);
        }
    }
    const int submitted = FormSubmittedBy(onload, scripts);
    if (submitted >= 0 && submitted < static_cast<int>(page.forms.size())) page.submittedOnLoad = submitted;
    return page;
}

}  // namespace platform
