#include "recordingdialogs.h"
#include "semeadura.h"

using namespace validation;

namespace {

class SemeaduraOutros : public SeedingTest
{
protected:
    std::unique_ptr<TVerificacoesCadastro> semeia(const char *uf, int ano)
    {
        auto objeto = base.objeto(QLatin1String(uf), QString::number(ano));
        objeto->ATUALIZA_FONTES();
        return objeto;
    }
    QString texto(const char *sql) const { return valor(QString::fromUtf8(sql)); }
    QString origem(qint64 codigo) const
    {
        return valor(QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE DB = 1 AND FONRO = %1").arg(codigo));
    }
    QString fonte(const char *codigo) const
    {
        return valor(QStringLiteral("SELECT TIPO || VINCULADO || ' ' || FONCODIGODESC FROM FONCODIGO WHERE DB = 1 AND "
                                    "FONCODIGO = '%1'")
                         .arg(QLatin1String(codigo)));
    }
    QString codigosFonte() const
    {
        return texto("SELECT LIST(FONCODIGO, ',') FROM (SELECT FONCODIGO FROM FONCODIGO WHERE PK_FONCODIGO < 900000 "
                     "ORDER BY DB, FONCODIGO)");
    }
};

} // namespace

TEST_F(SemeaduraOutros, BahiaSpecialTransferFrom2020)
{
    semeia("BA", 2019);
    EXPECT_EQ(linhas("FONCODIGO"), 0);
    semeia("BA", 2020);
    EXPECT_EQ(fonte("55"), QStringLiteral("PN TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS"));
    // Again: the marker finds 55, nothing is written.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("BA", 2022);
    EXPECT_EQ(linhas("FONCODIGO"), 1);
    EXPECT_EQ(linhas("FONGRUPO"), 0);
    EXPECT_EQ(fonte("55"), QStringLiteral("PN ALTERADO"));
}

TEST_F(SemeaduraOutros, BahiaNationalClassificationFrom2023)
{
    auto objeto = semeia("BA", 2023);
    EXPECT_EQ(linhas("FONINDUSO"), 3);
    EXPECT_EQ(linhas("FONGRUPO"), 93 - 7);
    EXPECT_EQ(linhas("FONRO"), 28);
    EXPECT_EQ(conta(QStringLiteral(
                  "SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND (FONTIPO IS NOT NULL OR FONGRUPO IN ('503', "
                  "'545', '546', '720', '721', '747', '748'))")),
        0);
    EXPECT_EQ(texto("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '862'"),
        QStringLiteral("Depósitos de terceiros (NÃO PASSÍVEL DE EXECUÇÃO ORÇAMENTÁRIA)"));
    EXPECT_EQ(origem(0), QStringLiteral("Não se Aplica"));
    EXPECT_EQ(origem(1122),
        QStringLiteral(
            "Benefícios Previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)"));
    EXPECT_EQ(texto("SELECT DESCRICAO FROM FONINDUSO WHERE DB = 1 AND FONINDUSO = '2'"),
        QStringLiteral("Recursos de Exercícios Anteriores Não Comprometidos (Livres)"));

    // Again: 9 and 605 stop their lists; the detail marks have no marker of their own and are written again.
    base.load(
        QStringLiteral("UPDATE FONINDUSO SET DESCRICAO = 'ALTERADO' WHERE DB = 1;\nUPDATE FONGRUPO SET FONGRUPODESC = "
                       "'ALTERADO' WHERE DB = 1;\nUPDATE FONRO SET DESCRICAO = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("BA", 2023);
    EXPECT_EQ(texto("SELECT LIST(DISTINCT DESCRICAO) FROM FONINDUSO WHERE DB = 1"), QStringLiteral("ALTERADO"));
    EXPECT_EQ(texto("SELECT LIST(DISTINCT FONGRUPODESC) FROM FONGRUPO WHERE DB = 1"), QStringLiteral("ALTERADO"));
    EXPECT_EQ(origem(1001), QStringLiteral("Identificação das despesas com manutenção e desenvolvimento do ensino"));

    // 2025: 605 and 704 exist, 546 does not and is written only after 2025, so the groups are written on every call.
    semeia("BA", 2025);
    EXPECT_EQ(linhas("FONGRUPO"), 93 - 1);
    EXPECT_EQ(linhas("FONRO"), 30);
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("BA", 2025);
    EXPECT_EQ(texto("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '500'"),
        QStringLiteral("Recursos não Vinculados de Impostos"));
    // 2026 writes 546; then its chain finds it.
    semeia("BA", 2026);
    EXPECT_EQ(texto("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '546'"),
        QStringLiteral("Transferências do FUNDEB - Complementação da União - ETI"));
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("BA", 2026);
    EXPECT_EQ(texto("SELECT LIST(DISTINCT FONGRUPODESC) FROM FONGRUPO WHERE DB = 1"), QStringLiteral("ALTERADO"));
    EXPECT_EQ(linhas("FONGRUPO"), 93);
    EXPECT_EQ(objeto->Erros(), QString());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraOutros, AlagoasWritesItsCodesOnEveryCallFrom2022)
{
    base.load(QStringLiteral("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (1, 1, 99, 'OUTRA');\n"));
    semeia("AL", 2021);
    EXPECT_EQ(linhas("FONRO"), 1);
    semeia("AL", 2022);
    EXPECT_EQ(linhas("FONRO"), 201);
    EXPECT_EQ(origem(15000000), QStringLiteral("Exercício Corrente - Recursos não Vinculados de Impostos"));
    EXPECT_EQ(origem(25000000), QStringLiteral("Exercícios Anteriores - Recursos não Vinculados de Impostos"));
    const QString lc173 = QStringLiteral("Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020");
    EXPECT_EQ(origem(17070000), lc173);
    EXPECT_EQ(origem(27077071), lc173);
    EXPECT_EQ(origem(27070000), QString());
    EXPECT_EQ(origem(28990000), QStringLiteral("Exercícios Anteriores - Outros Recursos Vinculados"));

    base.load(QStringLiteral("UPDATE FONRO SET DESCRICAO = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("AL", 2023);
    EXPECT_EQ(linhas("FONRO"), 201);
    EXPECT_EQ(origem(15000000), QStringLiteral("Exercício Corrente - Recursos não Vinculados de Impostos"));
    EXPECT_EQ(origem(99), QStringLiteral("ALTERADO"));
}

TEST_F(SemeaduraOutros, RioGrandeDoSul2023)
{
    semeia("RS", 2022);
    EXPECT_EQ(linhas("FONCODIGO"), 0);

    semeia("RS", 2023);
    EXPECT_EQ(linhas("FONGRUPO"), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND FONTIPO IS NOT NULL")), 0);
    EXPECT_EQ(linhas("FONCODIGO"), 86);
    EXPECT_EQ(linhas("FONRO"), 28);
    EXPECT_EQ(fonte("0605"),
        QStringLiteral("PN Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais "
                       "para profissionais da enfermagem."));
    EXPECT_EQ(fonte("0899"), QStringLiteral("PN Outros Recursos Vinculados"));
    EXPECT_EQ(origem(0), QStringLiteral("Não se aplica"));
    EXPECT_EQ(origem(1122),
        QStringLiteral(
            "Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)"));

    // Again: 0502 and 0605 exist, nothing is written; with 0605 gone the lists run again.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("RS", 2023);
    EXPECT_EQ(fonte("0500"), QStringLiteral("PN ALTERADO"));
    base.load(QStringLiteral("DELETE FROM FONCODIGO WHERE FONCODIGO = '0605' AND DB = 1;\n"));
    semeia("RS", 2023);
    EXPECT_EQ(fonte("0500"), QStringLiteral("PN Recursos não Vinculados de Impostos"));
}

TEST_F(SemeaduraOutros, RioGrandeDoSul2024WritesItsListsWhileTheirMarkersAreMissing)
{
    // Another database's 3130 comes first: it does not stop this database's detail marks.
    base.load(QStringLiteral("INSERT INTO FONRO (PK_FONRO, DB, FONRO, DESCRICAO) VALUES (1, 2, 3130, 'OUTRA');\n"));
    semeia("RS", 2024);
    EXPECT_EQ(linhas("FONCODIGO"), 89);
    EXPECT_EQ(linhas("FONRO"), 36);
    EXPECT_EQ(fonte("0721"),
        QStringLiteral("PN Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019"));
    EXPECT_EQ(origem(3202),
        QStringLiteral("Identificação das transferências de municípios e de demais instituições para enfrentamento à "
                       "calamidade pública/emergência"));
    EXPECT_EQ(origem(1010),
        QStringLiteral("Identificação das despesas custeadas com os recursos da postergação do pagamento da dívida com "
                       "a União em razão de calamidade pública"));

    // Neither 0546 nor 3130 is written: both lists run again.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\nUPDATE FONRO SET "
                             "DESCRICAO = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("RS", 2024);
    EXPECT_EQ(fonte("0500"), QStringLiteral("PN Recursos não Vinculados de Impostos"));
    EXPECT_EQ(origem(1001), QStringLiteral("Identificação das despesas com manutenção e desenvolvimento do ensino"));

    // With 0546 and 0999 the sources stop; with a 3130 of this database the marks stop too.
    base.load(QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (1, 1, '0546');\nINSERT INTO "
                             "FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (2, 1, '0999');\nINSERT INTO FONRO "
                             "(PK_FONRO, DB, FONRO) VALUES (2, 1, 3130);\nUPDATE FONCODIGO SET FONCODIGODESC = "
                             "'ALTERADO' WHERE DB = 1;\nUPDATE FONRO SET DESCRICAO = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("RS", 2024);
    EXPECT_EQ(fonte("0500"), QStringLiteral("PN ALTERADO"));
    EXPECT_EQ(origem(1001), QStringLiteral("ALTERADO"));
}

TEST_F(SemeaduraOutros, RioGrandeDoSulFrom2025ReplacesTheUnusedSourcesOfTheOldForm)
{
    // 0500 unused, 0501 used by a budget line, 0502 unused but of another database, 1500 not of the old form.
    base.load(QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (1, 2, '0502');\n"
                             "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (2, 1, '0500');\n"
                             "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (3, 1, '0501');\n"
                             "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (4, 1, '1500');\n"
                             "INSERT INTO DESORC (PK_DESORC, DB, FONCODIGO) VALUES (1, 1, '0501');\n"));
    semeia("RS", 2025);
    EXPECT_EQ(codigosFonte(), QStringLiteral("0501,1500,1546,1722,1762,2546,2722,2762,0502"));
    EXPECT_EQ(fonte("2722"),
        QStringLiteral("PN TRANSFERÊNCIAS DO FUNDO DE EQUALIZAÇÃO FEDERATIVA (FEF) - LC Nº 212/2025 - PROPAG"));

    // Again: 1546 exists, nothing is removed or written.
    base.load(QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (5, 1, '0600');\nUPDATE "
                             "FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("RS", 2026);
    EXPECT_EQ(codigosFonte(), QStringLiteral("0501,0600,1500,1546,1722,1762,2546,2722,2762,0502"));
    EXPECT_EQ(fonte("1546"), QStringLiteral("PN ALTERADO"));
}

TEST_F(SemeaduraOutros, GoiasFrom2022)
{
    semeia("GO", 2020);
    EXPECT_EQ(linhas("FONCODIGO"), 0);

    semeia("GO", 2022);
    EXPECT_EQ(linhas("FONCODIGO"), 70);
    EXPECT_EQ(linhas("VINGRUPO"), 76);
    EXPECT_EQ(linhas("VINCODIGO"), 76);
    EXPECT_EQ(
        texto("SELECT LIST(FONGRUPO || '=' || FONTIPO) FROM (SELECT * FROM FONGRUPO WHERE DB = 1 ORDER BY FONGRUPO)"),
        QStringLiteral("1=1,2=91"));
    EXPECT_EQ(fonte("95"), QStringLiteral("PN Piso de Atenção Primária em Saúde "));
    EXPECT_EQ(fonte("49"), QString());
    EXPECT_EQ(fonte("87"), QString());
    EXPECT_EQ(texto("SELECT VINCODIGONOME || ' | ' || DETALHAMENTO FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '034'"),
        QStringLiteral("FUNDEB: % pagto prof. e matrículas ETI | FUNDEB: % pagto prof. e matrículas ETI"));

    // 52 and 034 exist: 2023 writes nothing; without 034 its lists run, with 87.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("GO", 2023);
    EXPECT_EQ(fonte("00"), QStringLiteral("PN ALTERADO"));
    base.load(QStringLiteral("DELETE FROM VINGRUPO WHERE VINGRUPO = '034' AND DB = 1;\n"));
    semeia("GO", 2023);
    EXPECT_EQ(linhas("FONCODIGO"), 71);
    EXPECT_EQ(fonte("00"), QStringLiteral("PN Recursos Não Vinculados de Impostos"));

    // 2025 with 034 missing again: 49 is written.
    base.load(QStringLiteral("DELETE FROM VINGRUPO WHERE VINGRUPO = '034' AND DB = 1;\n"));
    semeia("GO", 2025);
    EXPECT_EQ(linhas("FONCODIGO"), 72);
}

TEST_F(SemeaduraOutros, Goias2021OnEveryCall)
{
    semeia("GO", 2021);
    EXPECT_EQ(linhas("FONCODIGO"), 56);
    EXPECT_EQ(linhas("VINGRUPO"), 59);
    EXPECT_EQ(fonte("14"), QStringLiteral("PN Transferência de Recursos do Sistema Único de Saúde - SUS / União"));
    EXPECT_EQ(fonte("00"), QStringLiteral("PN Recursos Ordinários"));
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("GO", 2021);
    EXPECT_EQ(fonte("00"), QStringLiteral("PN Recursos Ordinários"));
    // The later form keeps 14 and adds 07.
    semeia("GO", 2022);
    EXPECT_EQ(linhas("FONCODIGO"), 56 + 70 - 53);
    EXPECT_EQ(fonte("14"), QStringLiteral("PN Transferência de Recursos do Sistema Único de Saúde - SUS / União"));
}

TEST_F(SemeaduraOutros, AFailureOutsideThePrimitivesEndsTheRun)
{
    struct Caso
    {
        const char *uf;
        int ano;
        const char *tabela;
    };
    for (const Caso &caso : { Caso { "BA", 2023, "FONCODIGO" }, Caso { "AL", 2022, "FONRO" },
             Caso { "RS", 2023, "FONCODIGO" }, Caso { "GO", 2022, "FONCODIGO" } }) {
        SCOPED_TRACE(caso.uf);
        ValidationDatabase propria;
        propria.load(QStringLiteral("DROP TABLE %1;\n").arg(QLatin1String(caso.tabela)));
        testsupport::RecordingDialogs mensagens;
        platform::ui::ScopedDialogs escopo(mensagens);
        auto objeto = propria.objeto(QLatin1String(caso.uf), QString::number(caso.ano));
        objeto->ATUALIZA_FONTES();
        EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral("Atualizando Fontes \rErro: ")))
            << objeto->Erros().toStdString();
        EXPECT_EQ(mensagens.texts(), QStringList { objeto->Erros() });
    }
}

TEST_F(SemeaduraOutros, Rondonia2024RebuildsAfterRemovingTheUnusedCodes)
{
    // 999 unused, 998 used by a budget line (with a detail mark: over a null the deletes remove nothing), 997 unused
    // but of another database; a 3130 of another database.
    base.load(QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (1, 2, '997');\n"
                             "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (2, 1, '999');\n"
                             "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO) VALUES (3, 1, '998');\n"
                             "INSERT INTO DESORC (PK_DESORC, DB, FONCODIGO, FONRO) VALUES (1, 1, '998', 1);\n"
                             "INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (1, 2, 3130);\n"));
    semeia("RO", 2021);
    EXPECT_EQ(linhas("FONCODIGO"), 2);

    auto objeto = semeia("RO", 2024);
    EXPECT_EQ(linhas("FONINDUSO"), 5);
    EXPECT_EQ(linhas("FONGRUPO"), 3);
    EXPECT_EQ(linhas("FONCODIGO"), 88 + 1);
    EXPECT_EQ(texto("SELECT LIST(DB || ':' || FONCODIGO, ',') FROM (SELECT DB, FONCODIGO FROM FONCODIGO WHERE "
                    "FONCODIGO > '990' ORDER BY FONCODIGO)"),
        QStringLiteral("2:997,1:998"));
    EXPECT_EQ(linhas("FONRO"), 34);
    EXPECT_EQ(linhas("FONRO", 2), 1);
    EXPECT_EQ(fonte("704"),
        QStringLiteral("PN Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos "
                       "Naturais"));
    EXPECT_EQ(fonte("700"), QStringLiteral("PS Outras Transferências de Convênios ou Repasses da União"));
    EXPECT_EQ(origem(0), QStringLiteral("Sem Detalhamento"));
    EXPECT_TRUE(origem(7004).startsWith(
        QStringLiteral("Complemento de Fonte Utilizado para Identificar as Emendas Parlamentares")));
    EXPECT_EQ(texto("SELECT DESCRICAO FROM FONINDUSO WHERE DB = 1 AND FONINDUSO = '70'"),
        QStringLiteral("Transferências do fundeb - impostos e transferência de impostos - 70%"));

    // 722 and 3130 are not written in 2024: the rebuild and the marks run on every call.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\nUPDATE FONRO SET "
                             "DESCRICAO = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("RO", 2024);
    EXPECT_EQ(fonte("500"), QStringLiteral("PN Recursos não Vinculados de Impostos"));
    EXPECT_EQ(origem(1001), QStringLiteral("Identificação das despesas com manutenção e desenvolvimento do ensino"));

    // 2025 once: then 546 and 3130 exist. The other database's 3130 neither stops the marks nor is updated by them.
    semeia("RO", 2025);
    EXPECT_EQ(linhas("FONCODIGO"), 95 + 1);
    EXPECT_EQ(linhas("FONRO"), 46);
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\nUPDATE FONRO SET "
                             "DESCRICAO = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("RO", 2025);
    EXPECT_EQ(fonte("500"), QStringLiteral("PN ALTERADO"));
    EXPECT_EQ(origem(1001), QStringLiteral("ALTERADO"));
    EXPECT_EQ(objeto->Erros(), QString());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SemeaduraOutros, Rondonia2022And2023)
{
    semeia("RO", 2022);
    EXPECT_EQ(linhas("FONINDUSO"), 7);
    EXPECT_EQ(linhas("FONCODIGO"), 79);
    EXPECT_EQ(linhas("FONRO"), 26);
    EXPECT_EQ(
        fonte("704"), QStringLiteral("PN Transferência da União Referente a Royalties do Petróleo e Gás Natural"));
    EXPECT_EQ(fonte("700"), QStringLiteral("PN Outras Transferências de Convênios ou Repasses da União"));
    // Once: 604 exists.
    base.load(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("RO", 2022);
    EXPECT_EQ(fonte("704"), QStringLiteral("PN ALTERADO"));

    // 2023: the codes nothing uses go first, so the table holds the 86 codes of 2023 only.
    semeia("RO", 2023);
    EXPECT_EQ(linhas("FONCODIGO"), 86);
    EXPECT_EQ(linhas("FONRO"), 28);
    EXPECT_EQ(fonte("704"),
        QStringLiteral("PS Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos "
                       "Naturais"));
    EXPECT_EQ(fonte("502"), QStringLiteral("PN Recursos não vinculados da compensação de impostos"));
}

TEST_F(SemeaduraOutros, RondoniaFailureIsItsOwn)
{
    base.load(QStringLiteral("DROP TABLE CADCONV_DETALHE;\n"));
    auto objeto = semeia("RO", 2024);
    ASSERT_EQ(dialogs.texts(), QStringList { objeto->Erros() });
    EXPECT_TRUE(objeto->Erros().startsWith(
        QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de "
                       "acordo com o SIGAP! \r\rERRO:")))
        << objeto->Erros().toStdString();
    EXPECT_EQ(linhas("FONCODIGO"), 0);
}

TEST_F(SemeaduraOutros, ParaListsByExercise)
{
    struct Caso
    {
        int ano;
        int linhas;
    };
    for (const Caso &caso : { Caso { 2017, 0 }, Caso { 2019, 0 }, Caso { 2020, 151 }, Caso { 2021, 185 },
             Caso { 2022, 189 }, Caso { 2023, 222 }, Caso { 2024, 222 }, Caso { 2025, 274 }, Caso { 2026, 274 } }) {
        SCOPED_TRACE(caso.ano);
        base.load(QStringLiteral("DELETE FROM FONRO WHERE DB = 1;\n"));
        semeia("PA", caso.ano);
        EXPECT_EQ(linhas("FONRO"), caso.linhas);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(origem(15460000), QStringLiteral("Transferências do FUNDEB - Complementação da União - ETI"));
    EXPECT_EQ(origem(25460000), QStringLiteral("Transferências do FUNDEB - Complementação da União - ETI"));

    base.load(QStringLiteral("DELETE FROM FONRO WHERE DB = 1;\n"));
    semeia("PA", 2022);
    EXPECT_EQ(origem(15000000), QStringLiteral("Recursos não vinculados de Impostos"));
    EXPECT_EQ(origem(25000000), QString());
    EXPECT_EQ(origem(28990000), QStringLiteral("Outros Recursos Vinculados"));
}

TEST_F(SemeaduraOutros, ParaWritesOnlyWhileItsMarkerIsMissing)
{
    semeia("PA", 2020);
    EXPECT_EQ(origem(99999999), QStringLiteral("Inválido!"));
    EXPECT_EQ(origem(21160060), origem(11160060));
    base.load(QStringLiteral("UPDATE FONRO SET DESCRICAO = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("PA", 2020);
    EXPECT_EQ(origem(10010000), QStringLiteral("ALTERADO"));

    // 2021 adds its list beside the earlier one, with 22152100 after 22150000.
    semeia("PA", 2021);
    EXPECT_EQ(linhas("FONRO"), 200);
    EXPECT_EQ(origem(10010000), QStringLiteral("Recursos Ordinários"));
    EXPECT_FALSE(origem(22152100).isEmpty());
    EXPECT_TRUE(origem(20011111).isEmpty());
}

TEST_F(SemeaduraOutros, Para2018AndPernambuco2021NeedAnEmptyTable)
{
    // Any row of the database number stops both lists; the other number's rows do not count.
    base.load(QStringLiteral("INSERT INTO FONRO (PK_FONRO, DB, FONRO) VALUES (1, 1, 5);\n"));
    semeia("PA", 2018);
    semeia("PE", 2021);
    EXPECT_EQ(linhas("FONRO"), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    base.load(QStringLiteral("DELETE FROM FONRO WHERE DB = 1;\n"));
    semeia("PA", 2018);
    EXPECT_EQ(linhas("FONRO"), 86);
    EXPECT_EQ(origem(20012017), QStringLiteral("Recursos Ordinários - Exerc.Ant."));
    EXPECT_TRUE(origem(1114).endsWith(u'%'));
    EXPECT_EQ(origem(21142017), origem(1114).chopped(1) + QStringLiteral(" - Exerc.Ant."));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().text,
        QStringLiteral("TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!"));
    EXPECT_EQ(dialogs.messages().front().type, platform::ui::MessageType::Information);

    base.load(QStringLiteral("DELETE FROM FONRO WHERE DB = 1;\n"));
    semeia("PE", 2020);
    EXPECT_EQ(linhas("FONRO"), 0);
    semeia("PE", 2021);
    EXPECT_EQ(linhas("FONRO"), 61);
    EXPECT_EQ(origem(1), QStringLiteral("Recursos Ordinários"));
    EXPECT_EQ(origem(92), QStringLiteral("Recursos oriundos da Medida Provisória N. 938/20"));
}

TEST_F(SemeaduraOutros, ParaAndPernambucoFailuresAreTheirOwn)
{
    base.load(QStringLiteral("DROP TABLE FONRO;\n"));
    auto objeto = semeia("PA", 2022);
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral(
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o ECONTAS ! \r\rERRO:")))
        << objeto->Erros().toStdString();
    EXPECT_EQ(dialogs.newTexts(), QStringList { objeto->Erros() });
    objeto = semeia("PE", 2021);
    EXPECT_TRUE(objeto->Erros().startsWith(QStringLiteral(
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES ! \r\rERRO:")));
    EXPECT_EQ(dialogs.newTexts(), QStringList { objeto->Erros() });
}

TEST_F(SemeaduraOutros, MinasGeraisLegacyRebuild)
{
    // 23 present: only the group 060 is written.
    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 1, '23');\n"));
    semeia("MG", 2019);
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(VINGRUPO || '/' || VINCODIGO) FROM VINCODIGO WHERE DB = 1")),
        QStringLiteral("060/000"));
    EXPECT_EQ(linhas("FONINDUSO"), 0);

    // 23 missing. The unused codes go (another database's stay, and are not renumbered); 5 is in use and becomes
    // 05; 060, written first, has a default code that nothing uses and is removed again.
    base.load(
        QStringLiteral("DELETE FROM FONGRUPO WHERE DB = 1;\n"
                       "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO) VALUES (1, 2, '500');\n"
                       "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, PADRAO) VALUES (1, 2, '500', "
                       "'000', 'S');\n"
                       "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 2, '7');\n"
                       "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (2, 1, '5');\n"
                       "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (3, 1, '6');\n"
                       "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 1, '5');\n"));
    auto objeto = semeia("MG", 2019);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << objeto->Erros().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(DB || ':' || FONGRUPO, ',') FROM (SELECT DB, FONGRUPO FROM FONGRUPO "
                                   "WHERE FONGRUPO IN ('5', '05', '6', '06', '7', '07') ORDER BY DB)")),
        QStringLiteral("1:05,2:7"));
    EXPECT_EQ(linhas("FONGRUPO"), 17);
    EXPECT_EQ(linhas("FONINDUSO"), 5);
    EXPECT_EQ(linhas("FONCODIGO"), 2);
    EXPECT_EQ(linhas("VINGRUPO"), 37);
    EXPECT_EQ(linhas("VINCODIGO"), 37);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO WHERE DB = 1 AND VINGRUPO = '060'")), 0);
    // The other database's default code and its group stay.
    EXPECT_EQ(linhas("VINCODIGO", 2) + linhas("VINGRUPO", 2), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE DB = 1 AND VINGRUPO = '088'")),
        QStringLiteral("DISP. CX DE RP VINC. SAÚDE POST. CANC."));
}

TEST_F(SemeaduraOutros, MinasGeraisLegacyListsByExercise)
{
    struct Caso
    {
        int ano;
        int grupos;
        const char *nome053;
    };
    for (const Caso &caso : { Caso { 2020, 40, "TRANSF.DE RECURSOS DO SUS - BLOCO INVESTIMENTO" },
             Caso { 2021, 47, "TRANSF.DE RECUR. SUS-BLOCO ESTRUTURAÇÃO" },
             Caso { 2022, 75, "TRANSF.DE RECUR. SUS-BLOCO ESTRUTURAÇÃO" } }) {
        SCOPED_TRACE(caso.ano);
        base.load(QStringLiteral("DELETE FROM VINCODIGO WHERE DB = 1;\nDELETE FROM VINGRUPO WHERE DB = 1;\n"));
        semeia("MG", caso.ano);
        EXPECT_EQ(linhas("VINGRUPO"), caso.grupos);
        EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE DB = 1 AND VINGRUPO = '053'")),
            QString::fromUtf8(caso.nome053));
        // Again: the year's marker group exists.
        base.load(QStringLiteral("UPDATE VINGRUPO SET VINGRUPONOME = 'ALTERADO' WHERE DB = 1;\n"));
        semeia("MG", caso.ano);
        EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE DB = 1 AND VINGRUPO = '053'")),
            QStringLiteral("ALTERADO"));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE DB = 1 AND VINGRUPO = '000'")),
        QStringLiteral("ALTERADO"));
}

TEST_F(SemeaduraOutros, MinasGeraisRenumberingFailureIsTheSectionsOwn)
{
    base.load(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (1, 1, '5');\n"
                             "INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO) VALUES (2, 1, 'X1');\n"
                             "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (1, 1, '5');\n"
                             "INSERT INTO DESORC (PK_DESORC, DB, FONGRUPO) VALUES (2, 1, 'X1');\n"));
    auto objeto = semeia("MG", 2021);
    ASSERT_EQ(dialogs.texts(), QStringList { objeto->Erros() });
    EXPECT_TRUE(objeto->Erros().startsWith(
        QStringLiteral("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de "
                       "acordo com o SICOM! \r\rERRO:")))
        << objeto->Erros().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '5'")), 1);
    EXPECT_EQ(linhas("VINGRUPO"), 0);
}

TEST_F(SemeaduraOutros, MinasGeraisFrom2023)
{
    struct Caso
    {
        int ano;
        int grupos;
        int marcas;
    };
    for (const Caso &caso : { Caso { 2023, 79, 26 }, Caso { 2024, 81, 26 }, Caso { 2025, 89, 29 } }) {
        SCOPED_TRACE(caso.ano);
        base.load(QStringLiteral("DELETE FROM FONGRUPO WHERE DB = 1;\nDELETE FROM FONRO WHERE DB = 1;\n"));
        semeia("MG", caso.ano);
        EXPECT_EQ(linhas("FONGRUPO"), caso.grupos);
        EXPECT_EQ(linhas("FONRO"), caso.marcas);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '704'")),
            caso.ano == 2024 ? 0 : 1);
    }
    EXPECT_EQ(linhas("FONINDUSO"), 2);
    EXPECT_EQ(linhas("FONCODIGO"), 62);
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT TIPO || VINCULADO || FONCODIGODESC FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '000'")),
        QStringLiteral("SNNão se Aplica"));
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || VINCULADO FROM FONCODIGO WHERE DB = 1 AND FONCODIGO = '012'")),
        QStringLiteral("PS"));
    // The national names are the Treasury's of its table in force from 2023.
    const struct
    {
        const char *grupo;
        QString nome;
    } nacionais[] = {
        { "601",
            QStringLiteral("Transf. Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de "
                           "Estruturação da Rede de Serviços Públicos de Saúde") },
        { "622",
            QStringLiteral("Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais") },
        { "709", QStringLiteral("Transferência da União referente à Compensação Financeira de Recursos Hídricos") },
        { "714", QStringLiteral("Transferências Fundo a Fundo de Recursos do Fundo de Amparo ao Trabalhador - FAT") },
        { "756", QStringLiteral("Recursos de Alienação de Bens/Ativos - Administração Indireta") },
        { "862", QStringLiteral("Recursos de Depósitos de Terceiros") },
        { "880", QStringLiteral("Recursos Próprios dos Consórcios") },
    };
    for (const auto &nacional : nacionais) {
        EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '%1'")
                            .arg(QLatin1String(nacional.grupo))),
            nacional.nome)
            << nacional.grupo;
    }
    EXPECT_EQ(valor(QStringLiteral(
                  "SELECT VINCODIGONOME || '/' || PADRAO FROM VINCODIGO WHERE DB = 1 AND VINGRUPO = '999' AND "
                  "VINCODIGO = '999'")),
        QStringLiteral("A definir/S"));

    // 2025 wrote 1071, 546, 030 and 059: nothing more is written.
    base.load(QStringLiteral("UPDATE FONGRUPO SET FONGRUPODESC = 'ALTERADO' WHERE DB = 1;\n"));
    semeia("MG", 2025);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '500'")),
        QStringLiteral("ALTERADO"));
    // 2024 stops at 546 only when it exists: here it does, and 030 and 059 too.
    semeia("MG", 2024);
    EXPECT_EQ(valor(QStringLiteral("SELECT FONGRUPODESC FROM FONGRUPO WHERE DB = 1 AND FONGRUPO = '500'")),
        QStringLiteral("ALTERADO"));
}
