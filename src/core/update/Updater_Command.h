// The external updater: its parameter text and starting it.
#pragma once

#include "core/lang/ULanguage.h"
#include "core/platform/Program_Starter.h"

#include <array>
#include <memory>
#include <string>

// s_opt + the four option tokens ("FW "/"NO ", "FR "/"NO ", "PW "/"NO ",
// "PR "/"NO ") for option 0, 1 or 2; nothing appended for -1 (no selection).
std::string Update_Options(const std::string& s_opt, int option, bool read_back);

// The whole parameter text: the address of the fields ip (Address_To_Contact),
// " 2007 ", tokens, the quoted firmware path in master_dir and the quoted image
// path of `device` in project_dir.
std::string Updater_Parameter_Text(const std::array<std::string, 4>& ip, int option, bool read_back,
                                   const std::string& master_dir, const std::string& project_dir,
                                   int device);

// The firmware file the updater is given: master_dir/sim40518QLR.sim.
std::string Firmware_Path(const std::string& master_dir);

// True for the options whose tokens write the firmware ("FW").
bool Sends_Firmware(int option);
// True for the options whose tokens write the device image ("PW").
bool Sends_Image(int option);

// Said when the firmware to send does not exist, naming its path (text 657).
std::string Missing_Firmware_Text(const std::string& path, const Text_Table& texts);

// How the updater ended, in one sentence: finished (code 0), ended with code
// N, killed by a signal (texts 658 to 662).
std::string Updater_End_Text(const Program_End& end, const Text_Table& texts);

// Said when the updater to start does not exist, naming its path (text 664).
std::string Missing_Updater_Text(const std::string& path, const Text_Table& texts);

// Text 636 and, on a line of its own, what to check for address (text 666).
std::string Device_Not_Found_Text(const std::string& address, const Text_Table& texts);

// True when the updater says it did its work: exit code 0.
bool Updater_Succeeded(const Program_End& end);

// Said when the updater still runs at the wait limit (it is left running; text 663).
std::string Updater_Still_Running_Text(int seconds, const Text_Table& texts);

// project_dir/bin/bank_D0.bin for device 0, bank_D1.bin for any other.
std::string Device_Image_Path(const std::string& project_dir, int device);

// The whole command line, as the update log keeps it: the program quoted, a
// blank and the parameter text.
std::string Updater_Command_Line(const std::string& program, const std::string& parameter);

// app_dir + the updater's file name on this system.
std::string Updater_Program(const std::string& app_dir);
// The updater in the workspace when it is there, else the one beside the program.
std::string Updater_Program(const std::string& workspace_dir, const std::string& app_dir);
// The MASTER folder holding the firmware: the workspace's (master_dir) when
// the file is there, else MASTER beside the program when it is there, else
// master_dir (the updater then reports the missing file as before).
std::string Firmware_Master_Dir(const std::string& master_dir, const std::string& app_dir);

// Starts NomeSW with the parameter text Parameter through starter and returns
// at once; the caller watches for the end. Throws Start_Error with the path
// and the system's reason.
std::unique_ptr<Started_Program> Start_Program(Program_Starter& starter, const std::string& NomeSW,
                                               const std::string& Parameter, int tipo);
