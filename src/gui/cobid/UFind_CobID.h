// The CobID window's find box: an identifier in any notation, or text of a
// Mnemonic. It stays open beside the grid; the workbench does the search.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFFind_CobID : public QDialog {
    Q_OBJECT

public:
    explicit TFFind_CobID(QWidget* parent = nullptr);

    void Set_Lang();

    QString Query() const;
    // "" or why nothing was found.
    void Set_Result(const QString& text);
    // Shown with the query selected, ready to type over.
    void Open();
    // Moves the box off `area` of `owner` (the row found) when it covers it:
    // below it where the screen has room, else above it.
    void Keep_Clear_Of(const QWidget* owner, const QRect& area);

signals:
    void Find_Requested();

private:
    QLineEdit* E_Find = nullptr;
    QPushButton* Btn_FindNext = nullptr;
    QLabel* L_Find_Result = nullptr;
};
