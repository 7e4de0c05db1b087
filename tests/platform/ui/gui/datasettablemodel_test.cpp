/*
 * Drives a table model over a dataset, first by calling the model directly and then through a real
 * QTableView bound to it by bindGrid. Changes flow both ways: cell edits and row selection go
 * through the model into the dataset, and dataset moves, edits, filters and sorts come back as
 * model signals and as the view's current cell. Rows and columns count from 0 in the model while
 * recNo counts from 1, so row 1 is record 2. Tests that type into a cell need the event loop to
 * run before they look at the dataset, because the delegate commits late.
 */
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gui/datasetgridbinding.h"
#include "recordingdialogs.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace platform::data;
using platform::ui::DatasetTableModel;

namespace {

// Two records over five fields, one of them hidden, so the model has four columns. The fields
// differ in type and in their marks (caption, required, read-only) so that one record covers
// display, editing and refusal.
class DatasetTableModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of these definitions is the column order the tests rely on: CODIGO 0, NOME 1,
        // VALOR 2, DATA 3. The last field is hidden below and must stay out of the count.
        dataset.fieldDefs() = {
            FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
            FieldDef { QStringLiteral("NOME"), FieldType::String, 20 },
            FieldDef { QStringLiteral("VALOR"), FieldType::Bcd, 0, 15, 2 },
            FieldDef { QStringLiteral("DATA"), FieldType::Date },
            FieldDef { QStringLiteral("PK_TABELA"), FieldType::LargeInt },
        };
        dataset.createDataset();
        dataset.fieldByName(QStringLiteral("NOME")).setDisplayLabel(QStringLiteral("Nome"));
        dataset.fieldByName(QStringLiteral("PK_TABELA")).setVisible(false);
        dataset.fieldByName(QStringLiteral("VALOR")).setRequired(true);
        // Decimal holds an unscaled number and its scale: 123450 with scale 2 is 1234.50, which
        // the grid shows as "1234,5".
        dataset.appendRecord({ 3, u"caju", Decimal { 123450, 2 }, QDate(2024, 1, 31), -1 });
        dataset.appendRecord({ 1, u"abacaxi", Decimal { 0, 2 }, Value(), -2 });
        // Takes the two appended rows as the baseline, so that changeCount() in the tests counts
        // only what they edit themselves.
        dataset.commitUpdates();
        // Set once the rows are in, so that CODIGO is filled here and refuses entries afterwards.
        dataset.fieldByName(QStringLiteral("CODIGO")).setReadOnly(true);
    }

    QString text(const DatasetTableModel &model, int row, int column) const
    {
        return model.data(model.index(row, column)).toString();
    }

    Dataset dataset;
};

} // namespace

