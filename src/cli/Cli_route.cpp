/*
 * Tells for single identifiers how one device image routes them, and supplies the image loading
 * and the duplicate notice that the replay verb uses too. Cli_Route parses the identifiers first,
 * then loads the image, builds an Image_Route from it and asks that route for each identifier in
 * the order given. Results go to stdout, notices and errors to stderr.
 */
#include "cli/Cli.h"
#include "cli/Cli_Verbs.h"

#include "cli/Cli_Twin.h"

#include <cstdio>

// Gives no image when the file cannot be used or the decoded image has problems, after printing
// the reason under the caller's verb. A non-null raw is filled before the image is checked, so it
// can hold an image although nullopt is returned.
std::optional<Decoded_Image> Load_Sound_Image(const char* verb, const std::string& path,
                                              Device_Image* raw) {
    const Image_File file = Read_Device_Image_File(path);
    if (!file.Problem.empty()) {
        std::fprintf(stderr, "tessavo-cli %s: %s: %s\n", verb, path.c_str(), file.Problem.c_str());
        return std::nullopt;
    }
    if (raw)
        *raw = file.Image;
    Decoded_Image d = Decode_Device_Image(file.Image);
    const std::vector<std::string> problems = Image_Problems(d);
    // All problems are printed before the image is refused, so one run shows the full list.
    for (const std::string& s : problems)
        std::fprintf(stderr, "tessavo-cli %s: %s: %s\n", verb, path.c_str(), s.c_str());
    if (!problems.empty())
        return std::nullopt;
    return d;
}

void Print_Duplicates(const char* verb, const std::string& path, const Image_Route& route) {
    // First_Entry counts from 0 and the message from 1: index 4 is printed as entry 5.
    for (const Duplicate_Original& d : route.Duplicates())
        std::fprintf(
            stderr, "tessavo-cli %s: %s: %s is listed %u times; entry %zu, the first, wins\n", verb,
            path.c_str(), Candump_Id_Text(d.Original).c_str(), d.Listed, d.First_Entry + 1);
}

int Cli_Route(const Cli_Args& args) {
    if (args.size() < 2) {
        Print_Verb_Usage("route");
        return 2;
    }
    // One bad identifier ends the verb before the image is loaded and before anything reaches
    // stdout.
    std::vector<Can_Id> ids;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::optional<Can_Id> id = Parse_Candump_Id(args[i]);
        if (!id) {
            std::fprintf(stderr,
                         "tessavo-cli route: '%s' is no identifier as candump writes it "
                         "(3 hex digits up to 7FF, or 8 up to 1FFFFFFF)\n",
                         args[i].c_str());
            return 2;
        }
        ids.push_back(*id);
    }
    const std::optional<Decoded_Image> image = Load_Sound_Image("route", args[0]);
    if (!image)
        return 2;
    const Image_Route route(*image);
    Print_Duplicates("route", args[0], route);
    std::string out;
    for (const Can_Id id : ids) {
        const Route_Result r = route.Route(id);
        out += Candump_Id_Text(id);
        out += r.Crosses ? " -> " + Candump_Id_Text(r.Out) : std::string(" dropped");
        if (r.Listed > 1)
            out += "  (listed " + std::to_string(r.Listed) + " times, the first wins)";
        out += '\n';
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}
