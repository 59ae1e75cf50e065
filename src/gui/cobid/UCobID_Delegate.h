// Cell editors of the CobID grids: a fixed drop-down list in the two kind
// columns, free text elsewhere; the focused cell is drawn in bold.
#pragma once

#include <QStyledItemDelegate>

class CobID_Delegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // True for the columns edited through the drop-down list.
    static bool Is_Kind_Column(int column);

signals:
    // Enter was pressed in an open editor while the Enter jump is on; the
    // editor's text is already committed and the editor closed.
    void Enter_Pressed();
    // An editor was made for a cell, before it shows.
    void Editor_Made(QWidget* editor) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* editor, QEvent* event) override;
};
