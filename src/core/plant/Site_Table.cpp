/*
 * Turns a CSV table into configuration changes, and configurations back into such a table. An
 * import first parses all bytes, then for each line finds and locks the folder or template, lays
 * the cells over its parameters and checks the result. Only after the last line passes are new
 * folders made and the texts of all files handed to one Write_Files_Atomic call; an exception in
 * that part takes the new folders away and is thrown on. Reader and writer share the column names,
 * "none" and the bit rate labels, so a change to one of these affects both.
 */
#include "core/plant/Site_Table.h"

#include "core/base/Text_Format.h"
#include "core/base/Write_Bound.h"
#include "core/base/Xml_Util.h"
#include "core/pargen/ParGen_Check.h"
#include "core/plant/Plant_Survey.h"
#include "core/platform/File_Lock.h"
#include "core/platform/File_Write.h"
#include "core/project/Configuration_Lock.h"
#include "core/project/Projects.h"
#include "core/table/Table_Readers.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

// In the order of enum Site_Column, since the enum's values index this array and the cells of a
// line.
const std::array<const char*, Site_Column_Count> Site_Column_Names{
    "Name",    "D0_Address", "D0_Mask",     "D0_Gateway", "D0_Bit_Rate", "D1_Address",
    "D1_Mask", "D1_Gateway", "D1_Bit_Rate", "Filter",     "Template"};

