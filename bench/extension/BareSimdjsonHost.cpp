// The yardstick: the least a host can do with simdjson. It reads frames from
// standard input in large blocks and parses each message into simdjson's
// document, visiting every value once. Exits 1 on a message it cannot parse.
#include <simdjson.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

std::uint64_t visit(simdjson::dom::element e) {
    using simdjson::dom::element_type;
    std::uint64_t sum = 0;
    switch (e.type()) {
    case element_type::ARRAY: {
        simdjson::dom::array array;
        if (e.get(array) != simdjson::SUCCESS) return 0;
        for (simdjson::dom::element child : array)
            sum += visit(child);
        return sum + 1;
    }
    case element_type::OBJECT: {
        simdjson::dom::object object;
        if (e.get(object) != simdjson::SUCCESS) return 0;
        for (auto field : object)
            sum += field.key.size() + visit(field.value);
        return sum + 1;
    }
    case element_type::STRING:
        return e.get_string().value_unsafe().size();
    case element_type::INT64:
        return static_cast<std::uint64_t>(e.get_int64().value_unsafe());
    case element_type::UINT64:
        return e.get_uint64().value_unsafe();
    case element_type::DOUBLE:
        return e.get_double().value_unsafe() > 0 ? 1 : 0;
    case element_type::BOOL:
        return e.get_bool().value_unsafe() ? 1 : 0;
    case element_type::NULL_VALUE:
        break;
    }
    return 0;
}

class Input {
  public:
    // The next `n` bytes, with simdjson's padding readable past them; null at the end.
    const char* take(std::size_t n) {
        while (end_ - begin_ < n) {
            if (begin_ > 0) {
                std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
                end_ -= begin_;
                begin_ = 0;
            }
            if (capacity_ - end_ < kChunk) grow(std::max(capacity_ * 2, n + kChunk));
            ssize_t got = read(0, buffer_.get() + end_, capacity_ - end_);
            if (got <= 0) return nullptr;
            end_ += static_cast<std::size_t>(got);
        }
        const char* p = buffer_.get() + begin_;
        begin_ += n;
        return p;
    }

  private:
    static constexpr std::size_t kChunk = std::size_t{256} * 1024;
    void grow(std::size_t capacity) {
        auto bigger = std::make_unique<char[]>(capacity + simdjson::SIMDJSON_PADDING);
        std::memcpy(bigger.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        buffer_ = std::move(bigger);
        capacity_ = capacity;
    }
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0, begin_ = 0, end_ = 0;
};

} // namespace

int main() {
    Input input;
    simdjson::dom::parser parser;
    std::uint64_t total = 0;
    while (const char* prefix = input.take(4)) {
        std::uint32_t length;
        std::memcpy(&length, prefix, 4);
        const char* message = input.take(length);
        if (!message) return 1;
        simdjson::dom::element root;
        if (parser.parse(message, length, false).get(root) != simdjson::SUCCESS) return 1;
        total += visit(root);
    }
    return total == 42 ? 2 : 0; // the sum is used, so the visit can't be left out
}
