#include "cliquegrade.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/dispensainexig.h"
#include "relationships/gui/udispensainexig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using platform::data::Value;
using platform::ui::Button;
using relationships::ProcurementWaivers;
using relationships::WaiverPicker;

namespace {

class DispensaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Database 1's waiver 7 and supplier come first: they would change the next code and the pickers' lists.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QStringLiteral(
                "INSERT INTO DISPINEX (PK_DISPINEX, DB, CODIGO, NUMDISP) VALUES (-1, 1, 7, '0007/26');\n"
                "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 1, 5, 'ALFA OUTRO', '11.111');\n"
                "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (2, 2, 5, 'Alfa Ltda', "
                "'12.345.678/0001-95');\n"
                "INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (3, 2, 6, 'BETA SA', '98.765');\n"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
    }

    void preenche(ProcurementWaivers &registro)
    {
        registro.CdsDisp.fieldByName(QStringLiteral("NUMDISP")).setAsString(QStringLiteral("0001/26"));
        registro.defineModalidade(0);
        registro.defineTipoFundamento(5);
        registro.defineBaseLegal(1);
        registro.CdsDisp.fieldByName(QStringLiteral("OBJETO")).setAsString(QStringLiteral("MATERIAL"));
        registro.CdsDisp.fieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("1500,50"));
        registro.CdsDisp.fieldByName(QStringLiteral("DT_INICIO")).setAsDate(QDate(2026, 3, 2));
        registro.CdsPart.append();
        registro.CdsPart.fieldByName(QStringLiteral("CODIF")).setAsInteger(5);
        registro.CdsPart.fieldByName(QStringLiteral("ITEM")).setAsInteger(1);
        registro.CdsPart.fieldByName(QStringLiteral("CADPRO")).setAsString(QStringLiteral("001.002.003"));
        registro.CdsPart.post();
        registro.CdsCert.append();
        registro.CdsCert.fieldByName(QStringLiteral("CODIF")).setAsInteger(5);
        registro.CdsCert.fieldByName(QStringLiteral("NCERT")).setAsString(QStringLiteral("123"));
        registro.CdsCert.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("01 - INSS"));
        registro.CdsCert.post();
    }

    QStringList linhas(const QString &sql) const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(sql)) {
            QStringList colunas;
            for (const Value &valor : linha)
                colunas << valor.toString();
            result << colunas.join(u'|');
        }
        return result;
    }

    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(DispensaTest, ANewWaiverTakesTheNextCodeWithItsItemsAndCertificates)
{
    ProcurementWaivers registro(dm);
    registro.abre();
    EXPECT_TRUE(registro.CdsDisp.isEmpty());
    // Editing an empty list starts a new waiver.
    registro.Alterar();
    preenche(registro);
    EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Nenhum);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, MODALIDADE, TIPO_FUNDAM, BALSE_LEGAL, VALOR FROM DISPINEX"
                                    " WHERE DB = 2")),
        QStringList { QStringLiteral("1|05|09 - OUTROS|02 - DISPENSAVEL, ART. 24, INCISO I|1500.5") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, CODIF, CADPRO, DB FROM PARTDISP")),
        QStringList { QStringLiteral("1|5|001.002.003|2") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, NCERT, TIPO, DB FROM CERTDISP")),
        QStringList { QStringLiteral("1|123|01 - INSS|2") });

    registro.Incluir();
    preenche(registro);
    registro.Confirmar();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX WHERE DB = 2 ORDER BY 1")),
        (QStringList { QStringLiteral("1"), QStringLiteral("2") }));
}

TEST_F(DispensaTest, ChecksAndStoredListItems)
{
    ProcurementWaivers registro(dm);
    registro.abre();
    registro.Incluir();
    registro.CdsDisp.fieldByName(QStringLiteral("NUMDISP")).setAsString(QStringLiteral("    /  "));
    EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Numero);
    registro.CdsDisp.fieldByName(QStringLiteral("NUMDISP")).setAsString(QStringLiteral("    /26"));
    EXPECT_EQ(registro.Confirmar(), ProcurementWaivers::Campo::Modalidade);
    EXPECT_EQ(installation.dialogs.texts(),
        (QStringList { QStringLiteral("Campo Número da Dispensa/Inexigibilidade Inválido!"),
            QStringLiteral("Campo Modalidade Inválido!") }));

    const QStringList &bases = ProcurementWaivers::basesLegais();
    ASSERT_EQ(bases.size(), 41);
    EXPECT_EQ(bases.at(30), QStringLiteral("32 - DISPENSADO\t2000\t"));
    EXPECT_EQ(bases.at(3), QStringLiteral("04 - DISPENSAVEL, ART. 24, INCISO IV, LEI 8.666/93\t\t"));
    EXPECT_EQ(ProcurementWaivers::indiceDoCodigo(bases, QStringLiteral("26 - DISPENSAVEL, ART. 17, PARAGRAF")), 24);
    EXPECT_EQ(
        ProcurementWaivers::indiceDoCodigo(ProcurementWaivers::tiposFundamento(), QStringLiteral("09 - OUTROS")), 5);
    EXPECT_EQ(ProcurementWaivers::indiceDoCodigo(bases, QStringLiteral("25 - NAO EXISTE")), -1);
}

