// The decoder on the app's own movie and on broken ones.
#include "MovieFiles.h"

#include <AVKit/MovieDecoder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(MovieDecoder, ReadsTheBundledMoviesPicturesInOrderAtItsFrameRate) {
    std::string why;
    auto decoder = MovieDecoder::open(bundledMovie().string(), &why);
    ASSERT_TRUE(decoder) << why;
    const MovieInfo& info = decoder->info();
    EXPECT_GE(info.duration, 10);
    EXPECT_LE(info.duration, 20);
    ASSERT_GT(info.frameRate, 0);
    EXPECT_GT(info.width, 0);
    EXPECT_GT(info.height, info.width) << "the phone's screens stand upright";
    MovieDecoder::Picture picture;
    int count = 0;
    // Starting below zero lets the first picture, at time 0, pass the strictly increasing check.
    double previous = -1;
    while (decoder->next(picture)) {
        EXPECT_NEAR(picture.time, count / info.frameRate, 1e-3) << "picture " << count;
        EXPECT_GT(picture.time, previous);
        previous = picture.time;
        ++count;
    }
    // The count must be duration times rate, rounded to the nearest whole, e.g. 15 s at 30 fps
    // gives 450 pictures.
    EXPECT_EQ(count, static_cast<int>(std::lround(info.duration * info.frameRate)));
    // Once next has returned false, it must keep returning false.
    EXPECT_FALSE(decoder->next(picture)) << "the end stays the end";
}

TEST(MovieDecoder, ConvertsToOpaquePixelsOfTheMoviesSize) {
    auto decoder = MovieDecoder::open(bundledMovie().string(), nullptr);
    ASSERT_TRUE(decoder);
    MovieDecoder::Picture picture;
    ASSERT_TRUE(decoder->next(picture));
    auto frame = decoder->convert(picture);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, decoder->info().width);
    EXPECT_EQ(frame->height, decoder->info().height);
    // Rows may be padded, so the buffer need only cover stride times height bytes.
    ASSERT_GE(frame->pixels.size(),
              static_cast<std::size_t>(frame->stride) * static_cast<std::size_t>(frame->height));
    // Samples every 997th pixel, a step of 3988 bytes; the top byte of each 32-bit value, read in
    // host order, must be 0xff for the pixel to be opaque.
    for (std::size_t i = 0; i < frame->pixels.size(); i += std::size_t{4} * 997) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, &frame->pixels[i], 4);
        ASSERT_EQ(pixel >> 24, 0xffu) << "pixel at byte " << i;
    }
}

// After a seek, decoding starts at a key frame no later than the time asked for.
TEST(MovieDecoder, SeeksToAKeyFrameAtOrBeforeTheTime) {
    auto decoder = MovieDecoder::open(bundledMovie().string(), nullptr);
    ASSERT_TRUE(decoder);
    MovieDecoder::Picture picture;
    // Seeks go back (7 to 2), to the very start, and near the end, all on one decoder.
    for (double to : {7.0, 2.0, 0.0, 14.9}) {
        SCOPED_TRACE(to);
        decoder->seek(to);
        ASSERT_TRUE(decoder->next(picture));
        // The first picture after a seek may come before the target but never after it.
        EXPECT_LE(picture.time, to + 1e-6);
        while (picture.time < to - 1e-6)
            ASSERT_TRUE(decoder->next(picture));
        // Decoding on from the key frame must land within one frame period of the target, e.g.
        // 1/30 s at 30 fps.
        EXPECT_NEAR(picture.time, to, 1 / decoder->info().frameRate);
    }
}

// Every bad case is written over the same path; open must return nothing and fill in a reason, as
// it must for a path that does not exist.
TEST(MovieDecoder, RefusesBrokenMoviesWithAReason) {
    TempFolder folder;
    for (const BadMovie& bad : badMovies()) {
        SCOPED_TRACE(bad.name);
        auto path = folder.path() / "movie.m4v";
        writeFile(path, bad.bytes());
        std::string why;
        EXPECT_FALSE(MovieDecoder::open(path.string(), &why));
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    EXPECT_FALSE(MovieDecoder::open((folder.path() / "missing.m4v").string(), &why));
    EXPECT_FALSE(why.empty());
}

} // namespace
