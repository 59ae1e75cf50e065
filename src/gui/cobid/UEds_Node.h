// Asked when a device description to import gives its identifiers from
// $NODEID and names no node: the node they are imported for.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

class TFEds_Node : public QDialog {
    Q_OBJECT

public:
    explicit TFEds_Node(QWidget* parent = nullptr);

    void Set_Lang();
    // The question for the file called name; accepted with Btn_Node_OK.
    void Ask(const QString& name);
    int Node() const;

private:
    QString Name;
    QLabel* L_Node_Question = nullptr;
    QSpinBox* E_Node = nullptr;
    QPushButton* Btn_Node_OK = nullptr;
    QPushButton* Btn_Node_Cancel = nullptr;
};
