#include "exercisedatabase.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/cadastroresponsaveis.h"

#include <gtest/gtest.h>

using relationships::ResponsiblePersons;

namespace {

const QByteArray secaoAntiga = "[KAVOQZ]\r\n"
                               "CONT_RESP=ANA CONTADORA\r\n"
                               "CONT_CARGO=CONTADORA\r\n"
                               "CONT_MATRI=123\r\n"
                               "BLOCO_NOTAS=/usr/bin/leitor\r\n"
                               "TESO_NOMECONF=\r\n"
                               "ELABORADOR=BRUNO BENS\r\n"
                               "ELE_MAT=ENCARREGADO\r\n"
                               "; comentario\r\n"
                               "[OUTRA]\r\n"
                               "CONT_RESP=FICA\r\n";

class ResponsaveisTest : public ::testing::Test
{
protected:
    explicit ResponsaveisTest(const QByteArray &ini = {})
        : installation(2026, ini)
    {
        // Database 1's look-alike entity comes first: its accountant would be seeded if the number were ignored.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026"), QStringLiteral("RJ"), 7)
            + clientRecordSql(2, QStringLiteral("2026"), QStringLiteral("RJ"), 3)
            + QStringLiteral(
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, NOME_CONT) VALUES (1, 1, 1, 'OUTRA', "
                "'CONTADOR DE OUTRO BANCO');\n"
                "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 2, 'CAMARA');\n"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
    }

    QStringList linhas(const QString &sql) const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(sql)) {
            QStringList colunas;
            for (const platform::data::Value &valor : linha)
                colunas << (valor.kind() == platform::data::Value::Kind::Date
                        ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                        : valor.toString());
            result << colunas.join(u'|');
        }
        return result;
    }

    void preenche(const QString &nome, const QString &assinatura = QStringLiteral("VISTO"))
    {
        platform::data::ClientDataSet &registro = dm.CdsResponsavel;
        registro.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(2);
        registro.fieldByName(QStringLiteral("NOME")).setAsString(nome);
        registro.fieldByName(QStringLiteral("CARGO")).setAsString(QStringLiteral("PREFEITO"));
        registro.fieldByName(QStringLiteral("TIPO_RELAT")).setAsString(assinatura);
    }

    ExerciseInstallation installation;
    core::Tdm dm;
};

class ResponsaveisIniTest : public ResponsaveisTest
{
protected:
    ResponsaveisIniTest()
        : ResponsaveisTest(secaoAntiga)
    {
    }
};

} // namespace

TEST_F(ResponsaveisTest, EntitiesSeedAnEmptyRegisterOnce)
{
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR, END_CONT, FONE_CONT,"
        " CRC_CONT, UF_CRC_CONT, INIMANDATO_CONTADOR, NOME_AUTORID, CARGO_AUTORID, END_AUTORID, FONE_AUTORID)"
        " VALUES (3, 2, 1, 'PREFEITURA', 'ANA', 'CONTADORA', 'RUA 7 DE SETEMBRO, 1234, SALA 56, EDIFICIO DO COMERCIO"
        " CENTRAL', '(21) 98765-4321', 'RJ-1234', 'RJ', '2025-01-01', 'CARLOS', 'PREFEITO', 'PRACA CENTRAL',"
        " '21 3333-4444');"));
    ResponsiblePersons cadastro(dm);
    cadastro.ImportaResponsaveisEntidades();
    // Accountant first; the address keeps 50 characters and its last four digits are the number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CODIGO, NOME, CARGO, TIPO_RESP, TIPO_RELAT, ENDERECO, NUMERO,"
                                    " DDDFONE, FONE, CRC, UF_CRC, DATA_INICIO, DB FROM RESPONSAVEIS ORDER BY CODIGO")),
        (QStringList {
            QStringLiteral("1|1|ANA|CONTADORA|CONTADOR||RUA 7 DE SETEMBRO, 1234, SALA 56, EDIFICIO DO COME|3456|21|"
                           "98765432|RJ-1234|RJ|01/01/2025|2"),
            QStringLiteral("1|2|CARLOS|PREFEITO|AUTORIDADE MAIOR||PRACA CENTRAL||21|33334444||||2") }));

    installation.load(QStringLiteral("UPDATE TABEMPRESA SET NOME_TESOU = 'TEREZA' WHERE PK_TABEMPRESA = 2;"));
    cadastro.ImportaResponsaveisEntidades();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")), QStringList { QStringLiteral("2") });
}

