#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <memory>

namespace platform::data {
class Dataset;
class Field;
} // namespace platform::data
namespace platform::ui {
class DatasetTableModel;
}

namespace controls {

class ImageList;

// The small data module holding the grid's pictures: 0 ascending marker, 1 descending marker, 2 check box
// marked, 3 check box not marked, 4 radio button marked, 5 radio button not marked (16 x 16). One serves the
// process while any grid holds it.
class TdmBPL
{
public:
    static std::shared_ptr<TdmBPL> acquire();
    ImageList &ImageListBPL() const { return *m_images; }
    ~TdmBPL();

private:
    TdmBPL();
    std::unique_ptr<ImageList> m_images;
};

// The read-only grid of the look-up dialogs, over a dataset: striped rows, a highlighted current row, one
// optional check column (a text field holding "S" when marked) drawn as check boxes or radio buttons and toggled
// by clicks and by the keys that move the current row, and sorting by a click on a column title (ascending, then
// descending) with a marker in the sorted column's title.
class TMIRUDBGridConsulta : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(bool CheckBox READ CheckBox WRITE setCheckBox)
    Q_PROPERTY(bool RadioButton READ RadioButton WRITE setRadioButton)
    Q_PROPERTY(bool AutoCheck READ AutoCheck WRITE setAutoCheck)
    Q_PROPERTY(bool CampoCKEditar READ CampoCKEditar WRITE setCampoCKEditar)
    Q_PROPERTY(QColor CorImpar READ CorImpar WRITE setCorImpar)
    Q_PROPERTY(QColor CorPar READ CorPar WRITE setCorPar)
    Q_PROPERTY(QColor CorFoco READ CorFoco WRITE setCorFoco)
    Q_PROPERTY(QColor CorLinha READ CorLinha WRITE setCorLinha)

public:
    // Painter, cell rectangle, column and whether the cell is selected: runs after a data cell's own drawing.
    using DrawColumnCellEvent = std::function<void(QPainter &painter, const QRect &rect, int column, bool selected)>;
    // Row, whether the cell is selected or focused, and the colours the grid chose for it: a screen's own colours
    // for some rows, applied before the cell is drawn.
    using CellColoursEvent = std::function<void(int row, bool selected, QColor &background, QColor &text)>;

    explicit TMIRUDBGridConsulta(QWidget *parent = nullptr);
    ~TMIRUDBGridConsulta() override;

    // The dataset shown (the data source); the grid builds its own model over it. The dataset must outlive the
    // grid or be unset first.
    platform::data::Dataset *DataSource() const;
    void setDataSource(platform::data::Dataset *dataset);
    platform::ui::DatasetTableModel *datasetModel() const { return m_model.get(); }

    // The check column's field; none when the dataset has no field of that name (any longer).
    platform::data::Field *CampoCK() const;
    void SetCampoCK(platform::data::Field *field);
    bool CheckBox() const { return FCheckBox; }
    void setCheckBox(bool checkBox);
    bool RadioButton() const { return FRadioButton; }
    void setRadioButton(bool radioButton);
    bool AutoCheck() const { return FAutoCheck; }
    void setAutoCheck(bool autoCheck) { FAutoCheck = autoCheck; }
    bool CampoCKEditar() const { return FCampoCKEditar; }
    void setCampoCKEditar(bool editable) { FCampoCKEditar = editable; }
    QColor CorImpar() const { return FCorImpar; }
    void setCorImpar(const QColor &colour) { FCorImpar = colour; }
    QColor CorPar() const { return FCorPar; }
    void setCorPar(const QColor &colour) { FCorPar = colour; }
    QColor CorFoco() const { return FCorFoco; }
    void setCorFoco(const QColor &colour) { FCorFoco = colour; }
    QColor CorLinha() const { return FCorLinha; }
    void setCorLinha(const QColor &colour) { FCorLinha = colour; }
    void setOnDrawColumnCell(DrawColumnCellEvent handler) { m_onDrawColumnCell = std::move(handler); }
    void setOnCellColours(CellColoursEvent handler) { m_onCellColours = std::move(handler); }

    // The column the dataset is sorted on, if any, and its order.
    bool isSortColumn(int column, Qt::SortOrder *order = nullptr) const;
    bool CliqueNoTitulo() const { return FCliqueNoTitulo; }

    // What a click on a title and on a cell do (also reached by the keys that move the current row).
    void TitleClick(int column);
    void CellClick(const QModelIndex &index);

    ImageList &pictures() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class GridCellDelegate;
    friend class GridTitleHeader;
    friend class GridIndicatorHeader;

    platform::data::Field *fieldOf(int column) const;
    bool datasetOpen() const;
    void widenSortColumn();

    std::shared_ptr<TdmBPL> m_dmBPL;
    std::unique_ptr<platform::ui::DatasetTableModel> m_model;
    QString m_campoCK;
    bool FCheckBox = false;
    bool FRadioButton = false;
    bool FAutoCheck = false;
    bool FCampoCKEditar = false;
    QColor FCorImpar = QColor(247, 247, 239);
    QColor FCorPar = QColor(239, 239, 230);
    QColor FCorFoco = QColor(247, 222, 156);
    QColor FCorLinha = QColor(247, 222, 156);
    bool FCliqueNoTitulo = false;
    DrawColumnCellEvent m_onDrawColumnCell;
    CellColoursEvent m_onCellColours;
};

} // namespace controls
