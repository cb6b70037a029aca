#pragma once
// The pictures of a bundle's image assets, read once and kept. An asset's
// size in points is its picture's size in pixels.
#include <Layout/TextMeasurer.h>

#include <Foundation/NSBundle.h>

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

namespace Render {

class AssetImages final : public Layout::ImageMeasurer {
  public:
    explicit AssetImages(std::shared_ptr<NSBundle> bundle) : bundle_(std::move(bundle)) {}
    ~AssetImages() override;
    AssetImages(const AssetImages&) = delete;
    AssetImages& operator=(const AssetImages&) = delete;

    std::optional<Layout::Size> assetSize(const std::string& name) const override;
    // Null when the bundle has no such asset or its file is not a readable PNG.
    cairo_surface_t* picture(const std::string& name) const;

  private:
    std::shared_ptr<NSBundle> bundle_;
    mutable std::map<std::string, cairo_surface_t*, std::less<>> pictures_; // null: looked for, absent
};

} // namespace Render
