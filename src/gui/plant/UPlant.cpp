/*
 * Runs the plant dialog: a worker reads the configurations, their rows fill a sortable and
 * filterable grid, and warnings about the whole set follow at the end. Each showing starts a new
 * reading, and so does a successful import. Rows travel from the worker to the dialog as queued
 * calls stamped with a generation number, so that late ones from an earlier reading can be
 * dropped. Opening a row stores its name in Name_Conf and accepts the dialog. Export and import of
 * the site table run on a second background call, apart from the reading.
 */
#include "gui/plant/UPlant.h"

#include "core/plant/Plant_Survey.h"
#include "core/plant/Plant_Texts.h"
#include "core/plant/Plant_Warnings.h"
#include "core/plant/Site_Table.h"
#include "core/platform/Prompt.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"
#include "gui/cobid/CobID_Texts.h"
#include "gui/plant/Plant_Model.h"
#include "gui/platform/Qt_Background.h"
#include "gui/platform/Services.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

TFPlant::TFPlant(QWidget* parent)
    : QDialog(parent), survey_(std::make_unique<Background_Call>(this)),
      site_table_(std::make_unique<Background_Call>(this)) {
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
    // Sorting uses the model's sort values, so row and warning counts are ordered as numbers and
    // not as displayed text.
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

    Btn_Export = new QPushButton(this);
    Btn_Export->setObjectName("Btn_Export");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then start
    // an export or import.
    Btn_Export->setAutoDefault(false);
    connect(Btn_Export, &QPushButton::clicked, this, &TFPlant::Btn_ExportClick);
    Btn_Import = new QPushButton(this);
    Btn_Import->setObjectName("Btn_Import");
    Btn_Import->setAutoDefault(false);
    connect(Btn_Import, &QPushButton::clicked, this, &TFPlant::Btn_ImportClick);

    auto* filter_line = new QHBoxLayout;
    filter_line->addWidget(L_Filter);
    filter_line->addWidget(E_Filter, 1);
    filter_line->addWidget(Btn_Export);
    filter_line->addWidget(Btn_Import);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter_line);
    layout->addWidget(Grid_Plant, 1);
    layout->addWidget(L_Progress);
    layout->addWidget(List_Warnings);
    resize(1100, 600);
    // Comes last because it writes to the labels and buttons and, through Show_Progress, reads the
    // model and the warning list.
    Set_Lang();
}

// Defined here, where Background_Call is a complete type, as unique_ptr needs in order to delete
// it.
TFPlant::~TFPlant() = default;

void TFPlant::Set_Lang() {
    setWindowTitle(To_Q(Txt(Txt_Plant_Title)));
    L_Filter->setText(To_Q(Txt(Txt_Plant_Filter)));
    Btn_Export->setText(To_Q(Txt(Txt_Plant_Export)));
    Btn_Import->setText(To_Q(Txt(Txt_Plant_Import)));
    Show_Progress();
}

int TFPlant::Rows_Shown() const {
    // Counts the rows read, whatever the filter hides: with 10 read and 3 matching, the result is
    // 10.
    return model_->rowCount();
}

