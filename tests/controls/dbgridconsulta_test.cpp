/*
 * Drives the look-up grid with real mouse and key events over a four-row in-memory dataset, then
 * reads back the model, the dataset position and the painted pixels. Title clicks change the sort
 * order, while cell clicks and the Down key change the N or S letters in the mark column. The
 * fixture shows the grid before the tests send input, and the mark tests first call useCheckColumn
 * to bind the mark field and choose check box or radio behaviour.
 */
#include "dbgridconsulta.h"
#include "imagelist.h"
#include "widgettesting.h"

#include <platform/data/dataset.h>
#include <platform/ui/datasettablemodel.h>

#include <QHeaderView>

#include <gtest/gtest.h>

using namespace controls;
using platform::data::Dataset;
using platform::data::FieldDef;
using platform::data::FieldType;

namespace {

// The destination list of a look-up dialog: code, name, a memo and the mark column.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The field order fixes the column numbers used below, so codeColumn, memoColumn and
        // checkColumn must change with it.
        dataset.fieldDefs() = { FieldDef { QStringLiteral("CODIGO"), FieldType::String, 10 },
            FieldDef { QStringLiteral("NOME"), FieldType::String, 40 },
            FieldDef { QStringLiteral("OBS"), FieldType::Memo },
            FieldDef { QStringLiteral("MARCA"), FieldType::String, 1 } };
        dataset.createDataset();
        // The codes are deliberately out of order, starting 02, 01, so that an ascending or
        // descending sort visibly changes the first row. All marks start as N.
        for (const auto &[code, name] : { std::pair { u"02", u"Saúde" }, std::pair { u"01", u"Educação" },
                 std::pair { u"03", u"Obras" }, std::pair { u"04", u"Fazenda" } })
            dataset.appendRecord({ code, name, u"", u"N" });
        dataset.commitUpdates();
        // Appending leaves the position on a later record, so the tests are put back on the first
        // one before the grid is attached.
        dataset.first();

