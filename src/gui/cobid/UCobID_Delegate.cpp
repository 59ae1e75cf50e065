#include "gui/cobid/UCobID_Delegate.h"

#include "core/base/UComon.h"
#include "core/cobid/CobID_Table.h"
#include "gui/app/Session.h"
#include "gui/app/UStyle.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

// The list index of the kind a cell holds, or -1 when it holds neither.
int Kind_Index(const std::string& cell) {
    // These indexes must follow the order in which createEditor adds the entries.
    switch (Kind_Of(cell)) {
    case CobID_Kind::Bits_11:
        return 0;
    case CobID_Kind::Bits_29:
        return 1;
    default:
        return -1;
    }
}

constexpr const char* Shown_Index = "tessavo_shown_index";

} // namespace

bool CobID_Delegate::Is_Kind_Column(int column) {
    // Grid columns lie one to the right of the table's fields, hence the 1 added to each.
    return column == 1 + Type_CobID_Original || column == 1 + Type_CobID_Modify;
}

QWidget* CobID_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    if (!Is_Kind_Column(index.column())) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        emit Editor_Made(editor);
        return editor;
    }
    auto* list = new QComboBox(parent);
    list->setObjectName("Kind_List");
    list->addItem(To_Q(Kind_11_Bits));
    list->addItem(To_Q(Kind_29_Bits));
    return list;
}

void CobID_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const int shown = Kind_Index(From_Q(index.data(Qt::EditRole).toString()));
    // An index of -1 leaves the list with no entry selected.
    list->setCurrentIndex(shown);
    // setModelData compares against this: loaded at -1 and set to 1, the cell is written; loaded
    // at 0 and still at 0, it is not.
    list->setProperty(Shown_Index, shown);
}

void CobID_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A kind typed otherwise in the file (case, blanks) stays as typed until
    // the user really picks another entry.
    if (list->currentIndex() < 0 || list->currentIndex() == list->property(Shown_Index).toInt())
        return;
    model->setData(index, list->currentText(), Qt::EditRole);
}

void CobID_Delegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Comes after the base call, which fills in the font from the index.
    if (option->state & QStyle::State_HasFocus)
        option->font.setBold(true);
}

bool CobID_Delegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress && Jump_Field_Enabled) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* widget = qobject_cast<QWidget*>(editor);
        if (widget && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // The commit must precede the close, while the editor still holds its text. NoHint
            // keeps the view from opening another editor itself.
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::NoHint);
            emit Enter_Pressed();
            // Consumes the key, so the base filter does not handle Enter again.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
