// The report of a command: "Label: value" lines, or one JSON object on one line.
#include <cstdio>

#include "modemctl.hpp"

namespace modemctl {

namespace {

// prefix and the byte as two hexadecimal digits (\u00 and \x escapes).
std::string escapeByte(const char *prefix, unsigned char c, const char *digits) {
    // The high nibble picks the first digit and the low nibble the second, so byte 0x1B with the
    // lowercase table gives the prefix followed by "1b".
    return std::string(prefix) + digits[c >> 4] + digits[c & 0xF];
}

// The length of the UTF-8 sequence that starts at s[i], 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n;
    unsigned long cp;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 to FF could only start
    // code points past U+10FFFF, so they fall through to return 0, as do the continuation bytes 80
    // to BF.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
    else return 0;
    // A sequence cut short by the end of s returns 0, so the loop below never reads past s.
    if (s.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        // Each following byte must have the form 10xxxxxx; its low six bits are shifted into the
        // code point.
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr unsigned long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast[n] is the smallest code point that needs n bytes. For example, E0 80 80 decodes to 0,
    // which is below 0x800, so it is rejected as overlong.
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Whether the n-byte UTF-8 sequence at s[i] is a C1 control, U+0080 to U+009F (C2 80 to C2 9F):
// terminals act on those as on ESC sequences (U+009B is CSI).
bool isC1Control(std::string_view s, std::size_t i, std::size_t n) {
    // The range check only needs an upper bound, because utf8Length already required the second
    // byte to be at least 0x80.
    return n == 2 && static_cast<unsigned char>(s[i]) == 0xC2 && static_cast<unsigned char>(s[i + 1]) <= 0x9F;
}

} // namespace

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = utf8Length(s, i);
            if (n == 0) {
                out += "\\ufffd";
                ++i;
            } else if (isC1Control(s, i, n)) {
                out += escapeByte("\\u00", static_cast<unsigned char>(s[i + 1]), "0123456789abcdef");
                i += n;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) out += escapeByte("\\u00", c, "0123456789abcdef");
            else out += static_cast<char>(c);
        }
        ++i;
    }
    return out + "\"";
}

std::string printable(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Valid UTF-8 passes whole (its continuation bytes may lie in 80 to 9F) unless it is a C1
        // control; a stray byte 80 to 9F is one to a Latin-1 terminal.
        const std::size_t n = c >= 0x80 ? utf8Length(s, i) : 1;
        // An invalid byte from A0 to FF is kept as it is. A C1 sequence is escaped byte by byte,
        // so C2 9B becomes \xC2\x9B.
        const bool control = c < 0x20 || c == 0x7F || (n == 0 && c <= 0x9F) || (n > 1 && isC1Control(s, i, n));
        // An invalid byte consumes one byte, so the bytes after it are checked again on the next
        // pass.
        const std::size_t take = n == 0 ? 1 : n;
        if (control) {
            for (std::size_t k = 0; k < take; ++k)
                out += escapeByte("\\x", static_cast<unsigned char>(s[i + k]), "0123456789ABCDEF");
        } else {
            out.append(s.substr(i, take));
        }
        i += take;
    }
    return out;
}

void Report::text(const char *key, const char *label, std::string_view value) {
    // Each field stores both renderings at once: the printable form for human() and the quoted
    // form for json().
    fields_.push_back({key, label, printable(value), jsonString(value)});
}

void Report::number(const char *key, const char *label, unsigned long long value) {
    const std::string v = std::to_string(value);
    fields_.push_back({key, label, v, v});
}

void Report::named(const char *key, const char *label, const char *name, unsigned long long value) {
    const std::string v = std::to_string(value);
    // The name and number give "LTE (8)" for people, while JSON gets the name as a string under
    // key and the number under key_code. The second field's empty label keeps it out of human().
    fields_.push_back({key, label, std::string(name) + " (" + v + ")", jsonString(name)});
    fields_.push_back({std::string(key) + "_code", "", "", v});
}

