/*
 * Compares the rows of a site with one another and turns each finding into a sentence. Pointers to
 * the rows are sorted by name first, then grouped by address and by folded name, so the findings
 * come out in the same order for the same set of rows. The pointers refer to the caller's vector
 * and are dropped on return.
 */
#include "core/plant/Plant_Warnings.h"

#include "core/plant/Plant_Texts.h"
#include "core/project/Projects.h"

#include <algorithm>
#include <map>
#include <utility>

std::vector<Site_Warning> Site_Warnings(const std::vector<Plant_Row>& rows) {
    std::vector<Site_Warning> out;
    // By name, whatever order the rows came in.
    std::vector<const Plant_Row*> sorted;
    for (const Plant_Row& row : rows)
        sorted.push_back(&row);
    std::sort(sorted.begin(), sorted.end(),
              [](const Plant_Row* a, const Plant_Row* b) { return a->Name < b->Name; });
    // Both devices of one pair at one address is the lint's to say.
    std::map<std::string, std::vector<std::pair<const Plant_Row*, int>>> by_address;
    // The key is upper-cased, so "Line" and "line" fall into one group; "Line" sorts first and
    // becomes the name the others are reported against.
    std::map<std::string, std::vector<const Plant_Row*>> by_name;
    for (const Plant_Row* row : sorted) {
        // An unreadable row has no addresses to compare, but its name still takes part in the name
        // clashes.
        if (row->Readable)
            for (int d = 0; d < 2; ++d)
                by_address[row->Devices[static_cast<size_t>(d)].Address].emplace_back(row, d);
        by_name[Upper_A_To_Z(row->Name)].push_back(row);
    }
    for (const auto& [address, users] : by_address)
        for (size_t a = 0; a < users.size(); ++a)
            for (size_t b = a + 1; b < users.size(); ++b)
                if (users[a].first != users[b].first)
                    out.push_back({Site_Warning::Kind::Same_Address, users[a].first->Name,
                                   users[b].first->Name, address, users[a].second,
                                   users[b].second});
    // Unlike addresses, names are compared with the first of the group only: three equal names
    // give two warnings.
    for (const auto& [folded, named] : by_name)
        for (size_t b = 1; b < named.size(); ++b)
            out.push_back({Site_Warning::Kind::Same_Name, named[0]->Name, named[b]->Name, ""});
    for (const Plant_Row* row : sorted) {
        if (!row->Readable)
            out.push_back({Site_Warning::Kind::Unreadable, row->Name, "", row->Failure});
        else if (!row->Failure.empty())
            out.push_back({Site_Warning::Kind::Fails_Checks, row->Name, "", row->Failure});
        // Tested apart from the failures above, so one configuration can get two warnings of its
        // own.
        if (row->Images_Out_Of_Date())
            out.push_back({Site_Warning::Kind::Stale_Images, row->Name, "", ""});
    }
    return out;
}

std::string Site_Warning_Text(const Site_Warning& w, const Text_Table& texts) {
    switch (w.What) {
    case Site_Warning::Kind::Same_Address:
        // The order of the values must match the places the sentence in the text table has for
        // them.
        return texts.Txt(Txt_Plant_Same_Address, {w.Detail, std::to_string(w.First_Device), w.First,
                                                  std::to_string(w.Second_Device), w.Second});
    case Site_Warning::Kind::Same_Name:
        return texts.Txt(Txt_Plant_Same_Name, {w.First, w.Second});
    case Site_Warning::Kind::Stale_Images:
        return texts.Txt(Txt_Plant_Stale_Images, {w.First});
    case Site_Warning::Kind::Fails_Checks:
        return texts.Txt(Txt_Plant_Fails_Checks, {w.First, w.Detail});
    case Site_Warning::Kind::Unreadable:
        return texts.Txt(Txt_Plant_Unreadable, {w.First, w.Detail});
    }
    return {};
}