TEST_F(DatasetTableModelTest, ShowsTheVisibleFieldsInTheDatasetsOrder)
{
    // Four columns of five fields: PK_TABELA is invisible. A field with a display label uses it as
    // header, otherwise its name stands there.
    DatasetTableModel model(dataset);
    EXPECT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(text(model, 0, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(text(model, 0, 3), QStringLiteral("31/01/2024"));
    EXPECT_EQ(text(model, 1, 2), QStringLiteral("0"));
    // The second record has a null date, which must show as empty text and not as some default
    // day.
    EXPECT_EQ(text(model, 1, 3), QString());
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy moved(&model, &QAbstractItemModel::layoutChanged);
    dataset.setIndexFieldNames(QStringLiteral("CODIGO"));
    // A new order is announced as one layout change, not a reset, so that a view can carry its
    // selection along. Ordered by CODIGO, record 1 (abacaxi) takes row 0 from record 3 (caju).
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(text(model, 0, 1), QStringLiteral("abacaxi"));
    dataset.setFilterText(QStringLiteral("CODIGO > 1"));
    dataset.setFiltered(true);
    // Of the codes 1 and 3 only 3 passes the filter. The rows come and go without a reset, which
    // would cost a view its current cell.
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(reset.count(), 0);
    dataset.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

// A grid may keep its model until it goes itself: a model whose dataset went first shows nothing and lets go.
TEST(DatasetTableModelLifetime, AModelOutlivingItsDatasetShowsNothing)
{
    // Declared outside the block so that the grid and its model are still there when the dataset
    // is destroyed at the closing brace.
    QTableView grade;
    DatasetTableModel *model = nullptr;
    {
        Dataset dados;
        dados.fieldDefs() = { FieldDef { QStringLiteral("NOME"), FieldType::String, 20 } };
        dados.createDataset();
        dados.appendRecord({ u"caju" });
        model = platform::ui::bindGrid(grade, dados);
        EXPECT_EQ(model->rowCount(), 1);
    }
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
    EXPECT_EQ(model->currentRow(), -1);
    // With no rows left, index(0, 0) is itself invalid, and data() must answer that with an empty
    // QVariant.
    EXPECT_FALSE(model->data(model->index(0, 0)).isValid());
}

TEST_F(DatasetTableModelTest, EditsGoThroughTheDataset)
{
    DatasetTableModel model(dataset);
    QSignalSpy failures(&model, &DatasetTableModel::editFailed);

    // One setData does the whole edit: it moves the dataset to the row, writes the field and
    // posts. That is why the state is Browse again and recNo is 2 for row 1.
    EXPECT_TRUE(model.setData(model.index(1, 2), QStringLiteral("10,25")));
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    EXPECT_EQ(dataset.recNo(), 2);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { 1025, 2 }));
    EXPECT_EQ(dataset.changeCount(), 1);
    EXPECT_EQ(text(model, 1, 2), QStringLiteral("10,25"));
    // An empty date left empty, a value entered as it was: nothing changes.
    EXPECT_TRUE(model.setData(model.index(1, 3), QString()));
    // "1234,50" is the stored 1234.50 written another way, so the comparison is by value and not
    // by text. The cursor stays on record 2 although the cell belongs to record 1: an unchanged
    // value does not even move the dataset.
    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("1234,50")));
    EXPECT_EQ(dataset.changeCount(), 1);
    EXPECT_EQ(dataset.recNo(), 2);

    EXPECT_FALSE(model.setData(model.index(0, 3), QStringLiteral("31/02/2024"))); // no such day
    EXPECT_FALSE(model.setData(model.index(0, 2), QString())); // required
    // Refused without a message: four entries are rejected here, but the list below holds only
    // three texts.
    EXPECT_FALSE(model.setData(model.index(0, 0), 9)); // read-only
    EXPECT_FALSE(model.setData(model.index(0, 2), QStringLiteral("1,2,3")));
    // What the user reads: Portuguese, the field named by its caption (its name when it has none).
    QStringList refusals;
    for (const QList<QVariant> &failure : failures)
        refusals << failure.at(0).toString();
    EXPECT_EQ(refusals,
        (QStringList { QStringLiteral("Data inválida em \"DATA\": 31/02/2024"),
            QStringLiteral("O campo \"VALOR\" deve ser preenchido"),
            QStringLiteral("Campo \"VALOR\": '1,2,3' não é um número válido") }));
    // A refused entry leaves nothing half done: the dataset is out of edit, the old values show,
    // and the count is still the 1 of the first edit.
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    EXPECT_EQ(text(model, 0, 3), QStringLiteral("31/01/2024"));
    EXPECT_EQ(text(model, 0, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(dataset.changeCount(), 1);
}

TEST_F(DatasetTableModelTest, FollowsTheCursorAndMovesIt)
{
    DatasetTableModel model(dataset);
    // The signal carries the new row as its only checked argument, counted from 0, so next() after
    // first() reports 1.
    QSignalSpy moves(&model, &DatasetTableModel::currentRowChanged);
    dataset.first();
    dataset.next();
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last().at(0).toInt(), 1);
    EXPECT_EQ(model.currentRow(), 1);
    // The way back: choosing a row in the model moves the dataset. No index is set, so row 0 is
    // the first record appended, with CODIGO 3.
    model.setCurrentRow(0);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);

    // An edit in progress shows in its row before it is posted.
    dataset.edit();
    // Nothing is posted here: data() must read the record being edited, and cancel() must bring
    // the stored name back to the same cell.
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("cajá"));
    EXPECT_EQ(text(model, 0, 1), QStringLiteral("cajá"));
    dataset.cancel();
    EXPECT_EQ(text(model, 0, 1), QStringLiteral("caju"));
}

