#include "dispensainexigteste.h"
#include "screenfit.h"
#include "windowmanager.h"

#include "cliquegrade.h"
#include "controls/datecalendar.h"
#include "controls/daterules.h"
#include "controls/dbdateedit.h"
#include "controls/editbutton.h"
#include "controls/xpprimitives.h"
#include "controls/xpstyle.h"
#include "enternascaixas.h"
#include "relationships/gui/udispensainexig.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A new waiver 0002/26 with every field its check asks for, typed as a user does.
void digitaNovaDispensa(relationships::TFrmDispensaInexig &tela)
{
    QTest::mouseClick(tela.BtnIncluir, Qt::LeftButton);
    tela.campo(u"NUMDISP"_qs)->setText(u"0002/26"_qs);
    tela.CbModalidade->setCurrentIndex(1);
    tela.CbTipoFundamento->setCurrentIndex(2);
    tela.CbBaseLegal->setCurrentIndex(26);
    QTest::keyClicks(tela.campo(u"OBJETO"_qs), u"SERVICO"_qs);
    QTest::keyClicks(tela.campo(u"VALOR"_qs), u"10,5"_qs);
    tela.campo(u"DT_INICIO"_qs)->setText(u"02/03/2026"_qs);
}

} // namespace

TEST_F(DispensaTest, TheScreenSavesANewWaiverAndStaysInEditOnAFailedCheck)
{
    relationships::TFrmDispensaInexig tela(dm);
    EXPECT_FALSE(tela.BtnConfirmar->isEnabled());
    QTest::mouseClick(tela.BtnIncluir, Qt::LeftButton);
    EXPECT_EQ(tela.BtnFechar->text(), u"Cancela&r"_qs);
    tela.campo(u"NUMDISP"_qs)->setText(u"0001/26"_qs);
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts().last(), u"Campo Modalidade Inválido!"_qs);
    EXPECT_TRUE(tela.BtnConfirmar->isEnabled());

    tela.CbModalidade->setCurrentIndex(1);
    tela.CbTipoFundamento->setCurrentIndex(2);
    tela.CbBaseLegal->setCurrentIndex(26);
    QTest::keyClicks(tela.campo(u"OBJETO"_qs), u"SERVICO"_qs);
    QTest::keyClicks(tela.campo(u"VALOR"_qs), u"10,5"_qs);
    tela.campo(u"DT_INICIO"_qs)->setText(u"02/03/2026"_qs);
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_FALSE(tela.BtnConfirmar->isEnabled());
    EXPECT_EQ(
        linhas(
            u"SELECT CODIGO, NUMDISP, MODALIDADE, TIPO_FUNDAM, BALSE_LEGAL, CANCELADO FROM DISPINEX WHERE DB = 2"_qs),
        QStringList { u"1|0001/26|06|03 - LEI|28 - INEXIGIVEL, ART. 25, CAPUT LEI|N"_qs });
    EXPECT_EQ(tela.registro().CdsDisp.recordCount(), 1);
    EXPECT_EQ(tela.GridLista->model()->rowCount(), 1);
    // The list shows the amount as an amount (a NUMERIC of two decimals without a format of its own).
    const QAbstractItemModel &lista = *tela.GridLista->model();
    for (int coluna = 0; coluna < lista.columnCount(); ++coluna) {
        if (lista.headerData(coluna, Qt::Horizontal).toString() == u"Valor") {
            EXPECT_EQ(lista.index(0, coluna).data().toString(), u"10,50"_qs);
        }
    }
}

TEST_F(DispensaTest, ThePickerReturnsTheRowClicked)
{
    relationships::TFrmPesquisaDispensa pesquisa(dm, WaiverPicker::Tipo::Fornecedor);
    pesquisa.show();
    ASSERT_EQ(pesquisa.Grid->model()->rowCount(), 2);
    clicaCelula(*pesquisa.Grid, 1);
    for (QPushButton *botao : pesquisa.findChildren<QPushButton *>()) {
        if (botao->text() == u"&Confirmar")
            QTest::mouseClick(botao, Qt::LeftButton);
    }
    EXPECT_EQ(pesquisa.result(), QDialog::Accepted);
    EXPECT_EQ(pesquisa.valor(), QStringLiteral("6")); // BETA SA, not the first row
}

