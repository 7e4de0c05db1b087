/*
 * Drives the balance and availability forms through their real widgets over a 2024 database and
 * checks what they say and print. The fixture loads the rows, creates the application context,
 * signs a user in, sets the period and registers the screens. It then diverts printing into three
 * lists, so a click on a print button ends as a rendered document, a title and a file name that a
 * test can read. Refusals are read from the recorded dialogs. A modal screen is reached by a timer
 * queued before the click that opens it. The printing and layout hooks are static, so the
 * fixture's destructor clears them.
 */
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/d285/cessaoonerosa.h"
#include "reports/d285/gui/screens285.h"
#include "reports/d285/gui/ucadcessaoonerosa_delib285.h"
#include "reports/d285/gui/umodelo04_d285_2023.h"
#include "reports/d285/gui/umodelo09_d285.h"
#include "reports/d285/gui/umodelocancrestos_d285.h"
#include "reports/d285/gui/umodelodispfinanceiras_d285_2023.h"
#include "reports/d285/udmmodelo04_d285_2023.h"
#include "reports/d285/udmmodelocancrestos_d285.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/data/xmlforfiles.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "dateedit.h"
#include "platform/ui/datasettablemodel.h"
#include "platform/ui/dialogs.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace reports::d285;
using platform::ui::Button;

namespace {

// Types a value into a grid cell as the user does: the cell made current, then edited.
void digita(QTableView *grade, const QString &campo, const QVariant &valor)
{
    // An ASSERT in a void helper leaves the helper, not the test, so a failure here is recorded
    // while the caller carries on with its next step.
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(grade->model());
    ASSERT_TRUE(modelo);
    // Stays -1 when no column shows the field; the field name in the last assertion then tells
    // which one was wanted.
    int coluna = -1;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        // A column may have no field behind it, hence the test before fieldName().
        if (modelo->field(c) && modelo->field(c)->fieldName() == campo)
            coluna = c;
    }
    // The row is fixed at 0, so the first row is edited whichever one was current before.
    const QModelIndex indice = modelo->index(0, coluna);
    grade->setCurrentIndex(indice);
    ASSERT_TRUE(modelo->setData(indice, valor, Qt::EditRole)) << campo.toStdString();
}

// The rows of the 2024 receipts document: entity, application group and code.
QStringList receitasCessaoOnerosa()
{
    // Reads the stored document through a dataset of its own, so a test sees what was saved and
    // not what a grid still holds. A row with entity 2, group B and code 7 comes back as "2 B 7".
    // Rows keep the order of the document.
    Intercept::Tclientdataset::TClientDataSet cds;
    core::TdmdXmlForFiles(core::dm()).LoadXmlDb(cds, cessaoonerosa::arquivoReceitas(2024));
    QStringList linhas;
    for (cds.first(); !cds.eof(); cds.next())
        linhas << QStringList { cds.fieldValue(u"EMPRESA"_qs).toString(), cds.fieldValue(u"VINGRUPO"_qs).toString(),
            cds.fieldValue(u"VINCODIGO"_qs).toString() }
                      .join(u' ');
    return linhas;
}