TEST_F(DatasetTableModelTest, AGridEditsACell)
{
    DatasetTableModel model(dataset);
    QTableView view;
    view.setModel(&model);
    view.show();
    // Row 1, column 1 is the NOME of the record with CODIGO 1, which the lookup at the end uses to
    // find it again.
    const QModelIndex cell = model.index(1, 1);
    view.setCurrentIndex(cell);
    view.edit(cell);
    // The line edit is made by the view's delegate as a descendant of the view, and exists only
    // while a cell is open.
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("banana"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
    EXPECT_EQ(dataset.lookup(QStringLiteral("CODIGO"), { 1 }, QStringLiteral("NOME")), Value(u"banana"));
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
}

namespace {

// Five rows "r1".."r5", the cursor on the first.
void fillRows(Dataset &dataset, int count = 5)
{
    // NOME has to stay the second visible field: names() and the clicks of the grid tests use
    // column 1 for it.
    dataset.fieldDefs() = {
        FieldDef { QStringLiteral("CODIGO"), FieldType::Integer },
        FieldDef { QStringLiteral("NOME"), FieldType::String, 20 },
    };
    dataset.createDataset();
    for (int row = 1; row <= count; ++row)
        dataset.appendRecord({ row, QStringLiteral("r%1").arg(row) });
    // The rows become the baseline that cancelUpdates() returns to and from which changeCount()
    // starts at 0.
    dataset.commitUpdates();
    dataset.first();
}

// Reads the names through the model and not the dataset, so it shows what a view would paint and
// leaves the dataset's cursor alone.
QStringList names(const DatasetTableModel &model)
{
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.append(model.data(model.index(row, 1)).toString());
    return shown;
}

} // namespace

TEST(DatasetTableModelSignals, ReportEachChangeRowByRow)
{
    Dataset dataset;
    fillRows(dataset);
    DatasetTableModel model(dataset);
    // Listens to the model's signals throughout the test and aborts as soon as they contradict the
    // rows and indexes it reports, for example a row count changed without an insert signal.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // An edit posted: its row changes in place.
    dataset.setRecNo(3);
    dataset.edit();
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("três"));
    dataset.post();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(names(model), QStringList({ "r1", "r2", "três", "r4", "r5" }));
    EXPECT_EQ(model.currentRow(), 2);

    // An insert shows its row while it is typed, at the current row, and keeps it when posted.
    dataset.setRecNo(2);
    // The new row takes the place of the current record: from recNo 2 it appears at row 1 and
    // pushes r2 down to row 2. Argument 1 of rowsInserted is the first row inserted.
    dataset.insert();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.last().at(1).toInt(), 1);
    EXPECT_EQ(model.currentRow(), 1);
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("novo"));
    EXPECT_EQ(names(model), QStringList({ "r1", "novo", "r2", "três", "r4", "r5" }));
    dataset.fieldByName(QStringLiteral("CODIGO")).setAsInteger(9);
    dataset.post();
    // Posting turns the row already shown into a stored one. A second insert, or a remove and
    // insert, would make a view lose its place.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(names(model), QStringList({ "r1", "novo", "r2", "três", "r4", "r5" }));
    EXPECT_EQ(model.currentRow(), 1);

    // An append cancelled: its row goes away again.
    dataset.append();
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.currentRow(), 6);
    dataset.cancel();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.rowCount(), 6);

    // A delete removes its row only.
    dataset.setRecNo(4);
    // recNo 4 is "três" by now, since "novo" sits at row 1. It is therefore row 3 that goes.
    dataset.remove();
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(removed.last().at(1).toInt(), 3);
    EXPECT_EQ(names(model), QStringList({ "r1", "novo", "r2", "r4", "r5" }));

    // A filter removes the rows it hides and brings them back at their places.
    dataset.setFilterText(QStringLiteral("CODIGO <> 2 AND CODIGO <> 4"));
    // "novo" has code 9 and passes, r2 and r4 are hidden, and code 3 was deleted above, which
    // leaves r1, novo and r5.
    dataset.setFiltered(true);
    EXPECT_EQ(names(model), QStringList({ "r1", "novo", "r5" }));
    dataset.setFiltered(false);
    EXPECT_EQ(names(model), QStringList({ "r1", "novo", "r2", "r4", "r5" }));

    // The changes undone.
    dataset.cancelUpdates();
    // Undoing covers all three kinds of change at once: the inserted row goes, the deleted one
    // returns, and it returns as "r3", without the edit made before it was deleted.
    EXPECT_EQ(names(model), QStringList({ "r1", "r2", "r3", "r4", "r5" }));
    EXPECT_EQ(reset.count(), 0);

    // Reopened: everything again.
    dataset.close();
    fillRows(dataset, 2);
    // Resets are kept for the dataset as a whole going away and coming back. There were none until
    // here, and closing and refilling add two.
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(names(model), QStringList({ "r1", "r2" }));
}