void Report::numeral(const char *key, const char *label, std::string_view digits) {
    // Digits are emitted as a bare JSON number only if there are 1 to 9 of them and no leading
    // zero (a lone "0" is allowed). Values such as "007", "" or "1234567890" go through text() and
    // become quoted strings.
    bool number = !digits.empty() && digits.size() <= 9 && (digits.size() == 1 || digits[0] != '0');
    for (const char c : digits) number = number && c >= '0' && c <= '9';
    if (number) fields_.push_back({key, label, std::string(digits), std::string(digits)});
    else text(key, label, digits);
}

void Report::flag(const char *key, const char *label, bool value) {
    fields_.push_back({key, label, value ? "yes" : "no", value ? "true" : "false"});
}

void Report::hex(const char *key, const char *label, unsigned long long value, int digits) {
    char buf[24];
    // Zero-padded to at least the given number of uppercase digits, so 255 with 4 digits gives
    // 0x00FF. JSON gets the decimal 255, since JSON has no hex literals.
    std::snprintf(buf, sizeof buf, "0x%0*llX", digits, value);
    fields_.push_back({key, label, buf, std::to_string(value)});
}

// The empty label hides the field from human(). jsonValue is inserted as is, so it must already be
// JSON text.
void Report::jsonOnly(const char *key, std::string jsonValue) { fields_.push_back({key, "", "", std::move(jsonValue)}); }
void Report::measure(const char *key, const char *label, double value, int decimals, const char *unit) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    // An empty unit adds no trailing space. For -3.5 with 1 decimal and "dBm", human() shows "-3.5
    // dBm" and JSON gets -3.5.
    fields_.push_back({key, label, *unit ? std::string(buf) + " " + unit : std::string(buf), buf});
}

void Report::list(const char *key, const char *label, const std::vector<Report> &entries) {
    std::string human, json = "[";
    for (const Report &e : entries) {
        std::string line;
        for (const Field &f : e.fields_) {
            if (f.label.empty()) continue;
            line += (line.empty() ? "" : ", ") + f.label + ": " + f.humanValue;
        }
        // Each entry gets its own indented line after the count, holding its labelled fields
        // joined by ", ".
        human += "\n  " + line;
        std::string object = e.json();
        // json() ends in "}\n", and the newline must not appear inside the array.
        object.pop_back(); // its newline
        // A size above 1 means an element already follows the '[', so a comma is needed.
        json += (json.size() > 1 ? "," : "") + object;
    }
    fields_.push_back({key, label, std::to_string(entries.size()) + human, json + "]"});
}

void Report::entries(const char *key, const char *countLabel, const std::vector<ReportEntry> &items) {
    std::string human, json = "[";
    // The count line appears only when countLabel is non-null.
    if (countLabel) human = std::string(countLabel) + ": " + std::to_string(items.size()) + "\n";
    for (const ReportEntry &e : items) {
        const std::string lines = e.fields.human();
        for (std::size_t at = 0; at < lines.size();) {
            const std::size_t end = lines.find('\n', at);
            // Every line of the entry's human text gets the entry's prefix. If the last line has
            // no newline, find returns npos, substr takes the rest, and at jumps to the end.
            human += e.prefix + " " + lines.substr(at, end - at) + "\n";
            at = end == std::string::npos ? lines.size() : end + 1;
        }
        std::string object = e.fields.json();
        object.pop_back(); // its newline
        json += (json.size() > 1 ? "," : "") + object;
    }
    Field f{key, "", human, json + "]"};
    // human() emits a block field's text verbatim with no label, since that text already holds its
    // own lines.
    f.block = true;
    fields_.push_back(std::move(f));
}

std::string Report::human() const {
    std::string out;
    for (const Field &f : fields_) {
        if (f.block) out += f.humanValue;
        else if (!f.label.empty()) out += f.label + ": " + f.humanValue + "\n";
    }
    return out;
}

std::string Report::json() const {
    std::string out = "{";
    for (const Field &f : fields_) {
        // Fields are written in insertion order with a comma before all but the first. Keys are
        // not checked for duplicates.
        if (out.size() > 1) out += ",";
        out += jsonString(f.key) + ":" + f.jsonValue;
    }
    return out + "}\n";
}

} // namespace modemctl
