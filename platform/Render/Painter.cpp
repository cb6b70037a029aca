/*
 * Turns a display list into cairo drawing. paint hands each item to ItemPainter through std::visit
 * and keeps a stack of opacities, so that PushOpacity and PopOpacity become cairo groups painted
 * with alpha. rasterizeInto sizes an ARGB image at size times scale, reusing the target when the
 * pixel size matches, then clears it to the background and paints in points. rasterize and
 * writePng build on rasterizeInto, and writePng encodes the PNG in memory before replaceFile puts
 * it at the path.
 */
#include "Painter.h"
#include "ReplaceFile.h"
#include "Shapes.h"

#include <sys/mman.h>

#include <cmath>
#include <cstddef>
#include <memory>

namespace Render {

namespace {

void setColor(cairo_t* cr, const RGBA& c) {
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
}

// PushClip and PushOpacity each open a cairo_save that stays open until the matching pop, so clips
// and layers nest as the items do.
struct ItemPainter {
    cairo_t* cr;
    const PaintResources& resources;

    void operator()(const FillRect& item) const {
        setColor(cr, item.color);
        cairo_rectangle(cr, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
        cairo_fill(cr);
    }
    void operator()(const FillRoundedRect& item) const {
        setColor(cr, item.color);
        // A fresh path, so nothing left over from an earlier item is filled along with the shape.
        cairo_new_path(cr);
        roundedRectPath(cr, item.rect, item.radius, item.continuous);
        cairo_fill(cr);
    }
    void operator()(const DrawText& item) const { resources.text.draw(cr, item); }
    void operator()(const DrawImage& item) const {
        cairo_surface_t* picture = resources.images ? resources.images->picture(item.asset) : nullptr;
        // An asset that does not load, or an empty rect, draws nothing; the scale below divides
        // the rect by the picture's size.
        if (!picture || item.rect.width <= 0 || item.rect.height <= 0) return;
        double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        cairo_save(cr);
        cairo_translate(cr, item.rect.x, item.rect.y);
        // The picture's pixels are stretched to the rect: a 100 x 50 picture drawn into a 40 x 40
        // rect scales by 0.4 across and 0.8 down.
        cairo_scale(cr, item.rect.width / w, item.rect.height / h);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // After the scale this rectangle is in the picture's own units, so it covers exactly the
        // item's rect.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    void operator()(const DrawBitmap& item) const {
        const Bitmap& b = item.bitmap;
        if (!b.data || b.width <= 0 || b.height <= 0 || item.rect.width <= 0 || item.rect.height <= 0) return;
        // Cairo only reads the pixels; they stay the owner's.
        cairo_surface_t* picture = cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(b.data), CAIRO_FORMAT_ARGB32, b.width, b.height, b.stride);
        cairo_save(cr);
        cairo_translate(cr, item.rect.x, item.rect.y);
        cairo_scale(cr, item.rect.width / b.width, item.rect.height / b.height);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, b.width, b.height);
        cairo_fill(cr);
        cairo_restore(cr);
        // Destroying the wrapper does not free the pixels, which cairo never owned.
        cairo_surface_destroy(picture);
    }
    void operator()(const DrawSymbol& item) const { drawSymbol(cr, item); }
    void operator()(const StrokeLine& item) const {
        setColor(cr, item.color);
        cairo_set_line_width(cr, item.width);
        cairo_move_to(cr, item.from.x, item.from.y);
        cairo_line_to(cr, item.to.x, item.to.y);
        cairo_stroke(cr);
    }
    void operator()(const PushClip& item) const {
        cairo_save(cr);
        cairo_rectangle(cr, item.rect.x, item.rect.y, item.rect.width, item.rect.height);
        cairo_clip(cr);
    }
    void operator()(const PopClip&) const { cairo_restore(cr); }
    // A layer as big as the frame would be cleared and blended pixel by pixel:
    // it is clipped to its bounds first.
    void operator()(const PushOpacity& item) const {
        cairo_save(cr);
        cairo_rectangle(cr, item.bounds.x, item.bounds.y, item.bounds.width, item.bounds.height);
        cairo_clip(cr);
        // Everything drawn up to the matching PopOpacity goes into this group; paint then
        // composites the group with its opacity.
        cairo_push_group(cr);
    }
    // Closing a layer needs its opacity, and only paint keeps those, so paint closes layers
    // itself.
    void operator()(const PopOpacity&) const {}
};

// A frame's pixels in pages of their own, given back to the system with the
// frame: from the heap, a freed frame (12 MB for a phone at scale 3) stayed
// resident under the small blocks allocated after it, and the next frame was
// placed beside it.
Surface newFrameImage(int width, int height) {
    // Cairo's stride keeps rows aligned as cairo expects, so stride times height covers the whole
    // image. A width cairo refuses gives a stride that is not positive, and then no mapping is
    // made.
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    std::size_t bytes =
        stride > 0 && height > 0 ? static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) : 0;
    // Anonymous pages come zero-filled from the system.
    void* pixels =
        bytes ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : MAP_FAILED;
    // Cairo's own allocation, or its error surface for a size it cannot take.
    if (pixels == MAP_FAILED) return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    Surface surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                        CAIRO_FORMAT_ARGB32, width, height, stride));
    struct Mapping {
        void* pixels;
        std::size_t bytes;
    };
    // Cairo identifies user data by the key's address, not its contents, so one static key serves
    // every frame.
    static const cairo_user_data_key_t mapping = {};
    auto release = [](void* data) {
        auto* m = static_cast<Mapping*>(data);
        munmap(m->pixels, m->bytes);
        delete m;
    };
    // The unique_ptr keeps the mapping record until cairo takes it, so the record is deleted if
    // attaching fails.
    auto owner = std::make_unique<Mapping>(Mapping{pixels, bytes});
    // An error surface takes no data; it never held the pixels.
    if (cairo_surface_set_user_data(surface.get(), &mapping, owner.get(), release) == CAIRO_STATUS_SUCCESS)
        static_cast<void>(owner.release()); // the surface frees it now
    else
        munmap(pixels, bytes);
    return surface;
}

} // namespace

