// The add dialogs' fields read into the identifiers they stand for.
#include "core/table/Rule_Fields.h"
#include "core/table/Table_List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using F = Rule_Read::Field;

struct Case {
    const char* what;
    Rule_Read read;
    F fault;
    uint64_t count;
    const char* reason; // a part of it; "" for none
};

void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.read.Fault, c.fault);
    EXPECT_EQ(c.read.Fault == F::None ? c.read.Count() : 0u, c.count);
    EXPECT_NE(c.read.Reason.find(c.reason), std::string::npos) << c.read.Reason;
}

TEST(Rule_Fields, Mask_Fields_Read_In_Any_Notation_And_Name_The_Field_That_Is_No_Number) {
    const auto B11 = CobID_Kind::Bits_11, B29 = CobID_Kind::Bits_29;
    const Case cases[] = {
        {"16 of 11 bits", Read_Mask_Fields("0x100", "0x7F0", B11, false, ""), F::None, 16, ""},
        {"any notation", Read_Mask_Fields("$100", "2032", B11, true, "-0x10"), F::None, 16, ""},
        {"all of 29 bits", Read_Mask_Fields("0", "0", B29, false, ""), F::None, 1u << 29, ""},
        {"no identifier", Read_Mask_Fields("0x10G", "0x7F0", B11, false, ""), F::Id, 0, ""},
        {"a negative one", Read_Mask_Fields("-1", "0x7F0", B11, false, ""), F::Id, 0, ""},
        {"no mask", Read_Mask_Fields("1", "", B11, false, ""), F::Mask, 0, ""},
        {"no offset", Read_Mask_Fields("1", "0x7FF", B11, true, "x"), F::Offset, 0, ""},
        {"the offset unread when unchanged", Read_Mask_Fields("1", "0x7FF", B11, false, "x"),
         F::None, 1, ""},
        {"past the kind", Read_Mask_Fields("0x800", "0x7FF", B11, false, ""), F::Rule, 0,
         "past 0x7FF"},
    };
    for (const Case& c : cases)
        Check(c);
    EXPECT_EQ(Read_Mask_Fields("$100", "2032", B11, true, "-0x10").Offset, -16);
}

TEST(Rule_Fields, J1939_Fields_Take_Lists_With_The_Default_Priority_When_Blank) {
    const Case cases[] = {
        {"PDU1 from two to one", Read_J1939_Fields("0xEF00", "1-2", "5", ""), F::None, 2, ""},
        {"PDU2, two priorities", Read_J1939_Fields("65265", "0,0x80", " ", "3,7"), F::None, 4, ""},
        {"no PGN", Read_J1939_Fields("", "1", "", ""), F::Pgn, 0, ""},
        {"no source", Read_J1939_Fields("0xFEF1", "", "", ""), F::Sa, 0, "empty"},
        {"a destination past 255", Read_J1939_Fields("0xEF00", "1", "256", ""), F::Da, 0, "255"},
        {"a priority past 7", Read_J1939_Fields("0xFEF1", "1", "", "8"), F::Priority, 0, "7"},
        {"PDU1 without a destination", Read_J1939_Fields("0xEF00", "1", "", ""), F::Rule, 0,
         "needs destination"},
    };
    for (const Case& c : cases)
        Check(c);
    const Rule_Read read = Read_J1939_Fields("0xFEF1", "1", "", "");
    EXPECT_TRUE(read.Rule.Contains(0x18FEF101));
    EXPECT_FALSE(read.Rule.Contains(0x1CFEF101));
}

TEST(Rule_Fields, CANopen_Fields_List_Their_Rows_Nodes_1_To_127) {
    const Case cases[] = {
        {"all PDOs of nodes 1-10", Read_CANopen_Fields("1-10", "pdo"), F::None, 80, ""},
        {"every function of every node",
         Read_CANopen_Fields("1-127", "nmt,sync,emcy,time,pdo,sdo-tx,sdo-rx,heartbeat"), F::None,
         3 + 127 * 12, ""},
        {"node 0", Read_CANopen_Fields("0-3", "pdo"), F::Nodes, 0, "node 0"},
        {"node 128", Read_CANopen_Fields("128", "pdo"), F::Nodes, 0, "127"},
        {"an unknown function", Read_CANopen_Fields("1", "pdo,bogus"), F::Functions, 0, ""},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Rule_Fields, A_Plan_Appends_After_The_Last_Used_Row_Without_Touching_The_Table) {
    CobID_Table table;
    table.Row(1) = CobID_Row{"0x181", Kind_11_Bits, "0x181", Kind_11_Bits, ""};
    const CobID_Table before = table;
    const Range_Plan plan = Plan_Rule(table, Read_CANopen_Fields("1-2", "tpdo1"), 0, true);
    EXPECT_EQ(table.Rows, before.Rows);
    EXPECT_EQ(plan.Change.Result, Table_Change::Status::Done);
    EXPECT_EQ(plan.Change.Added, 1);
    EXPECT_EQ(plan.Change.Skipped, 1);
    EXPECT_EQ(plan.Edit.First, 2);
    EXPECT_EQ(plan.Edit.Rows.at(0)[CobID_Original], "0x182");
    const Range_Plan refused = Plan_Rule(
        table, Read_Mask_Fields("0", "0x1FFFF000", CobID_Kind::Bits_29, false, ""), 0, true);
    EXPECT_EQ(refused.Change.Result, Table_Change::Status::No_Room);
    EXPECT_EQ(refused.Change.Needed, 4096);
    EXPECT_EQ(refused.Change.Free, 2047);
}

TEST(List_Text, Writes_Runs_That_Read_Back_As_The_Same_Values) {
    const std::vector<std::vector<uint32_t>> lists = {
        {0}, {1, 2, 3, 5, 7, 8}, {0, 128}, {0, 255}, {254, 255}};
    const char* texts[] = {"0", "1-3,5,7-8", "0,128", "0,255", "254-255"};
    for (size_t k = 0; k < lists.size(); ++k) {
        EXPECT_EQ(List_Text(lists[k]), texts[k]);
        EXPECT_EQ(Read_List(List_Text(lists[k]), 255).Values, lists[k]);
    }
    std::vector<uint32_t> all(256);
    for (uint32_t v = 0; v < 256; ++v)
        all[v] = v;
    EXPECT_EQ(List_Text(all), "0-255");
    EXPECT_EQ(List_Text({}), "");
}

} // namespace