TEST_F(DispensaTest, AWaiverKeepsEveryItemAndCertificateTheUserAdds)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    digitaNovaDispensa(tela);

    const auto adiciona = [](QTableView &grade, const QList<std::pair<QString, QString>> &valores) {
        QTest::keyClick(&grade, Qt::Key_Down); // past the last row: a new one
        const int linha = grade.model()->rowCount() - 1;
        for (const auto &[campo, texto] : valores)
            ASSERT_TRUE(digitaNaCelula(grade, linha, campo, texto)) << campo.toStdString();
    };
    tela.Paginas->setCurrentIndex(1);
    adiciona(*tela.GridItens, { { u"ITEM"_qs, u"1"_qs }, { u"CODIF"_qs, u"5"_qs } });
    adiciona(*tela.GridItens, { { u"ITEM"_qs, u"2"_qs }, { u"CODIF"_qs, u"6"_qs } });
    adiciona(*tela.GridItens, { { u"ITEM"_qs, u"3"_qs }, { u"CODIF"_qs, u"5"_qs } });
    EXPECT_EQ(tela.GridItens->model()->rowCount(), 3);
    tela.Paginas->setCurrentIndex(2);
    adiciona(*tela.GridCertidoes, { { u"CODIF"_qs, u"5"_qs }, { u"NCERT"_qs, u"11"_qs } });
    adiciona(*tela.GridCertidoes, { { u"CODIF"_qs, u"6"_qs }, { u"NCERT"_qs, u"12"_qs } });
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    EXPECT_FALSE(tela.BtnConfirmar->isEnabled()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(u"SELECT ITEM, CODIF FROM PARTDISP WHERE DB = 2 ORDER BY ITEM"_qs),
        (QStringList { u"1|5"_qs, u"2|6"_qs, u"3|5"_qs }));
    EXPECT_EQ(linhas(u"SELECT CODIF, NCERT FROM CERTDISP WHERE DB = 2 ORDER BY NCERT"_qs),
        (QStringList { u"5|11"_qs, u"6|12"_qs }));
}

// A save the database refuses that changed only the items keeps the screen in edit state with the item pending;
// Esc then cancels the edit instead of closing the screen.
TEST_F(DispensaTest, ARefusedItemSaveStaysInEditAndEscCancelsIt)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    digitaNovaDispensa(tela);
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    ASSERT_FALSE(tela.BtnConfirmar->isEnabled()) << installation.dialogs.texts().join(u'\n').toStdString();
    installation.load(u"CREATE EXCEPTION E_ITEM_RECUSADO 'item recusado';\n"
                      "GRANT USAGE ON EXCEPTION E_ITEM_RECUSADO TO PUBLIC;\n"
                      "SET TERM ^ ;\n"
                      "CREATE TRIGGER PARTDISP_RECUSA FOR PARTDISP BEFORE INSERT AS BEGIN"
                      " EXCEPTION E_ITEM_RECUSADO; END^\n"
                      "SET TERM ; ^\n"_qs);

    QTest::mouseClick(tela.BtnAlterar, Qt::LeftButton);
    tela.Paginas->setCurrentIndex(1);
    QTest::keyClick(tela.GridItens, Qt::Key_Down);
    ASSERT_TRUE(digitaNaCelula(*tela.GridItens, 0, u"CODIF"_qs, u"5"_qs));
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Erro ao Gravar os Dados!"_qs });
    EXPECT_TRUE(tela.BtnConfirmar->isEnabled());
    EXPECT_EQ(tela.BtnFechar->text(), u"Cancela&r"_qs);
    EXPECT_EQ(tela.Paginas->currentIndex(), 1);
    EXPECT_EQ(tela.GridItens->model()->rowCount(), 1);
    EXPECT_TRUE(tela.registro().CdsPart.updatesPending());

    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_TRUE(tela.isVisible());
    EXPECT_FALSE(tela.BtnConfirmar->isEnabled());
    EXPECT_EQ(tela.BtnFechar->text(), u"Fecha&r"_qs);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM PARTDISP WHERE DB = 2"_qs), QStringList { u"0"_qs });
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
}

