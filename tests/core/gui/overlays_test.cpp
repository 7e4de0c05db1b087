#include "core/gui/overlays/aguarde.h"
#include "core/gui/overlays/aguardevista.h"
#include "core/gui/overlays/fundo.h"
#include "mdiframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
    // A cancel is told apart from nothing shown (0).
    EXPECT_EQ(ExibeModalComFundo(&cancelled), ModalCancelled);
    EXPECT_EQ(ExibeModalComFundo(nullptr), ModalCancelled);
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

namespace {

// A wait window over `screen` whose `control` keeps working, shown as its callers show it.
struct WaitWindowKind
{
    const char *name;
    std::function<std::unique_ptr<QWidget>(QWidget *screen, QWidget *control)> make;
};

const WaitWindowKind waitWindowKinds[] = {
    { "Tfrmaguarde",
        [](QWidget *screen, QWidget *control) {
            auto window = std::make_unique<Tfrmaguarde>(screen);
            window->letThrough(control);
            return std::unique_ptr<QWidget>(std::move(window));
        } },
    { "TfrmAguardeVista",
        [](QWidget *screen, QWidget *control) {
            auto window = std::make_unique<TfrmAguardeVista>(screen);
            window->letThrough(control);
            return std::unique_ptr<QWidget>(std::move(window));
        } },
};

} // namespace

// The work under a wait window lets events through: the screen ignores them, its other windows and the control let
// through do not.
TEST(WaitWindow, TheScreenUnderItIgnoresTheUsersInputWhileItIsUp)
{
    for (const WaitWindowKind &kind : waitWindowKinds) {
        SCOPED_TRACE(kind.name);
        QWidget screen;
        auto *layout = new QVBoxLayout(&screen);
        auto *save = new QPushButton(QStringLiteral("&Salvar"), &screen);
        auto *stop = new QPushButton(QStringLiteral("Parar"), &screen);
        auto *edit = new QLineEdit(&screen);
        auto *check = new QCheckBox(QStringLiteral("Todos"), &screen);
        for (QWidget *widget : std::initializer_list<QWidget *> { save, stop, edit, check })
            layout->addWidget(widget);
        int saves = 0;
        int stops = 0;
        QObject::connect(save, &QPushButton::clicked, [&saves] { ++saves; });
        QObject::connect(
            new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), &screen), &QShortcut::activated, [&saves] { ++saves; });
        // Every way of asking for the save: a click, the space bar, the button's letter, the screen's shortcut.
        const auto askEverySave = [&] {
            QTest::mouseClick(save, Qt::LeftButton);
            QTest::keyClick(save, Qt::Key_Space);
            QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
            // The button's letter clicks it after a short animation.
            QTest::qWait(200);
        };
        QObject::connect(stop, &QPushButton::clicked, [&stops] { ++stops; });
        int menus = 0;
        check->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(check, &QWidget::customContextMenuRequested, [&menus] { ++menus; });
        screen.show();
        edit->setFocus();

        std::unique_ptr<QWidget> wait = kind.make(&screen, stop);
        wait->show();
        // The keys reach the screen as on a desktop that leaves it active under the wait window.
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        askEverySave();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::mouseClick(check, Qt::LeftButton);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(1, 1), check->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(check, &menu);
        QTest::mouseClick(stop, Qt::LeftButton);
        // A message of the work, on its own window over the screen, answers.
        QDialog message(&screen);
        auto *ok = new QPushButton(QStringLiteral("OK"), &message);
        int oks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&oks] { ++oks; });
        message.show();
        QTest::mouseClick(ok, Qt::LeftButton);
        message.hide();
        EXPECT_EQ(saves, 0);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(menus, 0);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(oks, 1);

        // Once the work has ended the screen answers again.
        wait->hide();
        askEverySave();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        EXPECT_EQ(saves, 4);
        EXPECT_EQ(edit->text(), QStringLiteral("abc"));
        wait->show();
        wait.reset();
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(saves, 5);
    }
}

// A screen in the main window's workspace: closing its frame during the work would delete the screen under its own
// work, and so would a button of the main window that opens another screen in its place; both wait too, unless the
// screen's close waits for its work.
TEST(WaitWindow, TheFrameOfAChildScreenAndItsMainWindowIgnoreTheUsersInputWhileItIsUp)
{
    for (const bool frameLetThrough : { false, true }) {
        SCOPED_TRACE(frameLetThrough);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *openOther = new QPushButton(QStringLiteral("Abrir"), &window);
        int opened = 0;
        QObject::connect(openOther, &QPushButton::clicked, [&opened] { ++opened; });
        auto *area = new QMdiArea(&window);
        layout->addWidget(openOther);
        layout->addWidget(area, 1);
        window.resize(800, 600);
        auto *screen = new QWidget;
        const QPointer<QWidget> open(screen);
        QMdiSubWindow *frame = area->addSubWindow(screen);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        window.show();
        frame->setGeometry(10, 10, 320, 240);
        // Owned by the screen: a screen closed under it takes it along.
        const QPointer<Tfrmaguarde> wait = new Tfrmaguarde(screen);
        if (frameLetThrough)
            wait->letFrameThrough();
        wait->show();
        QTest::mouseClick(openOther, Qt::LeftButton);
        EXPECT_EQ(opened, frameLetThrough ? 1 : 0);
        clickFrameCloseButton(*frame);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(open.isNull(), frameLetThrough);
        delete wait.data();
        QTest::mouseClick(openOther, Qt::LeftButton);
        EXPECT_EQ(opened, frameLetThrough ? 2 : 1);
        if (open) {
            clickFrameCloseButton(*frame);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(open.isNull());
        }
    }
}
