#include "generalwidgets.h"

#include "controls/buttonedit.h"
#include "controls/dbdateedit.h"
#include "controls/systemcolors.h"
#include "core/intercept/tclientdataset.h"
#include "platform/ui/datasettablemodel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace core {
namespace {

QString columnField(const QTableView &grid, int column)
{
    const auto *model = qobject_cast<const platform::ui::DatasetTableModel *>(grid.model());
    const platform::data::Field *field = model ? model->field(column) : nullptr;
    return field ? field->fieldName() : QString();
}

enum class State { Browse, Edit };

// The component classes of the screens that the browse/edit switch knows.
enum class Component {
    Other,
    DBEdit,
    DBCheckBox,
    DBComboBox,
    AkDBDateEdit,
    DBMemo,
    Memo,
    MaskEdit,
    Edit,
    DBLookupComboBox,
    ComboBox,
    CheckBox,
    SpeedButton,
    BitBtn,
    Button,
};

bool hasProperty(const QWidget &widget, const char *name)
{
    return widget.property(name).isValid();
}

bool isMemo(const QWidget &widget)
{
    if (qobject_cast<const QPlainTextEdit *>(&widget))
        return true;
    const auto *textEdit = qobject_cast<const QTextEdit *>(&widget);
    return textEdit && !textEdit->acceptRichText();
}

Component classify(const QWidget &widget)
{
    const bool dataAware = hasProperty(widget, "DataField");
    if (qobject_cast<const controls::TAkDBDateEdit *>(&widget))
        return Component::AkDBDateEdit;
    // The in-house date and numeric edits are components of their own.
    if (qobject_cast<const controls::ButtonEdit *>(&widget))
        return Component::Other;
    if (const auto *edit = qobject_cast<const QLineEdit *>(&widget)) {
        if (dataAware)
            return Component::DBEdit;
        return edit->inputMask().isEmpty() ? Component::Edit : Component::MaskEdit;
    }
    if (isMemo(widget))
        return dataAware ? Component::DBMemo : Component::Memo;
    if (qobject_cast<const QComboBox *>(&widget)) {
        if (hasProperty(widget, "KeyField"))
            return Component::DBLookupComboBox;
        return dataAware ? Component::DBComboBox : Component::ComboBox;
    }
    if (qobject_cast<const QCheckBox *>(&widget))
        return dataAware ? Component::DBCheckBox : Component::CheckBox;
    if (qobject_cast<const QToolButton *>(&widget))
        return Component::SpeedButton;
    if (const auto *button = qobject_cast<const QPushButton *>(&widget))
        return button->icon().isNull() ? Component::Button : Component::BitBtn;
    return Component::Other;
}

// Controls whose child widgets and actions are parts of the control (the line edit of a combo box, the button of
// an in-house edit, the headers of a grid), not components of the form.
bool isCompositeControl(const QObject &object)
{
    if (qobject_cast<const QScrollArea *>(&object))
        return false;
    return qobject_cast<const QAbstractButton *>(&object) || qobject_cast<const QLineEdit *>(&object)
        || qobject_cast<const QAbstractSpinBox *>(&object) || qobject_cast<const QComboBox *>(&object)
        || qobject_cast<const QAbstractScrollArea *>(&object) || qobject_cast<const QTabBar *>(&object)
        || qobject_cast<const QAbstractSlider *>(&object) || qobject_cast<const QCalendarWidget *>(&object);
}

// Qt's own parts of its widgets (tool-box tabs, scroll-area viewports, tab-widget stacks) carry these names.
bool isQtPart(const QObject &object)
{
    return object.objectName().startsWith(u"qt_"_s) || object.objectName().startsWith(u"_q_"_s);
}

// The components of a window in creation order: its widgets and those of its containers, down to the controls.
void forEachComponent(QWidget &window, const std::function<void(QWidget &)> &visit)
{
    for (QObject *child : window.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        if (!isQtPart(*widget))
            visit(*widget);
        if (!isCompositeControl(*widget))
            forEachComponent(*widget, visit);
    }
}

int tagOf(const QWidget &widget)
{
    return widget.property("Tag").toInt();
}

void applyColour(QWidget &widget, State state)
{
    const QColor colour = state == State::Browse ? corModoConsulta() : controls::colors::clWindow();
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    if (qobject_cast<QComboBox *>(&widget))
        palette.setColor(QPalette::Button, colour);
    widget.setPalette(palette);
}

void applyReadOnly(QWidget &widget, bool readOnly)
{
    if (auto *dateEdit = qobject_cast<controls::TAkDBDateEdit *>(&widget)) {
        // Writable again means writable the way the control allows it: while its dataset is editing.
        dateEdit->setReadOnly(readOnly || !dateEdit->dataLink().editing());
    } else if (auto *combo = qobject_cast<QComboBox *>(&widget)) {
        if (QLineEdit *edit = combo->lineEdit())
            edit->setReadOnly(readOnly);
    }
}

void clearText(QWidget &widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&widget))
        edit->clear();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(&widget))
        plain->clear();
    else if (auto *text = qobject_cast<QTextEdit *>(&widget))
        text->clear();
}

// The data-aware controls, on every form.
void applyDataAwareRow(QWidget &widget, Component component, State state)
{
    const bool editing = state == State::Edit;
    switch (component) {
    case Component::DBEdit:
        widget.setEnabled(editing);
        applyColour(widget, state);
        break;
    case Component::DBCheckBox:
        widget.setEnabled(editing);
        break;
    case Component::DBComboBox:
    case Component::AkDBDateEdit:
        widget.setEnabled(editing);
        applyReadOnly(widget, !editing);
        applyColour(widget, state);
        break;
    default:
        break;
    }
}

