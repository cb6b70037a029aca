/*
 * Finds the extension executable inside the built app's bundled plug-in.
 */
#include "ExtensionProcess.h"

std::filesystem::path builtExtension() {
    return buildDir() / "Quillbarrow.app/PlugIns/Quillbarrow_Extension.appex/Quillbarrow_Extension";
}
