#include "recordingdialogs.h"
#include "reports/infra/modelo.h"
#include "windowmanager.h"

#include "platform/report/gui/layoutdesigner.h"
#include "platform/report/layoutformat.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

Layout sample()
{
    Layout layout;
    Component label;
    label.type = ComponentType::Label;
    label.name = QStringLiteral("ppTitulo");
    label.text = QStringLiteral("Título");
    label.rect = { 10, 1, 60, 5 };
    layout.title.height = 10;
    layout.title.components = { label };
    layout.detail.height = 6;
    return layout;
}

} // namespace

TEST(LayoutDesigner, PropertiesMoveAndSizeTheSelectedComponentWithUndo)
{
    LayoutDesigner designer(sample());
    designer.show();
    ASSERT_TRUE(designer.select(QStringLiteral("pptitulo")));
    auto *x = designer.findChild<QDoubleSpinBox *>(QStringLiteral("edX"));
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("42"));
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(designer.layout().component(QStringLiteral("ppTitulo"))->rect.x(), 42);
    designer.setSelectedGeometry(QRectF(5, 2, 30, 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(designer.layout().component(QStringLiteral("ppTitulo"))->rect, QRectF(5, 2, 30, 4));
    // The canvas follows: the item of the component stands at its new place (4 px per mm, inside its band).
    QGraphicsItem *item = nullptr;
    for (QGraphicsItem *candidate : designer.canvas()->scene()->items()) {
        if (candidate->data(0).toString() == u"ppTitulo")
            item = candidate;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pos(), QPointF(20, 8));
    EXPECT_TRUE(designer.undo());
    EXPECT_DOUBLE_EQ(designer.layout().component(QStringLiteral("ppTitulo"))->rect.x(), 42);
    while (designer.undo()) { }
    EXPECT_EQ(designer.layout().component(QStringLiteral("ppTitulo"))->rect, QRectF(10, 1, 60, 5));
}

TEST(LayoutDesigner, ComponentsAreAddedToTheSelectedBandAndDeleted)
{
    LayoutDesigner designer(sample());
    ASSERT_TRUE(designer.select(QStringLiteral("Detail")));
    const QString added = designer.addComponent(ComponentType::DataText);
    EXPECT_EQ(added, u"dataText1");
    Layout edited = designer.layout();
    EXPECT_EQ(edited.bandOf(added), &edited.detail);
    designer.select(QStringLiteral("ppTitulo"));
    designer.deleteSelected();
    EXPECT_EQ(designer.layout().component(QStringLiteral("ppTitulo")), nullptr);
    EXPECT_NE(designer.layout().component(added), nullptr);
    EXPECT_FALSE(designer.select(QStringLiteral("naoExiste")));
}

TEST(LayoutDesigner, DraggingOnTheCanvasMovesAndItsCornerSizes)
{
    LayoutDesigner designer(sample());
    designer.resize(1200, 700);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    QGraphicsView *view = designer.canvas();
    auto itemOf = [&] {
        for (QGraphicsItem *candidate : view->scene()->items()) {
            if (candidate->data(0).toString() == u"ppTitulo")
                return candidate;
        }
        return static_cast<QGraphicsItem *>(nullptr);
    };
    auto drag = [&](QPointF fromScene, QPointF by) {
        const QPoint from = view->mapFromScene(fromScene);
        const QPoint to = from + by.toPoint();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
            Qt::LeftButton, {});
        QCoreApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    };
    // 4 px per millimetre: 40 px right and 4 px down is 10 mm and 1 mm.
    drag(itemOf()->sceneBoundingRect().center(), QPointF(40, 4));
    EXPECT_EQ(designer.layout().component(QStringLiteral("ppTitulo"))->rect, QRectF(20, 2, 60, 5));
    EXPECT_EQ(designer.selectedName(), u"ppTitulo");
    drag(itemOf()->sceneBoundingRect().bottomRight() - QPointF(2, 2), QPointF(-40, 8));
    EXPECT_EQ(designer.layout().component(QStringLiteral("ppTitulo"))->rect.size(), QSizeF(50, 7));
}