// In edit state Enter and Down go to the next control, Up to the previous one; in a list only Enter moves on.
TEST_F(DispensaTest, EnterDownAndUpMoveBetweenTheControls)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    QTest::mouseClick(tela.BtnIncluir, Qt::LeftButton);
    QLineEdit *numero = tela.campo(u"NUMDISP"_qs);
    ASSERT_EQ(QApplication::focusWidget(), numero);
    QTest::keyClick(numero, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), tela.CbModalidade);
    QTest::keyClick(tela.CbModalidade, Qt::Key_Down); // the list's own key: another item
    EXPECT_EQ(QApplication::focusWidget(), tela.CbModalidade);
    QTest::keyClick(tela.CbModalidade, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.CbTipoFundamento);
    QTest::keyClick(tela.CbTipoFundamento, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), tela.CbTipoFundamento);
    QTest::keyClick(tela.CbTipoFundamento, Qt::Key_Return);
    QWidget *comissao = QApplication::focusWidget();
    EXPECT_EQ(comissao, tela.campo(u"NUM_COMISSAO"_qs));
    QTest::keyClick(comissao, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), tela.CbTipoFundamento);
}

// Enter goes through the whole form, past the agreement's picker button, to the cancellation's date.
TEST_F(DispensaTest, EnterReachesEveryFieldOfTheForm)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    QTest::mouseClick(tela.BtnIncluir, Qt::LeftButton);
    QStringList percorridos;
    for (int tecla = 0; tecla < 19; ++tecla) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget *foco = QApplication::focusWidget();
        percorridos << (foco->objectName().isEmpty() ? QString::fromLatin1(foco->metaObject()->className())
                                                     : foco->objectName());
    }
    EXPECT_EQ(percorridos,
        (QStringList { u"QComboBox"_qs, u"QComboBox"_qs, u"NUM_COMISSAO"_qs, u"DT_INICIO"_qs, u"OBJETO"_qs,
            u"QComboBox"_qs, u"VALOR"_qs, u"DT_PUBL"_qs, u"VEIC_PUBL"_qs, u"NUMCONV"_qs, u"CPF_RESP"_qs,
            u"NOME_RESP"_qs, u"CARGO_RESP"_qs, u"DESCR_RESP"_qs, u"DT_RETIF"_qs, u"QComboBox"_qs, u"QCheckBox"_qs,
            u"MOT_CANC"_qs, u"DT_PUBL_CANC"_qs }));
    alsoUnderWindowManager();
}

// Leaving the agreement field with a number no agreement of the session's database number has opens the agreement
// picker; an existing one does not.
TEST_F(DispensaTest, LeavingTheAgreementFieldWithAnUnknownNumberOpensThePicker)
{
    installation.load(u"INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO) VALUES (2, 1, 1, 77);"
                      "INSERT INTO CADCONV (PK_CADCONV, DB, EMPRESA, CONVENIO) VALUES (1, 2, 1, 55); COMMIT;"_qs);
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    QTest::mouseClick(tela.BtnIncluir, Qt::LeftButton);
    QLineEdit *convenio = tela.campo(u"NUMCONV"_qs);
    for (const auto &[numero, abre] : { std::pair { "55", false }, { "77", true } }) {
        SCOPED_TRACE(numero);
        bool aberto = false;
        QTimer::singleShot(0, &tela, [&aberto] {
            if (auto *seletor
                = qobject_cast<relationships::TFrmPesquisaDispensa *>(QApplication::activeModalWidget())) {
                aberto = true;
                seletor->reject();
            }
        });
        convenio->setFocus();
        convenio->clear();
        QTest::keyClicks(convenio, QString::fromLatin1(numero));
        tela.campo(u"OBJETO"_qs)->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(aberto, abre);
    }
}

