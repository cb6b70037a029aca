/*
 * Reads and writes whole files as byte strings, and builds the broken movies that the decoder and
 * player tests must refuse. Each BadMovie holds a function rather than bytes, so the bundled movie
 * is read only when a case's bytes are asked for, and read afresh on each call.
 */
#include "MovieFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file throws instead of returning an empty string, which would look like the
    // "empty" case.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    // Opening without append truncates, so each call replaces whatever the file held before.
    out << bytes;
}

namespace {
// The sample description names the codec by a four-letter code; one FFmpeg
// does not know leaves the track without a decoder.
std::string withUnknownCodec() {
    std::string movie = readFile(bundledMovie());
    // The search for the codec code starts at the sample description; if "stsd" is absent the
    // outer find starts at npos, also fails, and the throw fires.
    auto at = movie.find("avc1", movie.find("stsd"));
    if (at == std::string::npos) throw std::runtime_error("the movie's codec entry is not where expected");
    // Four bytes replace four, so every box size and offset stays valid and only the codec is
    // unknown.
    movie.replace(at, 4, "qbx9");
    return movie;
}
} // namespace

const std::vector<BadMovie>& badMovies() {
    static const std::vector<BadMovie> all{
        {"empty", [] { return std::string(); }},
        {"not a movie", [] { return std::string("Quillbarrow setup guide\nnot a movie at all\n"); }},
        {"cut in half",
         [] {
             std::string movie = readFile(bundledMovie());
             // Keeps the first half of the bytes, rounding down for an odd size.
             return movie.substr(0, movie.size() / 2);
         }},
        {"codec without decoder", withUnknownCodec},
    };
    return all;
}
