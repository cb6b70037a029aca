#pragma once
// The cairo back end of the display list: into any cairo context (the
// window's), into an image at the list's scale, or into a PNG file.
#include "AssetImages.h"
#include "DisplayList.h"
#include "PangoText.h"

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Render {

struct PaintResources {
    const PangoText& text;
    const AssetImages* images = nullptr; // none: asset pictures are left out
};

// Draws the items in points; the caller has set up the context's scale.
void paint(cairo_t* cr, const DisplayList& list, const PaintResources& resources);

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The frame as an ARGB image of size x scale pixels on the white of the screen.
Surface rasterize(const DisplayList& list, const PaintResources& resources);
// The same into `target`, made again only when its pixel size changes: a new
// frame of a phone at scale 3 is 12 MB the system would have to clear first.
void rasterizeInto(Surface& target, const DisplayList& list, const PaintResources& resources);

// Writes the frame as a PNG in place of whatever file stands at `path` (see
// replaceFile); the reason when it could not, empty on success.
std::string writePng(const DisplayList& list, const PaintResources& resources,
                     const std::filesystem::path& path);

} // namespace Render
