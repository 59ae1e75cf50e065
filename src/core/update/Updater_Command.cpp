#include "core/update/Updater_Command.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/platform/Command_Line.h"
#include "core/platform/Program_Starter.h"
#include "core/update/Send_Ping.h"

namespace {

constexpr char Updater_Port[] = "2007";
constexpr char Firmware_File[] = "sim40518QLR.sim";

} // namespace

std::string Update_Options(const std::string& s_opt, int option, bool read_back) {
    // Each token brings its own trailing blank, and NO holds the place of a step left out, so
    // options 0 to 2 give four tokens: option 2 with read_back gives NO NO PW PR.
    const std::string fr = read_back ? "FR " : "NO ";
    const std::string pr = read_back ? "PR " : "NO ";
    switch (option) {
    case 0:
        return s_opt + "FW " + fr + "PW " + pr;
    case 1:
        return s_opt + "FW " + fr + "NO " + "NO ";
    case 2:
        return s_opt + "NO " + "NO " + "PW " + pr;
    default:
        return s_opt;
    }
}

std::string Updater_Parameter_Text(const std::array<std::string, 4>& ip, int option, bool read_back,
                                   const std::string& master_dir, const std::string& project_dir,
                                   int device) {
    std::string text = Address_To_Contact(ip);
    text += std::string(" ") + Updater_Port + " ";
    text = Update_Options(text, option, read_back);
    text += Quote_Argument(Firmware_Path(master_dir)) + " ";
    text += Quote_Argument(Device_Image_Path(project_dir, device));
    return text;
}

std::string Device_Image_Path(const std::string& project_dir, int device) {
    return Path_Join(Path_Join(project_dir, "bin"), device == 0 ? "bank_D0.bin" : "bank_D1.bin");
}

std::string Firmware_Path(const std::string& master_dir) {
    return Path_Join(master_dir, Firmware_File);
}

bool Sends_Firmware(int option) {
    // Asks the token text itself, so the answer cannot drift from what is sent; read_back does not
    // touch the first token.
    return Update_Options("", option, false).starts_with("FW ");
}

bool Sends_Image(int option) {
    return Update_Options("", option, false).find("PW ") != std::string::npos;
}

std::string Missing_Firmware_Text(const std::string& path, const Text_Table& texts) {
    return texts.Txt(657, {path});
}

std::string Updater_End_Text(const Program_End& end, const Text_Table& texts) {
    switch (end.How) {
    case Program_End::Kind::Exited:
        if (end.Value == 0)
            return texts.Txt(658);
        return texts.Txt(659, {std::to_string(end.Value)});
    case Program_End::Kind::Signalled: {
        const std::string name = Signal_Name(end.Value);
        return name.empty() ? texts.Txt(661, {std::to_string(end.Value)})
                            : texts.Txt(660, {std::to_string(end.Value), name});
    }
    case Program_End::Kind::Unknown:
        break;
    }
    return texts.Txt(662);
}

std::string Missing_Updater_Text(const std::string& path, const Text_Table& texts) {
    return texts.Txt(664, {path});
}

std::string Device_Not_Found_Text(const std::string& address, const Text_Table& texts) {
    return texts.Txt(636) + "\n" + texts.Txt(666, {address});
}

bool Updater_Succeeded(const Program_End& end) {
    return end.How == Program_End::Kind::Exited && end.Value == 0;
}

std::string Updater_Command_Line(const std::string& program, const std::string& parameter) {
    return Quote_Argument(program) + " " + parameter;
}

std::string Updater_Still_Running_Text(int seconds, const Text_Table& texts) {
    return texts.Txt(663, {std::to_string(seconds)});
}

std::string Updater_Program(const std::string& app_dir) {
#ifdef _WIN32
    return Path_Join(app_dir, "TCP_40518QLR_Update.exe");
#else
    return Path_Join(app_dir, "TCP_40518QLR_Update");
#endif
}

std::string Updater_Program(const std::string& workspace_dir, const std::string& app_dir) {
    const std::string own = Updater_Program(workspace_dir);
    // An empty workspace_dir goes straight to the program's folder.
    return !workspace_dir.empty() && File_Exists(own) ? own : Updater_Program(app_dir);
}

std::string Firmware_Master_Dir(const std::string& master_dir, const std::string& app_dir) {
    // An empty master_dir is returned as it is, without a look beside the program.
    if (master_dir.empty() || File_Exists(Path_Join(master_dir, Firmware_File)))
        return master_dir;
    const std::string beside = Path_Join(app_dir, "MASTER");
    return File_Exists(Path_Join(beside, Firmware_File)) ? beside : master_dir;
}

std::unique_ptr<Started_Program> Start_Program(Program_Starter& starter, const std::string& NomeSW,
                                               const std::string& Parameter, int tipo) {
    // Only 0 (shown) is ever passed: the updater opens its own window as usual.
    (void)tipo;
    return starter.Start(NomeSW, Parameter);
}