namespace {

// Distances from a device's address column, for Site_Device_Column: device 1 with Gateway_Offset
// gives 5 + 2 = 7, Site_D1_Gateway.
constexpr size_t Mask_Offset = 1, Gateway_Offset = 2, Bit_Rate_Offset = 3;
constexpr char No_Gateway[] = "none";

bool Equal_Without_Case(std::string_view a, std::string_view b) {
    return Upper_A_To_Z(std::string(a)) == Upper_A_To_Z(std::string(b));
}

// "a.b.c.d" as its four fields, trimmed; nullopt for any other count.
std::optional<std::array<std::string, 4>> Address_Fields(std::string_view text) {
    // Only the shape is checked here: "..." passes as four empty fields, and Check_Addresses
    // judges the contents after the cells are applied.
    std::array<std::string, 4> out;
    for (size_t f = 0; f < 4; ++f) {
        const size_t dot = text.find('.');
        // A dot must follow each of the first three fields and none may follow the last: "10.0.1"
        // fails at f = 2, "10.0.1.5.6" at f = 3.
        if ((dot == std::string_view::npos) != (f == 3))
            return std::nullopt;
        out[f] = std::string(Trim(text.substr(0, dot)));
        text = f == 3 ? std::string_view() : text.substr(dot + 1);
    }
    return out;
}

// The index in Baud_Rate_Table, -1 for "DIP", nullopt for neither.
std::optional<int> Bit_Rate_Index(std::string_view text) {
    // DIP is no entry of the table, so it gets a value no index can have. Callers must test the
    // optional first and the sign after.
    if (Equal_Without_Case(text, "DIP"))
        return -1;
    for (size_t b = 0; b < Baud_Rate_Table.size(); ++b)
        if (Equal_Without_Case(text, Baud_Rate_Table[b].Label))
            return static_cast<int>(b);
    return std::nullopt;
}

// Why a cell cannot be taken; "" when it can (or is blank).
std::string Cell_Problem(size_t column, const std::string& cell) {
    // Blank passes in any column, as it means "keep"; Read_Site_Table refuses a blank Name itself
    // before it asks here.
    if (cell.empty())
        return "";
    switch (column) {
    case Site_D0_Address:
    case Site_D0_Mask:
    case Site_D1_Address:
    case Site_D1_Mask:
        return Address_Fields(cell) ? "" : "not an address A.B.C.D";
    case Site_D0_Gateway:
    case Site_D1_Gateway:
        return Equal_Without_Case(cell, No_Gateway) || Address_Fields(cell)
                   ? ""
                   : "not an address A.B.C.D nor \"none\"";
    case Site_D0_Bit_Rate:
    case Site_D1_Bit_Rate:
        return Bit_Rate_Index(cell) ? "" : "not a bit rate such as 250K, nor DIP";
    case Site_Filter:
        return Equal_Without_Case(cell, "positive") || Equal_Without_Case(cell, "negative")
                   ? ""
                   : "a filter is positive or negative";
    case Site_Name:
    case Site_Template:
        // A leading dot hides a folder from the configurations listed.
        return Leaves_Projects_Folder(cell) || cell[0] == '.' ? "not a configuration's name" : "";
    }
    return "";
}

std::string Quoted_Cell(const std::string& cell) {
    // A cell with a comma, quote or line end is enclosed and its quotes doubled: 5" pipe becomes
    // "5"" pipe". Others go out as they are.
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string out = "\"";
    for (const char c : cell)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

// The folder of projects_dir that name stands for, letter case aside; "" for none.
std::string Existing_Name(const std::vector<std::string>& names, const std::string& name) {
    // The answer is the name as the folder spells it, not as the table does, so paths and lock
    // keys built from it agree.
    const int i = Search_Open_Conf(names, name);
    return i < 0 ? "" : names[static_cast<size_t>(i)];
}

// One line of the table worked out in full, so that the writing part needs no further decision
// that could refuse a line.
struct Planned_Change {
    std::string Name; // the folder's name
    bool Create = false;
    General_Parameters Parameters;
    std::string Template_Dir; // tables copied from here when created; "": none
};

} // namespace

std::vector<Site_Line> Read_Site_Table(std::string_view bytes) {
    // Maps a field's position to its Site_Column: a header of "Name,Filter" gives {0, 9}, so the
    // second field of a line lands in Cells[9].
    std::vector<size_t> column_of;
    std::vector<Site_Line> out;
    std::map<std::string, int> seen; // name key -> line
    bool header = true;
    Read_Csv_Records(bytes, [&](std::vector<std::string>& fields, int line) {
        if (header) {
            header = false;
            column_of = Csv_Header_Columns(fields, Site_Column_Names, line);
            if (std::find(column_of.begin(), column_of.end(), size_t{Site_Name}) == column_of.end())
                throw Table_Read_Error(line, "the header names no Name column");
            return;
        }
        // Fewer fields are fine, as the cells left out stay blank. More would read past the end of
        // column_of.
        if (fields.size() > column_of.size())
            throw Table_Read_Error(line, std::to_string(fields.size()) +
                                             " fields, the header names " +
                                             std::to_string(column_of.size()));
        Site_Line site{line, {}};
        for (size_t f = 0; f < fields.size(); ++f)
            site.Cells[column_of[f]] = std::string(Trim(std::string_view(fields[f])));
        if (site.Cells[Site_Name].empty())
            throw Table_Read_Error(line, "no Name");
        for (size_t c = 0; c < Site_Column_Count; ++c) {
            const std::string problem = Cell_Problem(c, site.Cells[c]);
            if (!problem.empty())
                throw Table_Read_Error(line, std::string(Site_Column_Names[c]) + " \"" +
                                                 site.Cells[c] + "\": " + problem);
        }
        // emplace leaves an existing entry alone, so on a repeated name at->second is still the
        // line that gave it first. The folded key makes "Pump" and "PUMP" the same name.
        const auto [at, fresh] = seen.emplace(Upper_A_To_Z(site.Cells[Site_Name]), line);
        if (!fresh)
            throw Table_Read_Error(line, site.Cells[Site_Name] + " is on line " +
                                             std::to_string(at->second) + " too");
        out.push_back(std::move(site));
    });
    return out;
}

General_Parameters Apply_Site_Line(const General_Parameters& base, const Site_Line& line) {
    General_Parameters gp = base;
    for (int d = 0; d < 2; ++d) {
        Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(d)];
        const auto cell = [&](size_t offset) -> const std::string& {
            return line.Cells[Site_Device_Column(d, offset)];
        };
        // A blank cell has no dots and yields nullopt, which leaves the value from base; the mask
        // and gateway work the same way.
        if (const auto ip = Address_Fields(cell(0)))
            eth.IP = *ip;
        if (const auto sm = Address_Fields(cell(Mask_Offset)))
            eth.SM = *sm;
        // Only the use of the gateway is switched off; the address in GAT stays as base had it.
        if (Equal_Without_Case(cell(Gateway_Offset), No_Gateway))
            eth.Enable_GAT = false;
        else if (const auto gat = Address_Fields(cell(Gateway_Offset))) {
            eth.GAT = *gat;
            eth.Enable_GAT = true;
        }
        // A rate also turns DIP off, while DIP keeps the stored index: *rate = -1 sets the flag
        // and skips the assignment below it.
        if (const auto rate = Bit_Rate_Index(cell(Bit_Rate_Offset))) {
            (d == 0 ? gp.Baud_Dip_C0 : gp.Baud_Dip_C1) = *rate < 0;
            if (*rate >= 0)
                (d == 0 ? gp.Boud0 : gp.Boud1) = *rate;
        }
    }
    // Anything but "positive" would count as negative, so this relies on Read_Site_Table having
    // let through only the two words.
    if (!line.Cells[Site_Filter].empty())
        gp.Positive = Equal_Without_Case(line.Cells[Site_Filter], "positive");
    return gp;
}