// The MDE bank accounts of two entities with their conciliation; database 2's look-alike account first.
class FormsBalancetes : public ::testing::Test
{
protected:
    // The steps depend on their order: rows first, then the context over them, then the user and
    // the period, and the print hook last.
    FormsBalancetes()
        : installation(2024)
    {
        QString sql = QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);") + clientRecordSql(2, u"2024"_qs)
            + clientRecordSql(1, u"2024"_qs);
        // Gives database 2's client row the key -2, apart from the -1 of the other one. It must
        // run before the text below is appended: the 'OUTRA BASE' row also starts with "VALUES
        // (-1, 2," and would become -2, the key 'PREFEITURA' already uses.
        sql.replace(QStringLiteral("VALUES (-1, 2,"), QStringLiteral("VALUES (-2, 2,"));
        // Account 0010 exists twice: as 99-9 for entity 7 of database 2 and as 10-1 for entity 1
        // of database 1. A lookup that forgets the database can therefore show 99-9. Account 0020
        // belongs to entity 2 and tells a print of one entity from a print of all of them.
        installation.load(sql + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-1, 2, 1, 'OUTRA BASE', 'T', 1);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-2, 1, 1, 'PREFEITURA', 'T', 1);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES (-3, 1, 2, 'FUNDO', 'N', 2);
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (80, 2, 7, '0010', '99-9', '001', 'ED', '1111106');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (81, 1, 1, '0010', '10-1', '001', 'ED', '1111106');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, CONTAC, BANCO, TIPO, BALCO) VALUES (83, 1, 2, '0020', '20-1', '104', 'ED', '1111107');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONTE_STN, COMPFR_STN) VALUES (81, 1, '0010', '1', '1.500.0000', '1001');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, CONTAD, DATA, DTLAN, CREDI, DEBIT, DTCONCILIA) VALUES (81, 1, '0010', '1', '2024-01-01', '2024-01-01', 5000, 0, '2024-01-01');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DEBIT, DTCONCILIA) VALUES (82, 1, '0020', '2024-01-01', 700, 0, '2024-01-01');
COMMIT;
)"));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .login = QStringLiteral("MASTER") });
        // The same period in two spellings, dots for the SQL values and slashes for the report
        // values. These are globals, so they must agree with each other and outlive the test
        // unless set again.
        core::DataInicialSQL = u"01.01.2024"_qs;
        core::DataFinalSQL = u"31.12.2024"_qs;
        core::DataInicialRel = u"01/01/2024"_qs;
        core::DataFinalRel = u"31/12/2024"_qs;
        // The real screens, as the program registers them; printing goes to the pages read below.
        registerScreens285();
        // Renders at once, while the report is alive, and appends to the three lists together, so
        // the same index in each belongs to the same print. The lambda holds this fixture's
        // pointer and must not stay installed after it.
        reports::infra::TdmModelo::dispositivo = [this](platform::report::Report &relatorio) {
            documentos.append(relatorio.render());
            titulos.append(relatorio.title());
            nomes.append(relatorio.documentName());
        };
    }
    ~FormsBalancetes() override
    {
        // Clearing here rather than at the end of a test also covers a test that an ASSERT stopped
        // early. The hooks hold references to the fixture or to a test's locals, and a later print
        // would call into dead objects.
        reports::infra::TdmModelo::dispositivo = nullptr;
        reports::infra::TdmRelatorios::gerenciador = nullptr;
        core::limpaRegistroTelas();
    }

    QString ultimaMensagem() const
    {
        // With no dialog shown yet the result is an empty string, since last() may not be called
        // on an empty list.
        return installation.dialogs.messages().isEmpty() ? QString() : installation.dialogs.messages().last().text;
    }

    QStringList impressos(const QString &componente) const
    {
        // Needs at least one print, because last() requires a non-empty list; the tests assert the
        // number of documents before calling it. Texts are gathered from all pages of the latest
        // print, in page order.
        QStringList result;
        for (const platform::report::Page &pagina : documentos.last().pages)
            result += pagina.textsOf(componente);
        return result;
    }

    // Members are destroyed in reverse order: the user goes before the context, and the context
    // before the installation that it was created on.
    ExerciseInstallation installation;
    core::ApplicationContext context;
    // Optional because the user can be signed in only after the constructor's body has created the
    // context.
    std::optional<SessionUser> usuario;
    QList<platform::report::Document> documentos;
    QStringList titulos; // the preview's title of each print
    QStringList nomes; // the name its PDF is proposed under
};

} // namespace

