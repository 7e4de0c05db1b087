#pragma once

#include "platform/data/clientdataset.h"

#include <QColor>
#include <QString>

class QTableView;
class QWidget;

// The general routines that work on grids and forms: column look-up, title-click sort and the browse/edit switch
// of registration forms.
namespace core {

// --- Grids ---
// A grid column's field is the field its dataset model shows in that column; a column of another model has none.

// Position of the first column of Grade whose field name equals NomeCampo exactly (case-sensitive); -1 when none.
int RetornaIndiceColuna(const QString &NomeCampo, const QTableView &Grade);

// Title-click sort: ascending on the first click on a column, then descending and ascending in turn. Acts only
// when Fonte is an open dataset of the program's client-dataset class and the column has a field; ends on the
// first record. Cds is not used.
void OrdenaGrid(
    platform::data::ClientDataSet *Cds, platform::data::Dataset *Fonte, const QTableView &Grade, int Coluna);
// Replaces the dataset's index definitions by "idx" + Campo + "Asc" and "idx" + Campo + "Dec" (descending) over
// Campo and makes the ascending one current.
void CriaIndicesOrdenacao(platform::data::Dataset &Dataset, const QString &Campo);

// --- Registration forms ---
// Browse and edit state of a registration form's controls. On every form the data-aware edits, check boxes,
// combo boxes and date edits are disabled in browse state (all but the check boxes grey, combo boxes and date
// edits also read-only) and enabled in edit state (window colour, writable). On a plain form the other input controls
// follow them (edits and memos also emptied in both states, a masked edit with Tag 99 untouched in browse state), a
// data-aware combo box is enabled again (read-only and grey), the confirm and cancel buttons ("BTNOK" and "BTNCANCELAR"
// in any case for bit buttons, exactly "btnOK" and "btncancelar" for buttons) are enabled only in edit state and the
// other buttons only in browse state (bit buttons with Tag 66 in both). On any other form (an MDI child, a window that
// stays on top) the menu items and buttons of the main window are enabled in browse state and disabled in edit state
// instead.
//
// The form's components are its widgets and those of its containers, not the parts of a control. A control
// stands for a component class of the screens by its Qt class:
//   data-aware edit           QLineEdit with a "DataField" property (the in-house edits excepted)
//   data-aware check box      QCheckBox with a "DataField" property
//   data-aware combo box      QComboBox with a "DataField" property and no "KeyField" property
//   data-aware look-up combo  QComboBox with a "KeyField" property
//   data-aware memo           QPlainTextEdit, or QTextEdit without rich text, with a "DataField" property
//   data-aware date edit      controls::TAkDBDateEdit
//   memo                      QPlainTextEdit, or QTextEdit without rich text
//   masked edit               QLineEdit with an input mask
//   edit                      QLineEdit
//   combo box, check box      QComboBox, QCheckBox
//   speed button              QToolButton
//   bit button                QPushButton with an icon
//   button                    QPushButton without an icon
// Every other control (the in-house date and numeric edits and check box, grids, radio buttons, labels ...) is
// left as it is. A control's "Tag" property is its tag.
void AtivaModoConsulta(QWidget &Form);
void AtivaModoEdicao(QWidget &Form);

// Background of the controls of a form in browse state.
inline QColor corModoConsulta()
{
    return QColor(0xE8, 0xE8, 0xE8);
}

} // namespace core
