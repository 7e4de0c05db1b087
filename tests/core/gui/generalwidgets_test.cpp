/*
 * Drives title-click sorting of a grid and the browse/edit switching of a form with real widgets
 * and in-memory datasets, then reads back the state left behind. The sorting tests send mouse
 * clicks to a shown grid; the signal reaches OrdenaGrid, which changes the dataset's index, and
 * the checks read the index name, the definitions and the cursor. The switching tests build one
 * form with many kinds of control and call AtivaModoConsulta and AtivaModoEdicao on it, first as a
 * plain form and then as an MDI child. Cursor position is shared state: helpers that walk a
 * dataset move it, so positions are checked before such a walk.
 */
#include "core/gui/helpers/generalwidgets.h"

#include "controls/dateedit.h"
#include "controls/dbdateedit.h"
#include "controls/dbnumedit.h"
#include "core/intercept/tclientdataset.h"
#include "platform/ui/datasettablemodel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace core;
using namespace Qt::StringLiterals;
using Intercept::Tclientdataset::TClientDataSet;
using platform::data::ClientDataSet;
using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldType;

namespace {

// The rows go in with codes 2, 3, 1 and names Macaé, Angra, Niterói, an order that neither column
// sorts to, so a sort by code or by name visibly changes the sequence.
void fillCities(Dataset &dataset)
{
    dataset.fieldDefs() = { FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 30 } };
    dataset.createDataset();
    dataset.appendRecord({ 2, u"Macaé" });
    dataset.appendRecord({ 3, u"Angra" });
    dataset.appendRecord({ 1, u"Niterói" });
    dataset.commitUpdates();
}

// Reads the names in the dataset's current order by walking it from the first record. The walk
// leaves the cursor at the end, so a test that cares about recNo must check it before calling
// this.
QStringList names(Dataset &dataset)
{
    QStringList result;
    for (dataset.first(); !dataset.eof(); dataset.next())
        result << dataset.fieldByName(QStringLiteral("NOME")).asString();
    return result;
}

// A screen's grid whose title clicks sort its client dataset.
class SortedGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillCities(cities);
        model = std::make_unique<platform::ui::DatasetTableModel>(cities);
        grid.setModel(model.get());
        // The client dataset goes in the second dataset argument and the first stays null, so each
        // title click sorts cities and nothing else.
        QObject::connect(grid.horizontalHeader(), &QHeaderView::sectionClicked, &grid,
            [this](int column) { OrdenaGrid(nullptr, &cities, grid, column); });
        grid.resize(400, 200);
        grid.show();
        // A fatal failure in SetUp keeps the test body from running, which matters because the
        // clicks depend on the geometry of a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Sends a real click so that the header emits sectionClicked itself. The point lies 5 pixels
    // inside the left edge of the section and halfway down: a section starting at x = 100 is
    // clicked at x = 105. The target is the viewport, because a scroll area's mouse events arrive
    // there and not at the header widget.
    void clickTitle(int column)
    {
        QHeaderView *titles = grid.horizontalHeader();
        const QPoint at(titles->sectionViewportPosition(column) + 5, titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
    }

    static constexpr int codeColumn = 0;
    static constexpr int nameColumn = 1;
    // Members are destroyed in reverse order, so the grid goes first, then the model, then the
    // dataset under both. Keep this order, or the model would outlive the dataset it was built on.
    TClientDataSet cities;
    std::unique_ptr<platform::ui::DatasetTableModel> model;
    QTableView grid;
};

} // namespace

// The lookup compares names with case: NOME is found in column 1, while nome and an empty name
// both give -1.
TEST_F(SortedGrid, FindsColumnsByExactFieldName)
{
    EXPECT_EQ(RetornaIndiceColuna(QStringLiteral("NOME"), grid), nameColumn);
    EXPECT_EQ(RetornaIndiceColuna(QStringLiteral("CODIGO"), grid), codeColumn);
    EXPECT_EQ(RetornaIndiceColuna(QStringLiteral("nome"), grid), -1);
    EXPECT_EQ(RetornaIndiceColuna(QString(), grid), -1);

    // A model that is not built on a dataset has columns but no field names to match, so even a
    // name found in the other grid gives -1 here.
    QStandardItemModel other(2, 2);
    QTableView plain;
    plain.setModel(&other);
    EXPECT_EQ(RetornaIndiceColuna(QStringLiteral("NOME"), plain), -1);
}

