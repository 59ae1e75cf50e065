#include "gui/platform/Font_Preload.h"

#include <dlfcn.h>

Font_Preload::Font_Preload() {
    // Looked up in what is loaded already (Qt's own dependency), so that this
    // program neither names nor links the library itself. Its initialisation is
    // safe to run on any thread, and when Qt calls it later it returns at once.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init)
        Loader = std::thread([init] { init(); });
}

void Font_Preload::Finish() {
    if (Loader.joinable())
        Loader.join();
}
