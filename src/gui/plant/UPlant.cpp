#include "gui/plant/UPlant.h"

#include "core/plant/Plant_Survey.h"
#include "core/plant/Plant_Texts.h"
#include "core/plant/Plant_Warnings.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/plant/Plant_Model.h"
#include "gui/platform/Qt_Background.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

TFPlant::TFPlant(QWidget* parent)
    : QDialog(parent), survey_(std::make_unique<Background_Call>(this)) {
    setObjectName("FPlant");
    Apply_Window_Style(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    L_Filter = Plain_Label(this, "L_Filter");
    E_Filter = new QLineEdit(this);
    E_Filter->setObjectName("E_Filter");
    E_Filter->setClearButtonEnabled(true);

    model_ = new Plant_Model(this);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(Plant_Sort_Role);
    proxy_->setFilterKeyColumn(-1); // any column
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(E_Filter, &QLineEdit::textChanged, proxy_,
            &QSortFilterProxyModel::setFilterFixedString);

    Grid_Plant = new QTableView(this);
    Grid_Plant->setObjectName("Grid_Plant");
    Grid_Plant->setModel(proxy_);
    Grid_Plant->setSortingEnabled(true);
    Grid_Plant->sortByColumn(0, Qt::AscendingOrder);
    Grid_Plant->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Plant->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_Plant->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Plant->verticalHeader()->hide();
    Grid_Plant->horizontalHeader()->setStretchLastSection(true);
    connect(Grid_Plant, &QTableView::doubleClicked, this, &TFPlant::Open_Row);

    L_Progress = Plain_Label(this, "L_Progress");
    List_Warnings = new QListWidget(this);
    List_Warnings->setObjectName("List_Warnings");
    List_Warnings->setMaximumHeight(120);

    auto* filter_line = new QHBoxLayout;
    filter_line->addWidget(L_Filter);
    filter_line->addWidget(E_Filter, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter_line);
    layout->addWidget(Grid_Plant, 1);
    layout->addWidget(L_Progress);
    layout->addWidget(List_Warnings);
    resize(1100, 600);
    Set_Lang();
}

TFPlant::~TFPlant() = default;

void TFPlant::Set_Lang() {
    setWindowTitle(To_Q(Txt(Txt_Plant_Title)));
    L_Filter->setText(To_Q(Txt(Txt_Plant_Filter)));
    Show_Progress();
}

int TFPlant::Rows_Shown() const {
    return model_->rowCount();
}

void TFPlant::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Name_Conf.clear();
    Start_Survey();
}

void TFPlant::keyPressEvent(QKeyEvent* event) {
    // Enter opens the row at hand rather than closing the dialog unchosen.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        Grid_Plant->currentIndex().isValid()) {
        Open_Row(Grid_Plant->currentIndex());
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFPlant::Start_Survey() {
    model_->Clear();
    List_Warnings->clear();
    done_ = false;
    expected_ = 0;
    const unsigned generation = ++generation_;
    Show_Progress();
    // Copies only: the worker never reads the session.
    const std::string projects = Projects_Dir;
    const Text_Table texts = Lang_Table;
    survey_->Start<int>(
        [this, generation, projects, texts](std::stop_token stop) {
            const std::vector<std::string> names = Plant_Names(projects);
            QMetaObject::invokeMethod(
                this,
                [this, generation, n = names.size()] {
                    if (generation != generation_)
                        return;
                    expected_ = n;
                    Show_Progress();
                },
                Qt::QueuedConnection);
            Survey_Plant(
                projects, names, texts,
                [this, generation](size_t, Plant_Row&& row) {
                    QMetaObject::invokeMethod(
                        this,
                        [this, generation, row = std::move(row)]() mutable {
                            Take_Row(generation, std::move(row));
                        },
                        Qt::QueuedConnection);
                },
                stop);
            return 0;
        },
        [this](int) { Survey_Ended(); });
}

void TFPlant::Take_Row(unsigned generation, Plant_Row row) {
    if (generation != generation_)
        return; // a row of a reading given up
    model_->Add(std::move(row));
    Show_Progress();
}

void TFPlant::Survey_Ended() {
    done_ = true;
    for (const Site_Warning& w : Site_Warnings(model_->Rows()))
        List_Warnings->addItem(To_Q(Site_Warning_Text(w, Lang_Table)));
    Grid_Plant->resizeColumnsToContents();
    Show_Progress();
}

void TFPlant::Show_Progress() {
    if (!model_)
        return;
    const std::string rows = std::to_string(model_->rowCount());
    L_Progress->setText(
        To_Q(done_ ? Txt(Txt_Plant_Summary, {rows, std::to_string(List_Warnings->count())})
                   : Txt(Txt_Plant_Progress, {rows, std::to_string(expected_)})));
}

void TFPlant::Open_Row(const QModelIndex& index) {
    const QModelIndex source = proxy_->mapToSource(index);
    if (!source.isValid())
        return;
    Name_Conf = model_->Rows()[static_cast<size_t>(source.row())].Name;
    accept();
}