// The delete question preselects "Não": Enter on it deletes nothing.
TEST_F(DispensaTest, EnterOnTheDeleteQuestionDeletesNothing)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    digitaNovaDispensa(tela);
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    ASSERT_FALSE(tela.BtnConfirmar->isEnabled()) << installation.dialogs.texts().join(u'\n').toStdString();
    {
        EnterNasCaixas usuario;
        QTest::mouseClick(tela.BtnExcluir, Qt::LeftButton);
        EXPECT_EQ(usuario.vistas, QStringList { u"Deseja realmente excluir o Registro?"_qs });
    }
    EXPECT_EQ(linhas(u"SELECT NUMDISP FROM DISPINEX WHERE DB = 2"_qs), QStringList { u"0002/26"_qs });
}

// A value is stored as typed or refused by its caption; the estimated value is taken as a Brazilian user types it.
// A refusal saves nothing and keeps the screen in edit state.
TEST_F(DispensaTest, ATypedDateOrValueIsStoredOrRefusedByItsCaption)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    digitaNovaDispensa(tela);
    const auto digita = [&tela](const char *nome, const QString &texto) {
        QLineEdit *edicao = tela.campo(QString::fromLatin1(nome));
        edicao->clear();
        edicao->setCursorPosition(0);
        QTest::keyClicks(edicao, texto);
    };
    struct Caso
    {
        const char *campo;
        QString digitado;
        QString recusa;
    };
    const Caso casos[] {
        { "VALOR", u"1,2,3"_qs, u"Campo Valor Previsto Inválido!"_qs },
        { "VALOR", u"99999999999999999"_qs, u"Campo Valor Previsto Inválido!"_qs },
        { "NUMCONV", u"12A"_qs, u"Campo Convênio Inválido!"_qs },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.campo);
        const QString antes = tela.campo(QString::fromLatin1(caso.campo))->text();
        digita(caso.campo, caso.digitado);
        tela.Paginas->setCurrentIndex(1);
        installation.dialogs.clear();
        QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
        EXPECT_EQ(installation.dialogs.texts(), QStringList { caso.recusa });
        EXPECT_EQ(tela.Paginas->currentIndex(), 0);
        EXPECT_TRUE(tela.BtnConfirmar->isEnabled());
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM DISPINEX WHERE DB = 2"_qs), QStringList { u"0"_qs });
        digita(caso.campo, antes);
    }
    digita("DT_PUBL", u"05032026"_qs);
    digita("VALOR", u"1.234,56"_qs);
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(u"SELECT VALOR, DT_PUBL, DT_RETIF, DT_PUBL_CANC, DT_INICIO FROM DISPINEX WHERE DB = 2"_qs),
        QStringList { u"1234.56|2026-03-05|||2026-03-02"_qs });
}

// Deleting asks under "Atenção" with "Não" preselected and takes the waiver clicked, not the first.
using platform::ui::MessageType;

TEST_F(DispensaTest, DeleteAsksUnderItsCaptionAndTakesTheWaiverClicked)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    QTest::mouseClick(tela.BtnExcluir, Qt::LeftButton);
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().at(0).caption, u"Atenção"_qs);
    EXPECT_EQ(installation.dialogs.messages().at(0).type, MessageType::Warning);

    digitaNovaDispensa(tela);
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    digitaNovaDispensa(tela);
    tela.campo(u"NUMDISP"_qs)->setText(u"0003/26"_qs);
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    ASSERT_EQ(tela.GridLista->model()->rowCount(), 2) << installation.dialogs.texts().join(u'\n').toStdString();
    const int numero = colunaDoCampo(*tela.GridLista, u"NUMDISP"_qs);
    ASSERT_GE(numero, 0);
    int segunda = 0;
    while (segunda < 2 && tela.GridLista->model()->index(segunda, numero).data().toString() != u"0003/26")
        ++segunda;
    ASSERT_EQ(segunda, 1) << "the waiver clicked is not the first row";

    // Unanswered, the question takes its preselected "Não".
    clicaCelula(*tela.GridLista, segunda, numero);
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnExcluir, Qt::LeftButton);
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().at(0).caption, u"Atenção"_qs);
    EXPECT_EQ(installation.dialogs.messages().at(0).defaultButton, Button::No);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM DISPINEX WHERE DB = 2"_qs), QStringList { u"2"_qs });

    installation.dialogs.clear();
    installation.dialogs.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnExcluir, Qt::LeftButton);
    ASSERT_EQ(installation.dialogs.messages().size(), 2);
    EXPECT_EQ(installation.dialogs.messages().at(1).text, u"Registro Excuído com Sucesso!"_qs);
    EXPECT_EQ(installation.dialogs.messages().at(1).caption, u"OK"_qs);
    EXPECT_EQ(linhas(u"SELECT NUMDISP FROM DISPINEX WHERE DB = 2"_qs), QStringList { u"0002/26"_qs });
    // The list shows what the database keeps.
    ASSERT_EQ(tela.GridLista->model()->rowCount(), 1);
    EXPECT_EQ(tela.GridLista->model()->index(0, numero).data().toString(), u"0002/26"_qs);
}