TEST(DatasetTableModelSignals, ANewOrderMovesTheSelectedRowWithItsRecord)
{
    Dataset dataset;
    fillRows(dataset);
    DatasetTableModel model(dataset);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView view;
    // This overload binds a model the test already holds, so that the tester and the view watch
    // the same one.
    platform::ui::bindGrid(view, model);
    // Selecting a cell moves the dataset to its record, r2, before the order changes.
    view.setCurrentIndex(model.index(1, 1));
    ASSERT_EQ(dataset.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("r2"));

    // The flag asks for descending order, as the names below show: r5 comes first.
    dataset.setIndex({ IndexField { QStringLiteral("CODIGO"), true } });
    EXPECT_EQ(names(model), QStringList({ "r5", "r4", "r3", "r2", "r1" }));
    // Sorting puts the dataset on its first row, and the grid follows the dataset.
    EXPECT_EQ(view.currentIndex().row(), dataset.recNo() - 1);
    // Following the dataset changes only the row. The column the user was in is kept.
    EXPECT_EQ(view.currentIndex().column(), 1);
}

namespace {

// A visible grid bound to five rows, worked with mouse and keyboard as a user would. Messages go
// to a recorder instead of a window, since a modal box would stop the test waiting for an answer.
class GridBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fillRows(dataset);
        model = platform::ui::bindGrid(view, dataset);
        view.resize(400, 300);
        view.show();
        // Clicks are aimed at cell rectangles, so the view has to be on screen and laid out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void click(int row, int column = 1)
    {
        // visualRect() answers in the viewport's coordinates, so the click has to be sent to the
        // viewport and not to the view. A row scrolled out of sight could not be hit.
        const QRect cell = view.visualRect(model->index(row, column));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Asks the dataset and not the view, so a click that moved only the selection would show up as
    // the wrong name.
    QString currentName() const { return dataset.fieldByName(QStringLiteral("NOME")).asString(); }

    testsupport::RecordingDialogs dialogs;
    // Makes the recorder the current dialog service while the fixture lives. It refers to dialogs
    // and must therefore be declared after it.
    platform::ui::ScopedDialogs scoped { dialogs };
    Dataset dataset;
    QTableView view;
    DatasetTableModel *model = nullptr;
};

} // namespace

