#include "core/gui/overlays/aguarde.h"
#include "core/gui/overlays/aguardevista.h"
#include "core/gui/overlays/fundo.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A form that, once shown over its backdrop, runs `whenShown` and ends with `result`.
class ProbeForm : public QDialog
{
public:
    ProbeForm(int result, std::function<void()> whenShown = {})
        : m_result(result)
        , m_whenShown(std::move(whenShown))
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] {
            if (m_whenShown)
                m_whenShown();
            done(m_result);
        });
    }

private:
    int m_result;
    std::function<void()> m_whenShown;
};

int levelsInUse()
{
    int count = 0;
    for (int level = 1; level <= 5; ++level)
        count += FundoEmUso(level) ? 1 : 0;
    return count;
}

} // namespace

TEST(Backdrop, ShowsTheFormAndReturnsItsResult)
{
    bool backdropVisible = false;
    ProbeForm form(QDialog::Accepted, [&] { backdropVisible = FundoEmUso(1) && FundoEmUso(1)->isVisible(); });
    EXPECT_EQ(ExibeModalComFundo(&form), int(QDialog::Accepted));
    EXPECT_TRUE(backdropVisible);
    EXPECT_EQ(levelsInUse(), 0);
    EXPECT_FALSE(form.isVisible()); // the caller still owns its form

    ProbeForm custom(7);
    EXPECT_EQ(ExibeModalComFundo(&custom), 7);
    ProbeForm cancelled(QDialog::Rejected);
    EXPECT_EQ(ExibeModalComFundo(&cancelled), int(QDialog::Rejected));
    EXPECT_EQ(ExibeModalComFundo(nullptr), int(QDialog::Rejected));
    EXPECT_EQ(levelsInUse(), 0);
}

TEST(Backdrop, NestsUpToFiveLevels)
{
    QList<int> levelsSeen;
    QList<int> innerResults;
    std::function<void(int)> nest = [&](int depth) {
        levelsSeen.append(levelsInUse());
        if (depth < 6) {
            ProbeForm inner(QDialog::Accepted, [&, depth] { nest(depth + 1); });
            innerResults.append(ExibeModalComFundo(&inner));
        } else {
            ProbeForm sixth(QDialog::Accepted);
            innerResults.append(ExibeModalComFundo(&sixth));
            EXPECT_FALSE(sixth.isVisible());
        }
    };
    ProbeForm outer(QDialog::Accepted, [&] { nest(2); });
    EXPECT_EQ(ExibeModalComFundo(&outer), int(QDialog::Accepted));
    EXPECT_EQ(levelsSeen, QList<int>({ 1, 2, 3, 4, 5 }));
    // The sixth call returns 0 at once; the others their form's result.
    EXPECT_EQ(innerResults, QList<int>({ 0, 1, 1, 1, 1 }));
    EXPECT_EQ(levelsInUse(), 0);
}

TEST(Backdrop, WindowCloseIsIgnoredOnlyByTheFirstLevel)
{
    bool firstStays = false;
    bool secondCloses = false;
    ProbeForm outer(QDialog::Accepted, [&] {
        FundoEmUso(1)->windowHandle()->close(); // what Alt+F4 sends
        firstStays = FundoEmUso(1)->isVisible();
        ProbeForm inner(QDialog::Accepted, [&] {
            TFrmFundoBase *second = FundoEmUso(2);
            second->windowHandle()->close();
            secondCloses = !second->isVisible();
        });
        ExibeModalComFundo(&inner);
    });
    ExibeModalComFundo(&outer);
    EXPECT_TRUE(firstStays);
    EXPECT_TRUE(secondCloses);
}

TEST(WaitWindow, ProgressBarAndCursor)
{
    struct Case
    {
        int tag;
        int maximum;
        bool progressShown;
    };
    for (const Case &item : { Case { 99, 1, false }, Case { 99, 50, true }, Case { 0, 50, false } }) {
        frmAguardeVista = new TfrmAguardeVista;
        frmAguardeVista->Tag = item.tag;
        frmAguardeVista->lblCaption->setText(QStringLiteral("Importando"));
        frmAguardeVista->Progress->setMaximum(item.maximum);
        frmAguardeVista->show();
        EXPECT_EQ(frmAguardeVista->Progress->isVisible(), item.progressShown) << item.tag << " " << item.maximum;
        EXPECT_EQ(frmAguardeVista->lblCaption->text(),
            item.tag == 99 ? QStringLiteral("Aguarde...") : QStringLiteral("Importando"));
        ASSERT_TRUE(QGuiApplication::overrideCursor());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        frmAguardeVista->hide();
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        delete frmAguardeVista.data();
        EXPECT_TRUE(frmAguardeVista.isNull());
    }
}

TEST(WaitWindow, PlainWaitWindowLayout)
{
    Tfrmaguarde window;
    EXPECT_EQ(window.size(), QSize(507, 104));
    EXPECT_EQ(window.lblCaption->text(), QStringLiteral("  Aguarde..."));
    EXPECT_TRUE(window.lblTitulo->isHidden());
    EXPECT_EQ(window.PROGRESS->size(), QSize(492, 12));
}