        grid = std::make_unique<TMIRUDBGridConsulta>();
        grid->resize(500, 200);
        grid->setDataSource(&dataset);
        // Focus and geometry are needed for the simulated input, so a test stops here if the
        // window can't be shown active.
        ASSERT_TRUE(controls::testing::showActive(*grid));
    }

    // The marks of the rows in grid order, one letter each.
    QString marks()
    {
        // Reads through the model, so the letters follow the current sort. Four rows with only the
        // second marked give NSNN.
        QString values;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            values += grid->model()->index(row, checkColumn).data().toString();
        return values;
    }

    void clickCell(int row, int column)
    {
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid itself.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void clickTitle(int column)
    {
        QHeaderView *titles = grid->horizontalHeader();
        // The section position already takes horizontal scrolling into account. Five pixels in
        // keeps the click inside the section, away from its left edge.
        const QPoint at(titles->sectionViewportPosition(column) + 5, titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
    }

    void useCheckColumn(bool checkBox)
    {
        // The mark field is set first, then the mode, then the permission for clicks to edit it;
        // without the last step the marks stay as they are.
        grid->SetCampoCK(&dataset.fieldByName(QStringLiteral("MARCA")));
        checkBox ? grid->setCheckBox(true) : grid->setRadioButton(true);
        grid->setCampoCKEditar(true);
    }

    static constexpr int codeColumn = 0;
    static constexpr int memoColumn = 2;
    static constexpr int checkColumn = 3;
    // Declared before the grid so that it is destroyed after it, as the grid works on a pointer to
    // this dataset.
    Dataset dataset;
    std::unique_ptr<TMIRUDBGridConsulta> grid;
};

TEST_F(GridTest, TitleClicksSortAscendingThenDescending)
{
    // Filled by isSortColumn only as an output, so it is read after the call has been asserted to
    // return true.
    Qt::SortOrder order;
    EXPECT_FALSE(grid->isSortColumn(codeColumn));
    clickTitle(codeColumn);
    ASSERT_TRUE(grid->isSortColumn(codeColumn, &order));
    EXPECT_EQ(order, Qt::AscendingOrder);
    // The first record was appended with code 02, so 01 here shows that the rows were really
    // reordered, not just the sort flag set.
    EXPECT_EQ(grid->model()->index(0, codeColumn).data().toString(), u"01");
    clickTitle(codeColumn);
    ASSERT_TRUE(grid->isSortColumn(codeColumn, &order));
    EXPECT_EQ(order, Qt::DescendingOrder);
    EXPECT_EQ(grid->model()->index(0, codeColumn).data().toString(), u"04");
    // A third click goes back to ascending; there is no unsorted state in the cycle.
    clickTitle(codeColumn);
    ASSERT_TRUE(grid->isSortColumn(codeColumn, &order));
    EXPECT_EQ(order, Qt::AscendingOrder);

    // The sorted title is drawn black on green, the others white on the fixed gradient.
    const QImage titles = grid->horizontalHeader()->grab().toImage();
    // Three pixels from the right edge the sample shows background, clear of the title text at the
    // left.
    const int sortedX
        = grid->horizontalHeader()->sectionViewportPosition(codeColumn) + grid->columnWidth(codeColumn) - 3;
    EXPECT_EQ(titles.pixelColor(sortedX, 3), QColor(192, 220, 192));
    const int otherX = grid->horizontalHeader()->sectionViewportPosition(1) + grid->columnWidth(1) - 3;
    EXPECT_NE(titles.pixelColor(otherX, 3), QColor(192, 220, 192));
}

TEST_F(GridTest, MemoTitleDoesNotSort)
{
    // The click is still recorded as a title click, but neither the sort column nor the dataset
    // index may change.
    clickTitle(memoColumn);
    EXPECT_TRUE(grid->CliqueNoTitulo());
    EXPECT_FALSE(grid->isSortColumn(memoColumn));
    EXPECT_TRUE(dataset.index().isEmpty());
}

TEST_F(GridTest, DoubleClickOnATitleSortsOnce)
{
    // Counts the grid's own signal, because a double click on a title must not be taken for a
    // double click on a row.
    int doubleClicks = 0;
    QObject::connect(grid.get(), &QAbstractItemView::doubleClicked, [&doubleClicks] { ++doubleClicks; });
    QHeaderView *titles = grid->horizontalHeader();
    const QPoint at(titles->sectionViewportPosition(codeColumn) + 5, titles->height() / 2);
    // A double click reaches a widget as a press and release followed by a double-click event and
    // another release. If both halves sorted, the order would end up descending.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, at);
    Qt::SortOrder order;
    ASSERT_TRUE(grid->isSortColumn(codeColumn, &order));
    EXPECT_EQ(order, Qt::AscendingOrder);
    EXPECT_EQ(doubleClicks, 0);
}

TEST_F(GridTest, CheckBoxModeTogglesOnlyInTheCheckColumn)
{
    useCheckColumn(true);
    clickCell(1, checkColumn);
    EXPECT_EQ(marks(), QStringLiteral("NSNN"));
    clickCell(1, checkColumn);
    EXPECT_EQ(marks(), QStringLiteral("NNNN"));
    // Outside the mark column a click only moves the current row, until automatic checking makes
    // any cell of the row count, as the next click shows.
    clickCell(2, codeColumn);
    EXPECT_EQ(marks(), QStringLiteral("NNNN"));
    grid->setAutoCheck(true);
    clickCell(2, codeColumn);
    EXPECT_EQ(marks(), QStringLiteral("NNSN"));
}

TEST_F(GridTest, RadioModeKeepsOneMark)
{
    useCheckColumn(false);
    // Marking row 0 and then row 2 must clear the first mark, giving NNSN. Record numbers start at
    // 1, so row 2 is record 3.
    clickCell(0, checkColumn);
    clickCell(2, checkColumn);
    EXPECT_EQ(marks(), QStringLiteral("NNSN"));
    EXPECT_EQ(dataset.recNo(), 3);
}

TEST_F(GridTest, MarksStayWhenClicksMayNotChangeThem)
{
    useCheckColumn(true);
    // Undoes the permission given by useCheckColumn, leaving field and mode set, so only this flag
    // can hold the mark back.
    grid->setCampoCKEditar(false);
    clickCell(1, checkColumn);
    EXPECT_EQ(marks(), QStringLiteral("NNNN"));
}

TEST_F(GridTest, MovingDownWithTheCheckColumnSelectedTogglesTheRowReached)
{
    useCheckColumn(true);
    // The click both marks row 0 and makes the mark column current, which is the condition for the
    // Down key to toggle.
    clickCell(0, checkColumn);
    EXPECT_EQ(marks(), QStringLiteral("SNNN"));
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(dataset.recNo(), 2);
    EXPECT_EQ(marks(), QStringLiteral("SSNN"));
    QTest::keyClick(grid.get(), Qt::Key_Left); // other keys only move
    EXPECT_EQ(marks(), QStringLiteral("SSNN"));
}

TEST_F(GridTest, CheckColumnShowsPicturesAndStripes)
{
    useCheckColumn(true);
    // Marks row 1 and also makes it current, so rows 2 and 3 keep their stripe colours for the
    // samples below.
    clickCell(1, checkColumn);
    const QImage cells = grid->viewport()->grab().toImage();
    // Row 3 (odd record number) is striped with CorImpar, row 4 with CorPar, the current row with CorLinha.
    const QRect third = grid->visualRect(grid->model()->index(2, codeColumn));
    const QRect fourth = grid->visualRect(grid->model()->index(3, codeColumn));
    EXPECT_EQ(cells.pixelColor(third.right() - 3, third.top() + 1), grid->CorImpar());
    EXPECT_EQ(cells.pixelColor(fourth.right() - 3, fourth.top() + 1), grid->CorPar());
    const QRect current = grid->visualRect(grid->model()->index(1, codeColumn));
    EXPECT_EQ(cells.pixelColor(current.right() - 3, current.top() + 1), grid->CorLinha());

    // The marked row shows the marked picture, the others the empty one.
    const QImage marked = grid->pictures().picture(2).toImage();
    const QImage empty = grid->pictures().picture(3).toImage();
    const QRect check = grid->visualRect(grid->model()->index(1, checkColumn));
    // The picture is 16 pixels wide, so half of it is taken from the middle of the cell; in a cell
    // 40 wide it starts 12 pixels in. It sits one pixel below the top.
    const QPoint origin(check.left() + int(std::lround(check.width() / 2.0 - 8)), check.top() + 1);
    // Only fully opaque pixels are compared, since translucent ones are blended with the row
    // colour and would differ from the picture.
    bool matchesMarked = true;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (marked.pixelColor(x, y).alpha() == 255
                && cells.pixelColor(origin + QPoint(x, y)) != marked.pixelColor(x, y))
                matchesMarked = false;
    EXPECT_TRUE(matchesMarked);
    // If both pictures were alike, the comparison above could not tell a marked row from an
    // unmarked one.
    EXPECT_NE(marked, empty);
}

TEST_F(GridTest, ClosedDatasetDrawsNoCells)
{
    // Closing takes away the rows while the grid is still attached and visible, so the grid must
    // drop its field pointer and cope with a click where no cell exists.
    dataset.close();
    EXPECT_EQ(grid->CampoCK(), nullptr);
    clickCell(0, 0); // nothing to do, nothing to break
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

} // namespace
