#include "gui/cobid/CobID_Rules.h"

#include "core/cobid/CobID_Check.h"
#include "core/platform/Prompt.h"
#include "core/table/Dbc_J1939.h"
#include "core/table/Rule_Fields.h"
#include "core/table/Table_J1939.h"
#include "core/table/Table_List.h"
#include "gui/cobid/CobID_Texts.h"
#include "gui/cobid/CobID_Workbench.h"
#include "gui/cobid/UAdd_Rule.h"
#include "gui/cobid/UJ1939_Sources.h"
#include "gui/platform/Services.h"

namespace {

namespace T = CobID_Txt;

QString Number(uint64_t n) {
    return QString::number(n);
}

// Why the fields stand for nothing, "" when they do.
QString Fault_Text(const Rule_Read& read) {
    using F = Rule_Read::Field;
    const QString reason = To_Q(read.Reason);
    switch (read.Fault) {
    case F::None:
        return {};
    case F::Id:
        return Txt_Q(T::Rule_Bad_Id);
    case F::Mask:
        return Txt_Q(T::Rule_Bad_Mask);
    case F::Offset:
        return Txt_Q(T::Range_Bad_Offset);
    case F::Pgn:
        return Txt_Q(T::Rule_Bad_Pgn);
    case F::Sa:
        return Txt_Q(T::Rule_Bad_List, Txt_Q(T::Rule_Sa), reason);
    case F::Da:
        return Txt_Q(T::Rule_Bad_List, Txt_Q(T::Rule_Da), reason);
    case F::Priority:
        return Txt_Q(T::Rule_Bad_List, Txt_Q(T::Rule_Priority), reason);
    case F::Nodes:
        return Txt_Q(T::Rule_Bad_List, Txt_Q(T::Rule_Nodes), reason);
    case F::Functions:
        return Txt_Q(T::Rule_Bad_Functions);
    case F::Rule:
        return Txt_Q(T::Rule_Invalid, reason);
    }
    return {};
}

} // namespace

CobID_Rules::CobID_Rules(CobID_Workbench* bench, QWidget* window)
    : QObject(bench), Bench(bench), Window(window) {}

void CobID_Rules::Set_Lang() {
    if (Rule_Form) {
        Rule_Form->Set_Lang();
        Rule_Changed();
    }
    if (Sources_Form) {
        Sources_Form->Set_Lang();
        Sources_Changed();
    }
}

void CobID_Rules::Showing_Ends() {
    for (QDialog* box : {static_cast<QDialog*>(Rule_Form), static_cast<QDialog*>(Sources_Form)})
        if (box && box->isVisible())
            box->hide();
    Import_Rows = {};
}

QString CobID_Rules::No_Room_Hint(int direction, const Table_Change& change) const {
    if (change.Result != Table_Change::Status::No_Room)
        return {};
    QString hint = Txt_Q(T::Rule_No_Room, Number(static_cast<uint64_t>(change.Needed)),
                         Number(static_cast<uint64_t>(change.Free)), Bench->Page_Name(direction));
    if (Suggests_Negative_Mode(change, Bench->Positive()))
        hint += "\n" + Txt_Q(T::Rule_Negative);
    return hint;
}

bool CobID_Rules::Apply_Plan(int direction, Range_Plan&& plan) {
    const Table_Change& change = plan.Change;
    switch (change.Result) {
    case Table_Change::Status::No_Room:
        Prompts().Error(From_Q(Txt_Q(T::Range_Failed, No_Room_Hint(direction, change))));
        return false;
    case Table_Change::Status::Refused:
        Prompts().Error(From_Q(
            Txt_Q(T::Range_Failed, To_Q(CobID_Failure_Message(change.Failure, Lang_Table)))));
        return false;
    case Table_Change::Status::Done:
        break;
    }
    const int first = plan.Edit.First;
    if (!plan.Edit.Rows.empty()) {
        CobID_Table& table = Bench->Table(direction);
        Bench->Change_Rows(direction, first, plan.Edit.Last(),
                           [&] { Apply_Rows_Edit(table, std::move(plan.Edit)); });
    }
    if (change.Added > 0)
        Bench->Go_To_Cell(direction, first, 1);
    if (change.Skipped > 0)
        Prompts().Information(Added_Text(change, From_Q(Bench->Page_Name(direction))));
    return true;
}