TEST_F(ResponsaveisIniTest, TheOldKeysAreImportedOnceAndOnlyThemLeaveTheFile)
{
    const QString arquivo = core::miruIniFileName();
    QByteArray esperado = readFile(arquivo);
    for (const char *linha : { "CONT_RESP=ANA CONTADORA\r\n", "CONT_CARGO=CONTADORA\r\n", "CONT_MATRI=123\r\n",
             "TESO_NOMECONF=\r\n", "ELABORADOR=BRUNO BENS\r\n", "ELE_MAT=ENCARREGADO\r\n" })
        esperado.replace(esperado.indexOf(linha), qstrlen(linha), QByteArray());

    ResponsiblePersons cadastro(dm);
    cadastro.ImportaResponsaveisIni();
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CODIGO, NOME, MATRICULA, CARGO, TIPO_RESP, TIPO_RELAT, DB FROM"
                                    " RESPONSAVEIS ORDER BY CODIGO")),
        (QStringList { QStringLiteral("3|1|ANA CONTADORA|123|CONTADORA|CONTADOR|ELABORADO|2"),
            QStringLiteral("3|2|BRUNO BENS||ENCARREGADO|RESPONSÁVEL PELOS BENS|ELABORADO|2") }));
    EXPECT_EQ(readFile(arquivo), esperado);

    cadastro.ImportaResponsaveisIni();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")), QStringList { QStringLiteral("2") });
    EXPECT_EQ(readFile(arquivo), esperado);
}

TEST_F(ResponsaveisIniTest, AFailedImportKeepsTheKeys)
{
    installation.load(QStringLiteral("CREATE EXCEPTION E_RESP 'recusado';\n"
                                     "GRANT USAGE ON EXCEPTION E_RESP TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER RESPONSAVEIS_BI2 FOR RESPONSAVEIS BEFORE INSERT POSITION 5 AS"
                                     " BEGIN IF (NEW.NOME = 'BRUNO BENS') THEN EXCEPTION E_RESP; END^\n"
                                     "SET TERM ; ^\n"));
    const QByteArray antes = readFile(core::miruIniFileName());
    ResponsiblePersons cadastro(dm);
    cadastro.ImportaResponsaveisIni();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")), QStringList { QStringLiteral("0") });
    EXPECT_EQ(readFile(core::miruIniFileName()), antes);
}

