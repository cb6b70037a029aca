#include "URL.h"

#include <uriparser/Uri.h>

namespace {

std::string text(const UriTextRangeA& range) {
    return range.first ? std::string(range.first, range.afterLast) : std::string();
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' not followed by two hex digits stays as written.
std::string percentDecode(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        int high = in[i] == '%' && i + 2 < in.size() ? hexValue(in[i + 1]) : -1;
        int low = high >= 0 ? hexValue(in[i + 2]) : -1;
        if (low < 0) {
            out += in[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Unreserved characters, '/' and the sub-delimiters a path may hold; everything else is escaped.
std::string percentEncodePath(std::string_view in) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : in) {
        auto c = static_cast<unsigned char>(ch);
        bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~/!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The path as written: "/" before the first segment when the address has an
// authority ("https://host/a") or starts with one ("/a").
std::string pathOf(const UriUriA& uri) {
    std::string path = (uri.hostText.first || uri.absolutePath) && uri.pathHead ? "/" : "";
    for (const UriPathSegmentA* segment = uri.pathHead; segment; segment = segment->next) {
        if (segment != uri.pathHead) path += '/';
        path += text(segment->text);
    }
    return path;
}

} // namespace

std::optional<URL> URL::fromString(std::string_view string) {
    // uriparser takes an empty string for an empty relative reference; an address needs something.
    if (string.empty()) return std::nullopt;
    // The parser keeps pointers into the text; the range form also refuses an embedded NUL.
    std::string owned(string);
    UriUriA uri;
    const char* errorPos = nullptr;
    if (uriParseSingleUriExA(&uri, owned.data(), owned.data() + owned.size(), &errorPos) != URI_SUCCESS)
        return std::nullopt;
    URL url;
    url.string_ = owned;
    url.scheme_ = text(uri.scheme);
    url.host_ = text(uri.hostText);
    url.path_ = pathOf(uri);
    uriFreeUriMembersA(&uri);
    if (url.isFileURL()) url.path_ = percentDecode(url.path_);
    return url;
}

URL URL::fileURLWithPath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    URL url;
    url.scheme_ = "file";
    url.path_ = absolute.string();
    url.string_ = "file://" + percentEncodePath(url.path_);
    return url;
}