TEST_F(FormsBalancetes, AvailabilitiesFormAsksForTheAccountAndTheDateAndFillsTheTypedAccount)
{
    TFrmDispFinanceiras_D285_2023 form;
    // The quadro and the closing date are set before show(), so the form builds its state from
    // them.
    form.TipoQuadro = u"Q0"_qs;
    form.DtFim = u"31/12/2024"_qs;
    form.RgTipoRelatorio->setItemIndex(0);
    form.RgTipoRelatorio->hide();
    form.show();
    // No band where the hidden choices would be.
    EXPECT_EQ(form.height(), form.sizeHint().height());
    EXPECT_TRUE(form.CkContasZeradas->isVisible());
    EXPECT_FALSE(form.RgTipoRelatorio->isVisible());
    EXPECT_FALSE(form.BtnCessaoOnerosa13885->isVisible());
    EXPECT_EQ(form.DataFIM->DateText(), u"31/12/2024"_qs);

    // Neither an account nor the choice of all accounts is given, so the form has to stop at the
    // account message although its date is already filled.
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), u"Conta precisa ser Informada. Pesquise uma Conta!"_qs);
    EXPECT_TRUE(documentos.isEmpty());

    // The one account of the session's database with that code fills the choice and the entity.
    form.edConta->setFocus();
    QTest::keyClicks(form.edConta, u"0010"_qs);
    // Typing alone does not end the edit: no Enter is pressed and the focus stays in the field, so
    // the signal that starts the lookup is sent by hand.
    Q_EMIT form.edConta->editingFinished();
    // 10-1 and not 99-9: the row of database 2 with the same code was left out. The entity follows
    // the account found, here 1.
    EXPECT_EQ(form.edContaC->text(), u"10-1"_qs);
    EXPECT_EQ(form.lblEmpresa->text(), u"Cód. Entidade: 1"_qs);
    EXPECT_EQ(form.CodEmp, 1);

    // The account is valid by now, so the missing date is the one thing left to refuse.
    form.DataFIM->setDateValue(QDate());
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), u"Data precisa ser Informada."_qs);
    EXPECT_TRUE(documentos.isEmpty());

    form.DataFIM->setDateText(u"31/12/2024"_qs);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(impressos(u"dbCONTAC"_qs), QStringList { u"10-1"_qs });

    // Every account of the area, without an account chosen.
    form.edConta->clear();
    // Clearing a line edit by program does not emit editingFinished, so the label and the entity
    // left by the earlier lookup are reset by hand.
    form.lblEmpresa->clear();
    form.CodEmp = 0;
    form.CheckTodas->setChecked(true);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_EQ(documentos.size(), 2);
    // One account from entity 1 and one from entity 2, with the 99-9 of database 2 still absent.
    EXPECT_EQ(impressos(u"dbCONTAC"_qs), QStringList({ u"10-1"_qs, u"20-1"_qs }));
}

// An account of another entity than the launcher's: the registration opened is that entity's and names it, in its
// fixed size.
TEST_F(FormsBalancetes, TheRegistrationForAnotherEntitysAccountNamesThatEntity)
{
    TFrmDispFinanceiras_D285_2023 form;
    form.TipoQuadro = u"Q1"_qs;
    form.CodEmp = 0;
    form.lblEntNome = u"00 - CONSOLIDADO"_qs;
    form.show();
    QAbstractButton *area = form.RgTipoRelatorio->button(AreaCessaoOnerosa);
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(6, area->height() / 2));
    form.edConta->setFocus();
    QTest::keyClicks(form.edConta, u"0020"_qs);
    Q_EMIT form.edConta->editingFinished();
    // The form started with entity 0; the owner of account 0020 has replaced it. The rest of the
    // test rests on this value.
    ASSERT_EQ(form.CodEmp, 2);

    QString entidade, nome;
    QSize minimo, maximo;
    // The click below blocks inside the modal screen until it closes, so the checks are queued
    // first and run in that screen's own event loop. Capturing by reference is sound because the
    // click returns before the locals die. If no such screen opens, the values stay empty and the
    // comparisons fail.
    QTimer::singleShot(0, [&] {
        if (auto *tela = qobject_cast<TFrmCadCessaoOnerosa_Delib285 *>(QApplication::activeModalWidget())) {
            entidade = tela->Entidade();
            nome = tela->lblEntidadeNome->text();
            minimo = tela->minimumSize();
            maximo = tela->maximumSize();
            // Ends the modal loop; without it the click would not return and the test would hang.
            tela->reject();
        }
    });
    QTest::mouseClick(form.BtnCessaoOnerosa13885, Qt::LeftButton);
    EXPECT_EQ(entidade, u"2"_qs);
    EXPECT_EQ(nome, u"02 - FUNDO"_qs);
    EXPECT_EQ(minimo, QSize(1004, 537));
    // Equal minimum and maximum sizes are what keeps the user from resizing the screen.
    EXPECT_EQ(maximo, minimo);
}

