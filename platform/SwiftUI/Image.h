#pragma once
#include "View.h"

#include <Foundation/NSBundle.h>

namespace SwiftUI {

struct ImageContent : ViewContent {
    enum class Source { asset, systemSymbol };
    Source source = Source::asset;
    std::string name;
    void dump(nlohmann::json& out) const override;
};

// A picture: `Image("Logo")` is the asset of that name in the main bundle,
// `Image::system("gear")` the system symbol of that name.
struct Image : View {
    explicit Image(std::string assetName);
    static Image system(std::string symbolName);

  private:
    Image(ImageContent::Source source, std::string name);
};

// Where an asset's picture lies in a bundle (a PNG named after the asset); none when absent.
std::optional<URL> imageAssetURL(const NSBundle& bundle, const std::string& assetName);

} // namespace SwiftUI
