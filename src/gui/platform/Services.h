// The platform services the windows use, each one swappable Service<T> so that
// tests can install a double. The core has none of them: its calls that talk
// to the outside take the service as an argument.
#pragma once

#include "core/platform/Echo_Client.h"
#include "core/platform/Http_Client.h"
#include "core/platform/Program_Starter.h"
#include "core/platform/Prompt.h"
#include "core/platform/Url_Opener.h"
#include "gui/platform/File_Chooser.h"

// Message boxes. Until the window layer installs its own (Install_Qt_Platform),
// a silent one answers No.
Prompt& Prompts();
// Installs a service (not owned); nullptr goes back to the program's own.
void Set_Prompts(Prompt* prompt);

// Until the window layer installs the real one, addresses are dropped.
Url_Opener& Urls();
void Set_Urls(Url_Opener* opener);

// The system's echo client (Icmp_Echo_Client) unless a test installs one.
Echo_Client& Echo();
void Set_Echo(Echo_Client* client);

// The system's HTTP client (System_Http_Client) unless a test installs one.
Http_Client& Http();
void Set_Http(Http_Client* client);

// The system's program starter (System_Program_Starter) unless a test installs one.
Program_Starter& Starter();
void Set_Starter(Program_Starter* starter);

// Save dialogs. Until the window layer installs its own, every request is cancelled.
File_Chooser& File_Choosers();
void Set_File_Chooser(File_Chooser* chooser);
