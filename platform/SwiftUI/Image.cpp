/*
 * Builds Image views whose content records where the picture comes from, an asset or a system
 * symbol. The content dumps the name under a key that names that source.
 */
#include "Image.h"

namespace SwiftUI {

void ImageContent::dump(nlohmann::json& out) const {
    // An asset dumps as "asset", a system symbol as "systemName".
    out[source == Source::asset ? "asset" : "systemName"] = name;
}

namespace {
std::shared_ptr<ImageContent> picture(ImageContent::Source source, std::string name) {
    auto content = std::make_shared<ImageContent>();
    content->source = source;
    content->name = std::move(name);
    return content;
}
} // namespace

Image::Image(ImageContent::Source source, std::string name)
    : View("Image", picture(source, std::move(name))) {}

Image::Image(std::string assetName) : Image(ImageContent::Source::asset, std::move(assetName)) {}

Image Image::system(std::string symbolName) {
    return Image(ImageContent::Source::systemSymbol, std::move(symbolName));
}

std::optional<URL> imageAssetURL(const NSBundle& bundle, const std::string& assetName) {
    // Looks up "<assetName>.png" in the given bundle.
    return bundle.URLForResource(assetName, "png");
}

} // namespace SwiftUI