TEST_F(DispensaTest, ARefusedSaveKeepsEverythingForTheNextTry)
{
    installation.load(QStringLiteral("CREATE EXCEPTION E_PART 'item recusado';\n"
                                     "GRANT USAGE ON EXCEPTION E_PART TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER PARTDISP_BI2 FOR PARTDISP BEFORE INSERT POSITION 5 AS"
                                     " BEGIN EXCEPTION E_PART; END^\n"
                                     "SET TERM ; ^\n"));
    ProcurementWaivers registro(dm);
    registro.abre();
    registro.Incluir();
    preenche(registro);
    registro.Confirmar();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Erro ao Gravar os Dados!") });
    EXPECT_TRUE(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX WHERE DB = 2")).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("SELECT CODIGO FROM CERTDISP")).isEmpty());

    installation.load(QStringLiteral("DROP TRIGGER PARTDISP_BI2;"));
    installation.dialogs.clear();
    registro.Confirmar();
    EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX WHERE DB = 2")), QStringList { QStringLiteral("1") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM PARTDISP")), QStringList { QStringLiteral("1") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM CERTDISP")), QStringList { QStringLiteral("1") });
}

TEST_F(DispensaTest, DeletingTakesTheWaiverWithItsRowsOrNothing)
{
    ProcurementWaivers registro(dm);
    registro.abre();
    registro.Excluir();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Não existem registros para excluir!") });
    registro.Incluir();
    preenche(registro);
    registro.Confirmar();

    installation.load(QStringLiteral("CREATE EXCEPTION E_DISP 'dispensa enviada';\n"
                                     "GRANT USAGE ON EXCEPTION E_DISP TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER DISPINEX_BD FOR DISPINEX BEFORE DELETE AS"
                                     " BEGIN EXCEPTION E_DISP; END^\n"
                                     "SET TERM ; ^\n"));
    installation.dialogs.clear();
    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(registro.Excluir());
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().at(1).startsWith(
        QStringLiteral("Erro ao excluir o registro. Nada foi excluído.")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PARTDISP")), QStringList { QStringLiteral("1") });

    installation.load(QStringLiteral("DROP TRIGGER DISPINEX_BD;"));
    installation.dialogs.clear();
    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(registro.Excluir());
    EXPECT_EQ(installation.dialogs.texts().last(), QStringLiteral("Registro Excuído com Sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM PARTDISP")), QStringList { QStringLiteral("0") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM DISPINEX")), QStringList { QStringLiteral("7") });
}

TEST_F(DispensaTest, ThePickersSearchCodeSecondColumnAndName)
{
    WaiverPicker fornecedores(dm, WaiverPicker::Tipo::Fornecedor);
    const auto nomes = [&fornecedores](const QString &texto) {
        fornecedores.pesquisa(texto);
        QStringList result;
        for (fornecedores.lista.first(); !fornecedores.lista.eof(); fornecedores.lista.next())
            result << fornecedores.lista.fieldByName(QStringLiteral("NOME")).asString();
        return result;
    };
    EXPECT_EQ(nomes(QString()), (QStringList { QStringLiteral("Alfa Ltda"), QStringLiteral("BETA SA") }));
    EXPECT_EQ(nomes(QStringLiteral("alfa")), QStringList { QStringLiteral("Alfa Ltda") });
    EXPECT_EQ(nomes(QStringLiteral("98.765")), QStringList { QStringLiteral("BETA SA") });
    EXPECT_EQ(nomes(QStringLiteral("6")), (QStringList { QStringLiteral("Alfa Ltda"), QStringLiteral("BETA SA") }));
    EXPECT_EQ(nomes(QStringLiteral("' OR 1=1 --")), QStringList {});
    EXPECT_TRUE(fornecedores.valor().isEmpty());
    fornecedores.pesquisa(QStringLiteral("BETA"));
    EXPECT_EQ(fornecedores.valor(), QStringLiteral("6"));
}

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
    QTest::mouseClick(tela.BtnIncluir, Qt::LeftButton);
    tela.campo(u"NUMDISP"_qs)->setText(u"0002/26"_qs);
    tela.CbModalidade->setCurrentIndex(1);
    tela.CbTipoFundamento->setCurrentIndex(2);
    tela.CbBaseLegal->setCurrentIndex(26);
    QTest::keyClicks(tela.campo(u"OBJETO"_qs), u"SERVICO"_qs);
    QTest::keyClicks(tela.campo(u"VALOR"_qs), u"10,5"_qs);
    tela.campo(u"DT_INICIO"_qs)->setText(u"02/03/2026"_qs);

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
