/*
 * Gathers what the plant list shows of one configuration. Read_Plant_Row takes the last updates
 * first, then reads and compiles the project files, and at the end compares each image in bin/
 * with the compiled one. A failure in one stage is noted in the row and the next stage still runs,
 * so a row may be partly filled.
 */
#include "core/plant/Plant_Row.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"
#include "core/image/USaveBincc.h"
#include "core/platform/Local_Time.h"
#include "core/twin/Commissioning_Sheet.h"
#include "core/update/Updater_Command.h"

#include <algorithm>
#include <ctime>

namespace {

// The DIP flag wins over any stored rate. Otherwise 250000 gives "250K", and a rate that is not in
// the table is shown as its plain number.
std::string Bit_Rate_Text(const Device_Parameters& p) {
    if (p.Flags & Flag_Baud_Dip)
        return "DIP";
    for (const Baud_Rate& b : Baud_Rate_Table)
        if (b.Bit_Rate == p.Baud_Rate)
            return b.Label;
    return std::to_string(p.Baud_Rate);
}

// What bin/ holds for the device against what the files compile to.
void Read_Built_Image(const std::string& project_dir, int device, const Compiled_Image* compiled,
                      Plant_Device& out) {
    const std::string path = Device_Image_Path(project_dir, device);
    File_Info info;
    // Nothing there, or something other than a regular file: out keeps its initial Not_Built and
    // time 0.
    if (File_Status(path, info) || info.Kind != File_Kind::Regular)
        return;
    // Set before the content is read, so an image file with a problem still shows its time.
    out.Built = info.Modified;
    const Image_File file = Read_Device_Image_File(path);
    if (!file.Problem.empty()) {
        out.Image = compiled ? Image_State::Out_Of_Date : Image_State::Unknown;
        return;
    }
    out.Checksum = Decode_Device_Image(file.Image).Stored_Checksum;
    if (!compiled)
        out.Image = Image_State::Unknown;
    else
        out.Image = file.Image == compiled->Image ? Image_State::Current : Image_State::Out_Of_Date;
}

} // namespace

// Not the opposite of Images_Out_Of_Date: with one image current and the other not built, both
// return false.
bool Plant_Row::Images_Current() const {
    return std::all_of(Devices.begin(), Devices.end(),
                       [](const Plant_Device& d) { return d.Image == Image_State::Current; });
}

bool Plant_Row::Images_Out_Of_Date() const {
    return std::any_of(Devices.begin(), Devices.end(),
                       [](const Plant_Device& d) { return d.Image == Image_State::Out_Of_Date; });
}

std::string File_Time_Text(int64_t nanoseconds) {
    if (nanoseconds == 0)
        return "";
    // Whole seconds are enough, as the text ends at the minute.
    const std::tm local = Local_Time(static_cast<std::time_t>(nanoseconds / 1000000000));
    char text[24];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

Plant_Row Read_Plant_Row(const std::string& projects_dir, const std::string& name,
                         const Text_Table& texts) {
    Plant_Row row;
    row.Name = name;
    const std::string dir = Path_Join(projects_dir, name);
    for (int d = 0; d < 2; ++d)
        row.Devices[static_cast<size_t>(d)].Last = Read_Last_Update(dir, d);
    std::array<Compiled_Image, 2> images;
    // Becomes true only as the last step of the try block. If anything throws before that, the
    // images are not used for comparison and an image found in bin/ counts as Unknown.
    bool compiled = false;
    try {
        const Project_Files files = Read_Project_Files(dir);
        // A failed check leaves Readable true; only an exception clears it, and its message then
        // replaces this text.
        row.Failure = Project_Failure(files, texts);
        for (int d = 0; d < 2; ++d) {
            const Device_Parameters p =
                Read_Device_Parameters(files.ParGen ? &*files.ParGen : nullptr, d);
            Plant_Device& device = row.Devices[static_cast<size_t>(d)];
            device.Address = Dotted_Address(p.IP_Address);
            device.Bit_Rate = Bit_Rate_Text(p);
            // Positive is one element for the whole configuration, so it does not matter that the
            // second pass overwrites the first.
            row.Positive = (p.Flags & Flag_Positive) != 0;
        }
        // The sheet's reading: the tables as the window reads them, the
        // images as a build compiles them, and the lint, in one pass.
        Sheet_Configuration sheet = Sheet_Configuration_Of(files, name);
        for (size_t d = 0; d < 2; ++d)
            row.Devices[d].Used_Rows = static_cast<size_t>(
                std::count_if(sheet.Tables[d].Rows.begin(), sheet.Tables[d].Rows.end(),
                              [](const CobID_Row& r) { return Is_Used_Row(r); }));
        row.Warnings = sheet.Warnings.size();
        images = sheet.Images;
        compiled = true;
    } catch (const std::exception& e) {
        row.Readable = false;
        row.Failure = e.what();
    }
    for (int d = 0; d < 2; ++d) {
        // Each device has its own try, so an image that cannot be read does not hide the state of
        // the other.
        try {
            Read_Built_Image(dir, d, compiled ? &images[static_cast<size_t>(d)] : nullptr,
                             row.Devices[static_cast<size_t>(d)]);
        } catch (const std::exception&) {
            row.Devices[static_cast<size_t>(d)].Image = Image_State::Unknown;
        }
    }
    return row;
}
