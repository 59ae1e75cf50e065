#include "gui/cobid/URoute_Tester.h"

#include "core/base/Text_Format.h"
#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"
#include "core/pargen/ParGen.h"
#include "core/twin/Twin_Compile.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Eleven bits reach 7FF, three hex digits, and 29 bits reach 1FFFFFFF, eight digits.
std::string Id_Text(Can_Id id) {
    return Hex(id.Value, id.Is_29_Bit ? 8 : 3) + " (" +
           (id.Is_29_Bit ? Kind_29_Bits : Kind_11_Bits) + ")";
}

} // namespace

TFRoute_Tester::TFRoute_Tester(QWidget* parent) : QDialog(parent) {
    setObjectName("FRoute_Tester");
    Apply_Window_Style(this);
    // Over the CobID window, which waits meanwhile: the tables cannot change
    // under the routes shown.
    setWindowModality(Qt::WindowModal);

    E_Route_Id = new QLineEdit(this);
    E_Route_Id->setObjectName("E_Route_Id");
    E_Route_Id->setPlaceholderText("0x123");
    CB_Route_Kind = new QComboBox(this);
    CB_Route_Kind->setObjectName("CB_Route_Kind");
    CB_Route_Kind->addItems({To_Q(Kind_11_Bits), To_Q(Kind_29_Bits)});
    auto* id_row = new QHBoxLayout;
    id_row->addWidget(E_Route_Id, 1);
    id_row->addWidget(CB_Route_Kind);

    L_Route_Mode = Plain_Label(this, "L_Route_Mode");
    L_Route_Mode->setWordWrap(true);
    const char* names[2] = {"L_Route_D0", "L_Route_D1"};
    for (size_t d = 0; d < 2; ++d) {
        L_Route[d] = Plain_Label(this, names[d]);
        L_Route[d]->setWordWrap(true);
        L_Route[d]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    L_Route_Note = Plain_Label(this, "L_Route_Note");
    L_Route_Note->setWordWrap(true);
    L_Route_Note->setStyleSheet("color: rgb(160, 0, 0);");

    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName("Btn_Close");
    // Enter in the identifier field must not close the window.
    Btn_Close->setAutoDefault(false);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::reject);

    const char* names_of_labels[] = {"L_Route_Id_Label", "L_Route_Mode_Label", "L_Route_D0_Label",
                                     "L_Route_D1_Label"};
    for (size_t k = 0; k < Labels.size(); ++k)
        Labels[k] = Plain_Label(this, names_of_labels[k]);
    auto* form = new QFormLayout;
    form->addRow(Labels[0], id_row);
    form->addRow(Labels[1], L_Route_Mode);
    form->addRow(Labels[2], L_Route[0]);
    form->addRow(Labels[3], L_Route[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(L_Route_Note);
    layout->addStretch(1);
    layout->addWidget(Btn_Close, 0, Qt::AlignRight);
    resize(460, 220);

    connect(E_Route_Id, &QLineEdit::textChanged, this, &TFRoute_Tester::Show_Routes);
    connect(CB_Route_Kind, &QComboBox::currentIndexChanged, this, &TFRoute_Tester::Show_Routes);
    setTabOrder(E_Route_Id, CB_Route_Kind);
    setTabOrder(CB_Route_Kind, Btn_Close);
    Set_Lang();
}

void TFRoute_Tester::Set_Lang() {
    setWindowTitle(Txt_Q(CobID_Txt::Route));
    const int texts[] = {CobID_Txt::Route_Id, CobID_Txt::Route_Filter, CobID_Txt::Route_D0,
                         CobID_Txt::Route_D1};
    for (size_t k = 0; k < Labels.size(); ++k)
        Labels[k]->setText(Txt_Q(texts[k]));
    Btn_Close->setText(Txt_Q(CobID_Txt::Close));
}

void TFRoute_Tester::Load_Tables(const CobID_Table& d0_to_d1, const CobID_Table& d1_to_d0,
                                 const std::string& pargen_path, const std::string& check_failure) {
    for (auto& r : Routes)
        r.reset();
    try {
        const std::optional<ParGen_Texts> pargen = Read_ParGen_Texts(pargen_path);
        const CobID_Table* tables[2] = {&d0_to_d1, &d1_to_d0};
        for (int d = 0; d < 2; ++d)
            Routes[static_cast<size_t>(d)].emplace(Decode_Device_Image(
                Compile_Table_Image(pargen ? &*pargen : nullptr, *tables[d], d).Image));
        L_Route_Mode->setText(
            Txt_Q(Routes[0]->Positive() ? CobID_Txt::Route_Positive : CobID_Txt::Route_Negative));
    } catch (const std::exception& e) {
        for (auto& r : Routes)
            r.reset();
        L_Route_Mode->setText(To_Q(e.what()));
    }
    L_Route_Note->setText(
        check_failure.empty() ? QString() : Txt_Q(CobID_Txt::Route_Not_Saved, To_Q(check_failure)));
    Show_Routes();
    // Typing at once replaces the identifier tried last.
    E_Route_Id->selectAll();
    E_Route_Id->setFocus();
}

QString TFRoute_Tester::Route_Text(int direction, Can_Id id) const {
    const Route_Result r = Routes[static_cast<size_t>(direction)]->Route(id);
    QString text = !r.Crosses    ? Txt_Q(CobID_Txt::Route_Dropped)
                   : r.Rewritten ? Txt_Q(CobID_Txt::Route_Crosses_As, To_Q(Id_Text(r.Out)))
                                 : Txt_Q(CobID_Txt::Route_Unchanged);
    if (r.Listed > 1)
        text += Txt_Q(CobID_Txt::Route_Listed, QString::number(r.Listed));
    return text;
}

void TFRoute_Tester::Show_Routes() {
    const bool is_29 = CB_Route_Kind->currentIndex() == 1;
    const std::string typed(Trim(From_Q(E_Route_Id->text())));
    const int32_t value = typed.empty() ? -1 : Text_To_Int(typed, -1);
    const uint32_t limit = is_29 ? 0x1FFFFFFFu : 0x7FFu;
    for (size_t d = 0; d < 2; ++d) {
        QString text;
        if (!Routes[d])
            text = QString();
        else if (typed.empty())
            text = Txt_Q(CobID_Txt::Route_Type_Id);
        else if (value < 0 || static_cast<uint32_t>(value) > limit)
            text = Txt_Q(CobID_Txt::Route_No_Id, QString(is_29 ? "0x1FFFFFFF" : "0x7FF"));
        else
            text = Route_Text(static_cast<int>(d), {static_cast<uint32_t>(value), is_29});
        L_Route[d]->setText(text);
    }
}
