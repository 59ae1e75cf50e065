// The eight windows of the program, one instance each, kept until the end
// once created. A pointer is null until its window exists.
#pragma once

#include <string>

class TFTessavoFirmWare;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class TFCobIDAccess;
class TFBoot;

extern TFTessavoFirmWare* FTessavoFirmWare;
extern TFNew_Project* FNew_Project;
extern TFOpenConf* FOpenConf;
extern TFAbout* FAbout;
extern TFSoftOptions* FSoftOptions;
extern TFParGen* FParGen;
extern TFCobIDAccess* FCobIDAccess;
extern TFBoot* FBoot;

// Creates the main window (whose creation runs the start-up in app_dir), then
// the other seven in order.
void Create_All_Windows(const std::string& app_dir);
// Creates the main window only (the program's start): the others are created
// at their first showing, through the functions below, and kept, so their
// fields survive between showings.
void Create_Main_Window(const std::string& app_dir);

// The window, created now when the registry holds the main window and the
// window does not exist yet; null while neither does (a main window made on
// its own, in tests, opens nothing).
TFNew_Project* New_Project_Window();
TFOpenConf* Open_Conf_Window();
TFAbout* About_Window();
TFSoftOptions* Soft_Options_Window();
TFParGen* ParGen_Window();
TFCobIDAccess* CobID_Access_Window();
TFBoot* Boot_Window();
// Deletes them in reverse order and sets the pointers back to null (tests).
void Destroy_All_Windows();