Site_Import Import_Site_Table(const Workspace& workspace, const std::string& csv_path,
                              const Text_Table& texts) {
    return Import_Site_Table_Bytes(workspace, Read_File_Limited(csv_path, Max_Site_Table_Bytes),
                                   texts);
}

Site_Import Import_Site_Table_Bytes(const Workspace& workspace, std::string_view bytes,
                                    const Text_Table& texts) {
    const std::vector<Site_Line> lines = Read_Site_Table(bytes);
    // Listed once, before any folder is made: a line cannot take as its template a configuration
    // that another line of the same table creates.
    const std::vector<std::string> names = Load_Existing_Configuration(workspace.Projects_Dir);
    // Every configuration to change is held from its reading to its writing.
    std::map<std::string, std::unique_ptr<Configuration_Lock>> locks;
    // Takes each lock once and keeps it until the import ends, as several lines may name the same
    // template. The key is the folder's name.
    auto lock = [&](const std::string& name) {
        if (!locks.count(name))
            locks[name] =
                std::make_unique<Configuration_Lock>(Path_Join(workspace.Projects_Dir, name));
    };
    std::vector<Planned_Change> plan;
    for (const Site_Line& line : lines) {
        Planned_Change change;
        change.Name = Existing_Name(names, line.Cells[Site_Name]);
        change.Create = change.Name.empty();
        // The configuration the parameters start from: itself for an update, the template or
        // nothing for a new one. The Template cell of an existing configuration is not used.
        std::string base_name = change.Name;
        if (change.Create) {
            change.Name = line.Cells[Site_Name];
            base_name = line.Cells[Site_Template].empty()
                            ? ""
                            : Existing_Name(names, line.Cells[Site_Template]);
            if (!line.Cells[Site_Template].empty() && base_name.empty())
                throw Table_Read_Error(line.Line, "no configuration " + line.Cells[Site_Template] +
                                                      " to take as template");
        }
        // A new configuration without a template starts from these default values.
        General_Parameters base;
        if (!base_name.empty()) {
            // Locked before it is read, so that what is read still holds when it is written. A
            // template is held too, as its tables are read later on.
            lock(base_name);
            const std::string dir = Path_Join(workspace.Projects_Dir, base_name);
            base = Read_ParGen_File(Path_Join(dir, "ParGen.xml"));
            if (change.Create)
                change.Template_Dir = dir;
        }
        change.Parameters = Apply_Site_Line(base, line);
        // A result other than 0 is the number of the text that says what is wrong. Throwing here
        // is still before the first folder is made.
        if (const int failure = Check_Addresses(change.Parameters))
            throw Table_Read_Error(line.Line, change.Name + ": " + texts.Txt(failure));
        plan.push_back(std::move(change));
    }
    // All or nothing: the new folders are made first, then every file of every
    // line is written in one whole-or-nothing write; a failure takes the new
    // folders away again, so the workspace is as it was.
    Site_Import result;
    std::vector<std::string> made; // the names of the configurations made here
    // Undoes only the folders in made. Each remove takes a single file or an empty folder, so the
    // contents go before the folder, and a folder holding anything else stays. Errors are ignored
    // so that the exception which led here is the one the caller sees.
    auto remove_made = [&] {
        std::error_code ignored;
        for (const std::string& name : made) {
            // Unlocked first: where the system locks a file, that file goes too.
            locks.erase(name);
            const std::string dir = Path_Join(workspace.Projects_Dir, name);
            if (!Folder_Lock_File().empty())
                std::filesystem::remove(Native_Path(Path_Join(dir, Folder_Lock_File())), ignored);
            std::filesystem::remove(Native_Path(Path_Join(dir, "bin")), ignored);
            std::filesystem::remove(Native_Path(dir), ignored);
        }
    };
    // A deque does not move its elements on push_back. In a vector, growth could move short
    // strings and leave the views in files dangling.
    std::deque<std::string> texts_kept; // the bytes Write_Files_Atomic reads, kept in place
    std::vector<std::pair<std::string, std::string_view>> files;
    try {
        for (const Planned_Change& change : plan) {
            const std::string dir = Path_Join(workspace.Projects_Dir, change.Name);
            if (change.Create) {
                Configuration created;
                if (const int failure = Create_Configuration(workspace, change.Name, created))
                    throw File_Error(dir + ": " + texts.Txt(failure));
                // Noted only once the creation has succeeded, so that remove_made never touches a
                // folder that this import did not make.
                made.push_back(change.Name);
                // The lock of a new configuration comes after its creation, as it is taken on the
                // folder's path.
                lock(change.Name);
                if (!change.Template_Dir.empty()) {
                    const std::string from = Path_Join(change.Template_Dir, "CobID_Access.xml");
                    // A template without this file is allowed; the new configuration then gets no
                    // copy of it.
                    if (File_Exists(from)) {
                        texts_kept.push_back(Read_File_Limited(from, Xml_Max_File_Size));
                        files.emplace_back(Path_Join(dir, "CobID_Access.xml"), texts_kept.back());
                    }
                }
                result.Created.push_back(change.Name);
            } else {
                result.Updated.push_back(change.Name);
            }
            texts_kept.push_back(ParGen_File_Text(change.Parameters));
            files.emplace_back(Path_Join(dir, "ParGen.xml"), texts_kept.back());
        }
        // A table with only a header gives an empty plan, for which plan[0] would not exist; both
        // lists of the result are then empty.
        if (!plan.empty())
            Write_Files_Atomic(files,
                               Write_Bound_Of(Path_Join(workspace.Projects_Dir, plan[0].Name)));
    } catch (...) {
        remove_made();
        throw;
    }
    return result;
}

