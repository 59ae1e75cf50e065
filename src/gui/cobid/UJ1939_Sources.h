// Asked when a database to import holds J1939 messages: the source addresses
// each message's parameter group is imported from, with the count of rows
// they come to shown as the list changes.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFJ1939_Sources : public QDialog {
    Q_OBJECT

public:
    explicit TFJ1939_Sources(QWidget* parent = nullptr);

    void Set_Lang();
    // The question for the file called name holding messages J1939 messages,
    // the list set to what they carry.
    void Ask(const QString& name, int messages, const QString& sources);
    QString Sources() const;
    void Show_Count(const QString& count, const QString& hint);

signals:
    void Sources_Changed();
    void Import_Requested();

private:
    QString Name;
    int Messages = 0;
    QLabel* L_J1939_Question = nullptr;
    QLineEdit* E_J1939_Sa = nullptr;
    QLabel* L_J1939_List_Hint = nullptr;
    QLabel* L_J1939_Count = nullptr;
    QLabel* L_J1939_Hint = nullptr;
    QPushButton* Btn_J1939_Import = nullptr;
    QPushButton* Btn_J1939_Cancel = nullptr;
};
