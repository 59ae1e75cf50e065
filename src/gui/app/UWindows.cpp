/*
 * Holds the pointers to the program's eight windows and the functions that create and delete them.
 * The main window has to come first, because the accessors of the other seven create nothing while
 * its pointer is null. After that, an accessor makes its window on the first call and returns the
 * same object on later ones. Teardown deletes in the reverse order and nulls each pointer, so the
 * set can be created again afterwards.
 */
#include "gui/app/UWindows.h"

#include "gui/app/UTessavoFirmWare.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/options/UAbout.h"
#include "gui/options/USoftOptions.h"
#include "gui/pargen/UParGen.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "gui/update/UBoot.h"

TFTessavoFirmWare* FTessavoFirmWare = nullptr;
TFNew_Project* FNew_Project = nullptr;
TFOpenConf* FOpenConf = nullptr;
TFAbout* FAbout = nullptr;
TFSoftOptions* FSoftOptions = nullptr;
TFParGen* FParGen = nullptr;
TFCobIDAccess* FCobIDAccess = nullptr;
TFBoot* FBoot = nullptr;

namespace {

template <class Window> Window* On_First_Showing(Window*& window) {
    // The parameter is a reference to the global pointer itself, so a window made here is found by
    // the next call instead of being made twice.
    if (!window && FTessavoFirmWare)
        window = new Window();
    return window;
}

} // namespace

TFNew_Project* New_Project_Window() {
    return On_First_Showing(FNew_Project);
}
TFOpenConf* Open_Conf_Window() {
    return On_First_Showing(FOpenConf);
}
TFAbout* About_Window() {
    return On_First_Showing(FAbout);
}
TFSoftOptions* Soft_Options_Window() {
    return On_First_Showing(FSoftOptions);
}
TFParGen* ParGen_Window() {
    return On_First_Showing(FParGen);
}
TFCobIDAccess* CobID_Access_Window() {
    return On_First_Showing(FCobIDAccess);
}
TFBoot* Boot_Window() {
    return On_First_Showing(FBoot);
}

void Create_Main_Window(const std::string& app_dir) {
    // Its creation runs the start-up the others rely on.
    FTessavoFirmWare = new TFTessavoFirmWare(app_dir);
}

// Each window adds its creation here as it arrives, in the order above.
void Create_All_Windows(const std::string& app_dir) {
    Create_Main_Window(app_dir);
    New_Project_Window();
    Open_Conf_Window();
    About_Window();
    Soft_Options_Window();
    ParGen_Window();
    CobID_Access_Window();
    Boot_Window();
}

void Destroy_All_Windows() {
    // Deleting a pointer that is still null does nothing, so windows that were not shown need no
    // test here.
    delete FBoot;
    FBoot = nullptr;
    delete FCobIDAccess;
    FCobIDAccess = nullptr;
    delete FParGen;
    FParGen = nullptr;
    delete FSoftOptions;
    FSoftOptions = nullptr;
    delete FAbout;
    FAbout = nullptr;
    delete FOpenConf;
    FOpenConf = nullptr;
    delete FNew_Project;
    FNew_Project = nullptr;
    delete FTessavoFirmWare;
    FTessavoFirmWare = nullptr;
}