// Each page of the register carries its title.
TEST_F(DispensaTest, EachPageShowsItsTitle)
{
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    QStringList titulos;
    for (int pagina = 0; pagina < tela.Paginas->count(); ++pagina) {
        tela.Paginas->setCurrentIndex(pagina);
        const QLabel *titulo = tela.Paginas->widget(pagina)->findChild<QLabel *>(u"TituloPagina"_qs);
        titulos << (titulo && titulo->isVisible() ? titulo->text() : QString());
    }
    EXPECT_EQ(titulos,
        (QStringList {
            u"Cadastro de Dispensas"_qs, u"Cadastro de Itens/Participantes"_qs, u"Cadastro de Certidões"_qs }));
}

namespace {

// Today fixed for the calendar, the system's clock again afterwards.
struct HojeFixo
{
    explicit HojeFixo(const QDate &dia) { controls::daterules::setToday(dia); }
    ~HojeFixo() { controls::daterules::setToday(QDate()); }
};

controls::TAkDBDateEdit *dataDe(const relationships::TFrmDispensaInexig &tela, const QString &campo)
{
    return qobject_cast<controls::TAkDBDateEdit *>(tela.campo(campo));
}

} // namespace

// Each date has its calendar button: a day double-clicked in it is the date saved; a calendar closed without a
// choice, or a date only passed through, leaves the date empty, and an empty waiver date is refused.
TEST_F(DispensaTest, ADatePickedInItsCalendarIsSavedAndOneLeftAloneStaysEmpty)
{
    const HojeFixo hoje(QDate(2026, 3, 10));
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    digitaNovaDispensa(tela);
    controls::TFrmDBDateEdCal &calendario = controls::TFrmDBDateEdCal::instance();

    controls::TAkDBDateEdit *publicacao = dataDe(tela, u"DT_PUBL"_qs);
    ASSERT_NE(publicacao, nullptr);
    ASSERT_TRUE(publicacao->ShowButton());
    QTest::mouseClick(publicacao->button(), Qt::LeftButton);
    ASSERT_TRUE(calendario.isVisible());
    EXPECT_EQ(calendario.owner(), publicacao);
    // An empty date opens the calendar on today and stays empty until a day is taken.
    EXPECT_EQ(calendario.activeDate(), QDate(2026, 3, 10));
    EXPECT_TRUE(publicacao->DateEmpty());
    controls::CalendarGrid *dias = calendario.StrGrid;
    int celula = 0;
    while (celula < 41 && dias->cellDate(celula) != QDate(2026, 3, 5))
        ++celula;
    QTest::mouseDClick(dias, Qt::LeftButton, {}, dias->cellRect(celula).center());
    EXPECT_FALSE(calendario.isVisible());
    EXPECT_EQ(publicacao->DateValue(), QDate(2026, 3, 5));

    // Closed with Esc: nothing taken.
    controls::TAkDBDateEdit *ratificacao = dataDe(tela, u"DT_RETIF"_qs);
    ASSERT_NE(ratificacao, nullptr);
    QTest::mouseClick(ratificacao->button(), Qt::LeftButton);
    ASSERT_TRUE(calendario.isVisible());
    QTest::keyClick(calendario.StrGrid, Qt::Key_Escape);
    EXPECT_FALSE(calendario.isVisible());
    EXPECT_TRUE(ratificacao->DateEmpty());
    // An edit passed through stays empty.
    controls::TAkDBDateEdit *cancelamento = dataDe(tela, u"DT_PUBL_CANC"_qs);
    ASSERT_NE(cancelamento, nullptr);
    cancelamento->setFocus();
    QTest::keyClick(cancelamento, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), cancelamento);
    EXPECT_TRUE(cancelamento->DateEmpty());

    // The waiver's own date emptied is refused.
    controls::TAkDBDateEdit *dispensa = dataDe(tela, u"DT_INICIO"_qs);
    ASSERT_NE(dispensa, nullptr);
    const QString digitada = dispensa->text();
    dispensa->clear();
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Campo Data Dispensa Inválida!"_qs });
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM DISPINEX WHERE DB = 2"_qs), QStringList { u"0"_qs });

    dispensa->setText(digitada);
    installation.dialogs.clear();
    QTest::mouseClick(tela.BtnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(u"SELECT DT_INICIO, DT_PUBL, DT_RETIF, DT_PUBL_CANC FROM DISPINEX WHERE DB = 2"_qs),
        QStringList { u"2026-03-02|2026-03-05||"_qs });
    // Saved, the screen shows the stored dates, their calendars out of reach until the next change.
    EXPECT_EQ(publicacao->DateValue(), QDate(2026, 3, 5));
    EXPECT_FALSE(publicacao->button()->isEnabledTo(&tela) && publicacao->isEnabledTo(&tela));
    alsoUnderWindowManager();
}