TEST_F(ResponsaveisTest, TwoInsertsSavedOneAfterTheOtherGetTheirOwnCodes)
{
    core::Tdm outro;
    outro.DataModuleCreate();
    outro.CadCli->refreshConnection(2);
    ResponsiblePersons primeiro(dm);
    ResponsiblePersons segundo(outro);
    primeiro.Inserir();
    segundo.Inserir();
    EXPECT_EQ(dm.CdsResponsavel.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(outro.CdsResponsavel.fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    preenche(QStringLiteral("PRIMEIRO"));
    outro.CdsResponsavel.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(2);
    outro.CdsResponsavel.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SEGUNDO"));
    outro.CdsResponsavel.fieldByName(QStringLiteral("CARGO")).setAsString(QStringLiteral("TESOUREIRO"));
    outro.CdsResponsavel.fieldByName(QStringLiteral("TIPO_RELAT")).setAsString(QStringLiteral("CONFERIDO"));
    EXPECT_EQ(primeiro.Gravar(), ResponsiblePersons::Campo::Nenhum);
    EXPECT_EQ(segundo.Gravar(), ResponsiblePersons::Campo::Nenhum);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO, NOME FROM RESPONSAVEIS ORDER BY CODIGO")),
        (QStringList { QStringLiteral("1|PRIMEIRO"), QStringLiteral("2|SEGUNDO") }));
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(ResponsaveisTest, ChecksStopTheSaveAtTheFirstMissingField)
{
    ResponsiblePersons cadastro(dm);
    EXPECT_FALSE(cadastro.Alterar());
    cadastro.Inserir();
    preenche(QStringLiteral("SEM ASSINATURA"), QString());
    EXPECT_EQ(cadastro.Gravar(), ResponsiblePersons::Campo::TipoRelat);
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { QStringLiteral("O Tipo de Assinatura precisa ser informado!") });
    dm.CdsResponsavel.fieldByName(QStringLiteral("EMPRESA")).clear();
    EXPECT_EQ(cadastro.Gravar(), ResponsiblePersons::Campo::Empresa);
    EXPECT_EQ(installation.dialogs.texts().mid(1),
        QStringList { QStringLiteral("Código da Empresa do Responsável precisa ser Informado!") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")), QStringList { QStringLiteral("0") });
}

TEST_F(ResponsaveisTest, RefusedSavesAndDeletionsAreReported)
{
    installation.load(QStringLiteral(
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, NOME) VALUES (1000, 2, 2, 5, 'ANA');\n"
        "CREATE EXCEPTION E_RESP 'recusado';\n"
        "GRANT USAGE ON EXCEPTION E_RESP TO PUBLIC;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER RESPONSAVEIS_BD FOR RESPONSAVEIS BEFORE DELETE AS BEGIN EXCEPTION E_RESP; END^\n"
        "CREATE TRIGGER RESPONSAVEIS_BI2 FOR RESPONSAVEIS BEFORE INSERT POSITION 5 AS"
        " BEGIN IF (NEW.NOME = 'RECUSADO') THEN EXCEPTION E_RESP; END^\n"
        "SET TERM ; ^\n"));
    ResponsiblePersons cadastro(dm);
    cadastro.Inserir();
    preenche(QStringLiteral("RECUSADO"));
    cadastro.Gravar();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Erro ao Gravar o Registro!\rO registro não foi salvo.") });
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM RESPONSAVEIS")), QStringList { QStringLiteral("5") });

    installation.dialogs.clear();
    cadastro.Cancelar();
    cadastro.abreRegistro(2, 5);
    EXPECT_FALSE(cadastro.Excluir());
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Erro ao Excluir o Registro!\rNenhum registro foi excluído.") });
    EXPECT_EQ(dm.CdsResponsavel.recordCount(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CODIGO FROM RESPONSAVEIS")), QStringList { QStringLiteral("5") });
}

TEST_F(ResponsaveisTest, TheListSearchTakesTheTextAsText)
{
    installation.load(QStringLiteral(
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, NOME) VALUES (1000, 1, 2, 12, 'OUTRO');\n"
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, NOME) VALUES (1001, 2, 2, 12, 'JOANA "
        "D''ARC');\n"
        "INSERT INTO RESPONSAVEIS (PK_RESPONSAVEIS, DB, EMPRESA, CODIGO, NOME) VALUES (1002, 2, 2, 3, 'PEDRO');\n"));
    ResponsiblePersons cadastro(dm);
    const auto nomes = [&cadastro] {
        QStringList result;
        for (cadastro.CdsLista.first(); !cadastro.CdsLista.eof(); cadastro.CdsLista.next())
            result << cadastro.CdsLista.fieldByName(QStringLiteral("NOME")).asString();
        return result;
    };
    for (const auto &[texto, esperado] : std::initializer_list<std::pair<QString, QStringList>> {
             { QString(), { QStringLiteral("PEDRO"), QStringLiteral("JOANA D'ARC") } },
             { QStringLiteral("d'a"), { QStringLiteral("JOANA D'ARC") } },
             { QStringLiteral("12"), { QStringLiteral("JOANA D'ARC") } }, { QStringLiteral("' OR 1=1 --"), {} } }) {
        cadastro.CarregaLista(texto);
        EXPECT_EQ(nomes(), esperado) << texto.toStdString();
    }
    cadastro.CarregaLista();
    cadastro.NavegaRegistro(QStringLiteral(">>"));
    EXPECT_EQ(dm.CdsResponsavel.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("JOANA D'ARC"));
    cadastro.NavegaRegistro(QStringLiteral("<"));
    EXPECT_EQ(dm.CdsResponsavel.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("PEDRO"));
}
