#pragma once
// A player view on its own in a view graph, on a fresh run loop whose
// simulated clock the tests move, as the console's `advance` does.
#include "MovieFiles.h"

#include <AVKit/MovieDecoder.h>
#include <AVKit/VideoPlayer.h>
#include <SwiftUI/ViewGraph.h>

#include <stdexcept>

class PlayerFixture {
  public:
    explicit PlayerFixture(const std::filesystem::path& movie) {
        RunLoop::setMain(&loop_);
        player_ = std::make_shared<AVPlayer>(URL::fileURLWithPath(movie));
        graph_ = std::make_unique<SwiftUI::ViewGraph>(VideoPlayer(player_), SwiftUI::Environment{});
        settle();
    }
    ~PlayerFixture() {
        graph_.reset();
        player_.reset();
        loop_.runUntilIdle();
        RunLoop::setMain(nullptr);
    }

    void settle() {
        for (int i = 0; i < 100; ++i) {
            loop_.runUntilIdle();
            if (!graph_->needsUpdate()) break;
            graph_->update();
        }
    }
    void advance(double seconds) {
        loop_.advanceTime(seconds);
        settle();
    }
    bool tap(const std::string& label) {
        auto* control = graph_->control(label);
        if (!control) return false;
        control->view().content()->activate(*control);
        settle();
        return true;
    }
    // A tap on the picture itself.
    void tapPicture() {
        auto* node = graph_->root();
        node->view().content()->activate(*node);
        settle();
    }

    AVPlayer& player() { return *player_; }
    nlohmann::json dumped() { return graph_->dump()["player"]; }
    bool controlsShown() { return dumped()["controls"] == true; }
    // The labels of the player's controls, in tree order.
    std::vector<std::string> controls() {
        std::vector<std::string> out;
        for (auto* n :
             graph_->find([](const SwiftUI::GraphNode& n) { return n.view().type() == "PlayerControl"; }))
            out.push_back(n->labelText());
        return out;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (auto* n :
             graph_->find([this](const SwiftUI::GraphNode& n) { return n.parent() == graph_->root(); }))
            if (!n->text().empty()) out.push_back(n->text());
        return out;
    }

  private:
    RunLoop loop_;
    std::shared_ptr<AVPlayer> player_;
    std::unique_ptr<SwiftUI::ViewGraph> graph_;
};

// The movie's pictures as the decoder gives them, one after another from the start.
class ReferenceFrames {
  public:
    ReferenceFrames() : decoder_(MovieDecoder::open(bundledMovie().string(), nullptr)) {
        if (!decoder_) throw std::runtime_error("the bundled movie does not open");
    }
    const MovieInfo& info() const { return decoder_->info(); }
    // The picture shown at `time`: the last one at or before it. Times must not go back.
    std::shared_ptr<const VideoFrame> at(double time) {
        while (true) {
            MovieDecoder::Picture next;
            if (pending_) {
                next = std::move(*pending_);
                pending_.reset();
            } else if (!decoder_->next(next)) {
                return last_;
            }
            if (next.time > time + 1e-6 && last_) {
                pending_ = std::move(next);
                return last_;
            }
            last_ = decoder_->convert(next);
        }
    }

  private:
    std::unique_ptr<MovieDecoder> decoder_;
    std::optional<MovieDecoder::Picture> pending_;
    std::shared_ptr<const VideoFrame> last_;
};
