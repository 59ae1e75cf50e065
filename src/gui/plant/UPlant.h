// The plant window: every configuration of the workspace in one sortable,
// filterable table, filled in from a worker thread while the window answers,
// and the site's warnings under it. Enter or a double click on a row opens
// that configuration: the main window reads Name_Conf after accept.
#pragma once

#include "core/plant/Plant_Row.h"

#include <QDialog>

#include <memory>
#include <string>

class Background_Call;
class Plant_Model;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

class TFPlant : public QDialog {
    Q_OBJECT

public:
    explicit TFPlant(QWidget* parent = nullptr);
    ~TFPlant() override;

    void Set_Lang();

    std::string Name_Conf; // the configuration chosen

    // Rows delivered so far, and whether all are in (tests, benchmarks).
    int Rows_Shown() const;
    bool Survey_Done() const { return done_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads the workspace anew; rows of an earlier reading still on their way are dropped.
    void Start_Survey();
    void Take_Row(unsigned generation, Plant_Row row);
    void Survey_Ended();
    void Open_Row(const QModelIndex& index);
    // The site table of the workspace to a file, or a file's into the
    // workspace, on a worker thread; the rows are read anew after an import.
    void Btn_ExportClick();
    void Btn_ImportClick();
    void Show_Progress();

    QLabel* L_Filter = nullptr;
    QLineEdit* E_Filter = nullptr;
    QTableView* Grid_Plant = nullptr;
    QLabel* L_Progress = nullptr;
    QListWidget* List_Warnings = nullptr;
    QPushButton* Btn_Export = nullptr;
    QPushButton* Btn_Import = nullptr;
    Plant_Model* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
    std::unique_ptr<Background_Call> survey_;
    std::unique_ptr<Background_Call> site_table_;
    unsigned generation_ = 0;
    size_t expected_ = 0;
    bool done_ = false;
};