// A half-typed date is completed from today as on every date edit: on leaving it with Tab, or when the waiver is
// confirmed from the keyboard while it is still being typed; an empty one stays empty.
TEST_F(DispensaTest, AHalfTypedDateIsCompletedAndAnEmptyOneStaysEmpty)
{
    const HojeFixo hoje(QDate(2026, 3, 10));
    relationships::TFrmDispensaInexig tela(dm);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    digitaNovaDispensa(tela);
    struct Caso
    {
        const char *campo;
        QString digitado;
        QString completado;
    };
    const Caso casos[] {
        { "DT_PUBL", u"0503"_qs, u"05/03/2026"_qs },
        { "DT_RETIF", u"31022026"_qs, u"28/02/2026"_qs },
        { "DT_PUBL_CANC", u"7"_qs, u"07/03/2026"_qs },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.campo);
        controls::TAkDBDateEdit *edicao = dataDe(tela, QString::fromLatin1(caso.campo));
        ASSERT_NE(edicao, nullptr);
        edicao->setFocus();
        ASSERT_TRUE(edicao->hasFocus());
        QTest::keyClicks(edicao, caso.digitado);
        QTest::keyClick(edicao, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), edicao);
        EXPECT_EQ(edicao->text(), caso.completado);
    }
    // Emptied and passed through with Tab: empty.
    controls::TAkDBDateEdit *cancelamento = dataDe(tela, u"DT_PUBL_CANC"_qs);
    cancelamento->setFocus();
    cancelamento->clear();
    QTest::keyClick(cancelamento, Qt::Key_Tab);
    EXPECT_TRUE(cancelamento->DateEmpty());
    // Still in the edit when Alt+C confirms.
    controls::TAkDBDateEdit *ratificacao = dataDe(tela, u"DT_RETIF"_qs);
    ratificacao->setFocus();
    ratificacao->clear();
    QTest::keyClicks(ratificacao, u"1203"_qs);
    QTest::keyClick(ratificacao, Qt::Key_C, Qt::AltModifier);
    // The button's letter clicks it after a short animation.
    QTest::qWait(200);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(u"SELECT DT_INICIO, DT_PUBL, DT_RETIF, DT_PUBL_CANC FROM DISPINEX WHERE DB = 2"_qs),
        QStringList { u"2026-03-02|2026-03-05|2026-03-12|"_qs });
}

