#pragma once

#include "platform/report/engine.h"
#include "platform/report/layout.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class QTreeWidget;

namespace platform::report {

class ComponentItem;

// The layout designer: a tree of bands and components, a property editor and a page canvas where components are
// selected, moved, resized, added and deleted, with undo of the last changes; groups, subreports, variables and the
// page itself are edited too. Accepting it ("Salvar") hands back the edited layout; closing it with edits not
// saved asks whether to keep them. Its window settings live in the program's settings.
class LayoutDesigner : public QDialog
{
    Q_OBJECT

public:
    explicit LayoutDesigner(const Layout &layout, QWidget *parent = nullptr);
    ~LayoutDesigner() override;

    const Layout &layout() const { return m_layout; }
    // The pipelines the report prints from: their fields are listed, and a double-click on one puts it in the
    // selected component (or the selected group's break).
    void setPipelines(const Pipelines &pipelines);

    // Selects a band or component by name (tree, canvas and property editor follow); false when there is none.
    bool select(const QString &name);
    QString selectedName() const { return m_selected; }
    // Moves and sizes the selected component (millimetres, relative to its band); one undo step.
    void setSelectedGeometry(const QRectF &rect);
    // Adds a component of the type to the selected band (or the band of the selected component).
    QString addComponent(ComponentType type);
    // Adds an innermost group breaking on the field; returns the name of its header band.
    QString addGroup(const QString &field);
    void deleteSelected();
    // Whether the layout differs from the one the designer opened with.
    bool changed() const;
    bool undo();
    bool canUndo() const { return !m_undo.isEmpty(); }

    QGraphicsView *canvas() const { return m_view; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    friend class ComponentItem;

    void buildUi();
    QHBoxLayout *buildToolBar();
    void buildTrees(QSplitter &splitter);
    void buildPageView(QSplitter &splitter);
    void buildProperties(QSplitter &splitter);
    void addPropertyRows(QFormLayout &form);
    void rebuild();
    // The outermost hidden component that holds the selection: the one hidden component whose parts are drawn.
    QString openHidden() const;
    void fillTree();
    void fieldChosen(const QString &pipeline, const QString &field);
    void fillProperties();
    void applyProperties();
    void remember();
    Component *selectedComponent();
    Band *selectedBand();
    // The group whose header or footer is the selected band (or holds the selected component).
    Group *selectedGroup();
    // Geometry of a component item after a drag on the canvas.
    void itemMoved(const QString &name, const QRectF &rect);
    void saveSettings();
    QString uniqueName(ComponentType type) const;

    Layout m_layout;
    QByteArray m_original; // the layout as opened, in stored form
    QList<Layout> m_undo;
    QString m_selected;
    bool m_updating = false;

    QTreeWidget *m_tree = nullptr;
    QTreeWidget *m_fields = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QLabel *m_name = nullptr;
    QLineEdit *m_text = nullptr;
    QLineEdit *m_pipeline = nullptr;
    QLineEdit *m_field = nullptr;
    QLineEdit *m_mask = nullptr;
    QLineEdit *m_fontFamily = nullptr;
    QDoubleSpinBox *m_fontSize = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QComboBox *m_alignment = nullptr;
    QDoubleSpinBox *m_x = nullptr;
    QDoubleSpinBox *m_y = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_height = nullptr;
    QCheckBox *m_visible = nullptr;
    QLineEdit *m_color = nullptr;
    QCheckBox *m_wordWrap = nullptr;
    QCheckBox *m_stretch = nullptr;
    QComboBox *m_systemVariable = nullptr;
    QComboBox *m_calc = nullptr;
    QLineEdit *m_reset = nullptr;
    QLineEdit *m_masterField = nullptr;
    QLineEdit *m_linkField = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr;
    QLineEdit *m_groupField = nullptr;
    QCheckBox *m_groupNewPage = nullptr;
    QCheckBox *m_groupKeepTogether = nullptr;
    QDoubleSpinBox *m_pageWidth = nullptr;
    QDoubleSpinBox *m_pageHeight = nullptr;
    QComboBox *m_orientation = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
};

} // namespace platform::report