TEST_F(FormsBalancetes, QuadroFormsShowTheAreaChoiceAndTheLayoutOfTheirQuadro)
{
    TFrmDispFinanceiras_D285_2023 form;
    form.TipoQuadro = u"Q2"_qs;
    form.show();
    EXPECT_FALSE(form.CkContasZeradas->isVisible());
    EXPECT_TRUE(form.RgTipoRelatorio->isVisible());
    QString chave;
    // Takes the place of the layout manager and notes the key it would edit, made of the form name
    // and the report name. For Q2 both parts carry the quadro: the suffix "_Q2" and
    // "RelQuadroII_2023".
    reports::infra::TdmRelatorios::gerenciador
        = [&chave](reports::infra::TdmRelatorios &, const QString &formulario, platform::report::Report &relatorio,
              platform::report::Report &) { chave = formulario + u'/' + relatorio.name(); };
    // The answer has to be queued before the click, which raises the question about signatures.
    installation.dialogs.queueAnswer(Button::No);
    QTest::mouseClick(form.BtnLayout, Qt::LeftButton);
    EXPECT_EQ(chave, u"DMMODELODISPFINANCEIRAS_D285_2023_Q2/RelQuadroII_2023"_qs);
    // The entity has no signatures: the question is asked once.
    QStringList perguntas;
    // Comparing the whole list of captions, not just the last, is what shows that the question
    // came once and that no other dialog appeared.
    for (const auto &m : installation.dialogs.messages())
        perguntas << m.caption;
    EXPECT_EQ(perguntas, QStringList { u"Definir Assinaturas?"_qs });
}

// Each quadro previews under the title it prints; its PDF name adds the area, the entity and the period, so the
// prints of one model never propose the same file.
TEST_F(FormsBalancetes, EachQuadroIsTitledAsItPrintsAndNamedAfterItsAreaEntityAndPeriod)
{
    struct Case
    {
        QString quadro;
        int area;
        QString titulo;
    };
    // Q1 appears with two areas on purpose: the title stays the same while the proposed file name
    // has to differ.
    const Case cases[] = {
        { u"Q0"_qs, AreaMDE, u"MODELO 5 - QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS"_qs },
        { u"Q1"_qs, AreaMDE, u"MODELO 5 - QUADRO I - DÉBITOS"_qs },
        { u"Q1"_qs, AreaSaude, u"MODELO 5 - QUADRO I - DÉBITOS"_qs },
        { u"Q2"_qs, AreaFundeb, u"MODELO 5 - QUADRO II - CRÉDITOS"_qs },
    };
    for (const Case &c : cases) {
        TFrmDispFinanceiras_D285_2023 form;
        form.TipoQuadro = c.quadro;
        form.DtFim = u"31/12/2024"_qs;
        form.show();
        // Q0 is printed without choosing an area, and its name is still expected to carry AreaMDE.
        if (c.quadro != u"Q0") {
            QAbstractButton *area = form.RgTipoRelatorio->button(c.area);
            QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(6, area->height() / 2));
        }
        form.edConta->setFocus();
        QTest::keyClicks(form.edConta, u"0010"_qs);
        Q_EMIT form.edConta->editingFinished();
        // The documents of earlier cases stay in the list, so the check is for one more than
        // before and not for a fixed number.
        const qsizetype antes = documentos.size();
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        ASSERT_EQ(documentos.size(), antes + 1) << ultimaMensagem().toStdString();
        EXPECT_TRUE(documentos.last().pages.at(0).texts().contains(c.titulo)) << c.titulo.toStdString();
        EXPECT_EQ(titulos.last(), c.titulo);
        // With Q1 and AreaSaude this gives "MODELO 5 - QUADRO I - DÉBITOS - Saúde - PREFEITURA -
        // 01/01/2024 a 31/12/2024". The entity is the owner of the account typed above.
        EXPECT_EQ(
            nomes.last(), c.titulo + u" - "_qs + nomeArea(c.area) + u" - PREFEITURA - 01/01/2024 a 31/12/2024"_qs);
    }
}

