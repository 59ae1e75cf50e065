#include "app/UWindows.h"

#include "app/UTessavoFirmWare.h"
#include "project/UNew_Project.h"
#include "project/UOpenConf.h"

TFTessavoFirmWare* FTessavoFirmWare = nullptr;
TFNew_Project* FNew_Project = nullptr;
TFOpenConf* FOpenConf = nullptr;
TFAbout* FAbout = nullptr;
TFSoftOptions* FSoftOptions = nullptr;
TFParGen* FParGen = nullptr;
TFCobIDAccess* FCobIDAccess = nullptr;
TFBoot* FBoot = nullptr;

// Each window adds its creation here as it arrives, in the order above.
void Create_All_Windows(const std::string& app_dir) {
    // The main window first: its creation runs the start-up the others rely on.
    FTessavoFirmWare = new TFTessavoFirmWare(app_dir);
    FNew_Project = new TFNew_Project();
    FOpenConf = new TFOpenConf();
}

void Destroy_All_Windows() {
    delete FOpenConf;
    FOpenConf = nullptr;
    delete FNew_Project;
    FNew_Project = nullptr;
    delete FTessavoFirmWare;
    FTessavoFirmWare = nullptr;
}