// The other controls and the buttons, on a plain form.
void applyOtherRow(QWidget &widget, Component component, State state)
{
    const bool editing = state == State::Edit;
    switch (component) {
    case Component::DBMemo:
    case Component::DBLookupComboBox:
    case Component::ComboBox:
        widget.setEnabled(editing);
        applyColour(widget, state);
        break;
    case Component::MaskEdit:
        if (!editing && tagOf(widget) == 99)
            break;
        [[fallthrough]];
    case Component::Memo:
    case Component::Edit:
        widget.setEnabled(editing);
        applyColour(widget, state);
        clearText(widget);
        break;
    case Component::CheckBox:
    case Component::SpeedButton:
        widget.setEnabled(editing);
        break;
    case Component::DBComboBox:
        // It stays read-only and grey from the data-aware step.
        widget.setEnabled(true);
        break;
    case Component::BitBtn: {
        const QString name = widget.objectName().toUpper();
        if (name == u"BTNOK"_s || name == u"BTNCANCELAR"_s)
            widget.setEnabled(editing);
        else
            widget.setEnabled(!editing || tagOf(widget) == 66);
        break;
    }
    case Component::Button: {
        const QString name = widget.objectName();
        const bool confirmOrCancel = name == u"btnOK"_s || name == u"btncancelar"_s;
        widget.setEnabled(confirmOrCancel ? editing : !editing);
        break;
    }
    default:
        break;
    }
}

bool isPlainForm(const QWidget &form)
{
    return !qobject_cast<const QMdiSubWindow *>(form.parentWidget())
        && !form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QMainWindow *mainWindow(const QWidget &form)
{
    if (auto *found = qobject_cast<QMainWindow *>(form.window()); found && found != &form)
        return found;
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<QMainWindow *>(topLevel); found && found != &form)
            return found;
    }
    return nullptr;
}

// An action of the main window's menus and bars; not one of a control's own nor of a form in its MDI area.
bool isMenuItem(const QAction &action, const QMainWindow &window)
{
    if (isQtPart(action))
        return false;
    for (const QObject *owner = action.parent(); owner && owner != &window; owner = owner->parent()) {
        if (isCompositeControl(*owner))
            return false;
    }
    return true;
}

// Menu items and buttons of the main window, for a form that is not a plain one (an MDI child).
void enableMainWindow(const QWidget &form, bool enable)
{
    QMainWindow *window = mainWindow(form);
    if (!window)
        return;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (isMenuItem(*action, *window))
            action->setEnabled(enable);
    }
    forEachComponent(*window, [enable](QWidget &widget) {
        if (qobject_cast<QAbstractButton *>(&widget))
            widget.setEnabled(enable);
    });
}

void switchState(QWidget &form, State state)
{
    const bool plain = isPlainForm(form);
    forEachComponent(form, [plain, state](QWidget &widget) {
        const Component component = classify(widget);
        applyDataAwareRow(widget, component, state);
        if (plain)
            applyOtherRow(widget, component, state);
    });
    if (!plain)
        enableMainWindow(form, state == State::Browse);
}

} // namespace

int RetornaIndiceColuna(const QString &NomeCampo, const QTableView &Grade)
{
    const int columns = Grade.model() ? Grade.model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        const QString field = columnField(Grade, column);
        if (!field.isEmpty() && field == NomeCampo)
            return column;
    }
    return -1;
}

void CriaIndicesOrdenacao(platform::data::Dataset &Dataset, const QString &Campo)
{
    Dataset.clearIndexDefs();
    Dataset.setIndexName(QString());
    Dataset.addIndexDef({ u"idx"_s + Campo + u"Asc"_s, Campo, false });
    Dataset.addIndexDef({ u"idx"_s + Campo + u"Dec"_s, Campo, true });
    Dataset.setIndexName(u"idx"_s + Campo + u"Asc"_s);
}

void OrdenaGrid(platform::data::ClientDataSet *, platform::data::Dataset *Fonte, const QTableView &Grade, int Coluna)
{
    auto *dataset = dynamic_cast<Intercept::Tclientdataset::TClientDataSet *>(Fonte);
    if (!dataset || !dataset->active())
        return;
    // A column without a field has nothing to sort by.
    const QString field = columnField(Grade, Coluna);
    if (field.isEmpty())
        return;

    const QString ascending = u"idx"_s + field + u"Asc"_s;
    const QString descending = u"idx"_s + field + u"Dec"_s;
    if (dataset->indexDefs().isEmpty()) {
        // A second click on a column sorted by field list turns it to descending.
        const bool sortedByFieldList = dataset->indexFieldNames() == field;
        CriaIndicesOrdenacao(*dataset, field);
        if (sortedByFieldList)
            dataset->setIndexName(descending);
    } else {
        const platform::data::IndexDef *current = dataset->findIndexDef(dataset->indexName());
        if (!current || current->fields != field) {
            CriaIndicesOrdenacao(*dataset, field);
        } else {
            const QString next = current->descending ? ascending : descending;
            // Definitions made elsewhere over this field may lack the one to turn to.
            if (!dataset->findIndexDef(next))
                CriaIndicesOrdenacao(*dataset, field);
            dataset->setIndexName(next);
        }
    }
    dataset->first();
}

void AtivaModoConsulta(QWidget &Form)
{
    switchState(Form, State::Browse);
}

void AtivaModoEdicao(QWidget &Form)
{
    switchState(Form, State::Edit);
}

} // namespace core
