// The system's font configuration, loaded on a second thread while Qt sets up
// the application: the first text the main window measures otherwise waits
// for it (several milliseconds of configuration files read and parsed).
#pragma once

#include <thread>

class Font_Preload {
public:
    // Starts the load where the font configuration library is in the process;
    // does nothing otherwise.
    Font_Preload();
    // Waits for the load: call before the first font is looked up.
    void Finish();
    ~Font_Preload() { Finish(); }
    Font_Preload(const Font_Preload&) = delete;
    Font_Preload& operator=(const Font_Preload&) = delete;

private:
    std::thread Loader;
};