TEST_F(GridBindingTest, TheRowClickedIsTheDatasetsRowAndTheCursorSelectsItsRow)
{
    click(3);
    EXPECT_EQ(currentName(), QStringLiteral("r4"));
    QTest::keyClick(view.viewport(), Qt::Key_Up);
    EXPECT_EQ(currentName(), QStringLiteral("r3"));

    // A move made in the dataset selects its row in the grid: code 5 is row 4. The column stays
    // the one clicked.
    dataset.locate(QStringLiteral("CODIGO"), { 5 });
    EXPECT_EQ(view.currentIndex().row(), 4);
    EXPECT_EQ(view.currentIndex().column(), 1);

    // An edit of the dataset's row keeps the grid on it.
    dataset.edit();
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("cinco"));
    dataset.post();
    EXPECT_EQ(view.currentIndex().row(), 4);
    EXPECT_TRUE(view.selectionModel()->isSelected(model->index(4, 1)));
}

TEST_F(GridBindingTest, ACellTypedIntoChangesTheRowClicked)
{
    click(2);
    view.edit(view.currentIndex());
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("terceiro"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dataset.lookup(QStringLiteral("CODIGO"), { 3 }, QStringLiteral("NOME")), Value(u"terceiro"));
    // The first record is checked too, because a grid whose clicks did not move the dataset would
    // have written there.
    EXPECT_EQ(dataset.lookup(QStringLiteral("CODIGO"), { 1 }, QStringLiteral("NOME")), Value(u"r1"));
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(dataset.changeCount(), 1);
}

TEST_F(GridBindingTest, ANewRowIsPostedWhenLeftAndDroppedWhenNothingWasTyped)
{
    click(1);
    dataset.append();
    // The appended row shows at once as row 5 and becomes the current one, though recordCount() is
    // back at 5 once it is left empty.
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(view.currentIndex().row(), 5);
    click(2); // nothing typed: no empty record
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    EXPECT_EQ(dataset.recordCount(), 5);
    EXPECT_EQ(currentName(), QStringLiteral("r3"));

    dataset.append();
    dataset.fieldByName(QStringLiteral("CODIGO")).setAsInteger(6);
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("r6"));
    // Leaving the row posts it, since two fields were filled. The count of 1 below also shows that
    // the empty row dropped earlier left no change behind.
    click(0);
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    EXPECT_EQ(dataset.recordCount(), 6);
    EXPECT_EQ(dataset.changeCount(), 1);
    EXPECT_EQ(currentName(), QStringLiteral("r1"));
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST_F(GridBindingTest, AnEntryThatCannotBeStoredIsReportedAndTheCellOpensAgain)
{
    dataset.fieldByName(QStringLiteral("NOME")).setRequired(true);
    click(3, 0);
    view.edit(view.currentIndex());
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The first pass runs the queued commit, which fails and reports. The second lets work queued
    // during the first run before the cell is checked for being open.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("Campo \"CODIGO\": 'abc' não é um valor inteiro válido") });
    EXPECT_EQ(dataset.lookup(QStringLiteral("NOME"), { u"r4" }, QStringLiteral("CODIGO")), Value(4));
    EXPECT_EQ(view.currentIndex(), model->index(3, 0));
    EXPECT_NE(view.indexWidget(model->index(3, 0)), nullptr); // the cell is open again
}

TEST_F(GridBindingTest, ANewRowTheDatasetRefusesKeepsTheUserOnIt)
{
    dataset.fieldByName(QStringLiteral("NOME")).setRequired(true);
    click(3);
    dataset.append();
    // NOME is required and left empty, so the post attempted by the click on row 0 must fail. One
    // message names the field, the dataset stays in Insert, and the grid returns to row 5 with the
    // code typed still there to complete.
    dataset.fieldByName(QStringLiteral("CODIGO")).setAsInteger(6);
    click(0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().contains(u"NOME")) << dialogs.texts().front().toStdString();
    EXPECT_EQ(dataset.state(), DatasetState::Insert);
    EXPECT_EQ(view.currentIndex().row(), 5);
}