std::string Site_Table_Csv(const std::string& projects_dir) {
    std::string out;
    // The comma goes before each column but the first, so a line has no trailing one. The loop for
    // the cells below does the same.
    for (size_t c = 0; c < Site_Column_Count; ++c)
        (out += c ? "," : "") += Site_Column_Names[c];
    out += "\r\n";
    for (const std::string& name : Plant_Names(projects_dir)) {
        const General_Parameters gp =
            Read_ParGen_File(Path_Join(Path_Join(projects_dir, name), "ParGen.xml"));
        // The Template cell is never filled, so it is written blank.
        std::array<std::string, Site_Column_Count> cells;
        cells[Site_Name] = name;
        for (int d = 0; d < 2; ++d) {
            const Ethernet_Parameters& eth = gp.Eth[static_cast<size_t>(d)];
            cells[Site_Device_Column(d, 0)] = Dotted_Address(eth.IP);
            cells[Site_Device_Column(d, Mask_Offset)] = Dotted_Address(eth.SM);
            // For a gateway that is not in use the word is written in place of its stored address,
            // which the table therefore does not carry.
            cells[Site_Device_Column(d, Gateway_Offset)] =
                eth.Enable_GAT ? Dotted_Address(eth.GAT) : No_Gateway;
            const bool dip = d == 0 ? gp.Baud_Dip_C0 : gp.Baud_Dip_C1;
            const int index = d == 0 ? gp.Boud0 : gp.Boud1;
            // DIP wins over the stored index. An index outside the table gives a blank cell, which
            // on import means that the configuration keeps its own.
            cells[Site_Device_Column(d, Bit_Rate_Offset)] =
                dip ? "DIP"
                : index >= 0 && static_cast<size_t>(index) < Baud_Rate_Table.size()
                    ? Baud_Rate_Table[static_cast<size_t>(index)].Label
                    : "";
        }
        cells[Site_Filter] = gp.Positive ? "positive" : "negative";
        for (size_t c = 0; c < Site_Column_Count; ++c)
            (out += c ? "," : "") += Quoted_Cell(cells[c]);
        out += "\r\n";
    }
    return out;
}