// While the register is open every form is painted in the XP look, a form opened before it as well as the
// register's own controls; closing the register gives them their own look back.
TEST_F(DispensaTest, TheRegisterPaintsEveryFormInTheXPLookWhileItIsOpen)
{
    QWidget outra;
    auto *edicao = new QLineEdit(&outra);
    outra.show();
    QStyle *propria = edicao->style();
    {
        relationships::TFrmDispensaInexig tela(dm);
        tela.resize(1000, 720);
        tela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        ASSERT_NE(qobject_cast<controls::XPProxyStyle *>(tela.BtnFechar->style()), nullptr);
        EXPECT_EQ(edicao->style(), tela.BtnFechar->style());
        EXPECT_EQ(tela.campo(u"DT_INICIO"_qs)->style(), tela.BtnFechar->style());

        // The buttons' rounded border; the list's titles in the title face, the strip after the last one an empty
        // title cell with its left separator.
        const QImage botao = tela.BtnFechar->grab().toImage();
        EXPECT_EQ(botao.pixelColor(botao.width() / 2, 0), QColor(0, 60, 116));
        QHeaderView *titulos = tela.GridLista->horizontalHeader();
        ASSERT_LT(titulos->length() + 4, titulos->width());
        const QImage faixa = titulos->grab().toImage();
        const QColor face = controls::xp::color(u"clGridHeaderFace"_qs);
        EXPECT_EQ(faixa.pixelColor(titulos->length() + (titulos->width() - titulos->length()) / 2, 0), face);
        EXPECT_EQ(faixa.pixelColor(titulos->length(), 2),
            controls::xp::blend(
                controls::xp::color(u"clGridHeaderBorder"_qs), QApplication::palette().color(QPalette::Base), 90));
        EXPECT_EQ(faixa.pixelColor(titulos->sectionSize(0) / 2, 0), face);
        // The agreement's picker button shows its caption.
        QToolButton *convenio = nullptr;
        for (QToolButton *botaoPequeno : tela.findChildren<QToolButton *>()) {
            if (botaoPequeno->text() == u"...")
                convenio = botaoPequeno;
        }
        ASSERT_NE(convenio, nullptr);
        const QImage comTexto = convenio->grab().toImage();
        convenio->setText(QString());
        EXPECT_NE(convenio->grab().toImage(), comTexto);
        convenio->setText(u"..."_qs);
    }
    EXPECT_EQ(edicao->style(), propria);
}

// On the smallest screen the program serves (1366x768, under a window manager) the register shows each of its
// pages whole, and so do its pickers.
TEST_F(DispensaTest, TheRegisterAndItsPickersAreShownWholeOnTheSmallestScreen)
{
    if (underWindowManager()) {
        relationships::TFrmDispensaInexig tela(dm);
        tela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        QTest::mouseClick(tela.BtnIncluir, Qt::LeftButton);
        for (int pagina = 0; pagina < tela.Paginas->count(); ++pagina) {
            tela.Paginas->setCurrentIndex(pagina);
            QCoreApplication::processEvents();
            EXPECT_EQ(cutOff(tela), QStringList()) << tela.Paginas->tabText(pagina).toStdString();
        }
        std::vector<std::unique_ptr<QDialog>> seletores;
        for (const WaiverPicker::Tipo tipo :
            { WaiverPicker::Tipo::Fornecedor, WaiverPicker::Tipo::Produto, WaiverPicker::Tipo::Convenio })
            seletores.push_back(std::make_unique<relationships::TFrmPesquisaDispensa>(dm, tipo, &tela));
        seletores.push_back(std::make_unique<relationships::TFrmPesCert>(&tela));
        for (const std::unique_ptr<QDialog> &seletor : seletores) {
            seletor->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(seletor.get()));
            EXPECT_EQ(cutOff(*seletor), QStringList()) << seletor->windowTitle().toStdString();
            seletor->hide();
        }
    }
    alsoUnderWindowManager();
}