TEST_F(SortedGrid, TitleClicksSortAscendingThenDescendingAndGoToTheFirstRecord)
{
    // Moving to the last record first makes the later recNo of 1 meaningful: it shows that the
    // sort itself went back to the top.
    cities.last();
    clickTitle(nameColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxNOMEAsc"));
    EXPECT_EQ(cities.recNo(), 1);
    EXPECT_EQ(names(cities), (QStringList { u"Angra"_s, u"Macaé"_s, u"Niterói"_s }));
    // The first click already defines both directions, ascending at position 0 and descending at
    // 1; later clicks on the same title just change which one is current.
    ASSERT_EQ(cities.indexDefs().size(), 2);
    EXPECT_EQ(cities.indexDefs().at(1).name, QStringLiteral("idxNOMEDec"));
    EXPECT_TRUE(cities.indexDefs().at(1).descending);

    cities.last();
    clickTitle(nameColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxNOMEDec"));
    EXPECT_EQ(cities.recNo(), 1);
    EXPECT_EQ(cities.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Niterói"));
    clickTitle(nameColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxNOMEAsc"));

    // Another column starts again from ascending, with only its own two definitions.
    clickTitle(nameColumn);
    // The click before this one left the name column descending, so getting idxCODIGOAsc shows
    // that the direction is not carried over to another column.
    clickTitle(codeColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxCODIGOAsc"));
    ASSERT_EQ(cities.indexDefs().size(), 2);
    EXPECT_EQ(cities.indexDefs().at(0).fields, QStringLiteral("CODIGO"));
    // By code the rows run 1, 2, 3, which is Niterói, Macaé, Angra.
    EXPECT_EQ(names(cities), (QStringList { u"Niterói"_s, u"Macaé"_s, u"Angra"_s }));
}

// An order set through a field list has no index name, yet it counts as ascending on that field,
// so the first click on the same title turns it to descending.
TEST_F(SortedGrid, ColumnSortedByFieldListTurnsDescending)
{
    cities.setIndexFieldNames(QStringLiteral("NOME"));
    clickTitle(nameColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxNOMEDec"));
    // Choosing a named index empties the field list, so a dataset is ordered by one or the other
    // and not by both.
    EXPECT_TRUE(cities.indexFieldNames().isEmpty());

    cities.clearIndexDefs();
    // Here the field list orders by another column, so the name column counts as unsorted and its
    // click starts with ascending.
    cities.setIndexFieldNames(QStringLiteral("CODIGO"));
    clickTitle(nameColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxNOMEAsc"));

    // Definitions without a current one, or without the one to turn to, are made again.
    cities.setIndexName(QString());
    clickTitle(nameColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxNOMEAsc"));
    cities.clearIndexDefs();
    // porNome is an ascending index on NOME under a name the sort does not use. The click still
    // sees the column as ascending and wants idxNOMEDec, which is not defined, so the definitions
    // are replaced by the usual two and porNome disappears.
    cities.addIndexDef({ QStringLiteral("porNome"), QStringLiteral("NOME"), false });
    cities.setIndexName(QStringLiteral("porNome"));
    clickTitle(nameColumn);
    EXPECT_EQ(cities.indexName(), QStringLiteral("idxNOMEDec"));
    EXPECT_EQ(cities.indexDefs().size(), 2);
}

TEST_F(SortedGrid, LeavesOtherDatasetsAndColumnsWithoutFieldAlone)
{
    // A plain client dataset, without an index, is not sorted.
    ClientDataSet plain;
    fillCities(plain);
    // The cursor is put on record 3 so that an unchanged recNo shows the call did not go to the
    // first record either.
    plain.last();
    OrdenaGrid(nullptr, &plain, grid, nameColumn);
    EXPECT_TRUE(plain.indexDefs().isEmpty());
    EXPECT_TRUE(plain.index().isEmpty());
    EXPECT_EQ(plain.recNo(), 3);
    // With the dataset in the first argument and no client dataset, the call just has to return
    // without touching a null pointer.
    OrdenaGrid(&plain, nullptr, grid, nameColumn);

    // A column that shows no field: another model, a position past the columns, a closed dataset.
    QStandardItemModel other(2, 2);
    QTableView otherGrid;
    otherGrid.setModel(&other);
    OrdenaGrid(nullptr, &cities, otherGrid, nameColumn);
    // The grid has columns 0 and 1, so 5 is past the end and must not be used to look up a field.
    OrdenaGrid(nullptr, &cities, grid, 5);
    EXPECT_TRUE(cities.indexDefs().isEmpty());
    EXPECT_TRUE(cities.indexName().isEmpty());

    cities.close();
    OrdenaGrid(nullptr, &cities, grid, nameColumn);
    EXPECT_TRUE(cities.indexDefs().isEmpty());
}

namespace {

// A registration form with one control of each kind the switch knows, and some it leaves alone.
struct RegistrationForm
{
    // Builds the form but does not own it: form is deleted by its parent or by whoever wraps the
    // pointer. The record must outlive the form, because the date edit keeps it as its data
    // source.
    explicit RegistrationForm(QWidget *parent = nullptr)
        : form(new QWidget(parent))
    {
        record.fieldDefs() = { FieldDef { QStringLiteral("DATA"), FieldType::Date } };
        record.createDataset();
        record.appendRecord({ QDate(2026, 3, 1) });
        auto *layout = new QVBoxLayout(form);
        dbEdit = add<QLineEdit>(layout, "edtNome");
        // The dynamic DataField property is what marks a standard Qt widget as data-aware; without
        // it this line edit would be the same kind of control as edtBusca below.
        dbEdit->setProperty("DataField", QStringLiteral("NOME"));
        dbCheck = add<QCheckBox>(layout, "ckbAtivo");
        dbCheck->setProperty("DataField", QStringLiteral("ATIVO"));
        dbCombo = add<QComboBox>(layout, "cbxTipo");
        dbCombo->setEditable(true);
        dbCombo->setProperty("DataField", QStringLiteral("TIPO"));
        dbDate = add<controls::TAkDBDateEdit>(layout, "edtData");
        dbDate->setDataSource(&record);
        dbDate->setDataField(QStringLiteral("DATA"));
        dbMemo = add<QPlainTextEdit>(layout, "mmoObs");
        dbMemo->setProperty("DataField", QStringLiteral("OBS"));
        lookup = add<QComboBox>(layout, "lcbCidade");
        lookup->setProperty("DataField", QStringLiteral("CIDADE"));
        // KeyField beside DataField sets this combo box apart from cbxTipo as a lookup, and the
        // two end up in different states in browse mode.
        lookup->setProperty("KeyField", QStringLiteral("CODIGO"));

        // The filter panel.
        auto *panel = new QGroupBox(form);
        layout->addWidget(panel);
        auto *panelLayout = new QVBoxLayout(panel);
        memo = add<QPlainTextEdit>(panelLayout, "mmoFiltro");
        memo->setPlainText(QStringLiteral("texto"));
        edit = add<QLineEdit>(panelLayout, "edtBusca");
        edit->setText(QStringLiteral("busca"));
        maskEdit = add<QLineEdit>(panelLayout, "mskCpf");
        maskEdit->setInputMask(QStringLiteral("999.999.999-99"));
        maskEdit->setText(QStringLiteral("12345678901"));
        keptMaskEdit = add<QLineEdit>(panelLayout, "mskAno");
        keptMaskEdit->setInputMask(QStringLiteral("9999"));
        keptMaskEdit->setText(QStringLiteral("2026"));
        // Tag 99 exempts this edit: it stays enabled and keeps 2026 in browse mode, while the
        // masked edit above it is disabled and emptied.
        keptMaskEdit->setProperty("Tag", 99);
        combo = add<QComboBox>(panelLayout, "cbxOrdem");
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("nome"));
        check = add<QCheckBox>(panelLayout, "ckbTodos");
        speedButton = add<QToolButton>(panelLayout, "sbtPesquisa");

        const QIcon icon = form->style()->standardIcon(QStyle::SP_DialogOkButton);
        // An icon separates this group of buttons from the plain ones added further down, so the
        // name rules are tried on both kinds.
        bitOk = add<QPushButton>(layout, "BtnOk");
        bitOk->setIcon(icon);
        bitCancel = add<QPushButton>(layout, "btnCancelar");
        bitCancel->setIcon(icon);
        bitNew = add<QPushButton>(layout, "btnNovo");
        bitNew->setIcon(icon);
        bitTagged = add<QPushButton>(layout, "btnImprimir");
        bitTagged->setIcon(icon);
        // Tag 66 keeps this button enabled in both modes, whereas btnNovo, which has the same icon
        // and no tag, is disabled in edit mode.
        bitTagged->setProperty("Tag", 66);
        buttonOk = add<QPushButton>(layout, "btnOK");
        buttonCancel = add<QPushButton>(layout, "btncancelar");
        buttonOther = add<QPushButton>(layout, "btnCancelar"); // only the exact names confirm or cancel

        // Left alone.
        numEdit = add<controls::TAkDBNumEdit>(layout, "edtValor");
        dateEdit = add<controls::TAkDateEdit>(layout, "edtInicio");
        radio = add<QRadioButton>(layout, "rdbTodos");
        grid = add<QTableView>(layout, "grdCidades");
    }

    // Creates a control under the widget that holds the layout, so the layout must already be
    // installed on one; the panel's controls thus become children of the group box. The parent
    // owns the control, and the returned typed pointer is for access alone.
    template <typename Control> Control *add(QVBoxLayout *layout, const char *name)
    {
        auto *control = new Control(layout->parentWidget());
        control->setObjectName(QString::fromLatin1(name));
        layout->addWidget(control);
        return control;
    }

    Dataset record;
    QWidget *form;
    QLineEdit *dbEdit, *edit, *maskEdit, *keptMaskEdit;
    QCheckBox *dbCheck, *check;
    QComboBox *dbCombo, *lookup, *combo;
    controls::TAkDBDateEdit *dbDate;
    QPlainTextEdit *dbMemo, *memo;
    QToolButton *speedButton;
    QPushButton *bitOk, *bitCancel, *bitNew, *bitTagged, *buttonOk, *buttonCancel, *buttonOther;
    controls::TAkDBNumEdit *numEdit;
    controls::TAkDateEdit *dateEdit;
    QRadioButton *radio;
    QTableView *grid;
};

// Base is the palette role for the background of text fields, the colour the switch is expected to
// change.
QColor base(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

QColor windowColour()
{
    return QApplication::palette().color(QPalette::Base);
}

} // namespace

TEST(RegistrationFormState, BrowseAndEditSwitchEachKindOfControl)
{
    RegistrationForm screen;
    // Declared after screen, so it is destroyed first: the form and its date edit are gone before
    // the record they refer to.
    std::unique_ptr<QWidget> owner(screen.form);
    struct Case
    {
        QWidget *control;
        bool browse;
        bool edit;
    };
    // Each row gives a control's expected enabled state in browse mode and in edit mode. For
    // example, btnNovo is true then false, because it is offered while browsing, and BtnOk is the
    // reverse.
    const Case cases[] = {
        { screen.dbEdit, false, true },
        { screen.dbCheck, false, true },
        { screen.dbCombo, true, true }, // disabled with the data-aware ones, enabled again by the plain-form step
        { screen.dbDate, false, true },
        { screen.dbMemo, false, true },
        { screen.lookup, false, true },
        { screen.memo, false, true },
        { screen.edit, false, true },
        { screen.maskEdit, false, true },
        { screen.keptMaskEdit, true, true },
        { screen.combo, false, true },
        { screen.check, false, true },
        { screen.speedButton, false, true },
        { screen.bitOk, false, true },
        { screen.bitCancel, false, true },
        { screen.bitNew, true, false },
        { screen.bitTagged, true, true },
        { screen.buttonOk, false, true },
        { screen.buttonCancel, false, true },
        { screen.buttonOther, true, false },
        { screen.numEdit, true, true },
        { screen.dateEdit, true, true },
        { screen.radio, true, true },
        { screen.grid, true, true },
    };

    AtivaModoConsulta(*screen.form);
    // isEnabled is also false when an ancestor is disabled. As the tagged mask edit must stay
    // enabled inside the filter panel, the switch has to act on the controls and not on the panel
    // as a whole.
    for (const Case &item : cases)
        EXPECT_EQ(item.control->isEnabled(), item.browse) << qPrintable(item.control->objectName());
    for (QWidget *grey : { static_cast<QWidget *>(screen.dbEdit), static_cast<QWidget *>(screen.dbCombo),
             static_cast<QWidget *>(screen.dbDate), static_cast<QWidget *>(screen.dbMemo),
             static_cast<QWidget *>(screen.memo), static_cast<QWidget *>(screen.edit),
             static_cast<QWidget *>(screen.combo) })
        EXPECT_EQ(base(grey), QColor(0xE8, 0xE8, 0xE8)) << qPrintable(grey->objectName());
    EXPECT_TRUE(screen.dbCombo->lineEdit()->isReadOnly());
    EXPECT_TRUE(screen.dbDate->isReadOnly());
    EXPECT_TRUE(screen.memo->toPlainText().isEmpty());
    EXPECT_TRUE(screen.edit->text().isEmpty());
    // An emptied masked edit still returns its separators: 999.999.999-99 without digits reads as
    // two points and a hyphen.
    EXPECT_EQ(screen.maskEdit->text(), QStringLiteral("..-"));
    EXPECT_EQ(screen.keptMaskEdit->text(), QStringLiteral("2026"));
    // A combo box keeps its text: its line edit is part of it, not an edit of the form.
    EXPECT_EQ(screen.combo->currentText(), QStringLiteral("nome"));

    // Browse mode has already emptied this edit, so new text is typed in to show that edit mode
    // clears it as well.
    screen.edit->setText(QStringLiteral("digitado"));
    AtivaModoEdicao(*screen.form);
    for (const Case &item : cases)
        EXPECT_EQ(item.control->isEnabled(), item.edit) << qPrintable(item.control->objectName());
    for (QWidget *white : { static_cast<QWidget *>(screen.dbEdit), static_cast<QWidget *>(screen.dbCombo),
             static_cast<QWidget *>(screen.memo), static_cast<QWidget *>(screen.edit) })
        EXPECT_EQ(base(white), windowColour()) << qPrintable(white->objectName());
    EXPECT_FALSE(screen.dbCombo->lineEdit()->isReadOnly());
    EXPECT_TRUE(screen.edit->text().isEmpty());
    EXPECT_EQ(screen.combo->currentText(), QStringLiteral("nome"));

    // The data-aware date edit is writable while its dataset edits, as it is on its own.
    EXPECT_TRUE(screen.dbDate->isReadOnly());
    screen.record.edit();
    EXPECT_FALSE(screen.dbDate->isReadOnly());
    screen.record.cancel();
    // Now the order is reversed: the record starts editing while the form is in browse mode, and
    // the later switch to edit mode must still leave the date edit writable.
    AtivaModoConsulta(*screen.form);
    screen.record.edit();
    AtivaModoEdicao(*screen.form);
    EXPECT_FALSE(screen.dbDate->isReadOnly());
    screen.record.cancel();
}

TEST(RegistrationFormState, MdiChildSwitchesTheMainWindowInsteadOfItsOwnButtons)
{
    RegistrationForm screen; // its dataset outlives the form, which the main window owns
    QMainWindow window;
    QAction *open = window.menuBar()->addMenu(QStringLiteral("Cadastros"))->addAction(QStringLiteral("Cidades"));
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    // The group bar: buttons on the pages of a tool box.
    auto *groupBar = new QToolBox(central);
    auto *page = new QWidget(groupBar);
    auto *groupButton = new QToolButton(page);
    groupBar->addItem(page, QStringLiteral("Cadastros"));
    auto *exitButton = new QPushButton(QStringLiteral("Sair"), central);
    auto *mdiArea = new QMdiArea(central);
    layout->addWidget(groupBar);
    layout->addWidget(exitButton);
    layout->addWidget(mdiArea);
    window.setCentralWidget(central);

    // This action belongs to the form itself, so it must stay enabled when the main window's menu
    // actions are disabled.
    QAction *ownAction = new QAction(QStringLiteral("Imprimir"), screen.form);
    screen.form->addAction(ownAction);
    // Wrapping the form in a subwindow is what makes it an MDI child, and it also hands ownership
    // to the main window. From here on the switch acts on the surrounding window.
    mdiArea->addSubWindow(screen.form);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    AtivaModoEdicao(*screen.form);
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(groupButton->isEnabled());
    // QToolBox gives its internal tab buttons this object name. The size check below makes the
    // test fail, rather than pass on an empty list, if the name finds nothing.
    const auto tabs = groupBar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_TRUE(tabs.first()->isEnabled()); // the tool box's own tab is part of it
    EXPECT_FALSE(exitButton->isEnabled());
    // The form's data-aware controls switch; its other controls and buttons stay as they were.
    EXPECT_TRUE(screen.dbEdit->isEnabled());
    // On a plain form edit mode disables this button; in an MDI child it is left as it was.
    EXPECT_TRUE(screen.bitNew->isEnabled());
    EXPECT_TRUE(screen.speedButton->isEnabled());
    EXPECT_EQ(screen.edit->text(), QStringLiteral("busca"));
    EXPECT_TRUE(ownAction->isEnabled());

    // A plain form leaves the main window alone.
    RegistrationForm dialog;
    std::unique_ptr<QWidget> owner(dialog.form);
    AtivaModoConsulta(*dialog.form);
    // The menu action is still disabled from the MDI child's edit mode, so the browse switch of an
    // unrelated form did not release it.
    EXPECT_FALSE(open->isEnabled());

    AtivaModoConsulta(*screen.form);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(groupButton->isEnabled());
    EXPECT_TRUE(exitButton->isEnabled());
    EXPECT_FALSE(screen.dbEdit->isEnabled());
    EXPECT_EQ(base(screen.dbEdit), QColor(0xE8, 0xE8, 0xE8));
    // Browse mode would disable this button on a plain form, so this shows that the MDI child's
    // own buttons are spared in this direction too.
    EXPECT_TRUE(screen.bitOk->isEnabled());
}
