// The eight windows of the program, one instance each, created at start in
// this order and kept until the end. A pointer is null until its window exists.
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
// Deletes them in reverse order and sets the pointers back to null (tests).
void Destroy_All_Windows();