void CobID_Rules::Add_Rule_Dialog() {
    Bench->Commit_Edits();
    if (!Rule_Form) {
        Rule_Form = new TFAdd_Rule(Window);
        connect(Rule_Form, &TFAdd_Rule::Fields_Changed, this, &CobID_Rules::Rule_Changed);
        connect(Rule_Form, &TFAdd_Rule::Add_Requested, this, &CobID_Rules::Rule_Requested);
    }
    Rule_Form->setWindowTitle(Txt_Q(T::Add_Rule_To, Bench->Page_Name(Bench->Active_Direction())));
    Rule_Changed();
    Rule_Form->open();
}

void CobID_Rules::Rule_Changed() {
    const Rule_Read fields = Rule_Form->Fields();
    if (fields.Fault != Rule_Read::Field::None)
        return Rule_Form->Show_Count({}, Fault_Text(fields));
    const int direction = Bench->Active_Direction();
    const Range_Plan plan =
        Plan_Rule(Bench->Table(direction), fields, direction, Bench->Positive());
    Rule_Form->Show_Count(Txt_Q(T::Rule_Count, Number(fields.Count()),
                                Number(Free_Rows(Bench->Table(direction))),
                                Bench->Page_Name(direction)),
                          No_Room_Hint(direction, plan.Change));
}

void CobID_Rules::Rule_Requested() {
    const Rule_Read fields = Rule_Form->Fields();
    if (fields.Fault != Rule_Read::Field::None)
        return Prompts().Error(From_Q(Fault_Text(fields)));
    const int direction = Bench->Active_Direction();
    Range_Plan plan = Plan_Rule(Bench->Table(direction), fields, direction, Bench->Positive());
    if (!plan.Invalid.empty())
        return Prompts().Error(From_Q(Txt_Q(T::Rule_Invalid, To_Q(plan.Invalid))));
    if (Apply_Plan(direction, std::move(plan)))
        Rule_Form->accept();
}

void CobID_Rules::Ask_J1939_Sources(int direction, const std::string& path, Imported_Rows&& rows) {
    if (!Sources_Form) {
        Sources_Form = new TFJ1939_Sources(Window);
        connect(Sources_Form, &TFJ1939_Sources::Sources_Changed, this,
                &CobID_Rules::Sources_Changed);
        connect(Sources_Form, &TFJ1939_Sources::Import_Requested, this,
                &CobID_Rules::Sources_Requested);
        connect(Sources_Form, &QDialog::rejected, this, [this] { Import_Rows = {}; });
    }
    Import_Direction = direction;
    Import_Path = path;
    Import_Rows = std::move(rows);
    Sources_Form->Ask(To_Q(path.substr(path.find_last_of('/') + 1)),
                      static_cast<int>(Import_Rows.J1939.size()),
                      To_Q(List_Text(J1939_Sources(Import_Rows))));
    Sources_Form->open();
}

void CobID_Rules::Sources_Changed() {
    const List_Read sa = Read_List(From_Q(Sources_Form->Sources()), J1939_Max_Address);
    if (!sa.Error.empty())
        return Sources_Form->Show_Count({},
                                        Txt_Q(T::Rule_Bad_List, Txt_Q(T::Rule_Sa), To_Q(sa.Error)));
    const int direction = Import_Direction;
    const CobID_Table& table = Bench->Table(direction);
    const Range_Plan plan = Plan_Append(table, [&](CobID_Table& grown) {
        return Append_J1939_Rows(grown, Imported_Rows(Import_Rows), sa.Values, direction,
                                 Bench->Positive());
    });
    Sources_Form->Show_Count(Txt_Q(T::Rule_Count,
                                   Number(J1939_Row_Count(Import_Rows, sa.Values.size())),
                                   Number(Free_Rows(table)), Bench->Page_Name(direction)),
                             No_Room_Hint(direction, plan.Change));
}

void CobID_Rules::Sources_Requested() {
    const List_Read sa = Read_List(From_Q(Sources_Form->Sources()), J1939_Max_Address);
    if (!sa.Error.empty())
        return Prompts().Error(From_Q(Txt_Q(T::Rule_Bad_List, Txt_Q(T::Rule_Sa), To_Q(sa.Error))));
    // A copy: refused, the rows stay for other addresses.
    if (Bench->Append_Imported(Import_Direction, Import_Path, Imported_Rows(Import_Rows),
                               sa.Values)) {
        Import_Rows = {};
        Sources_Form->accept();
    }
}
