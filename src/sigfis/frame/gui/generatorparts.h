#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStyledItemDelegate;
class QTableView;

namespace controls {
class TAkDateEdit;
}
namespace platform::data {
class ClientDataSet;
}
namespace platform::ui {
class DatasetTableModel;
}

namespace sigfis {

// A push button that Enter in another control does not press.
QPushButton *makeButton(const QString &objectName, const QString &text);
QLineEdit *makeLineEdit(const QString &objectName);
// A read-only grid whose last column takes the rest of the width.
QTableView *makeGrid(const QString &objectName);

// The inputs every layout's generator screen has. The widget itself is the grid of the period and the responsible
// person; the folder, entity, managing-unit and destination inputs and the options are built with it, and each
// layout places them on its page (or hides an option it does not show).
class GeneratorInputs : public QWidget
{
public:
    // The period list with nothing chosen; `monthOnlyText` is the layout's caption of the diary-filter option.
    GeneratorInputs(const QStringList &periods, const QString &monthOnlyText, QWidget *parent = nullptr);

    QComboBox *const period;
    QLineEdit *const name;
    QLineEdit *const cpf;
    controls::TAkDateEdit *const startDate;
    QLineEdit *const folder;
    QPushButton *const chooseFolder;
    QLineEdit *const entity;
    QPushButton *const chooseEntity;
    QLabel *const entityName;
    QLineEdit *const unit;
    QLineEdit *const destination;
    QPushButton *const chooseDestination;
    QLabel *const destinationName;

    QCheckBox *const onlyFilled;
    QCheckBox *const noBidNumber;
    QCheckBox *const noContractNumber;
    QCheckBox *const relatedAccountsOnly;
    QCheckBox *const monthOnly;
    QCheckBox *const actsFromJanuary;
    QCheckBox *const validTaxIdsOnly;
    // The field the bid number and the contract number are read from: [0] the first choice, [1] the second. Each
    // layout checks the first once it placed them.
    const std::array<QRadioButton *, 2> bidNumberBy;
    const std::array<QRadioButton *, 2> contractNumberBy;

    // The inputs that Enter, Down and Up move between, in their order.
    QList<QWidget *> keyedInputs() const;
};

// The error log's page: the kind and file filters, the print button, the grid over the run's error list and the
// memo of the cell chosen. The grid's titles and widths follow the list; the delegate draws its STATUS column. A
// click on a title sorts the list, a click on a cell shows it in the memo; the filters filter the list.
class ErrorLogPage : public QWidget
{
public:
    // The layout's names of its widgets and the caption of the kind filter.
    struct Names
    {
        QString filterCaption;
        QString files;
        QString print;
        QString cell;
    };
    ErrorLogPage(const Names &names, platform::data::ClientDataSet &errors, QStyledItemDelegate *status,
        QWidget *parent = nullptr);
    ~ErrorLogPage() override;

    QComboBox *filter() const { return m_filter; }
    QComboBox *files() const { return m_files; }
    QPushButton *printButton() const { return m_print; }
    QTableView *grid() const { return m_grid; }
    QPlainTextEdit *cell() const { return m_cell; }

    // A file with errors joins the file filter once.
    void addFileWithErrors(const QString &file);
    // Back to "TODOS" alone, for a run whose list starts empty.
    void clearFilesWithErrors();
    // The list's filter for the two filters' texts.
    void applyFilters();
    // The grid's current cell in the memo.
    void showCurrentCell();
    // Lets go of the error list before its owner destroys it.
    void release();

private:
    void adjustColumns();

    platform::data::ClientDataSet *m_errors;
    std::unique_ptr<platform::ui::DatasetTableModel> m_model;
    QStyledItemDelegate *m_status;
    QComboBox *m_filter;
    QComboBox *m_files;
    QPushButton *m_print;
    QTableView *m_grid;
    QPlainTextEdit *m_cell;
};

// The file list's page: the layout's group boxes in a row, the list in columns `columnWidth` pixels wide and the
// "Marcar/Desmarcar Todos." box, checked. When the user's rights leave no group to choose, the row says why.
class FileListPage : public QWidget
{
public:
    FileListPage(const QList<QCheckBox *> &groups, int columnWidth, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QCheckBox *checkAllBox() const { return m_checkAll; }

    // The files, unchecked.
    void fill(const QStringList &files);
    // How many files are checked.
    int checkedCount() const;
    // Checks or unchecks every file as the "Marcar/Desmarcar Todos." box says; a blocked file is disabled and left
    // unchecked.
    void checkAll();
    // Once the rights of the session's user (`login`) were applied: the reason beside the groups when no group is
    // left enabled.
    void explainNoGroupLeft(const QString &login);
    // That reason while it stands; empty when a group can be chosen.
    QString noGroupLeftReason() const;

private:
    QList<QCheckBox *> m_groups;
    QListWidget *m_list;
    QLabel *m_noGroupLeft;
    QCheckBox *m_checkAll;
};

} // namespace sigfis
