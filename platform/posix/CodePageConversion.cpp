/*
 * Converts text between CP932 and UTF-8 with iconv. The three public functions share the Convert
 * loop and differ in the callback that handles bytes iconv rejects: it either steps over them and
 * writes a substitute, or gives up the whole conversion.
 */
#include "platform/CodePage.h"

#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <stdexcept>

namespace platform {

namespace {

// One iconv conversion; invalid input is reported through the callback, which
// returns false to abandon the conversion.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        // iconv_open reports failure as (iconv_t)-1, not null; throwing here means the destructor
        // never closes such a handle.
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~IconvHandle() { iconv_close(handle_); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    iconv_t Get() const { return handle_; }

private:
    iconv_t handle_;
};

// A callback that returns true must have advanced the input, or the loop would meet the same bytes
// forever. Output made before a failure stays in the string.
template <class OnInvalid>
bool Convert(const char* to, const char* from, std::string_view input, std::string& output,
             OnInvalid onInvalid) {
    IconvHandle cd(to, from);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd.Get(), &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<size_t>(out - buffer));
        // E2BIG just means the 256-byte buffer is full: its content has been appended, and the
        // next pass goes on from where iconv moved the input pointer.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            if (!onInvalid(in, inLeft, output))
                return false;
            // Puts the descriptor back in its initial state before it resumes after the skipped
            // bytes.
            iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

} // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string utf8;
    Convert("UTF-8", "CP932", cp932, utf8, [](char*& in, size_t& left, std::string& out) {
        // Skip one byte of the sequence that has no Unicode form.
        out += "\xEF\xBF\xBD";
        ++in;
        --left;
        return true;
    });
    return utf8;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    std::string cp932;
    const bool ok =
        Convert("CP932", "UTF-8", utf8, cp932, [](char*&, size_t&, std::string&) { return false; });
    if (!ok)
        return std::nullopt;
    return cp932;
}

std::string Utf8ToCp932Replacing(std::string_view utf8) {
    std::string cp932;
    Convert("CP932", "UTF-8", utf8, cp932, [](char*& in, size_t& left, std::string& out) {
        // Skip the whole character: its UTF-8 length is told by its first byte.
        const auto first = static_cast<unsigned char>(*in);
        const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        // A character cut off at the end of the input may announce more bytes than are left;
        // without this limit, left would wrap around.
        const size_t skipped = length < left ? length : left;
        out += '?';
        in += skipped;
        left -= skipped;
        return true;
    });
    return cp932;
}

} // namespace platform
