// J1939 identifiers from a PGN, source and destination addresses and priorities.
#include "core/table/Table_J1939.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

const std::string& B = Kind_29_Bits;

J1939_Fields Fields(uint32_t pgn, std::vector<uint32_t> sa, std::vector<uint32_t> da = {},
                    std::vector<uint32_t> priority = {J1939_Default_Priority}) {
    J1939_Fields f;
    f.Pgn = pgn;
    f.Sa = std::move(sa);
    f.Da = std::move(da);
    f.Priority = std::move(priority);
    return f;
}

TEST(Table_J1939, Identifiers_Are_Priority_PGN_And_Source_With_PDU1_Destinations) {
    struct Case {
        const char* name;
        J1939_Fields fields;
        std::vector<uint32_t> ids;
    };
    const Case cases[] = {
        {"PDU2 at the default priority", Fields(0xFEF1, {0x00, 0x21}), {0x18FEF100, 0x18FEF121}},
        {"PDU2 at priorities 3 and 7", Fields(0xF004, {0}, {}, {7, 3}), {0x0CF00400, 0x1CF00400}},
        {"PDU1: the destination in PS",
         Fields(0xEF00, {0x80}, {0x05, 0xFF}),
         {0x18EF0580, 0x18EFFF80}},
        {"PF 239 is PDU1", Fields(0xEF00, {1}, {2}, {0}), {0x00EF0201}},
        {"PF 240 is PDU2", Fields(0xF000, {1}, {}, {0}), {0x00F00001}},
        {"data page", Fields(0x1FEF1, {1}, {}, {0}), {0x01FEF101}},
        {"the last PGN", Fields(0x3FFFF, {255}, {}, {7}), {0x1FFFFFFF}},
        {"PGN 0 is PDU1", Fields(0, {0}, {0}, {0}), {0}},
        {"repeats count once", Fields(0xFEF1, {2, 1, 2}, {}, {6, 6}), {0x18FEF101, 0x18FEF102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Identifier_Rule rule = J1939_Rule(c.fields);
        EXPECT_EQ(rule.Kind, CobID_Kind::Bits_29);
        EXPECT_EQ(rule.Count, c.ids.size());
        EXPECT_EQ(rule.List(), c.ids);
        for (const uint32_t id : c.ids) {
            EXPECT_TRUE(rule.Contains(id));
            EXPECT_FALSE(rule.Contains(id ^ 1u << 8)); // another PGN or destination
        }
    }
    const Identifier_Rule rule = J1939_Rule(Fields(0xEF00, {0x80}, {5}));
    EXPECT_FALSE(rule.Contains(0x18EF0581)); // another source
    EXPECT_FALSE(rule.Contains(0x14EF0580)); // another priority
    EXPECT_FALSE(rule.Contains(0x18EF0680)); // another destination
}

TEST(Table_J1939, What_J1939_Does_Not_Allow_Is_Invalid) {
    struct Case {
        J1939_Fields fields;
        const char* error; // "": valid
    };
    const Case cases[] = {
        {Fields(0x3FFFF, {0}), ""},
        {Fields(0x40000, {0}), "PGN 0x40000 is past 0x3FFFF"},
        {Fields(0x2FEF1, {0}),
         "PGN 0x2FEF1 is on the reserved page (extended data page without data page)"},
        {Fields(0x3EF00, {0}, {1}), ""},
        {Fields(0xEF05, {0}, {1}), "PGN 0xEF05 is PDU1 (PDU format below 240): it ends in 00 and "
                                   "the destination addresses are given apart"},
        {Fields(0xEF00, {0}),
         "PGN 0xEF00 is PDU1 (PDU format below 240): it needs destination addresses"},
        {Fields(0xFEF1, {0}, {1}),
         "PGN 0xFEF1 is PDU2 (PDU format 240 or above): it takes no destination address"},
        {Fields(0xFEF1, {}), "no source address"},
        {Fields(0xFEF1, {0}, {}, {}), "no priority"},
        {Fields(0xFEF1, {255}, {}, {7}), ""},
        {Fields(0xFEF1, {256}), "a source address past 255"},
        {Fields(0xEF00, {0}, {256}), "a destination address past 255"},
        {Fields(0xFEF1, {0}, {}, {8}), "a priority past 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.Pgn);
        if (!*c.error) {
            EXPECT_NO_THROW(J1939_Rule(c.fields));
            continue;
        }
        try {
            J1939_Rule(c.fields);
            ADD_FAILURE() << "valid";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(Table_J1939, Counted_Before_Adding_Against_The_Free_Rows) {
    std::vector<uint32_t> all(256);
    for (uint32_t a = 0; a < 256; ++a)
        all[a] = a;
    // 8 x 256 x 256 identifiers: refused from the count.
    CobID_Table table;
    Table_Change change =
        Add_J1939(table, Fields(0xEF00, all, all, {0, 1, 2, 3, 4, 5, 6, 7}), 0, true);
    EXPECT_EQ(change.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(change.Needed, 8 * 256 * 256);
    EXPECT_TRUE(Suggests_Negative_Mode(change, true));
    // Exactly the free rows: 8 x 256 = 2048 fit an empty table; one row more
    // used and they do not.
    change = Add_J1939(table, Fields(0xFEF1, all, {}, {0, 1, 2, 3, 4, 5, 6, 7}), 1, true);
    ASSERT_EQ(change.Result, Table_Change::Status::Done);
    EXPECT_EQ(change.Added, 2048);
    EXPECT_EQ(table.Row(1), (CobID_Row{"0x00FEF100", B, "0x00FEF100", B, ""}));
    EXPECT_EQ(table.Row(2048), (CobID_Row{"0x1CFEF1FF", B, "0x1CFEF1FF", B, ""}));
    CobID_Table one;
    one.Row(1) = {"0x100", Kind_11_Bits, "0x100", Kind_11_Bits, ""};
    change = Add_J1939(one, Fields(0xFEF1, all, {}, {0, 1, 2, 3, 4, 5, 6, 7}), 1, true);
    EXPECT_EQ(change.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(change.Needed, 2048);
    EXPECT_EQ(change.Free, 2047);
    // Listed already: skipped, not needed.
    CobID_Table listed;
    listed.Row(1) = {"0x18FEF101", B, "0x18FEF101", B, "kept"};
    change = Add_J1939(listed, Fields(0xFEF1, {1, 2}), 0, true);
    ASSERT_EQ(change.Result, Table_Change::Status::Done);
    EXPECT_EQ(change.Added, 1);
    EXPECT_EQ(change.Skipped, 1);
    EXPECT_EQ(listed.Row(2)[CobID_Original], "0x18FEF102");
}

} // namespace
