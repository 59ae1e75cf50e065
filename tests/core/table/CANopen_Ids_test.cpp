/*
 * Checks the CANopen identifier builder from its arithmetic up to a full table.
 * Read_CANopen_Functions reads names into an ordered list, CANopen_Cob_Id turns one function and a
 * node into an identifier, CANopen_Rows combines the list with nodes into rows, and Append_Rows
 * puts those into a table. The tests dereference the optional list directly, so the names they
 * pass on to CANopen_Rows must be readable.
 */
#include "core/table/CANopen_Ids.h"
#include "core/table/Table_Edit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Originals(const Imported_Rows& rows) {
    std::vector<std::string> ids;
    for (const CobID_Row& r : rows.Rows)
        ids.push_back(r[CobID_Original]);
    return ids;
}

} // namespace

TEST(CANopen_Ids, Each_Function_Has_Its_Standard_Identifier) {
    using F = CANopen_Function;
    // Expected values are a base plus the node, as 0x180 + 5 = 0x185 for TPDO1; NMT, SYNC and TIME
    // carry no node and keep their base.
    const std::pair<F, uint32_t> node_5[] = {
        {F::Nmt, 0x000},    {F::Sync, 0x080},   {F::Emcy, 0x085},      {F::Time, 0x100},
        {F::Tpdo1, 0x185},  {F::Tpdo2, 0x285},  {F::Tpdo3, 0x385},     {F::Tpdo4, 0x485},
        {F::Rpdo1, 0x205},  {F::Rpdo2, 0x305},  {F::Rpdo3, 0x405},     {F::Rpdo4, 0x505},
        {F::Sdo_Tx, 0x585}, {F::Sdo_Rx, 0x605}, {F::Heartbeat, 0x705},
    };
    for (const auto& [f, id] : node_5) {
        SCOPED_TRACE(std::string(CANopen_Function_Name(f)));
        EXPECT_EQ(CANopen_Cob_Id(f, 5), id);
        // The name reads back as the function.
        EXPECT_EQ(Read_CANopen_Functions(CANopen_Function_Name(f)), std::vector<F>{f});
    }
    EXPECT_EQ(CANopen_Cob_Id(F::Heartbeat, 127), 0x77Fu);
    EXPECT_EQ(CANopen_Cob_Id(F::Sync, 127), 0x080u);
}

TEST(CANopen_Ids, Function_Lists) {
    using F = CANopen_Function;
    EXPECT_EQ(Read_CANopen_Functions("pdo"),
              (std::vector<F>{F::Tpdo1, F::Tpdo2, F::Tpdo3, F::Tpdo4, F::Rpdo1, F::Rpdo2, F::Rpdo3,
                              F::Rpdo4}));
    // Blanks and case are ignored, and names that repeat or overlap, as tpdo1 with pdo, give one
    // entry. The result follows the functions' own order, so Heartbeat, written first, comes last.
    EXPECT_EQ(Read_CANopen_Functions(" Heartbeat ,NMT,tpdo1,pdo,nmt"),
              (std::vector<F>{F::Nmt, F::Tpdo1, F::Tpdo2, F::Tpdo3, F::Tpdo4, F::Rpdo1, F::Rpdo2,
                              F::Rpdo3, F::Rpdo4, F::Heartbeat}));
    // The accepted spelling is sdo-tx, so the underscore fails; an empty item beside a comma
    // refuses the whole list.
    for (const char* bad : {"", "tpdo5", "sdo", "sdo_tx", "nmt,", ",nmt", "pdos"})
        EXPECT_EQ(Read_CANopen_Functions(bad), std::nullopt) << bad;
}

TEST(CANopen_Ids, All_Pdos_Of_Nodes_1_To_10_Are_80_Rows_And_Broadcasts_Come_Once) {
    const Imported_Rows pdos =
        CANopen_Rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, *Read_CANopen_Functions("pdo"));
    ASSERT_EQ(pdos.Rows.size(), 80u);
    EXPECT_EQ(pdos.Rows[0],
              (CobID_Row{"0x181", Kind_11_Bits, "0x181", Kind_11_Bits, "node 1 TPDO1"}));
    EXPECT_EQ(pdos.Rows[79],
              (CobID_Row{"0x50A", Kind_11_Bits, "0x50A", Kind_11_Bits, "node 10 RPDO4"}));
    EXPECT_EQ(pdos.Line(79), 80);

    // SYNC, NMT and TIME come ahead of the per-node EMCY rows: 0x080 + 3 = 0x083 and 0x080 + 127 =
    // 0x0FF.
    const Imported_Rows mixed =
        CANopen_Rows({3, 127}, *Read_CANopen_Functions("sync,emcy,nmt,time"));
    EXPECT_EQ(Originals(mixed),
              (std::vector<std::string>{"0x000", "0x080", "0x100", "0x083", "0x0FF"}));
    EXPECT_EQ(mixed.Rows[0][Mnemonic], "NMT");
    // Nothing but broadcasts: one row each, whatever the nodes.
    EXPECT_EQ(CANopen_Rows({1, 2, 3}, *Read_CANopen_Functions("sync")).Rows.size(), 1u);

    for (const uint32_t node : {0u, 128u})
        EXPECT_THROW(CANopen_Rows({node}, *Read_CANopen_Functions("pdo")), std::invalid_argument);
    EXPECT_NO_THROW(CANopen_Rows({1, 127}, *Read_CANopen_Functions("pdo")));
}

TEST(CANopen_Ids, Every_Function_Of_Every_Node_Fits_One_Table) {
    std::vector<uint32_t> nodes;
    for (uint32_t n = 1; n <= 127; ++n)
        nodes.push_back(n);
    const std::string all = "nmt,sync,emcy,time,pdo,sdo-tx,sdo-rx,heartbeat";
    const Imported_Rows rows = CANopen_Rows(nodes, *Read_CANopen_Functions(all));
    // Twelve functions depend on the node: EMCY, eight PDOs, two SDOs and the heartbeat. With the
    // three broadcasts that makes 3 + 127 * 12 = 1527 rows.
    EXPECT_EQ(rows.Rows.size(), 3u + 127u * 12u);
    CobID_Table table;
    const Table_Change change = Append_Rows(table, rows, 0, true);
    EXPECT_EQ(change.Result, Table_Change::Status::Done);
    EXPECT_EQ(change.Added, 3 + 127 * 12);
    EXPECT_EQ(change.Skipped, 0); // every identifier differs
}
