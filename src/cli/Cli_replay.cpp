/*
 * Replays a candump log through the routes of two device images and reports per direction what
 * crossed and what was dropped. Cli_Replay checks its arguments, loads both images, opens the log
 * and hands the stream, stdout and both routes to Replay_Candump_Log, whose counters Print_Summary
 * prints. Messages and counts go to stderr, which leaves stdout to the replay. Exit code 2 stands
 * for bad arguments, an unusable image or an unreadable log, 1 for a malformed line and 0 for a
 * finished replay.
 */
#include "cli/Cli.h"
#include "cli/Cli_Twin.h"
#include "cli/Cli_Verbs.h"

#include "core/platform/File_Read.h"
#include "core/twin/Candump_Log.h"

#include <cstdio>
#include <memory>

namespace {

void Print_Summary(const char* from, const char* to, const Replay_Direction& d) {
    std::fprintf(
        stderr, "%s -> %s: %llu seen, %llu crossed, %llu dropped, %llu rewritten\n", from, to,
        static_cast<unsigned long long>(d.Seen), static_cast<unsigned long long>(d.Crossed),
        static_cast<unsigned long long>(d.Dropped), static_cast<unsigned long long>(d.Rewritten));
    if (d.Top_Dropped.empty())
        return;
    std::string line = "  dropped most:";
    for (const auto& [id, n] : d.Top_Dropped)
        line += " " + Candump_Id_Text(id) + " (" + std::to_string(n) + ")";
    // Top_Approximate marks the list above as incomplete, so the note has to stand on the same
    // line as the counts it qualifies.
    if (d.Top_Approximate)
        line += "  (29-bit counts partial: too many distinct identifiers)";
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

int Cli_Replay(const Cli_Args& args) {
    std::string d0, d1, seg0 = "can0", seg1 = "can1", log;
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        std::string* target = nullptr;
        if (args[i] == "--d0")
            target = &d0;
        else if (args[i] == "--d1")
            target = &d1;
        else if (args[i] == "--seg0")
            target = &seg0;
        else if (args[i] == "--seg1")
            target = &seg1;
        if (target) {
            // An option given as the last argument has no value; ok then ends the loop and leads
            // to the usage text. The value is taken as it stands, even when it begins with a dash.
            ok = i + 1 < args.size();
            if (ok)
                *target = args[++i];
        } else if (log.empty() && !args[i].empty() && args[i][0] != '-') {
            log = args[i];
        } else {
            // Reached by an unknown option, an empty argument or a second log name.
            ok = false;
        }
    }
    // The summaries name each direction by its two interfaces, so equal names would leave the
    // directions indistinguishable.
    if (!ok || d0.empty() || d1.empty() || log.empty() || seg0.empty() || seg1.empty() ||
        seg0 == seg1) {
        Print_Verb_Usage("replay");
        return 2;
    }
    const std::optional<Decoded_Image> image0 = Load_Sound_Image("replay", d0);
    if (!image0)
        return 2;
    const std::optional<Decoded_Image> image1 = Load_Sound_Image("replay", d1);
    if (!image1)
        return 2;
    const Image_Route route0(*image0), route1(*image1);
    Print_Duplicates("replay", d0, route0);
    Print_Duplicates("replay", d1, route1);

    // The deleter closes the log on each return below and is not called when the stream is null.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(Open_Stream(log, "rb"), std::fclose);
    if (!file) {
        std::fprintf(stderr, "tessavo-cli replay: %s: cannot be opened\n", log.c_str());
        return 2;
    }
    const Replay_Result r = Replay_Candump_Log(file.get(), stdout, route0, route1, seg0, seg1);
    std::fflush(stdout);
    if (r.Read_Error) {
        std::fprintf(stderr, "tessavo-cli replay: %s: cannot be read\n", log.c_str());
        return 2;
    }
    // Zero means that no line was malformed; otherwise the value is the line's number, and the
    // summaries are left out.
    if (r.Malformed_Line) {
        std::fprintf(stderr, "tessavo-cli replay: %s: line %llu is no candump log line\n",
                     log.c_str(), static_cast<unsigned long long>(r.Malformed_Line));
        return 1;
    }
    Print_Summary(seg0.c_str(), seg1.c_str(), r.Direction[0]);
    Print_Summary(seg1.c_str(), seg0.c_str(), r.Direction[1]);
    std::fprintf(stderr, "ignored: %llu frames on other interfaces\n",
                 static_cast<unsigned long long>(r.Ignored));
    if (r.Skipped)
        std::fprintf(stderr, "skipped: %llu lines without a frame (blank lines, error frames)\n",
                     static_cast<unsigned long long>(r.Skipped));
    return 0;
}