void TFPlant::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Emptied so that a name chosen in an earlier showing is not taken for a choice made in this
    // one.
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
    // Kept by value in the queued calls below. If this reading is number 5, calls still waiting
    // from number 4 no longer match generation_ and do nothing.
    const unsigned generation = ++generation_;
    Show_Progress();
    // Copies only: the worker never reads the session.
    const std::string projects = Projects_Dir;
    const Text_Table texts = Lang_Table;
    survey_->Start<int>(
        [this, generation, projects, texts](std::stop_token stop) {
            const std::vector<std::string> names = Plant_Names(projects);
            // The worker must not touch widgets: a queued call runs the inner function on the
            // dialog's own thread. The total is sent ahead of the rows so that the progress line
            // can show it while they arrive.
            QMetaObject::invokeMethod(
                this,
                [this, generation, n = names.size()] {
                    if (generation != generation_)
                        return;
                    expected_ = n;
                    Show_Progress();
                },
                Qt::QueuedConnection);
            // The callback's position argument is ignored: rows are appended as they arrive, and
            // the proxy takes care of the order on screen.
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
    // The warnings are worked out from the whole list of rows, so they wait for the end of the
    // reading. The list is filled before Show_Progress, which puts its count in the summary.
    for (const Site_Warning& w : Site_Warnings(model_->Rows()))
        List_Warnings->addItem(To_Q(Site_Warning_Text(w, Lang_Table)));
    Grid_Plant->resizeColumnsToContents();
    Show_Progress();
}

void TFPlant::Show_Progress() {
    if (!model_)
        return;
    const std::string rows = std::to_string(model_->rowCount());
    // While reading, the line gives rows against the expected total, such as 3 and 12; once done,
    // it gives rows and warnings. The total stays 0 until the worker has listed the names.
    L_Progress->setText(
        To_Q(done_ ? Txt(Txt_Plant_Summary, {rows, std::to_string(List_Warnings->count())})
                   : Txt(Txt_Plant_Progress, {rows, std::to_string(expected_)})));
}

void TFPlant::Open_Row(const QModelIndex& index) {
    // The index comes from the sorted and filtered view: its row 0 may be row 7 of the model, so
    // it must be mapped before it can index Rows().
    const QModelIndex source = proxy_->mapToSource(index);
    if (!source.isValid())
        return;
    Name_Conf = model_->Rows()[static_cast<size_t>(source.row())].Name;
    accept();
}

void TFPlant::Btn_ExportClick() {
    const std::string path =
        File_Choosers().Save_Path(Txt(Txt_Plant_Export), Path_Join(Workspace_Dir, "site.csv"),
                                  Txt(Txt_Plant_Csv_Filter), "csv");
    if (path.empty())
        return;
    const std::string projects = Projects_Dir;
    // The paths are captured by value, so the worker does not depend on this function's locals or
    // on a later change of Projects_Dir.
    site_table_->Start<std::string>(
        [projects, path](std::stop_token) {
            try {
                // The user's own name: a link there is followed wherever it leads.
                Write_File_Atomic(path, Site_Table_Csv(projects));
                return std::string();
            } catch (const std::exception& e) {
                // The failure travels back as text for the completion handler to show. An empty
                // text means success, which passes without a message.
                return std::string(e.what());
            }
        },
        [](std::string failure) {
            if (!failure.empty())
                Prompts().Error(Txt(Txt_Plant_Export_Failed, {failure}));
        });
}

void TFPlant::Btn_ImportClick() {
    const std::string path =
        File_Choosers().Open_Path(Txt(Txt_Plant_Import), Workspace_Dir, Txt(Txt_Plant_Csv_Filter));
    if (path.empty())
        return;
    // Carries either a failure text or the import's result back from the worker; the handler looks
    // at Failure first and ignores Done when it is set.
    struct Outcome {
        std::string Failure;
        Site_Import Done;
    };
    const Workspace ws = Session_Workspace();
    const Text_Table texts = Lang_Table;
    site_table_->Start<Outcome>(
        [ws, texts, path](std::stop_token) {
            Outcome out;
            try {
                out.Done = Import_Site_Table(ws, path, texts);
            } catch (const std::exception& e) {
                out.Failure = e.what();
            }
            return out;
        },
        [this](Outcome out) {
            if (!out.Failure.empty()) {
                Prompts().Error(Txt(CobID_Txt::Import_Failed, {out.Failure}));
                return;
            }
            Prompts().Information(
                Txt(Txt_Plant_Imported, {std::to_string(out.Done.Created.size()),
                                         std::to_string(out.Done.Updated.size())}));
            // The grid still shows the configurations as they were before the import, so they are
            // read again. After a failure the handler has already returned and the grid stays as
            // it is.
            Start_Survey();
        });
}