void paint(cairo_t* cr, const DisplayList& list, const PaintResources& resources) {
    ItemPainter painter{cr, resources};
    std::vector<double> opacities; // of the open layers
    for (auto& item : list.items) {
        // A PushOpacity is recorded here and also drawn below, where ItemPainter opens its clip
        // and group.
        if (auto* push = std::get_if<PushOpacity>(&item)) opacities.push_back(push->opacity);
        if (std::holds_alternative<PopOpacity>(item)) {
            if (opacities.empty()) continue; // unbalanced: nothing to close
            // The group is composited at its opacity, and the restore then undoes the save and
            // clip made by PushOpacity.
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, opacities.back());
            cairo_restore(cr);
            opacities.pop_back();
            continue;
        }
        std::visit(painter, item);
    }
    // Layers still open at the end are closed the same way, innermost first, so each save made by
    // PushOpacity is restored.
    while (!opacities.empty()) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacities.back());
        cairo_restore(cr);
        opacities.pop_back();
    }
}

void rasterizeInto(Surface& target, const DisplayList& list, const PaintResources& resources) {
    // Pixel size from points: a 390 x 844 point list at scale 3 gives 1170 x 2532 pixels.
    int width = static_cast<int>(std::lround(list.size.width * list.scale));
    int height = static_cast<int>(std::lround(list.size.height * list.scale));
    // A missing target, or one of another pixel size, is replaced; a target of the same size is
    // drawn over.
    if (!target || cairo_image_surface_get_width(target.get()) != width ||
        cairo_image_surface_get_height(target.get()) != height)
        target = newFrameImage(width, height);
    cairo_t* cr = cairo_create(target.get());
    setColor(cr, Palette::background);
    // SOURCE replaces the old frame's pixels outright, alpha included; OVER is set back before the
    // items are drawn.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, list.scale, list.scale);
    paint(cr, list, resources);
    cairo_destroy(cr);
    // Flushed so the pixels are complete for whoever reads the image next.
    cairo_surface_flush(target.get());
}

Surface rasterize(const DisplayList& list, const PaintResources& resources) {
    Surface surface;
    rasterizeInto(surface, list, resources);
    return surface;
}

std::string writePng(const DisplayList& list, const PaintResources& resources,
                     const std::filesystem::path& path) {
    Surface surface = rasterize(list, resources);
    // For a size cairo refuses, rasterize returns cairo's error surface, and its status gives the
    // reason.
    if (auto status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS)
        return std::string("cannot draw the screen: ") + cairo_status_to_string(status);
    std::string png;
    // Cairo hands the PNG over in chunks, each appended to png, so replaceFile writes the whole
    // encoded file at once.
    auto append = [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (auto status = cairo_surface_write_to_png_stream(surface.get(), append, &png);
        status != CAIRO_STATUS_SUCCESS)
        return std::string("cannot encode the screen: ") + cairo_status_to_string(status);
    return replaceFile(path, png);
}

} // namespace Render
