#include "Fonts.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace Render {

namespace {

// The regular, italic and semibold faces of each family, where Debian installs
// them. The folders' caches that fc-cache keeps are read as they are; when
// they are stale, the folders are scanned again into the user's cache folder.
// No rule of the desktop's applies: the renderer sets hinting and
// antialiasing itself.
constexpr const char* fontSet = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/opentype/inter</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <acceptfont>
      <glob>/usr/share/fonts/opentype/inter/Inter-Regular.otf</glob>
      <glob>/usr/share/fonts/opentype/inter/Inter-Italic.otf</glob>
      <glob>/usr/share/fonts/opentype/inter/Inter-SemiBold.otf</glob>
      <glob>/usr/share/fonts/opentype/inter/Inter-SemiBoldItalic.otf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf</glob>
      <glob>/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf</glob>
    </acceptfont>
    <rejectfont><glob>*</glob></rejectfont>
  </selectfont>
</fontconfig>
)";

void install() {
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    // The files are named where they are; a sysroot from the environment
    // (FONTCONFIG_SYSROOT) would move them.
    FcConfigSetSysRoot(config, nullptr);
    bool loaded = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(fontSet), FcTrue) &&
                  FcConfigBuildFonts(config);
    FcFontSet* fonts = loaded ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    if (fonts && fonts->nfont > 0) FcConfigSetCurrent(config); // takes its own reference
    FcConfigDestroy(config);
}

} // namespace

void useAppFontSet() {
    static std::once_flag once;
    std::call_once(once, install);
}

} // namespace Render
