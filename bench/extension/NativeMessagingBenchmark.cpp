// Native messages through the extension host: read from the input, framing,
// JSON to object values, the request envelope and delivery to the handler.
// Goals on one core: at least 1,000,000 small (~100 byte) messages per second,
// and at least 500 MB/s for large (~1 MiB) ones.
#include "SafariWebExtensionHandler.h"

#include "NativeMessaging/Host.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace nativemessaging;

namespace {

std::string frame(const std::string& body) {
    std::string bytes(4, '\0');
    auto length = static_cast<std::uint32_t>(body.size());
    std::memcpy(bytes.data(), &length, 4);
    return bytes + body;
}

std::string smallMessage(int i) {
    return R"({"message":{"message":"getSettings","id":)" + std::to_string(10000 + i) +
           R"(,"tab":{"id":17,"url":"https://www.youtube.com/watch?v=abcd"}}})";
}

// Page text: mostly ASCII, some escapes and some non-ASCII letters.
std::string largeTextMessage(int i) {
    std::string text;
    while (text.size() < (1 << 20))
        text += "Vidéo suivante : \\\"Quillbarrow\\\" – lecture automatique désactivée.\\n";
    return R"({"message":{"message":"savePage","id":)" + std::to_string(i) + R"(,"text":")" + text + "\"}}";
}

// Many small records, as a list of videos with their state.
std::string largeStructuredMessage(int i) {
    std::string list;
    for (int n = 0; list.size() < (1 << 20); ++n) {
        if (n) list += ',';
        list.append(R"({"id":")")
            .append(std::to_string(n))
            .append(R"(","title":"Some video title","seconds":)");
        list.append(std::to_string(n % 3600)).append(R"(,"watched":false,"progress":0.25})");
    }
    return R"({"message":{"message":"saveList","id":)" + std::to_string(i) + R"(,"videos":[)" + list + "]}}";
}

void serveStream(benchmark::State& state, const std::string& stream, std::int64_t messages) {
    SafariWebExtensionHandler handler;
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        MemorySource input(stream, std::size_t{64} * 1024); // as a pipe hands it over
        int status = serveNativeMessages(input, sink, sink, handler, "bench");
        benchmark::DoNotOptimize(status);
    }
    std::fclose(sink);
    state.SetItemsProcessed(state.iterations() * messages);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}

template <class Make> std::string streamOf(int count, Make make) {
    std::string stream;
    for (int i = 0; i < count; ++i)
        stream += frame(make(i));
    return stream;
}

void SmallMessages(benchmark::State& state) {
    static const std::string stream = streamOf(10000, smallMessage);
    serveStream(state, stream, 10000);
}

void LargeTextMessages(benchmark::State& state) {
    static const std::string stream = streamOf(16, largeTextMessage);
    serveStream(state, stream, 16);
}

void LargeStructuredMessages(benchmark::State& state) {
    static const std::string stream = streamOf(16, largeStructuredMessage);
    serveStream(state, stream, 16);
}

BENCHMARK(SmallMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeTextMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeStructuredMessages)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