TEST(LayoutDesigner, ASubreportAGroupAndThePageAreEditedAndReadBack)
{
    LayoutDesigner designer(sample());
    designer.show();
    auto edit = [&](const char *name, const QString &text) {
        auto *line = designer.findChild<QLineEdit *>(QString::fromLatin1(name));
        line->setText(text);
        Q_EMIT line->editingFinished();
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(designer.select(QStringLiteral("Detail")));
    QTest::mouseClick(designer.findChild<QToolButton *>(QStringLiteral("btnSubrelatorio")), Qt::LeftButton);
    QCoreApplication::processEvents();
    const QString subreport = designer.selectedName();
    EXPECT_EQ(subreport, u"subreport1");
    edit("edPipeline", QStringLiteral("Itens"));
    edit("edCampoMestre", QStringLiteral("TIPO"));
    edit("edCampoLigacao", QStringLiteral("ID"));

    QTest::mouseClick(designer.findChild<QToolButton *>(QStringLiteral("btnGrupo")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(designer.selectedName(), u"CabGrupo1");
    edit("edCampoQuebra", QStringLiteral("TIPO"));
    QTest::mouseClick(designer.findChild<QToolButton *>(QStringLiteral("btnSoma")), Qt::LeftButton);
    QCoreApplication::processEvents();
    edit("edCampo", QStringLiteral("VALOR"));
    edit("edZeraNoGrupo", QStringLiteral("Grupo1"));
    auto *orientation = designer.findChild<QComboBox *>(QStringLiteral("cbOrientacao"));
    orientation->setCurrentIndex(1);
    Q_EMIT orientation->activated(1);
    QCoreApplication::processEvents();

    Layout read = readLayout(writeLayout(designer.layout()));
    const Component *sub = read.component(subreport);
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->subreport);
    EXPECT_EQ(sub->subreport->pipeline, u"Itens");
    EXPECT_EQ(sub->masterField, u"TIPO");
    EXPECT_EQ(sub->linkField, u"ID");
    EXPECT_EQ(read.bandOf(subreport), &read.detail);
    ASSERT_EQ(read.groups.size(), 1);
    EXPECT_EQ(read.groups[0].field, u"TIPO");
    const Component *soma = read.component(QStringLiteral("variable1"));
    ASSERT_NE(soma, nullptr);
    EXPECT_EQ(soma->field, u"VALOR");
    EXPECT_EQ(soma->resetGroup, u"Grupo1");
    EXPECT_EQ(read.bandOf(QStringLiteral("variable1")), &read.groups[0].header);
    EXPECT_EQ(read.page.size, QSizeF(297, 210));
}

TEST(LayoutDesigner, ClosingWithEditsNotSavedAsksWhetherToKeepThem)
{
    testsupport::RecordingDialogs dialogs;
    platform::ui::ScopedDialogs scoped(dialogs);
    for (const auto answer : { platform::ui::Button::Cancel, platform::ui::Button::No, platform::ui::Button::Yes }) {
        LayoutDesigner designer(sample());
        designer.show();
        designer.close(); // nothing changed: no question
        EXPECT_FALSE(designer.isVisible());
        EXPECT_TRUE(dialogs.messages().isEmpty());
        designer.show();
        designer.select(QStringLiteral("ppTitulo"));
        designer.setSelectedGeometry(QRectF(1, 1, 10, 4));
        dialogs.queueAnswer(answer);
        designer.close();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text, u"Deseja salvar as alterações feitas no layout?");
        EXPECT_EQ(designer.isVisible(), answer == platform::ui::Button::Cancel);
        if (answer != platform::ui::Button::Cancel) {
            EXPECT_EQ(designer.result(), answer == platform::ui::Button::Yes ? QDialog::Accepted : QDialog::Rejected);
        }
        dialogs.clear();
    }
}

TEST(LayoutDesigner, TheFixedSignatureBlockAndTheRegionsInItsPlaceAreDrawnOneAtATime)
{
    Layout layout;
    layout.page.size = { 297, 210 };
    layout.summary.height = 45;
    reports::infra::layout::blocoAssinaturas(layout.summary.components, 2, 284);
    LayoutDesigner designer(layout);
    designer.show();
    const auto drawn = [&designer](const QString &name) -> QGraphicsRectItem * {
        for (QGraphicsItem *item : designer.canvas()->scene()->items()) {
            if (item->data(0).toString() == name)
                return static_cast<QGraphicsRectItem *>(item);
        }
        return nullptr;
    };
    // As the dynamic signatures print: the regions, and the fixed block as its outline.
    EXPECT_NE(drawn(QStringLiteral("ppRegionESQ2Tit")), nullptr);
    ASSERT_NE(drawn(QStringLiteral("ppRgAssinaturas")), nullptr);
    EXPECT_EQ(drawn(QStringLiteral("ppFixoElab")), nullptr);
    // A part of the fixed block selected: the block is drawn whole, over the regions.
    ASSERT_TRUE(designer.select(QStringLiteral("ppFixoContNome")));
    QCoreApplication::processEvents();
    ASSERT_NE(drawn(QStringLiteral("ppFixoElab")), nullptr);
    EXPECT_TRUE(drawn(QStringLiteral("ppFixoContNome"))->isSelected());
    EXPECT_GT(drawn(QStringLiteral("ppRgAssinaturas"))->zValue(), drawn(QStringLiteral("ppRegionCEN2"))->zValue());
    EXPECT_EQ(drawn(QStringLiteral("ppRgAssinaturas"))->brush().style(), Qt::SolidPattern);
    // Back on a region, the block closes again; the layout itself is unchanged.
    ASSERT_TRUE(designer.select(QStringLiteral("ppRegionCEN2")));
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn(QStringLiteral("ppFixoElab")), nullptr);
    EXPECT_EQ(writeLayout(designer.layout()), writeLayout(layout));
}

