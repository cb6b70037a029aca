/*
 * Loads each named asset's PNG from the bundle into a cairo image surface on first request and
 * caches it in pictures_. A name that could not be loaded is cached as null, so it is never looked
 * up again. assetSize goes through picture, so measuring an asset also loads it.
 */
#include "AssetImages.h"

#include <SwiftUI/Image.h>

namespace Render {

AssetImages::~AssetImages() {
    for (auto& [name, surface] : pictures_)
        if (surface) cairo_surface_destroy(surface);
}

cairo_surface_t* AssetImages::picture(const std::string& name) const {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    cairo_surface_t* surface = nullptr;
    if (auto url = bundle_ ? SwiftUI::imageAssetURL(*bundle_, name) : std::nullopt) {
        surface = cairo_image_surface_create_from_png(url->path().c_str());
        // cairo returns an error surface rather than null when the file cannot be read, so the
        // status is checked and that surface destroyed.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    pictures_.emplace(name, surface);
    return surface;
}

std::optional<Layout::Size> AssetImages::assetSize(const std::string& name) const {
    cairo_surface_t* surface = picture(name);
    if (!surface) return std::nullopt;
    return Layout::Size{static_cast<double>(cairo_image_surface_get_width(surface)),
                        static_cast<double>(cairo_image_surface_get_height(surface))};
}

} // namespace Render