TEST_F(FormsBalancetes, AnAreaFivePrintWithoutTheRegistrationShowsTheMessageAndPrintsNothing)
{
    TFrmModelo04_Detalhe_D285_2023 form;
    form.CodEmp = 1;
    form.DtInicio = u"01/01/2024"_qs;
    form.DtFim = u"31/12/2024"_qs;
    form.RgTipoRelatorio->setItemIndex(AreaFundeb);
    form.show();
    EXPECT_FALSE(form.BtnCessaoOnerosa13885->isVisible());
    QTest::mouseClick(form.RgTipoRelatorio->button(AreaCessaoOnerosa), Qt::LeftButton);
    EXPECT_TRUE(form.BtnCessaoOnerosa13885->isVisible());
    // The test data holds no registration for entity 1, so area 5 is refused before anything is
    // rendered.
    QTest::mouseClick(form.BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), u"Cadastro de Aplicação de Recursos de Cessão Onerosa Incompleto!"_qs);
    EXPECT_TRUE(documentos.isEmpty());
    // Going back to another area hides the button again, and the earlier refusal must not block
    // this print.
    QTest::mouseClick(form.RgTipoRelatorio->button(AreaMDE), Qt::LeftButton);
    EXPECT_FALSE(form.BtnCessaoOnerosa13885->isVisible());
    QTest::mouseClick(form.BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(impressos(u"dbContac"_qs), QStringList { u"10-1"_qs });
    // Each area's print proposes a PDF name of its own.
    EXPECT_EQ(nomes.last(),
        u"MODELO 04 - BALANCETE CONTÁBIL BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/2024 - Educação MDE - PREFEITURA - "
        "01/01/2024 a 31/12/2024"_qs);
    QTest::mouseClick(form.RgTipoRelatorio->button(AreaSaude), Qt::LeftButton);
    QTest::mouseClick(form.BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(documentos.size(), 2);
    EXPECT_TRUE(nomes.last().contains(u" - Saúde - PREFEITURA - "_qs)) << nomes.last().toStdString();
    // The consolidation heads its pages with the client record, as entity 1 does: its PDF name is its own.
    form.CodEmp = 0;
    QTest::mouseClick(form.BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(documentos.size(), 3);
    EXPECT_TRUE(nomes.last().contains(u" - Saúde - CONSOLIDADO - "_qs)) << nomes.last().toStdString();
}

TEST_F(FormsBalancetes, TheLayoutDesignerOfTheCancelledRestosSeesTheirFields)
{
    TFrmModeloCancRestos_D285 form;
    form.DtInicio = u"01/01/2024"_qs; // the launcher opens a model with its period
    form.DtFim = u"31/12/2024"_qs;
    // Starts false, so the test also fails when the designer hook is not reached.
    bool campos = false;
    reports::infra::TdmRelatorios::gerenciador = [&campos](reports::infra::TdmRelatorios &, const QString &,
                                                     platform::report::Report &relatorio, platform::report::Report &) {
        platform::data::Dataset *cds = relatorio.pipelines().find(u"Cancelados"_qs);
        // The designer needs the columns, not data: the dataset has to be open and empty and still
        // offer ANULA_PROC.
        campos = cds && cds->active() && cds->isEmpty() && cds->findField(u"ANULA_PROC"_qs);
    };
    installation.dialogs.queueAnswer(Button::No);
    QTest::mouseClick(form.BtnLayout, Qt::LeftButton);
    EXPECT_TRUE(campos);
}

TEST_F(FormsBalancetes, TheLayoutDesignerOfTheAreaTrialBalanceSeesItsFiveGroups)
{
    TFrmModelo04_D285_2023 form;
    // -1 stands for a hook not called, a pipeline not found or a closed dataset, and so stays
    // apart from an open dataset with 0 rows.
    int grupos = -1;
    {
        // As the launcher opens the detailed form: no band for the hidden choice and button.
        TFrmModelo04_Detalhe_D285_2023 detalhado;
        detalhado.RgTipoRelatorio->setItemIndex(AreaMDE);
        detalhado.RgTipoRelatorio->setVisible(false);
        detalhado.show();
        // Lets the pending layout requests run, so the height compared is the settled one.
        QCoreApplication::processEvents();
        EXPECT_EQ(detalhado.height(), detalhado.sizeHint().height());
    }
    reports::infra::TdmRelatorios::gerenciador = [&grupos](reports::infra::TdmRelatorios &, const QString &,
                                                     platform::report::Report &relatorio, platform::report::Report &) {
        platform::data::Dataset *cds = relatorio.pipelines().find(u"PipePassivo"_qs);
        grupos = cds && cds->active() ? cds->recordCount() : -1;
    };
    installation.dialogs.queueAnswer(Button::No);
    QTest::mouseClick(form.BtnLayout, Qt::LeftButton);
    EXPECT_EQ(grupos, 5);
}

// Each form's "Cessão Onerosa" button opens the registration for the form's entity and period: the code typed
// there is stored under that entity, and the form's area-5 print then finds it.
TEST_F(FormsBalancetes, TheCessaoOnerosaButtonRegistersTheCodeOfTheFormsEntity)
{
    TFrmModelo04_D285_2023 simplificado;
    TFrmModelo04_Detalhe_D285_2023 detalhado;
    TFrmDispFinanceiras_D285_2023 disponibilidades;
    disponibilidades.TipoQuadro = u"Q1"_qs;
    // The cases use entities 2, 1 and 0 and the groups B, C and D, so a code stored under the
    // wrong entity cannot pass for another case's row. The last case has an empty name, for which
    // the screen shows "CONSOLIDADO".
    const struct
    {
        reports::infra::TFrmModelo *form;
        controls::RadioGroup *areas;
        QPushButton *botao;
        int CodEmp;
        QString nome;
        QString vinculo;
        QString nomeMostrado;
    } casos[] {
        { &simplificado, simplificado.RgTipoRelatorio, simplificado.BtnCessaoOnerosa13885, 2, u"02 - FUNDO"_qs, u"B"_qs,
            u"02 - FUNDO"_qs },
        { &detalhado, detalhado.RgTipoRelatorio, detalhado.BtnCessaoOnerosa13885, 1, u"01 - PREFEITURA"_qs, u"C"_qs,
            u"01 - PREFEITURA"_qs },
        { &disponibilidades, disponibilidades.RgTipoRelatorio, disponibilidades.BtnCessaoOnerosa13885, 0, QString(),
            u"D"_qs, u"CONSOLIDADO"_qs },
    };
    // Grows by a row with each case: "2 B 7", then "1 C 7" and "2 B 7", then "0 D 7" before both.
    // Comparing the full list shows that a save keeps the rows of the other entities.
    QStringList esperado;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nomeMostrado.toStdString());
        caso.form->CodEmp = caso.CodEmp;
        caso.form->lblEntNome = caso.nome;
        caso.form->DtInicio = u"01/01/2024"_qs;
        caso.form->DtFim = u"31/03/2024"_qs;
        caso.form->DtInicioPontos = u"01.01.2024"_qs;
        caso.form->DtFimPontos = u"31.03.2024"_qs;
        caso.form->show();
        // On the item's mark: its row is wider than its text.
        QAbstractButton *area = caso.areas->button(AreaCessaoOnerosa);
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(6, area->height() / 2));
        ASSERT_TRUE(caso.botao->isVisible());
        QString nomeMostrado, periodo;
        bool aberta = false;
        QTimer::singleShot(0, [&] {
            auto *tela = qobject_cast<TFrmCadCessaoOnerosa_Delib285 *>(QApplication::activeModalWidget());
            if (!tela)
                return;
            aberta = true;
            nomeMostrado = tela->lblEntidadeNome->text();
            periodo = tela->DtInicioPontos + u'-' + tela->DtFimPontos;
            // An exception must not travel through Qt's event loop, so it is turned into a test
            // failure here.
            try {
                // The screen loads its documents once shown.
                EXPECT_TRUE(QTest::qWaitFor([tela] { return tela->cadastro.CdsReceitas.active(); }));
                // The grid is put into editing first, and the two values reach the document with
                // the save button.
                QTest::mouseClick(tela->BtnAlterarRec, Qt::LeftButton);
                digita(tela->GridReceitas, u"VINGRUPO"_qs, caso.vinculo);
                digita(tela->GridReceitas, u"VINCODIGO"_qs, u"7"_qs);
                QTest::mouseClick(tela->BtnSalvarRec, Qt::LeftButton);
            } catch (const std::exception &erro) {
                ADD_FAILURE() << erro.what();
            }
            // Stands after the catch so that the screen closes even when a step above failed.
            tela->reject();
        });
        QTest::mouseClick(caso.botao, Qt::LeftButton);
        ASSERT_TRUE(aberta);
        EXPECT_EQ(nomeMostrado, caso.nomeMostrado);
        EXPECT_EQ(periodo, u"01.01.2024-31.03.2024"_qs);
        EXPECT_EQ(ultimaMensagem(), u"Salvo com Sucesso!"_qs);
        esperado << QString::number(caso.CodEmp) + u' ' + caso.vinculo + u" 7"_qs;
        // Sorted because the stored rows are expected by ascending entity while the cases run from
        // 2 down to 0.
        esperado.sort();
        EXPECT_EQ(receitasCessaoOnerosa(), esperado);
        caso.form->hide();
    }

    // The registered code lets the detailed form print area 5 for its entity.
    detalhado.show();
    // The form still has area 5 chosen and entity 1, whose code "C 7" was stored above. Nothing
    // else has been printed in this test, hence a single document.
    QTest::mouseClick(detalhado.BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(documentos.size(), 1) << ultimaMensagem().toStdString();
}