// A click on a shown signature field picks that field, not the hidden fixed block under it, which stays closed.
TEST(LayoutDesigner, AClickOnAShownSignatureFieldPicksItNotTheHiddenBlockBeneath)
{
    Layout layout;
    layout.page.size = { 297, 210 };
    layout.summary.height = 45;
    reports::infra::layout::blocoAssinaturas(layout.summary.components, 2, 284);
    layout.component(QStringLiteral("ppRgAssinaturas"))->visible = false;
    LayoutDesigner designer(layout);
    designer.resize(1200, 700);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    QGraphicsView *view = designer.canvas();
    const auto drawn = [view](const QString &name) -> QGraphicsItem * {
        for (QGraphicsItem *item : view->scene()->items()) {
            if (item->data(0).toString() == name)
                return item;
        }
        return nullptr;
    };
    for (const QString &campo : { QStringLiteral("ppRegionESQ2Tit"), QStringLiteral("ppRegionDIR2Tit") }) {
        QGraphicsItem *item = drawn(campo);
        ASSERT_NE(item, nullptr) << campo.toStdString();
        view->ensureVisible(item);
        QCoreApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        EXPECT_EQ(designer.selectedName(), campo);
        EXPECT_EQ(drawn(QStringLiteral("ppFixoElab")), nullptr);
    }
}

// Enter in a property field commits the field and leaves the designer open; under a window manager too.
TEST(LayoutDesigner, EnterInAPropertyFieldCommitsItAndKeepsTheDesignerOpen)
{
    LayoutDesigner designer(sample());
    designer.show();
    ASSERT_TRUE(designer.select(QStringLiteral("ppTitulo")));
    auto *texto = designer.findChild<QLineEdit *>(QStringLiteral("edTexto"));
    texto->setFocus();
    texto->selectAll();
    QTest::keyClicks(texto, QStringLiteral("Outro"));
    QTest::keyClick(texto, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(designer.layout().component(QStringLiteral("ppTitulo"))->text, u"Outro");
    EXPECT_EQ(designer.selectedName(), u"ppTitulo");
    alsoUnderWindowManager();
}

// A part of the fixed signature block picked in the tree stays selected and in view while the block opens.
TEST(LayoutDesigner, ThePickedPartOfTheFixedBlockStaysInViewInTheTree)
{
    Layout layout = sample();
    for (int i = 0; i < 30; ++i) {
        Component label = layout.title.components.first();
        label.name = QStringLiteral("ppLinha%1").arg(i);
        layout.title.components.append(label);
    }
    layout.page.size = { 297, 210 };
    layout.summary.height = 45;
    reports::infra::layout::blocoAssinaturas(layout.summary.components, 2, 284);
    LayoutDesigner designer(layout);
    designer.resize(900, 500);
    designer.show();
    auto *arvore = designer.findChild<QTreeWidget *>(QStringLiteral("tvComponentes"));
    const QList<QTreeWidgetItem *> achados
        = arvore->findItems(QStringLiteral("ppFixoContNome"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(achados.size(), 1);
    arvore->scrollToItem(achados.first());
    ASSERT_GT(arvore->verticalScrollBar()->value(), 0);
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(achados.first()).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(designer.selectedName(), u"ppFixoContNome");
    QTreeWidgetItem *atual = arvore->currentItem();
    ASSERT_NE(atual, nullptr);
    EXPECT_EQ(atual->text(0), u"ppFixoContNome");
    EXPECT_TRUE(atual->isSelected());
    EXPECT_TRUE(arvore->viewport()->rect().contains(arvore->visualItemRect(atual)));
}
