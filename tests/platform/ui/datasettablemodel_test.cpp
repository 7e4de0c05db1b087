/*
 * Checks the table model that stands between a Dataset and a Qt view. Visible fields become
 * columns and records become rows, both counted from 0. Edits made through the model are posted to
 * the dataset, and the current row and the dataset's cursor follow each other. The tests therefore
 * change one side and read the other, the last one by typing into a real grid.
 */
#include "platform/ui/datasettablemodel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::data;
using platform::ui::DatasetTableModel;

namespace {

// Each test gets a new instance, so edits, sorting or closing in one test don't reach the next.
class DatasetTableModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
        // CODIGO 3 goes in before 1, so that sorting visibly swaps the rows. Decimal { 123450, 2 }
        // is 1234.50, which the model shows as "1234,5".
        dataset.appendRecord({ 3, u"caju", Decimal { 123450, 2 }, QDate(2024, 1, 31), -1 });
        dataset.appendRecord({ 1, u"abacaxi", Decimal { 0, 2 }, Value(), -2 });
        // Clears the two appends from the change log, so a test that edits one record can expect a
        // change count of exactly 1.
        dataset.commitUpdates();
        // Comes after the records are in, so CODIGO is filled while still writable.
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
    DatasetTableModel model(dataset);
    EXPECT_EQ(model.rowCount(), 2);
    // Five fields less the hidden PK_TABELA.
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(text(model, 0, 2), QStringLiteral("1234,5"));
    EXPECT_EQ(text(model, 0, 3), QStringLiteral("31/01/2024"));
    EXPECT_EQ(text(model, 1, 2), QStringLiteral("0"));
    EXPECT_EQ(text(model, 1, 3), QString());
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Sorting moves the record with CODIGO 1 from row 1 to row 0, and the model must announce it
    // with a single reset.
    dataset.setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(text(model, 0, 1), QStringLiteral("abacaxi"));
    dataset.setFilterText(QStringLiteral("CODIGO > 1"));
    // The filter drops CODIGO 1 and leaves only the record with 3.
    dataset.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 1);
    dataset.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(DatasetTableModelTest, EditsGoThroughTheDataset)
{
    DatasetTableModel model(dataset);
    QSignalSpy failures(&model, &DatasetTableModel::editFailed);

    EXPECT_TRUE(model.setData(model.index(1, 2), QStringLiteral("10,25")));
    // Browse shows that setData has already posted the edit. Model row 1 is record number 2,
    // because recNo counts from 1.
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    EXPECT_EQ(dataset.recNo(), 2);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("VALOR")).value(), Value(Decimal { 1025, 2 }));
    EXPECT_EQ(dataset.changeCount(), 1);
    EXPECT_EQ(text(model, 1, 2), QStringLiteral("10,25"));

    EXPECT_FALSE(model.setData(model.index(0, 3), QStringLiteral("31/02/2024"))); // no such day
    EXPECT_FALSE(model.setData(model.index(0, 2), QString())); // required
    EXPECT_FALSE(model.setData(model.index(0, 0), 9)); // read-only
    // Three edits were refused but only two were signalled, so a false result doesn't always come
    // with editFailed.
    EXPECT_EQ(failures.count(), 2);
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
    EXPECT_EQ(text(model, 0, 3), QStringLiteral("31/01/2024"));
    EXPECT_EQ(text(model, 0, 2), QStringLiteral("1234,5"));
    // Still the one change from the accepted edit: the refused ones left nothing pending.
    EXPECT_EQ(dataset.changeCount(), 1);
}

TEST_F(DatasetTableModelTest, FollowsTheCursorAndMovesIt)
{
    DatasetTableModel model(dataset);
    QSignalSpy moves(&model, &DatasetTableModel::currentRowChanged);
    dataset.first();
    dataset.next();
    ASSERT_FALSE(moves.isEmpty());
    // Only the last signal is checked, since first() may emit one of its own before next() reaches
    // row 1.
    EXPECT_EQ(moves.last().at(0).toInt(), 1);
    EXPECT_EQ(model.currentRow(), 1);
    // The opposite direction: choosing a row in the model moves the dataset's cursor to that
    // record.
    model.setCurrentRow(0);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);

    // An edit in progress shows in its row before it is posted.
    dataset.edit();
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
    const QModelIndex cell = model.index(1, 1);
    view.setCurrentIndex(cell);
    view.edit(cell);
    // The open editor is a descendant of the view, which is how it can be found here.
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // With the old text selected, typing replaces "abacaxi" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("banana"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
    // Finds the record by its key, so the check reads the dataset itself and not the model's
    // display.
    EXPECT_EQ(dataset.lookup(QStringLiteral("CODIGO"), { 1 }, QStringLiteral("NOME")), Value(u"banana"));
    EXPECT_EQ(dataset.state(), DatasetState::Browse);
}