TEST_F(GridBindingTest, ACellTooNarrowForItsTextShowsItWholeAsTooltip)
{
    const QString longName = QStringLiteral("Secretaria de Obras");
    dataset.locate(QStringLiteral("CODIGO"), { 2 });
    dataset.edit();
    dataset.fieldByName(QStringLiteral("NOME")).setAsString(longName);
    dataset.post();
    view.setColumnWidth(1, 80);
    // Hides the last tooltip and waits until it is gone, because hiding is delayed and the old
    // text would otherwise be taken for the answer to this request.
    const auto tooltipAt = [this](int row) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint cell = view.visualRect(model->index(row, 1)).center();
        QHelpEvent help(QEvent::ToolTip, cell, view.viewport()->mapToGlobal(cell));
        QCoreApplication::sendEvent(view.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(1), longName);
    EXPECT_EQ(tooltipAt(0), QString()); // "r1" fits
    // Wide enough for the whole text plus 20 pixels for the cell's margins, so the same cell no
    // longer needs a tooltip.
    view.setColumnWidth(1, view.fontMetrics().horizontalAdvance(longName) + 20);
    EXPECT_EQ(tooltipAt(1), QString());
}

TEST_F(GridBindingTest, AWalkOverTheRowsReadsEachRowOnceWithWhatWasTypedIntoTheGrid)
{
    // As the screens' grids in edit mode: moving onto a cell opens it.
    view.setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Types into the editor of the given row only and leaves it open. The ASSERT returns from this
    // lambda and not from the test, so a missing editor is recorded as a failure and the test goes
    // on.
    const auto type = [this](int row, const QString &text) {
        auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(model->index(row, 1)));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    };
    const auto walk = [this] {
        QStringList rows;
        // The bound of 10 ends the loop should an open cell pull the cursor back to its row again
        // and again. The result is then a wrong list instead of a test that hangs.
        for (dataset.first(); !dataset.eof() && rows.size() <= 10; dataset.next())
            rows.append(currentName());
        return rows;
    };

    click(2);
    type(2, QStringLiteral("terceiro"));
    // Tab writes the cell and opens the next one.
    QTest::keyClick(view.indexWidget(model->index(2, 1)), Qt::Key_Tab);
    QCoreApplication::processEvents();
    // Column 1 is the last one, so Tab goes on to column 0 of the next row.
    EXPECT_EQ(view.currentIndex(), model->index(3, 0));
    EXPECT_NE(view.indexWidget(model->index(3, 0)), nullptr);
    EXPECT_EQ(walk(), QStringList({ "r1", "r2", "terceiro", "r4", "r5" }));
    // The cells the grid opened on the way changed nothing.
    EXPECT_EQ(dataset.changeCount(), 1);

    // A cell still open (the save asked for by a shortcut) goes into its own row before the walk.
    click(3);
    // No Enter or Tab follows, so the text exists only in the editor when first() starts the walk.
    // It has to be written to row 3 before the cursor leaves, not to the row the cursor lands on.
    type(3, QStringLiteral("quarto"));
    EXPECT_EQ(walk(), QStringList({ "r1", "r2", "terceiro", "quarto", "r5" }));
    EXPECT_EQ(dataset.changeCount(), 2);

    // The same with the row the walk ended on put into edit by the screen before the user typed.
    ASSERT_EQ(view.currentIndex(), model->index(4, 1));
    dataset.edit();
    // The dataset is already in edit when the cell opens, so the typed text has to join that edit
    // and be posted with it.
    view.edit(view.currentIndex());
    type(4, QStringLiteral("quinto"));
    EXPECT_EQ(walk(), QStringList({ "r1", "r2", "terceiro", "quarto", "quinto" }));
    EXPECT_EQ(dataset.changeCount(), 3);

    // And with the controls disabled for the walk.
    click(0);
    type(0, QStringLiteral("primeiro"));
    // Disabled after the typing, with the cell still open: the pending text must reach row 0 even
    // when the dataset no longer notifies its controls.
    dataset.disableControls();
    EXPECT_EQ(walk(), QStringList({ "primeiro", "r2", "terceiro", "quarto", "quinto" }));
    dataset.enableControls();
    // Four rows typed into, four changes: the cells merely opened by the walks added none.
    EXPECT_EQ(dataset.changeCount(), 4);
    EXPECT_EQ(dataset.recordCount(), 5);
}
