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

// Each window adds its creation here as it arrives, in the order above.
void Create_All_Windows(const std::string& app_dir) {
    // The main window first: its creation runs the start-up the others rely on.
    FTessavoFirmWare = new TFTessavoFirmWare(app_dir);
    FNew_Project = new TFNew_Project();
    FOpenConf = new TFOpenConf();
    FAbout = new TFAbout();
    FSoftOptions = new TFSoftOptions();
    FParGen = new TFParGen();
    FCobIDAccess = new TFCobIDAccess();
    FBoot = new TFBoot();
}

void Destroy_All_Windows() {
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
